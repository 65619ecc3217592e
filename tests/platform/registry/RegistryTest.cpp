/*
 * Runs the Registry calls against hive files in a temporary folder and checks result codes, data
 * and the bytes left on disk. A test typically writes a fixture or starts with an empty folder,
 * opens or creates a key to get a handle, works through that handle, and then reads the file or
 * asks a second Registry on the same folder. Changes reach the file at the call that makes them,
 * without a flush. Ordinary failures come back as Windows result codes, while a hive file that
 * cannot be parsed raises vb::Error.
 */
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/vb/Error.h"
#include "support/Fixture.h"
#include "support/TempFolder.h"

using namespace registry;

namespace {

std::string Fixture(const std::string& name) { return qvtest::ReadFixture("registry/" + name); }

// GoogleTest builds a new object of this class for each test, so every test has its own folder and
// no hive carries over. The empty second field of Location leaves out a Wine prefix.
class RegistryTest : public ::testing::Test {
protected:
    HiveLocation Location() const { return {folder.Path(), ""}; }

    // Opens `path` under `root` or fails the test.
    HKEY Open(Registry& registry, HKEY root, const std::string& path, long access = KEY_READ) {
        HKEY key = 0;
        EXPECT_EQ(registry.RegOpenKeyEx(root, path, 0, access, &key), ERROR_SUCCESS) << path;
        return key;
    }

    // Asks for index 0, 1, 2 and so on until a call does not succeed. ERROR_NO_MORE_ITEMS is the
    // usual end, but another code ends the list as well, so a handle without enumerate access
    // gives an empty list, not a failure.
    static std::vector<std::string> SubKeys(Registry& registry, HKEY key) {
        std::vector<std::string> names;
        std::string name;
        for (long i = 0; registry.RegEnumKeyEx(key, i, &name) == ERROR_SUCCESS; ++i) names.push_back(name);
        return names;
    }

    // The name in the result is the one asked for, since the call returns type and data only; the
    // stored spelling needs RegEnumValue.
    static Value Query(Registry& registry, HKEY key, const std::string& name) {
        Value value{name, REG_NONE, {}};
        EXPECT_EQ(registry.RegQueryValueEx(key, name, &value.type, &value.data, nullptr), ERROR_SUCCESS) << name;
        return value;
    }

    qvtest::TempFolder folder;
};

// Both ends are included: Bytes(0, 31) gives 32 bytes. The counter is an int so that Bytes(0, 255)
// ends; an 8-bit one could not pass 255.
std::string Bytes(int from, int to) {
    std::string s;
    for (int b = from; b <= to; ++b) s += static_cast<char>(b);
    return s;
}

}  // namespace

TEST_F(RegistryTest, ReadsEveryValueTypeOfAHiveFile) {
    folder.Write("HKEY_CURRENT_USER.reg", Fixture("HKEY_CURRENT_USER.reg"));
    Registry registry(Location());
    struct Case {
        const char* key;
        Value expected;
    };
    const std::vector<Case> cases = {
        {"Software\\Microsoft\\Office\\9.0\\Access\\Settings", Value::String("MRU1", "C:\\Data\\Sales.mdb")},
        {"Software\\Microsoft\\Office\\9.0\\Access\\Settings", Value::String("MRU2", "C:\\Data\\Caf\xE9 \"Noir\".mdb")},
        {"Software\\Microsoft\\Office\\9.0\\Access\\Settings", Value::Dword("MRU Flags", 258)},
        {"Software\\Quorvanta Test", Value::String("", "Default text")},
        {"Software\\Quorvanta Test", Value::String("Path", "%TEMP%\\qv", REG_EXPAND_SZ)},
        {"Software\\Quorvanta Test", Value::MultiString("Lines", {"alpha", "beta"})},
        {"Software\\Quorvanta Test", Value::Binary("Blob", Bytes(0, 31))},
        {"Software\\Quorvanta Test", Value::String("Note", "one\r\ntwo")},
        {"Software\\Quorvanta Test", Value::String("Empty", "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.name);
        // Opened with KEY_QUERY_VALUE alone, which is all a read by name needs. Each handle is
        // closed again, so the count after the loop must be 0.
        HKEY key = Open(registry, HKEY_CURRENT_USER, c.key, KEY_QUERY_VALUE);
        EXPECT_EQ(Query(registry, key, c.expected.name), c.expected);
        EXPECT_EQ(registry.RegCloseKey(key), ERROR_SUCCESS);
    }
    EXPECT_EQ(registry.OpenHandles(), 0u);
}

TEST_F(RegistryTest, StringDataComesWithItsTerminatingNulAndTheSizeCountsIt) {
    folder.Write("HKEY_CURRENT_USER.reg", Fixture("HKEY_CURRENT_USER.reg"));
    Registry registry(Location());
    HKEY key = Open(registry, HKEY_CURRENT_USER, "Software\\Microsoft\\Visual Basic\\6.0\\RecentFiles", 0x3F);
    long type = 0;
    long size = 0;
    ASSERT_EQ(registry.RegQueryValueEx(key, "1", &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 22);  // C:\Projects\Sales.vbp is 21 characters
    std::string data;
    // Too small a size is answered with ERROR_MORE_DATA and the size needed: 10 goes in and 22
    // comes out. size still holds 22 from the first query, so the read that follows succeeds.
    long small = 10;
    EXPECT_EQ(registry.RegQueryValueEx(key, "1", &type, &data, &small), ERROR_MORE_DATA);
    EXPECT_EQ(small, 22);
    ASSERT_EQ(registry.RegQueryValueEx(key, "1", &type, &data, &size), ERROR_SUCCESS);
    EXPECT_EQ(data, std::string("C:\\Projects\\Sales.vbp\0", 22));
    EXPECT_EQ(registry.RegQueryValueEx(key, "3", &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, NamesMatchWithoutRegardToCaseAndKeepTheCaseTheyWereCreatedWith) {
    folder.Write("HKEY_CURRENT_USER.reg", Fixture("HKEY_CURRENT_USER.reg"));
    Registry registry(Location());
    HKEY key = Open(registry, HKEY_CURRENT_USER, "SOFTWARE\\quorvanta TEST\\", KEY_ALL_ACCESS);
    EXPECT_EQ(SubKeys(registry, key), (std::vector<std::string>{"alpha", "Beta", "gamma"}));
    EXPECT_EQ(Query(registry, key, "PATH").Text(), "%TEMP%\\qv");

    // Writes to the existing Path value. The enumeration below still finds it at index 1 under its
    // first spelling, so setting a value changes its data and neither its name nor its place.
    ASSERT_EQ(registry.RegSetValueEx(key, "path", REG_SZ, std::string("new\0", 4)), ERROR_SUCCESS);
    HKEY created = 0;
    long disposition = 0;
    // BETA finds the existing Beta: the create call opens it and reports that in disposition, and
    // the list of sub-keys stays at three.
    ASSERT_EQ(registry.RegCreateKeyEx(key, "BETA", 0, KEY_READ, &created, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);

    std::string name;
    ASSERT_EQ(registry.RegEnumValue(key, 1, &name), ERROR_SUCCESS);
    EXPECT_EQ(name, "Path");
    EXPECT_EQ(SubKeys(registry, key), (std::vector<std::string>{"alpha", "Beta", "gamma"}));
}

TEST_F(RegistryTest, SubKeysAreListedInNameOrderWhateverTheOrderOfCreation) {
    Registry registry(Location());
    for (const char* name : {"Zeta", "b", "Alpha", "_x", "{guid}", "10", "9", "a1"}) {
        HKEY key = 0;
        ASSERT_EQ(registry.RegCreateKeyEx(HKEY_CLASSES_ROOT, std::string("TypeLib\\") + name, 0, KEY_WRITE, &key),
                  ERROR_SUCCESS);
        registry.RegCloseKey(key);
    }
    // Names compare upper-cased, byte by byte: "_" (0x5F) sorts after the letters.
    const std::vector<std::string> expected = {"10", "9", "a1", "Alpha", "b", "Zeta", "_x", "{guid}"};
    // Upper-cased, a1 is A1 and comes before ALPHA because 1 (0x31) is below L (0x4C); 10 comes
    // before 9 because digits compare as text.
    HKEY typeLib = Open(registry, HKEY_CLASSES_ROOT, "TypeLib");
    EXPECT_EQ(SubKeys(registry, typeLib), expected);
    // A new Registry starts from the file, so this checks the order after loading as well.
    Registry reread(Location());
    EXPECT_EQ(SubKeys(reread, Open(reread, HKEY_CLASSES_ROOT, "TypeLib")), expected);
}

TEST_F(RegistryTest, CallsAnswerWithTheResultCodesOfWindows) {
    folder.Write("HKEY_CURRENT_USER.reg", Fixture("HKEY_CURRENT_USER.reg"));
    Registry r(Location());
    const std::string test = "Software\\Quorvanta Test";
    // Four handles on one key, differing in access. Rights belong to the handle, so the same call
    // succeeds on one and gives 5 on another.
    const HKEY queryOnly = Open(r, HKEY_CURRENT_USER, test, KEY_QUERY_VALUE);
    const HKEY listOnly = Open(r, HKEY_CURRENT_USER, test, KEY_ENUMERATE_SUB_KEYS);
    const HKEY readOnly = Open(r, HKEY_CURRENT_USER, test, KEY_READ);
    const HKEY all = Open(r, HKEY_CURRENT_USER, test, KEY_ALL_ACCESS);
    HKEY out = 0;
    std::string text;
    long type = 0;
    struct Case {
        const char* what;
        std::function<long()> call;
        long expected;
    };
    // Windows codes: 0 success, 2 not found, 5 access denied, 6 invalid handle, 87 invalid
    // parameter, 259 no more items. Index 2 is the last sub-key because the fixture has alpha,
    // Beta and gamma. For RegDeleteKey, 5 means here that the key still has sub-keys.
    const std::vector<Case> cases = {
        {"open a missing key", [&] { return r.RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Nothing", 0, KEY_READ, &out); }, 2},
        {"open below a missing key", [&] { return r.RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft", 0, KEY_READ, &out); }, 2},
        {"open with the mask of the class reader", [&] { return r.RegOpenKeyEx(HKEY_CURRENT_USER, test, 0, 0x20009, &out); }, 0},
        {"open below an open key", [&] { return r.RegOpenKeyEx(readOnly, "beta", 0, KEY_READ, &out); }, 0},
        {"open with a handle that is not open", [&] { return r.RegOpenKeyEx(0x12345, "x", 0, KEY_READ, &out); }, 6},
        {"read a value with query access", [&] { return r.RegQueryValueEx(queryOnly, "Empty", &type, &text, nullptr); }, 0},
        {"read the default value", [&] { return r.RegQueryValueEx(readOnly, "", &type, &text, nullptr); }, 0},
        {"read a missing value", [&] { return r.RegQueryValueEx(readOnly, "Missing", &type, &text, nullptr); }, 2},
        {"read without query access", [&] { return r.RegQueryValueEx(listOnly, "Empty", &type, &text, nullptr); }, 5},
        {"list without enumerate access", [&] { return r.RegEnumKeyEx(queryOnly, 0, &text); }, 5},
        {"list the last sub-key", [&] { return r.RegEnumKeyEx(listOnly, 2, &text); }, 0},
        {"list past the last sub-key", [&] { return r.RegEnumKeyEx(listOnly, 3, &text); }, 259},
        {"list values past the last", [&] { return r.RegEnumValue(readOnly, 6, &text); }, 259},
        {"set a value on a key opened for reading", [&] { return r.RegSetValueEx(readOnly, "x", REG_SZ, std::string("1\0", 2)); }, 5},
        {"delete a value on a key opened for reading", [&] { return r.RegDeleteValue(readOnly, "Empty"); }, 5},
        {"delete a missing value", [&] { return r.RegDeleteValue(all, "Missing"); }, 2},
        {"create below a key opened for reading", [&] { return r.RegCreateKeyEx(readOnly, "new", 0, KEY_READ, &out); }, 5},
        {"create a key with a line break in its name", [&] { return r.RegCreateKeyEx(all, "a\nb", 0, KEY_READ, &out); }, 87},
        {"create a key with a name of 256 characters", [&] { return r.RegCreateKeyEx(all, std::string(256, 'k'), 0, KEY_READ, &out); }, 87},
        {"set a value with a line break in its name", [&] { return r.RegSetValueEx(all, "a\rb", REG_SZ, ""); }, 87},
        {"delete a key that has sub-keys", [&] { return r.RegDeleteKey(HKEY_CURRENT_USER, "Software\\Quorvanta Test"); }, 5},
        {"delete a missing key", [&] { return r.RegDeleteKey(HKEY_CURRENT_USER, "Software\\Nothing"); }, 2},
        {"close a handle that is not open", [&] { return r.RegCloseKey(0x12345); }, 6},
        {"close a root", [&] { return r.RegCloseKey(HKEY_LOCAL_MACHINE); }, 0},
    };
    // The lambdas run here, in table order and on the same registry, so a new row that changed the
    // fixture's key would alter what later rows see.
    for (const Case& c : cases) EXPECT_EQ(c.call(), c.expected) << c.what;
}

TEST_F(RegistryTest, ValuesOfEveryTypeAreWrittenAndReadBackFromTheFile) {
    const std::vector<Value> values = {
        Value::String("", "Data Environment"),
        Value::String("Text", "C:\\Program Files\\Caf\xE9 \"quoted\"; x"),
        Value::String("Expand", "%WINDIR%\\x", REG_EXPAND_SZ),
        Value::MultiString("Multi", {"one", "two", "three"}),
        Value::Dword("Number", 0x1F),
        Value::Binary("Bytes", Bytes(0, 255)),
        Value::String("Lines", "a\r\nb"),
    };
    {
        // The block ends the life of this Registry before the file is read again, so the values
        // compared below cannot come from its memory.
        Registry registry(Location());
        HKEY key = 0;
        ASSERT_EQ(registry.RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quorvanta\\Values", 0, KEY_ALL_ACCESS, &key),
                  ERROR_SUCCESS);
        for (const Value& v : values) ASSERT_EQ(registry.RegSetValueEx(key, v.name, v.type, v.data), ERROR_SUCCESS);
        registry.RegCloseKey(key);
    }
    Registry reread(Location());
    HKEY key = Open(reread, HKEY_LOCAL_MACHINE, "software\\quorvanta\\values");
    for (std::size_t i = 0; i < values.size(); ++i) {
        Value read;
        // Enumerating by index also checks that values keep the order in which they were set, the
        // default value first because it was set first.
        ASSERT_EQ(reread.RegEnumValue(key, static_cast<long>(i), &read.name, &read.type, &read.data), ERROR_SUCCESS);
        EXPECT_EQ(read, values[i]);
    }
    const std::string text = folder.Read("HKEY_LOCAL_MACHINE.reg");
    EXPECT_EQ(text.substr(0, 10), "REGEDIT4\n\n");
    // RegFileWriter::ValueLine keeps the byte E9 as it is, but the hive file holds UTF-8, where
    // the same letter is C3 A9.
    EXPECT_NE(text.find("\"Text\"=\"C:\\\\Program Files\\\\Caf\xC3\xA9 \\\"quoted\\\"; x\""), std::string::npos) << text;
}

TEST_F(RegistryTest, AWrittenHiveFileKeepsTheCanonicalFormByteForByte) {
    const std::string original = Fixture("HKEY_CURRENT_USER.reg");
    folder.Write("HKEY_CURRENT_USER.reg", original);
    Registry registry(Location());
    HKEY key = Open(registry, HKEY_CURRENT_USER, "Software\\Quorvanta Test", KEY_ALL_ACCESS);
    // Four zero bytes are the dword 0. The file must differ right after this call, and deleting
    // the value, under another case, must bring back the original bytes.
    ASSERT_EQ(registry.RegSetValueEx(key, "Temporary", REG_DWORD, std::string(4, '\0')), ERROR_SUCCESS);
    EXPECT_NE(folder.Read("HKEY_CURRENT_USER.reg"), original);
    ASSERT_EQ(registry.RegDeleteValue(key, "temporary"), ERROR_SUCCESS);
    EXPECT_EQ(folder.Read("HKEY_CURRENT_USER.reg"), original);

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        files.push_back(entry.path().filename().string());
    // directory_iterator gives the names in no set order.
    std::sort(files.begin(), files.end());
    // Beside the hive file only its lock file, which programs sharing the hive take to write it.
    EXPECT_EQ(files, (std::vector<std::string>{"HKEY_CURRENT_USER.reg", "HKEY_CURRENT_USER.reg.lock"}))
        << "no temporary file is left behind";
}

TEST_F(RegistryTest, AHiveFileThatDoesNotParseIsNamedWithItsLineAndNeverWritten) {
    const std::string broken = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\X]\n\"a\"=dword:zz\n";
    folder.Write("HKEY_CURRENT_USER.reg", broken);
    Registry registry(Location());
    // The text breaks on its fourth line, after the header, a blank line and the key. The expected
    // message stops before the full wording, so the check compares beginnings.
    const std::string expected =
        "Registry file " + folder.File("HKEY_CURRENT_USER.reg") + ", line 4: dword: must be followed by eight";
    // Opening, creating, deleting and setting each meet the parse error before they write
    // anything, and the file must hold the same text afterwards. The last call uses the root
    // itself as its handle, with no open before it.
    const std::vector<std::function<void()>> calls = {
        [&] { HKEY k; registry.RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\X", 0, KEY_READ, &k); },
        [&] { HKEY k; registry.RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Y", 0, KEY_WRITE, &k); },
        [&] { registry.RegDeleteTree(HKEY_CURRENT_USER, "Software\\X"); },
        [&] { registry.RegSetValueEx(HKEY_CURRENT_USER, "v", REG_SZ, std::string("1\0", 2)); },
    };
    for (const auto& call : calls) {
        try {
            call();
            // Reached when the call returned normally; without it such a call would pass
            // unnoticed.
            ADD_FAILURE() << "no error raised";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 321);
            EXPECT_EQ(e.Description().substr(0, expected.size()), expected) << e.Description();
        }
    }
    EXPECT_EQ(folder.Read("HKEY_CURRENT_USER.reg"), broken);

    // The other roots go on working, and the mended file is read at the next call.
    HKEY key = 0;
    EXPECT_EQ(registry.RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fine", 0, KEY_WRITE, &key), ERROR_SUCCESS);
    // The same Registry is used again, so the earlier failure must not stick once the file has
    // changed. Hex 2a is 42.
    folder.Write("HKEY_CURRENT_USER.reg", "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\X]\n\"a\"=dword:0000002a\n");
    key = Open(registry, HKEY_CURRENT_USER, "Software\\X");
    EXPECT_EQ(Query(registry, key, "a").Number(), 42u);
}

TEST_F(RegistryTest, AKeyOutsideTheFilesRootIsAParseError) {
    folder.Write("HKEY_CLASSES_ROOT.reg", "REGEDIT4\n\n[HKEY_CLASSES_ROOT\\CLSID]\n\n[HKEY_CURRENT_USER\\Software]\n");
    Registry registry(Location());
    HKEY key = 0;
    try {
        registry.RegOpenKeyEx(HKEY_CLASSES_ROOT, "CLSID", 0, KEY_READ, &key);
        ADD_FAILURE() << "no error raised";
    } catch (const vb::Error& e) {
        EXPECT_NE(e.Description().find(", line 5: the key HKEY_CURRENT_USER\\Software is not below HKEY_CLASSES_ROOT"),
                  std::string::npos)
            << e.Description();
    }
}

TEST_F(RegistryTest, ChangesMadeByAnotherProgramAreSeenAtTheNextOpen) {
    Registry first(Location());
    Registry second(Location());
    HKEY key = 0;
    ASSERT_EQ(first.RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Shared", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    ASSERT_EQ(first.RegSetValueEx(key, "v", REG_SZ, std::string("one\0", 4)), ERROR_SUCCESS);
    HKEY seen = Open(second, HKEY_CURRENT_USER, "Software\\Shared", KEY_ALL_ACCESS);
    EXPECT_EQ(Query(second, seen, "v").Text(), "one");
    ASSERT_EQ(second.RegSetValueEx(seen, "w", REG_SZ, std::string("two\0", 4)), ERROR_SUCCESS);
    // The object called first has not looked at the hive since w was written. Its write has to
    // take in the newer file before changing v; writing out its older state would lose w.
    ASSERT_EQ(first.RegSetValueEx(key, "v", REG_SZ, std::string("three\0", 6)), ERROR_SUCCESS);
    Registry third(Location());
    HKEY last = Open(third, HKEY_CURRENT_USER, "Software\\Shared");
    EXPECT_EQ(Query(third, last, "v").Text(), "three");
    EXPECT_EQ(Query(third, last, "w").Text(), "two") << "a write does not lose what another program wrote";
}

TEST_F(RegistryTest, DeletingKeysAndUsingTheHandleOfADeletedKey) {
    Registry registry(Location());
    HKEY key = 0;
    ASSERT_EQ(registry.RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Tree\\Leaf\\Deep", 0, KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    EXPECT_EQ(registry.RegDeleteKey(HKEY_CURRENT_USER, "Software\\Tree\\Leaf"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(registry.RegDeleteKey(HKEY_CURRENT_USER, "Software\\Tree\\Leaf\\Deep"), ERROR_SUCCESS);
    // key still refers to Deep. Its calls now answer ERROR_KEY_DELETED, but the handle stays open
    // until RegCloseKey, which succeeds at the end of the test.
    EXPECT_EQ(registry.RegSetValueEx(key, "x", REG_SZ, std::string("1\0", 2)), ERROR_KEY_DELETED);
    EXPECT_EQ(registry.RegEnumKeyEx(key, 0, nullptr), ERROR_KEY_DELETED);
    // RegDeleteTree takes a key with all below it, here Tree and Leaf. Software, made along the
    // way by the first create, stays and is empty.
    EXPECT_EQ(registry.RegDeleteTree(HKEY_CURRENT_USER, "Software\\Tree"), ERROR_SUCCESS);
    HKEY software = Open(registry, HKEY_CURRENT_USER, "Software");
    EXPECT_EQ(SubKeys(registry, software), std::vector<std::string>{});
    EXPECT_EQ(registry.RegCloseKey(key), ERROR_SUCCESS);
}

// The hive's folder made by another program after a first look, and then its file rewritten in
// place by an editor: each change is seen at the next open.
TEST_F(RegistryTest, AFolderMadeLaterAndAFileEditedInPlaceAreSeenAtTheNextOpen) {
    // Neither config nor quorvanta exists yet. A missing folder reads as an empty hive, so the
    // first open gives not found, and the writer's first change makes both folders.
    const HiveLocation later{folder.File("config/quorvanta"), ""};
    Registry reader(later);
    HKEY key = 0;
    EXPECT_EQ(reader.RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Shared", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    Registry writer(later);
    ASSERT_EQ(writer.RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Shared", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    ASSERT_EQ(writer.RegSetValueEx(key, "v", REG_SZ, std::string("one\0", 4)), ERROR_SUCCESS);
    EXPECT_EQ(Query(reader, Open(reader, HKEY_CURRENT_USER, "Software\\Shared"), "v").Text(), "one");
    // Truncates the existing file and does not put a new one in its place, as a rename would. The
    // temporary stream is closed at the end of the statement, so the text is in the file before
    // the next open.
    std::ofstream(folder.File("config/quorvanta/HKEY_CURRENT_USER.reg"))
        << "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Shared]\n\"v\"=\"three\"\n\n";
    EXPECT_EQ(Query(reader, Open(reader, HKEY_CURRENT_USER, "Software\\Shared"), "v").Text(), "three");
}

// A hive file is read and written back whole at every change: what the reader takes in any of
// its accepted forms comes back in the canonical form, and a canonical file byte for byte.
TEST_F(RegistryTest, AFileReadAndWrittenBackKeepsItsBytesInEveryFormTheReaderTakes) {
    std::string longText;
    // Each step adds one character of the value; escaped ones take two in the file. Multiples of 7
    // give a backslash, other multiples of 11 a quote, so 11 gives a quote and 77 a backslash. The
    // line must come back unwrapped despite its length, unlike the hex data.
    for (int i = 0; i < 2000; ++i) longText += i % 7 == 0 ? "\\\\" : i % 11 == 0 ? "\\\"" : "x";
    // Sections stand in name order with a blank line after each. A key without values gets a
    // section when it has no sub-keys, as alpha does; Software, which has a sub-key and no values,
    // gets none.
    const std::string canonical =
        "REGEDIT4\n\n"
        "[HKEY_CURRENT_USER\\Software\\Quorvanta Test]\n"
        "@=\"C:\\\\VB98\\\\say \\\"hi\\\"\"\n"
        "\"Caf\xC3\xA9 \\\\ \\\"name\\\"\"=\"\xC3\xA9t\xC3\xA9\"\n"
        "\"Long\"=\"" + longText + "\"\n"
        "\"Blob\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,\\\n"
        "  15,16,17,18,19,1a,1b,1c,1d,1e,1f\n"
        "\"Lines\"=hex(7):61,6c,70,68,61,00,62,65,74,61,00,00\n"
        "\"Count\"=dword:0000001f\n\n"
        "[HKEY_CURRENT_USER\\Software\\Quorvanta Test\\alpha]\n\n"
        "[HKEY_CURRENT_USER\\Software\\Quorvanta Test\\Beta]\n\n";
    std::string crlf;
    for (char c : canonical) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    struct Case {
        const char* what;
        std::string file;
        std::string written;
    };
    const std::string head = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quorvanta Test]\n";
    // Names that differ in case are one name. In the fourth row A=2 replaces the data of a, which
    // stays first; in the last, the sections b and B become one key b holding v and w, after A.
    const std::vector<Case> cases = {
        {"canonical: escapes, accents, a long line, wrapped hex", canonical, canonical},
        {"CR LF line ends", crlf, canonical},
        {"blanks, comments and hex wrapped anywhere",
         "REGEDIT4\n; made by hand\n[HKEY_CURRENT_USER\\Software\\Quorvanta Test]  \n"
         "  \"Bin\" = hex:01,\\\n\t02 ,03\n",
         head + "\"Bin\"=hex:01,02,03\n\n"},
        {"a name twice keeps its first place and case and its last data",
         head + "\"a\"=\"1\"\n\"b\"=\"x\"\n\"A\"=\"2\"\n", head + "\"a\"=\"2\"\n\"b\"=\"x\"\n\n"},
        {"keys out of order and a key twice",
         "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quorvanta Test\\b]\n\"v\"=\"1\"\n\n"
         "[HKEY_CURRENT_USER\\Software\\Quorvanta Test\\A]\n\n"
         "[HKEY_CURRENT_USER\\Software\\Quorvanta Test\\B]\n\"w\"=\"2\"\n",
         "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quorvanta Test\\A]\n\n"
         "[HKEY_CURRENT_USER\\Software\\Quorvanta Test\\b]\n\"v\"=\"1\"\n\"w\"=\"2\"\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qvtest::TempFolder own;
        own.Write("HKEY_CURRENT_USER.reg", c.file);
        Registry registry(HiveLocation{own.Path(), ""});
        HKEY key = Open(registry, HKEY_CURRENT_USER, "Software\\Quorvanta Test", KEY_ALL_ACCESS);
        // Setting and deleting a value has the file written and leaves its contents as they were
        // read, so what is compared is the writer's form of the original.
        ASSERT_EQ(registry.RegSetValueEx(key, "Temporary", REG_DWORD, std::string(4, '\0')), ERROR_SUCCESS);
        ASSERT_EQ(registry.RegDeleteValue(key, "Temporary"), ERROR_SUCCESS);
        EXPECT_EQ(own.Read("HKEY_CURRENT_USER.reg"), c.written);
    }
}
