// The IDE's recent files in the hive: opening and saving under a new name put a project first.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/registry/Registry.h"
#include "platform/vbide/RecentFiles.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "support/TempFolder.h"

namespace {

// Points the process-wide current registry at a hive in a temporary folder, so each test starts
// with an empty list and leaves the user's own alone.
class RecentFilesTest : public ::testing::Test {
protected:
    RecentFilesTest() {
        registry_.emplace(registry::HiveLocation{hive.Path(), ""});
        // SetCurrent returns the registry it replaces, kept here for the destructor to put back.
        previous_ = registry::SetCurrent(&*registry_);
    }
    // Runs before the members are destroyed, so the current registry never points at a destroyed
    // registry_.
    ~RecentFilesTest() override { registry::SetCurrent(previous_); }

    qvtest::TempFolder hive;
    qvtest::TempFolder projects;
    std::optional<registry::Registry> registry_;
    registry::Registry* previous_ = nullptr;
};

}  // namespace

TEST_F(RecentFilesTest, NewestFirstEachPathOnceAtMostEight) {
    using vbide::RecentFiles::Add;
    using vbide::RecentFiles::Read;
    Add("/home/me/One.vbp");
    Add("/home/me/Two.vbp");
    Add("/home/me/One.vbp");
    EXPECT_EQ(Read(), (std::vector<std::string>{"/home/me/One.vbp", "/home/me/Two.vbp"}));
    Add("/home/me/one.vbp");  // a Linux path: another file
    Add("C:\\Work\\Billing.vbp");
    Add("c:\\work\\BILLING.vbp");  // a Windows path: the same file
    // Adding a known path again moves it to the front under its latest spelling, without a second
    // entry.
    EXPECT_EQ(Read(), (std::vector<std::string>{"c:\\work\\BILLING.vbp", "/home/me/one.vbp", "/home/me/One.vbp",
                                                "/home/me/Two.vbp"}));
    // Ten new paths exceed the limit, so the oldest entries drop out and the last one added leads.
    for (int i = 0; i < 10; ++i) Add("/p/" + std::to_string(i) + ".vbp");
    EXPECT_EQ(Read().size(), vbide::RecentFiles::MaxFiles);
    EXPECT_EQ(Read().front(), "/p/9.vbp");
}

TEST_F(RecentFilesTest, TheIdeRecordsOpenedAndSavedProjects) {
    projects.Write("First.vbp", "Type=Exe\r\nName=\"First\"\r\n");
    vbide::VBE ide;
    auto project = ide.VBProjects().AddFromFile(projects.File("First.vbp"));
    EXPECT_EQ(vbide::RecentFiles::Read(), (std::vector<std::string>{projects.File("First.vbp")}));
    // Saving under a new name adds an entry and keeps the old file's, now second.
    project->SaveAs(projects.File("Second.vbp"));
    EXPECT_EQ(vbide::RecentFiles::Read(),
              (std::vector<std::string>{projects.File("Second.vbp"), projects.File("First.vbp")}));
}
