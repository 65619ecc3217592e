#include "platform/ado/ConnectionString.h"

#include <gtest/gtest.h>

#include "platform/ado/Constants.h"
#include "platform/vb/Error.h"

namespace {

struct ParseCase {
    const char* text;
    const char* key;
    const char* value;
};

class ConnectionStringParse : public testing::TestWithParam<ParseCase> {};

TEST_P(ConnectionStringParse, ReadsTheValueOfTheKey) {
    ado::ConnectionString settings = ado::ConnectionString::Parse(GetParam().text);
    EXPECT_EQ(settings.Get(GetParam().key), GetParam().value);
}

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

INSTANTIATE_TEST_SUITE_P(Cases, ConnectionStringMalformed,
                         testing::Values("Provider", "=x", "Data Source=\"open", "A='x'y",
                                         "Driver={SQLite3", "A=1;B;C=2"));

TEST(ConnectionString, WritesBackWhatItReads) {
    const char* text = "Provider=Quorvanta.SQLite;Data Source=\"/tmp/a;b.db\";Password='say \"hi\"';";
    ado::ConnectionString settings = ado::ConnectionString::Parse(text);
    EXPECT_EQ(settings.ToString(), text);
    EXPECT_EQ(ado::ConnectionString::Parse(settings.ToString()).Get("password"), "say \"hi\"");
}

}  // namespace
