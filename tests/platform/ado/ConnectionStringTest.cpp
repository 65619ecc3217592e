/*
 * Checks the reading and writing of connection strings in both directions. Tables of cases first
 * fix what Parse makes of well-formed text and which texts it refuses with an error. The later
 * tests go the other way: settings are written by ToString and parsed again, and each value must
 * come back unchanged. Quoting therefore has to agree between the two, since a value may itself
 * hold semicolons, quotes, braces or equals signs.
 */
#include "platform/ado/ConnectionString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ado/Constants.h"
#include "platform/vb/Error.h"

namespace {

struct ParseCase {
    const char* text;
    const char* key;
    const char* value;
};

class ConnectionStringParse : public testing::TestWithParam<ParseCase> {};

// Several cases ask for the key in another case than the text has, such as "dsn" for "DSN", so
// lookup must ignore case.
TEST_P(ConnectionStringParse, ReadsTheValueOfTheKey) {
    ado::ConnectionString settings = ado::ConnectionString::Parse(GetParam().text);
    EXPECT_EQ(settings.Get(GetParam().key), GetParam().value);
}

// Spaces around keys and unquoted values are dropped, and quotes let a value hold a semicolon.
// Inside single quotes '' stands for one quote, so 'it''s' gives it's. Braces also protect a
// semicolon but stay part of the value. In "A==B=c" the doubled sign is a literal one, which makes
// the key "A=B" and the value "c". Of two equal keys the last wins, and an absent key gives an
// empty string.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionStringParse,
    testing::Values(
        ParseCase{"Provider=MSDASQL;DSN=Sales", "dsn", "Sales"},
        ParseCase{"  PROVIDER = Microsoft.Jet.OLEDB.4.0 ; Data Source = C:\\a b\\x.mdb ;", "Data Source", "C:\\a b\\x.mdb"},
        ParseCase{"Data Source=\"C:\\x;y.mdb\";Mode=Read", "Data Source", "C:\\x;y.mdb"},
        ParseCase{"Password='it''s';User ID=me", "password", "it's"},
        ParseCase{"Extended Properties=\"DSN=a;UID=b\"", "Extended Properties", "DSN=a;UID=b"},
        ParseCase{"Driver={SQLite3 ODBC; Driver};Database=x.db", "Driver", "{SQLite3 ODBC; Driver}"},
        ParseCase{"A==B=c", "A=B", "c"},
        ParseCase{"Mode=Read;Mode=Write", "mode", "Write"},
        ParseCase{"Provider=X", "Data Source", ""}));

class ConnectionStringMalformed : public testing::TestWithParam<const char*> {};

TEST_P(ConnectionStringMalformed, RaisesTheInitialisationStringError) {
    try {
        ado::ConnectionString::Parse(GetParam());
        FAIL() << "parsed " << GetParam();
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.Number(), ado::adErrInitializationString);
        EXPECT_NE(error.Description().find("does not conform"), std::string::npos);
    }
}

// In order: no equals sign, no key, an open double quote, text after a closing quote, an open
// brace, and a middle part without an equals sign.
INSTANTIATE_TEST_SUITE_P(Cases, ConnectionStringMalformed,
                         testing::Values("Provider", "=x", "Data Source=\"open", "A='x'y",
                                         "Driver={SQLite3", "A=1;B;C=2"));

TEST(ConnectionString, WritesBackWhatItReads) {
    const char* text = "Provider=Quorvanta.SQLite;Data Source=\"/tmp/a;b.db\";Password='say \"hi\"';";
    ado::ConnectionString settings = ado::ConnectionString::Parse(text);
    // The text returns character for character: double quotes around the value with a semicolon,
    // single quotes around the one holding double quotes, and a closing semicolon.
    EXPECT_EQ(settings.ToString(), text);
    EXPECT_EQ(ado::ConnectionString::Parse(settings.ToString()).Get("password"), "say \"hi\"");
}

// A password may hold any character: whatever is set is read back from the written string,
// each byte alone and the values whose first character means something to the reader.
TEST(ConnectionString, AnyValueIsReadBackAsSet) {
    std::vector<std::string> values;
    // Starts at 1, leaving out the zero byte. The counter is an int because an unsigned char could
    // never reach 256 and the loop would not end.
    for (int byte = 1; byte < 256; ++byte) values.emplace_back(1, static_cast<char>(byte));
    for (const char* value : {"{a", "{a}b", "{a}}", "{a}", "{}", "=x", "==", "= x", " x", "x\t", "\r\n", "a\"b'c",
                              "'", "\"\"", "a;b=c", "\x08\x0D\x1B\x1B\x08"})
        values.emplace_back(value);
    for (const std::string& value : values) {
        ado::ConnectionString settings;
        settings.Set("Provider", "Microsoft.Jet.OLEDB.4.0");
        settings.Set("Jet OLEDB:Database Password", value);
        // Set after the password, so that a wrongly quoted password would spill into this setting
        // and show up when it is read back.
        settings.Set("Data Source", "x.mdb");
        const std::string written = settings.ToString();
        ado::ConnectionString read = ado::ConnectionString::Parse(written);
        EXPECT_EQ(read.Get("Jet OLEDB:Database Password"), value) << written;
        EXPECT_EQ(read.Get("Data Source"), "x.mdb") << written;
    }
}

}  // namespace
