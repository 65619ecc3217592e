// Windows paths of a Wine prefix's registry found through the prefix's drive links.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/basMain.h"
#include "platform/shell/WinePaths.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

TEST(WinePaths, DriveLettersMapThroughDosdevices) {
    qvtest::TempFolder prefix;
    std::filesystem::create_directories(prefix.File("drive_c/Work"));
    std::filesystem::create_directories(prefix.File("dosdevices"));
    // A relative link target is resolved from the link's own folder, so ../drive_c leads from
    // dosdevices to the prefix's drive_c.
    std::filesystem::create_directory_symlink("../drive_c", prefix.File("dosdevices/c:"));
    prefix.Write("drive_c/Work/Billing.vbp", "Type=Exe\r\n");

    // The result keeps the path through the drive link instead of resolving it to drive_c.
    EXPECT_EQ(shell::WinePaths::ToLocal("C:\\Work\\Billing.vbp", prefix.Path()),
              prefix.File("dosdevices/c:/Work/Billing.vbp"));
    EXPECT_EQ(shell::WinePaths::ToLocal("D:\\Work\\Billing.vbp", prefix.Path()), "");  // no such drive
    // Without a drive letter, or with an empty prefix as in the next check, the answer is an empty
    // string.
    EXPECT_EQ(shell::WinePaths::ToLocal("Work\\Billing.vbp", prefix.Path()), "");
    EXPECT_EQ(shell::WinePaths::ToLocal("C:\\Work\\Billing.vbp", ""), "");

    // FileExists takes no prefix argument; it gets the prefix from this variable.
    qvtest::ScopedEnv wine{"QUORVANTA_WINEPREFIX", prefix.Path().c_str()};
    EXPECT_TRUE(qv::basMain::FileExists("C:\\Work\\Billing.vbp"));
    EXPECT_FALSE(qv::basMain::FileExists("C:\\Work\\Missing.vbp"));
}

TEST(WinePaths, EachComponentIsFoundWithoutRegardToCaseAnExactMatchFirst) {
    qvtest::TempFolder prefix;
    std::filesystem::create_directories(prefix.File("drive_c/Projects/Shop"));
    std::filesystem::create_directories(prefix.File("dosdevices"));
    std::filesystem::create_directory_symlink("../drive_c", prefix.File("dosdevices/c:"));
    // Two files differ only in case, so this test needs a file system that tells them apart. Each
    // spelling must find its own file, while orders.FRM has no exact match for Orders.frm and is
    // found by ignoring case.
    prefix.Write("drive_c/Projects/Shop/shop.vbp", "Type=Exe\r\n");
    prefix.Write("drive_c/Projects/Shop/SHOP.VBP", "Type=Exe\r\n");
    prefix.Write("drive_c/Projects/Shop/orders.FRM", "VERSION 5.00\r\n");
    const std::string c = prefix.File("dosdevices/c:");
    qvtest::ScopedEnv wine{"QUORVANTA_WINEPREFIX", prefix.Path().c_str()};
    struct Case {
        const char* windows;
        std::string local;  // "" for a file that is not there
    };
    for (const Case& test : std::vector<Case>{
             {"C:\\PROJECTS\\SHOP\\SHOP.VBP", c + "/Projects/Shop/SHOP.VBP"},
             {"c:\\projects\\shop\\shop.vbp", c + "/Projects/Shop/shop.vbp"},
             {"C:\\Projects\\Shop\\Orders.frm", c + "/Projects/Shop/orders.FRM"},
             {"C:\\Projects\\Shop\\Missing.vbp", ""}}) {
        // For the missing file only FileExists is checked, so the test sets no rule for what
        // ToLocal returns then.
        if (!test.local.empty()) {
            EXPECT_EQ(shell::WinePaths::ToLocal(test.windows, prefix.Path()), test.local) << test.windows;
        }
        EXPECT_EQ(qv::basMain::FileExists(test.windows), !test.local.empty()) << test.windows;
    }
}
