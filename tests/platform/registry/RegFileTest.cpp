/*
 * Feeds registry text to RegFileReader and values to RegFileWriter::ValueLine, and checks that the
 * two agree on one notation. In the round-trip tests a value goes out as a line and comes back
 * through the reader; the others hand the reader whole files, as Windows or Wine write them or
 * with one wrong line. The reader parses in its constructor, so a bad file raises vb::Error there.
 * A REGEDIT4 text is read strictly, a Wine one leniently.
 */
#include "platform/registry/RegFileReader.h"
#include "platform/registry/RegFileWriter.h"

#include <gtest/gtest.h>

#include "platform/vb/Error.h"

using registry::RegFileReader;
using registry::RegFileWriter;
using registry::Value;

namespace {

// The values of the only key of a REGEDIT4 text made of `lines`.
std::vector<Value> ReadValues(const std::string& lines) {
    RegFileReader reader("test.reg", "REGEDIT4\n\n[HKEY_CURRENT_USER\\Test]\n" + lines + "\n");
    EXPECT_EQ(reader.Sections().size(), 1u);
    return reader.Sections().front().values;
}

// Building the reader is enough to parse the text. A text that parses gives "no error", which
// matches none of the expected messages and so fails the comparison.
std::string ErrorOf(const std::string& text) {
    try {
        RegFileReader reader("/cfg/HKEY_CURRENT_USER.reg", text);
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 321);
        return e.Description();
    }
    return "no error";
}

std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}

}  // namespace

TEST(RegFile, EachValueTypeIsWrittenInItsFormAndReadBackUnchanged) {
    struct ValueCase {
        const char* what;
        Value value;
        std::string line;
    };
    // The plain forms are for regular data: a string that ends in its NUL and has no line break,
    // and a dword of exactly four bytes. Other data falls back to hex with the type number in
    // brackets, so the two-byte REG_DWORD 01 02 becomes hex(4):01,02 and "ab" without its NUL
    // becomes hex(1):61,62. Binary data has no number.
    const std::vector<ValueCase> cases = {
        {"plain string", Value::String("Name", "Quorvanta"), "\"Name\"=\"Quorvanta\""},
        {"default value", Value::String("", "Data Environment"), "@=\"Data Environment\""},
        {"empty string", Value::String("Empty", ""), "\"Empty\"=\"\""},
        {"backslash and quote escaped", Value::String("Path \"x\"", "C:\\VB98\\say \"hi\""),
         "\"Path \\\"x\\\"\"=\"C:\\\\VB98\\\\say \\\"hi\\\"\""},
        {"accented ANSI text kept", Value::String("Caf\xE9", "\xE9t\xE9"), "\"Caf\xE9\"=\"\xE9t\xE9\""},
        {"string with a line break as hex(1)", Value::String("Lines", "a\r\nb"), "\"Lines\"=hex(1):61,0d,0a,62,00"},
        {"string without its NUL as hex(1)", Value{"Raw", registry::REG_SZ, "ab"}, "\"Raw\"=hex(1):61,62"},
        {"expandable string", Value::String("Exp", "%TEMP%", registry::REG_EXPAND_SZ),
         "\"Exp\"=hex(2):25,54,45,4d,50,25,00"},
        {"multi-string", Value::MultiString("Multi", {"a", "bc"}), "\"Multi\"=hex(7):61,00,62,63,00,00"},
        {"dword", Value::Dword("Count", 31), "\"Count\"=dword:0000001f"},
        {"dword with the top bit", Value::Dword("Big", 0xFFFFFFFEu), "\"Big\"=dword:fffffffe"},
        {"binary", Value::Binary("Bin", Bytes({0, 1, 0xAB, 0xFF})), "\"Bin\"=hex:00,01,ab,ff"},
        {"empty binary", Value::Binary("None", ""), "\"None\"=hex:"},
        {"big-endian dword", Value{"BE", registry::REG_DWORD_BIG_ENDIAN, Bytes({0, 0, 1, 2})},
         "\"BE\"=hex(5):00,00,01,02"},
        {"odd-sized dword", Value{"Short", registry::REG_DWORD, Bytes({1, 2})}, "\"Short\"=hex(4):01,02"},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RegFileWriter::ValueLine(c.value), c.line);
        std::vector<Value> read = ReadValues(c.line);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read.front(), c.value);
    }
}

TEST(RegFile, LongHexDataWrapsWithBackslashesAndReadsBack) {
    std::string bytes;
    for (int i = 0; i < 100; ++i) bytes += static_cast<char>(i);
    const Value value = Value::Binary("Blob", bytes);
    const std::string line = RegFileWriter::ValueLine(value);
    EXPECT_NE(line.find(",\\\n  "), std::string::npos);
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t end = line.find('\n', start);
        if (end == std::string::npos) end = line.size();
        // The 77 counts the trailing backslash but not the line break. With this name the first
        // line holds the bytes 00 to 14 (hex): 11 characters before the data, 21 times 3 for the
        // bytes and 1 for the backslash make 75, and one more byte would make 78.
        EXPECT_LE(end - start, 77u);
        // After the last piece end equals line.size(), so start passes it and the loop ends.
        start = end + 1;
    }
    EXPECT_EQ(ReadValues(line), std::vector<Value>{value});
}

TEST(RegFile, ReadsWhatWindowsWritesAroundTheValues) {
    RegFileReader reader("x.reg",
                         "\xEF\xBB\xBFREGEDIT4\r\n"
                         "; a comment\r\n"
                         "\r\n"
                         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Visual Basic\\6.0]\r\n"
                         "\"Multi\"=hex(7):61,00,\\\r\n"
                         "  62,00,00\r\n"
                         "@=\"x\"\r\n"
                         "\r\n"
                         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Empty]\r\n");
    ASSERT_EQ(reader.Sections().size(), 2u);
    EXPECT_EQ(reader.Sections()[0].path, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Visual Basic\\6.0");
    EXPECT_EQ(reader.Sections()[0].values,
              (std::vector<Value>{Value::MultiString("Multi", {"a", "b"}), Value::String("", "x")}));
    EXPECT_EQ(reader.Sections()[1].line, 9);
    EXPECT_TRUE(reader.Sections()[1].values.empty());
}

TEST(RegFile, UnicodeExportsCarryTheirHexStringsInUtf16) {
    RegFileReader reader("x.reg",
                         "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\T]\n"
                         "\"E\"=hex(2):25,00,41,00,ac,20,00,00\n");
    // Under this header the bytes are UTF-16 little-endian: 25 00 is %, 41 00 is A, and ac 20 is
    // U+20AC, the euro sign, which is byte 80 in Windows-1252. The closing 00 00 becomes the
    // single NUL.
    EXPECT_EQ(reader.Sections().at(0).values.at(0), Value::String("E", "%A\x80", registry::REG_EXPAND_SZ));
}

TEST(RegFile, ALineThatDoesNotParseNamesTheFileAndTheLine) {
    struct ErrorCase {
        std::string text;
        std::string expected;
    };
    const std::string file = "Registry file /cfg/HKEY_CURRENT_USER.reg, line ";
    const std::string head = "REGEDIT4\n\n[HKEY_CURRENT_USER\\A]\n";
    const std::vector<ErrorCase> cases = {
        {"", file + "1: the file is empty"},
        {"\n\nhello\n", file + "3: not a registry file"},
        {"REGEDIT4\n\"a\"=\"b\"\n", file + "2: a value before the first key"},
        {head + "\"a\"=\"b\n", file + "4: missing closing quote"},
        {head + "\"a\"=\"b\\n\"\n", file + "4: unknown escape \\n"},
        {head + "\"a\"=dword:1f\n", file + "4: dword: must be followed by eight hexadecimal digits"},
        {head + "\"a\"=dword:0000001g\n", file + "4: dword: must be followed"},
        {head + "\"a\"=hex:01,2,03\n", file + "4: hex data must be two-digit bytes"},
        {head + "\"a\"=hex:01;02\n", file + "4: hex data must be two-digit bytes"},
        {head + "\"a\"=hex(z):01\n", file + "4: hex(n): expects a hexadecimal type number"},
        {head + "\"a\"=str(2):\"x\"\n", file + "4: unknown value data"},
        {head + "\"a\"\n", file + "4: = expected"},
        {head + "a=\"b\"\n", file + "4: a value line must begin with @ or a quoted name"},
        {head + "\"a\"=\"b\" trailing\n", file + "4: text after the closing quote"},
        {head + "\"a\"=-\n", file + "4: a value deletion"},
        {head + "[HKEY_CURRENT_USER\\B\n", file + "4: key line without a closing ]"},
        {head + "[HKEY_CURRENT_USER\\B] 123\n", file + "4: text after the key's closing ]"},
        {head + "[-HKEY_CURRENT_USER\\B]\n", file + "4: a key deletion"},
        {head + "\"a\"=hex:01,\\\n  02,zz\n\"b\"=\"c\"\n", file + "4: hex data"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string error = ErrorOf(c.text);
        EXPECT_EQ(error.substr(0, c.expected.size()), c.expected) << error;
    }
}

TEST(RegFile, WineFilesAreReadLenientlyWithTheirOwnEscapes) {
    // Wine text may hold a dword of one digit, a number after the key and # lines. The unreadable
    // "bad" value is dropped while the values after it are kept, and the deleted key is passed
    // over with its value. Here \x00e9 becomes the byte E9, and hex(7) is UTF-16, so 61 00 00 00
    // 00 00 is "a" and two NULs.
    const std::string text =
        "WINE REGISTRY Version 2\n"
        ";; All keys relative to \\\\User\\\\S-1-5-21\n"
        "\n"
        "#arch=win64\n"
        "\n"
        "[Software\\\\Microsoft\\\\Visual Basic\\\\6.0\\\\RecentFiles] 1700000000\n"
        "#time=1da0000000000000\n"
        "\"1\"=\"C:\\\\Projects\\\\Caf\\x00e9.vbp\"\n"
        "\"2\"=str(2):\"%USERPROFILE%\\\\x\"\n"
        "\"3\"=str(7):\"a\\0b\\0\"\n"
        "\"4\"=hex(7):61,00,00,00,00,00\n"
        "\"5\"=dword:1\n"
        "\"bad\"=wibble\n"
        "\"6\"=\"tab\\there\"\n"
        "[-Software\\\\Gone] 1\n"
        "\"skipped\"=\"x\"\n";
    RegFileReader reader("user.reg", text);
    ASSERT_FALSE(reader.Strict());
    ASSERT_EQ(reader.Sections().size(), 1u);
    const auto& section = reader.Sections().front();
    EXPECT_EQ(section.path, "Software\\Microsoft\\Visual Basic\\6.0\\RecentFiles");
    const std::vector<Value> expected = {
        Value::String("1", "C:\\Projects\\Caf\xE9.vbp"),
        Value::String("2", "%USERPROFILE%\\x", registry::REG_EXPAND_SZ),
        Value::MultiString("3", {"a", "b"}),
        Value::MultiString("4", {"a"}),
        Value::Dword("5", 1),
        Value::String("6", "tab\there"),
    };
    EXPECT_EQ(section.values, expected);

    // Values left as text and read when asked come out the same.
    std::vector<std::string> paths;
    std::vector<Value> later;
    // With Values::Later the callback receives a section whose valueLines are still text, and
    // ReadWineValues turns them into values on request. The single path collected shows that the
    // deleted key is not handed over here either.
    RegFileReader(
        "user.reg", text,
        [&](RegFileReader::Section& read) {
            paths.push_back(read.path);
            later = RegFileReader::ReadWineValues(read.valueLines);
        },
        RegFileReader::Values::Later);
    EXPECT_EQ(paths, std::vector<std::string>{section.path});
    EXPECT_EQ(later, expected);
}
