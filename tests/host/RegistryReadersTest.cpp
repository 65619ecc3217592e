// The two registry readers, cReadEasyReg and basRegistry, over a hive made by the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/basRegistry.h"
#include "host/cReadEasyReg.h"
#include "platform/registry/Registry.h"
#include "support/TempFolder.h"

using namespace registry;

namespace {

// Holds one value for each registry type the readers must tell apart. The number in hex(n) is the
// type in hexadecimal and the bytes follow as stored, so "Quad" is type 11. "Bare" and "Ended"
// hold the same text without and with its closing NUL.
const char* const CurrentUser =
    "REGEDIT4\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Test]\n"
    "@=\"Test key\"\n"
    "\"Name\"=\"Sales.db\"\n"
    "\"Empty\"=\"\"\n"
    "\"Count\"=dword:00000102\n"
    "\"Minus\"=dword:ffffffff\n"
    "\"Blob\"=hex:00,ab,10\n"
    "\"Path\"=hex(2):25,54,4d,50,25,00\n"
    "\"Lines\"=hex(7):61,00,62,63,00,00\n"
    "\"None\"=hex(0):01\n"
    "\"Big\"=hex(5):41,42,43,44\n"
    "\"Link\"=hex(6):41,00\n"
    "\"Resources\"=hex(8):00\n"
    "\"Full\"=hex(9):00\n"
    "\"Requirements\"=hex(a):00\n"
    "\"Quad\"=hex(b):01,00,00,00,00,00,00,00\n"
    "\"Bare\"=hex(1):41,42,43\n"
    "\"Ended\"=hex(1):41,42,43,00\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Test\\One]\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Test\\two]\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Test\\Three]\n";

const char* const ClassesRoot =
    "REGEDIT4\n"
    "\n"
    "[HKEY_CLASSES_ROOT\\CLSID\\{E9A5593C-CAB0-11D1-8C0B-0000F8754DA1}]\n"
    "@=\"Data Environment\"\n";

// A key only a Wine prefix holds: it may be read, never written.
const char* const WineUser =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n"
    "\n"
    "[Software\\\\Microsoft\\\\Office\\\\9.0\\\\Access\\\\Settings] 1700000000\n"
    "\"MRU1\"=\"C:\\\\Data\\\\Stock.mdb\"\n";

// Gives each test a Registry of its own over two folders, one with a .reg file for each root key
// and one laid out as a Wine prefix, and makes it the current one for the readers under test.
class RegistryReaders : public ::testing::Test {
protected:
    RegistryReaders() {
        own.Write("HKEY_CURRENT_USER.reg", CurrentUser);
        own.Write("HKEY_CLASSES_ROOT.reg", ClassesRoot);
        wine.Write("user.reg", WineUser);
        wine.Write("system.reg", "WINE REGISTRY Version 2\n");
        // The Registry is made only after the four files are written, which is why it is held in
        // an optional.
        registry_.emplace(HiveLocation{own.Path(), wine.Path()});
        previous_ = SetCurrent(&*registry_);
    }
    // The previous registry comes back in the destructor's body, while registry_ is still alive,
    // so the current pointer is not left on a destroyed object.
    ~RegistryReaders() override { SetCurrent(previous_); }

    std::size_t OpenHandles() const { return registry_->OpenHandles(); }

    qvtest::TempFolder own;
    qvtest::TempFolder wine;
    std::optional<Registry> registry_;
    Registry* previous_ = nullptr;
};

}  // namespace

TEST_F(RegistryReaders, GetValueGivesEveryTypeAsText) {
    qv::cReadEasyReg reader;
    ASSERT_TRUE(reader.OpenRegistry(HKEY_CURRENT_USER, "Software\\Test"));
    struct Case { const char* name; std::string text; };
    // The dword 0x102 comes as its stored bytes, low byte first, each as two hex digits and a
    // space: "02 01 00 00 ". "Lines" needs the explicit length 6, as a plain literal would end at
    // the first NUL. Types without a text form give a message with their name, and type 11 gives
    // its number instead.
    for (const Case& c : std::vector<Case>{
             {"", "Test key"},
             {"Name", "Sales.db"},  // no NUL
             {"Empty", ""},
             {"Count", "02 01 00 00 "},
             {"Blob", "00 AB 10 "},
             {"Path", "%TMP%"},  // not expanded
             {"Lines", std::string("a\0bc\0\0", 6)},
             {"None", "Not defined value_type=REG_NONE"},
             {"Big", "ABCD"},
             {"Link", "Not defined value_type=REG_LINK"},
             {"Resources", "Not defined value_type=REG_RESOURCE_LIST"},
             {"Full", "Not defined value_type=REG_FULL_RESOURCE_DESCRIPTOR"},
             {"Requirements", "Not defined value_type=REG_RESOURCE_REQUIREMENTS_LIST"},
             {"Quad", "value_type=11"},
             {"Bare", "ABC"},  // a text stored without its NUL keeps its last character
             {"Ended", "ABC"},
             {"Missing", ""}}) {
        EXPECT_EQ(reader.GetValue(c.name), c.text) << c.name;
    }
    EXPECT_TRUE(reader.CloseRegistry());
    EXPECT_EQ(OpenHandles(), 0u);
}

TEST_F(RegistryReaders, SubKeysAreListedFromIndexZero) {
    qv::cReadEasyReg reader;
    ASSERT_TRUE(reader.OpenRegistry(HKEY_CURRENT_USER, "Software\\Test"));
    // The list is in name order, not file order: "two" comes before "Three" in the file.
    EXPECT_EQ(reader.GetAllSubDirectories(), (std::vector<std::string>{"One", "Three", "two"}));
    ASSERT_TRUE(reader.OpenRegistry(HKEY_CURRENT_USER, "Software\\Test\\One"));
    // An open key without subkeys gives an empty list; nullopt is kept for a reader with no open
    // key, as AClosedReaderReadsNothing checks.
    EXPECT_EQ(reader.GetAllSubDirectories(), std::vector<std::string>{});
}

TEST_F(RegistryReaders, AClassKeysDefaultValueUnderClassesRoot) {
    qv::cReadEasyReg reader;
    ASSERT_TRUE(reader.OpenRegistry(HKEY_CLASSES_ROOT, "CLSID\\{E9A5593C-CAB0-11D1-8C0B-0000F8754DA1}"));
    EXPECT_EQ(reader.GetValue(""), "Data Environment");
    EXPECT_EQ(reader.RegistryRootKey(), HKEY_CLASSES_ROOT);
    EXPECT_EQ(reader.SubDirectory(), "CLSID\\{E9A5593C-CAB0-11D1-8C0B-0000F8754DA1}");
}

TEST_F(RegistryReaders, AClosedReaderReadsNothing) {
    qv::cReadEasyReg reader;
    // A reader that was never opened and one whose open failed must answer alike: nullopt for the
    // list, empty text for a value and no handle held.
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.RegistryRootKey(), 0);
    EXPECT_EQ(reader.GetAllSubDirectories(), std::nullopt);
    EXPECT_EQ(reader.GetValue(""), "");
    EXPECT_FALSE(reader.OpenRegistry(HKEY_CURRENT_USER, "Software\\Missing"));
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.GetAllSubDirectories(), std::nullopt);
    EXPECT_EQ(reader.GetValue("Name"), "");
    EXPECT_EQ(OpenHandles(), 0u);
}

TEST_F(RegistryReaders, OpeningAgainClosesTheFirstKey) {
    {
        qv::cReadEasyReg reader;
        ASSERT_TRUE(reader.OpenRegistry(HKEY_CURRENT_USER, "Software\\Test"));
        ASSERT_TRUE(reader.OpenRegistry(HKEY_CURRENT_USER, "Software\\Test\\One"));
        // The second open must release the first key's handle, so the count is 1 and not 2.
        EXPECT_EQ(OpenHandles(), 1u);
        // A failed open leaves no key open either.
        EXPECT_FALSE(reader.OpenRegistry(HKEY_CURRENT_USER, "Software\\Missing"));
        EXPECT_EQ(OpenHandles(), 0u);
        ASSERT_TRUE(reader.OpenRegistry(HKEY_CURRENT_USER, "Software\\Test"));
    }
    EXPECT_EQ(OpenHandles(), 0u);  // the object closed its key when it went
}

TEST_F(RegistryReaders, RegValueReadKeepsTheStringsNulAndGivesDwordsInDecimal) {
    // The Wine prefix's key refuses write access, so only a reader that asks for less reads it.
    HKEY key = 0;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Microsoft\\Office\\9.0\\Access\\Settings", 0,
                           0x3F, &key),
              ERROR_ACCESS_DENIED);
    struct Case { const char* key; const char* name; std::string text; };
    // The lengths count the closing NUL: "Sales.db" has 8 characters, hence 9, and the path has
    // 17, hence 18. Dwords are read as signed 32-bit numbers, so 0x102 gives 258 and ffffffff
    // gives -1. A wrong type, a missing value and a missing key all give empty text; an empty
    // REG_SZ differs from them, as it still has its NUL.
    for (const Case& c : std::vector<Case>{
             {"Software\\Test", "Name", std::string("Sales.db\0", 9)},
             {"Software\\Test", "Empty", std::string("\0", 1)},
             {"Software\\Test", "", std::string("Test key\0", 9)},
             {"Software\\Test", "Count", "258"},
             {"Software\\Test", "Minus", "-1"},
             {"Software\\Test", "Path", ""},  // neither REG_SZ nor REG_DWORD
             {"Software\\Test", "Blob", ""},
             {"Software\\Test", "Missing", ""},
             {"Software\\Missing", "Name", ""},
             // Only in the read-only Wine prefix: opened for reading, it reads.
             {"Software\\Microsoft\\Office\\9.0\\Access\\Settings", "MRU1",
              std::string("C:\\Data\\Stock.mdb\0", 18)}}) {
        EXPECT_EQ(qv::basRegistry::RegValueRead(c.key, c.name), c.text) << c.key << " " << c.name;
    }
    // This covers the failed reads too: neither the refused open nor a missing value or key may
    // leave a handle.
    EXPECT_EQ(OpenHandles(), 0u);
}

TEST_F(RegistryReaders, RegValueQueryLeavesTheResultOfOtherTypesAlone) {
    HKEY key = 0;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Test", 0, KEY_QUERY_VALUE, &key), 0);
    // The starting text makes it visible whether a query touched the result.
    qv::basRegistry::RegValue result = std::string("before");
    // An unsupported type still returns 0, with the result unchanged. Success alone therefore does
    // not mean that a value was read, and callers have to give the result a starting value.
    EXPECT_EQ(qv::basRegistry::RegValueQuery(key, "Path", result), 0);
    EXPECT_EQ(result, qv::basRegistry::RegValue(std::string("before")));
    EXPECT_EQ(qv::basRegistry::RegValueQuery(key, "Missing", result), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(result, qv::basRegistry::RegValue(std::string("before")));
    EXPECT_EQ(qv::basRegistry::RegValueQuery(key, "Count", result), 0);
    EXPECT_EQ(result, qv::basRegistry::RegValue(std::int32_t{258}));
    RegCloseKey(key);
}
