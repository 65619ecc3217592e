/*
 * Checks what callers of the Reg functions see when a Wine prefix's user.reg and system.reg lie
 * behind the hive's own files. The fixture starts each of its tests with an empty folder for the
 * hive's own files and a second folder holding copies of the two Wine files. Some tests rewrite or
 * remove files under a live Registry, so they also depend on it noticing changes between calls.
 * The last test leaves Registry out, hands text to WineHive::Parse and checks the key tree that
 * comes back.
 */
#include "platform/registry/WineHive.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/registry/Registry.h"
#include "support/Fixture.h"
#include "support/TempFolder.h"

using namespace registry;

namespace {

std::string FixtureText(const std::string& name) { return qvtest::ReadFixture("registry/wine/" + name); }

// A hive in one temporary folder over a copy of the Wine fixture prefix in another.
class WineHiveTest : public ::testing::Test {
protected:
    // The members, registry among them, are built before this body runs, so the tests rely on the
    // hive reading the Wine files later than its construction.
    WineHiveTest() {
        prefix.Write("user.reg", FixtureText("user.reg"));
        prefix.Write("system.reg", FixtureText("system.reg"));
    }

    // Uses EXPECT because a gtest ASSERT cannot return from a function with a result. A failed
    // open is reported with its path, and the test goes on with whatever key holds, which starts
    // as 0.
    HKEY Open(HKEY root, const std::string& path, long access = KEY_READ) {
        HKEY key = 0;
        EXPECT_EQ(registry.RegOpenKeyEx(root, path, 0, access, &key), ERROR_SUCCESS) << path;
        return key;
    }
    std::vector<std::string> SubKeys(HKEY root, const std::string& path) {
        HKEY key = Open(root, path);
        std::vector<std::string> names;
        std::string name;
        // Indexes run from 0 until the first code other than ERROR_SUCCESS, so an open that failed
        // gives an empty list if enumeration rejects the key.
        for (long i = 0; registry.RegEnumKeyEx(key, i, &name) == ERROR_SUCCESS; ++i) names.push_back(name);
        registry.RegCloseKey(key);
        return names;
    }
    // The data comes back with its closing NUL, so expected texts are built with an explicit
    // length: C:\Projects\Sales.vbp is 21 characters, 22 with the NUL. Without the length,
    // std::string would stop before the NUL and the comparison would fail.
    std::string Text(HKEY root, const std::string& path, const std::string& value) {
        HKEY key = Open(root, path);
        std::string data;
        EXPECT_EQ(registry.RegQueryValueEx(key, value, nullptr, &data, nullptr), ERROR_SUCCESS) << path << " " << value;
        registry.RegCloseKey(key);
        return data;
    }

    qvtest::TempFolder own;
    qvtest::TempFolder prefix;
    // Must stay below the two folders: members are initialised in the order they are declared, and
    // this initialiser calls Path() on both.
    Registry registry{HiveLocation{own.Path(), prefix.Path()}};
};

const std::string RecentFiles = "Software\\Microsoft\\Visual Basic\\6.0\\RecentFiles";
const std::string Library = "{AAAAAAAA-0000-0000-0000-000000000001}";

}  // namespace

TEST_F(WineHiveTest, TheIdesRecentFilesAndRegisteredLibrariesShowThroughTheHive) {
    EXPECT_EQ(Text(HKEY_CURRENT_USER, RecentFiles, "1"), std::string("C:\\Projects\\Sales.vbp\0", 22));
    EXPECT_EQ(Text(HKEY_CURRENT_USER, RecentFiles, "2"), std::string("Z:\\home\\ann\\Caf\xE9.vbp\0", 21));
    // The empty value name asks for the key's default value.
    EXPECT_EQ(Text(HKEY_CLASSES_ROOT, "TypeLib\\" + Library + "\\2.0", ""), std::string("Quorvanta Test Library\0", 23));
    EXPECT_EQ(Text(HKEY_CLASSES_ROOT, "TypeLib\\" + Library + "\\2.0\\0\\win32", ""),
              std::string("C:\\windows\\system32\\qvtest.tlb\0", 31));
    // HKEY_CLASSES_ROOT: the user's registrations in front of the machine's.
    EXPECT_EQ(SubKeys(HKEY_CLASSES_ROOT, "TypeLib"),
              (std::vector<std::string>{Library, "{CCCCCCCC-0000-0000-0000-000000000001}"}));
}

TEST_F(WineHiveTest, KeysAreSeenAsAThirtyTwoBitProgramSeesThem) {
    EXPECT_EQ(SubKeys(HKEY_CLASSES_ROOT, "CLSID"),
              (std::vector<std::string>{"{00000001-0000-0000-0000-000000000064}", "{BBBBBBBB-0000-0000-0000-000000000001}"}));
    EXPECT_EQ(SubKeys(HKEY_CLASSES_ROOT, "CLSID\\{BBBBBBBB-0000-0000-0000-000000000001}"),
              (std::vector<std::string>{"Control", "TypeLib"}));
    // The expected data itself tells which view answered the query.
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Visual Basic\\6.0", "View"), std::string("32-bit\0", 7));
    // The path ends in a backslash here and must still open the same key.
    EXPECT_EQ(SubKeys(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Visual Basic\\6.0\\"),
              std::vector<std::string>{Library + "#2.0#0"});
    // The redirection node must not show up as a subkey at the places where it could be listed,
    // the root of HKEY_CLASSES_ROOT included.
    for (const auto& [root, path] : std::vector<std::pair<HKEY, std::string>>{
             {HKEY_LOCAL_MACHINE, "Software"}, {HKEY_CLASSES_ROOT, ""}, {HKEY_LOCAL_MACHINE, "Software\\Classes"}}) {
        for (const std::string& name : SubKeys(root, path)) EXPECT_NE(name, "Wow6432Node") << path;
    }
    HKEY classes = Open(HKEY_LOCAL_MACHINE, "Software\\Classes");
    // The outputs are null because only the return code matters: the value must look absent,
    // although its key opens normally.
    EXPECT_EQ(registry.RegQueryValueEx(classes, "SymbolicLinkValue", nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
}

TEST_F(WineHiveTest, WineKeysAreReadOnlyAndTheHiveWritesInFrontOfThem) {
    HKEY key = 0;
    // Asking only to query succeeds; the calls after it ask for write access or try to delete, and
    // each is refused with ERROR_ACCESS_DENIED.
    EXPECT_EQ(registry.RegOpenKeyEx(HKEY_CURRENT_USER, RecentFiles, 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
    EXPECT_EQ(registry.RegOpenKeyEx(HKEY_CURRENT_USER, RecentFiles, 0, KEY_SET_VALUE, &key), ERROR_ACCESS_DENIED);
    EXPECT_EQ(registry.RegOpenKeyEx(HKEY_CURRENT_USER, RecentFiles, 0, 0x3F, &key), ERROR_ACCESS_DENIED);
    // Creating a key that exists only in the Wine files is refused as well, rather than quietly
    // making a writable one of the hive's own.
    EXPECT_EQ(registry.RegCreateKeyEx(HKEY_CURRENT_USER, RecentFiles, 0, KEY_WRITE, &key), ERROR_ACCESS_DENIED);
    EXPECT_EQ(registry.RegDeleteKey(HKEY_CURRENT_USER, RecentFiles), ERROR_ACCESS_DENIED);
    EXPECT_EQ(registry.RegDeleteTree(HKEY_CLASSES_ROOT, "TypeLib"), ERROR_ACCESS_DENIED);

    // A key of the hive's own at the same place can be written; its values win.
    own.Write("HKEY_CURRENT_USER.reg", "REGEDIT4\n\n[HKEY_CURRENT_USER\\" + RecentFiles + "]\n\"1\"=\"C:\\\\Own.vbp\"\n");
    // The same path that was refused above now opens with full access, because the file just
    // written gives the hive a key of its own there. ASSERT guards the calls below, which need a
    // valid key.
    ASSERT_EQ(registry.RegOpenKeyEx(HKEY_CURRENT_USER, RecentFiles, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    EXPECT_EQ(registry.RegSetValueEx(key, "3", REG_SZ, std::string("C:\\Third.vbp\0", 13)), ERROR_SUCCESS);
    // Value 2 exists only in the Wine file, so even a handle with full access cannot delete it.
    EXPECT_EQ(registry.RegDeleteValue(key, "2"), ERROR_ACCESS_DENIED);
    std::vector<std::string> names;
    std::string name;
    for (long i = 0; registry.RegEnumValue(key, i, &name) == ERROR_SUCCESS; ++i) names.push_back(name);
    // The hive's own values come first, 1 from the file and 3 just set, then the Wine values not
    // already named. Wine's own 1 is hidden, so the name appears once.
    EXPECT_EQ(names, (std::vector<std::string>{"1", "3", "2"}));
    EXPECT_EQ(Text(HKEY_CURRENT_USER, RecentFiles, "1"), std::string("C:\\Own.vbp\0", 11));
    EXPECT_EQ(Text(HKEY_CURRENT_USER, RecentFiles, "2"), std::string("Z:\\home\\ann\\Caf\xE9.vbp\0", 21));

    // No Wine key has this name, so creating it is allowed even though its parent TypeLib comes
    // from Wine.
    ASSERT_EQ(registry.RegCreateKeyEx(HKEY_CLASSES_ROOT, "TypeLib\\{00000000-0000-0000-0000-0000000000AA}", 0, KEY_WRITE, &key),
              ERROR_SUCCESS);
    EXPECT_EQ(SubKeys(HKEY_CLASSES_ROOT, "TypeLib").front(), "{00000000-0000-0000-0000-0000000000AA}");
    // Two libraries from the Wine files and the new one.
    EXPECT_EQ(SubKeys(HKEY_CLASSES_ROOT, "TypeLib").size(), 3u);

    // Both Wine files must keep their exact text after all the writes above.
    EXPECT_EQ(prefix.Read("user.reg"), FixtureText("user.reg"));
    EXPECT_EQ(prefix.Read("system.reg"), FixtureText("system.reg"));
    // Only the created key is written out; its parent TypeLib gets no section of its own, and
    // nothing from Wine is copied in.
    EXPECT_EQ(own.Read("HKEY_CLASSES_ROOT.reg"),
              "REGEDIT4\n\n[HKEY_CLASSES_ROOT\\TypeLib\\{00000000-0000-0000-0000-0000000000AA}]\n\n");
}

TEST_F(WineHiveTest, AChangedWineFileIsReadAgainAndAMissingOrBrokenOneGivesNoKeys) {
    EXPECT_EQ(SubKeys(HKEY_CURRENT_USER, "Software\\Wine"), std::vector<std::string>{"Fonts"});
    prefix.Write("user.reg", "WINE REGISTRY Version 2\n\n[Software\\\\Wine\\\\Debug] 1\n");
    // The same Registry object must drop Fonts and show Debug, with no call to reload in between.
    EXPECT_EQ(SubKeys(HKEY_CURRENT_USER, "Software\\Wine"), std::vector<std::string>{"Debug"});
    prefix.Write("user.reg", "not a registry file\n");
    HKEY key = 0;
    EXPECT_EQ(registry.RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Wine", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    std::filesystem::remove(prefix.File("system.reg"));
    // user.reg is already unreadable at this point, so system.reg was the last Wine source for
    // TypeLib, and removing it leaves no key to open.
    EXPECT_EQ(registry.RegOpenKeyEx(HKEY_CLASSES_ROOT, "TypeLib", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

// Wine writes each key once, but a file edited by hand may name a key twice or a value twice in
// one key: they merge as the hive's own file does, the first name's case kept, the last data won.
TEST(WineHiveParse, KeysAndValuesNamedTwiceMergeAndEscapedPathsAreRead) {
    const std::unique_ptr<Key> tree = WineHive::Parse("system.reg",
                                                      "WINE REGISTRY Version 2\n"
                                                      "[Software\\\\Caf\\x00e9\\\\Menu] 1700000000\n"
                                                      "\"x\"=\"1\"\n"
                                                      "\"y\"=\"2\"\n"
                                                      "\"X\"=\"3\"\n"
                                                      "\n"
                                                      "[Software\\\\Other] 1700000000\n"
                                                      "@=\"o\"\n"
                                                      "[Software\\\\caf\\x00c9\\\\menu] 1700000000\n"
                                                      "\"z\"=\"4\"\n"
                                                      "\"y\"=\"5\"\n",
                                                      true);
    const Key* menu = tree->Find({"Software", "Caf\xE9", "Menu"});
    ASSERT_NE(menu, nullptr);
    // Traced: x is 1, then X sets it to 3 under the first spelling; y is 2 until the second
    // section for the same key makes it 5; z is added last. The order is that of first appearance.
    EXPECT_EQ(menu->Values(), (std::vector<Value>{Value::String("x", "3"), Value::String("y", "5"), Value::String("z", "4")}));
    // The lookup ignores case beyond ASCII too: 0xC9 finds the name stored with 0xE9.
    EXPECT_EQ(tree->SubKey("Software")->SubKey("CAF\xC9")->Name(), "Caf\xE9");
    // An @ line becomes the value with the empty name.
    EXPECT_EQ(tree->Find({"Software", "Other"})->Values(), std::vector<Value>{Value::String("", "o")});

    // Hex data continued on the next line, and a last key without a line break after it.
    const std::unique_ptr<Key> ends =
        WineHive::Parse("user.reg", "WINE REGISTRY Version 2\n[A] 1\n\"h\"=hex:01,\\\n  02\n[B] 1", false);
    // The backslash ends the first line after 01, and both bytes must land in one value.
    EXPECT_EQ(ends->SubKey("A")->Values(), std::vector<Value>{Value::Binary("h", "\x01\x02")});
    EXPECT_TRUE(ends->SubKey("B")->Values().empty());
}
