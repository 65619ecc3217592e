// Connections that do not open: each gives a clear ADO error, lists the provider's messages in
// Errors and stays closed.
#include <gtest/gtest.h>

#include "AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"

namespace {

struct FailureCase {
    // Also becomes the last part of the test's name, so it must be unique and hold only letters
    // and digits here.
    const char* name;
    std::string connectionString;
    // Expected twice: as the number of the raised error and as that of the first entry in Errors.
    long number;
    const char* message;  // a part of the first error's description
};

// Runs when the suite is instantiated, so the number of cases depends on the ODBC drivers
// installed on the machine.
std::vector<FailureCase> Cases() {
    // The first string opens a quote and never closes it, so it fails as text. The others are well
    // formed and fail on the provider, data source or driver they name.
    std::vector<FailureCase> cases = {
        {"Malformed", "Provider=Quorvanta.SQLite;Data Source=\"x.db", ado::adErrInitializationString, "does not conform"},
        {"NoSuchProvider", "Provider=Nowhere.Provider.1;Data Source=x", ado::adErrProviderNotFound, "Provider cannot be found"},
        {"ServerProviderWithoutEngine", "Provider=SQLOLEDB;Data Source=server;Initial Catalog=pubs",
         ado::adErrProviderNotFound, "\"SQLOLEDB\" is not available"},
        {"NoSuchDsn", "DSN=No Such Data Source", ado::adErrProviderFailed, "not found"},
        {"NoSuchDriver", "Driver={No Such Driver};Database=x", ado::adErrProviderFailed, "No Such Driver"},
    };
    // Without the driver this string would fail because the driver is missing, not because the
    // server refused. Port 1 of the local machine normally has no listener, which brings the
    // refusal.
    if (!adotest::PostgresOdbcDriver().empty())
        cases.push_back({"RefusingServer",
                         "Driver=" + adotest::PostgresOdbcDriver() + ";Server=127.0.0.1;Port=1;Database=x;UID=a;PWD=b",
                         ado::adErrProviderFailed, "refused"});
    return cases;
}

class ConnectionFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ConnectionFailure, RaisesListsTheMessagesAndStaysClosed) {
    auto connection = ado::Connection::Create();
    try {
        connection->Open(GetParam().connectionString);
        // FAIL returns from the test, so the checks after the try block run only when Open has
        // raised its error.
        FAIL() << "opened";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.Number(), GetParam().number) << error.Description();
        // Only a part of the description is compared, and the whole text is printed when it is not
        // found.
        EXPECT_NE(error.Description().find(GetParam().message), std::string::npos) << error.Description();
    }
    EXPECT_EQ(connection->State(), ado::adStateClosed);
    // ASSERT rather than EXPECT, because the next lines read entry 0 and need it to exist.
    ASSERT_GE(connection->Errors().Count(), 1);
    EXPECT_EQ(connection->Errors()(0).Number, GetParam().number);
    EXPECT_FALSE(connection->Errors()(0).Source.empty());
    // The failed Open must leave nothing usable behind: a statement on the closed connection
    // raises an error too.
    EXPECT_THROW(connection->Execute("SELECT 1"), vb::Error);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConnectionFailure, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The properties of a connection not yet open come from its string (long values included, which
// live on the heap and would be read after their string was freed), and a malformed string has none.
TEST(ClosedConnection, PropertiesComeFromItsString) {
    auto connection = ado::Connection::Create();
    const std::string folder(200, 'd');
    connection->SetConnectionString("Provider=Quorvanta.SQLite;Data Source=/" + folder + "/x.db;Mode=Read");
    EXPECT_EQ(connection->Properties()("Data Source").Value().ToString(), "/" + folder + "/x.db");
    EXPECT_EQ(connection->Properties()("Mode").Value().ToString(), "Read");
    // One property for each key of the string: Provider, Data Source and Mode.
    EXPECT_EQ(connection->Properties().Count(), 3);
    connection->SetConnectionString("Provider=Quorvanta.SQLite;Data Source=\"x.db");
    // The count falls from 3 to 0, so the properties of the earlier string do not linger when the
    // new one cannot be parsed.
    EXPECT_EQ(connection->Properties().Count(), 0);
}

// Needs a running PostgreSQL server. When there is none, the tests fail where CI is "true" and are
// skipped elsewhere.
class PostgresLogin : public testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (adotest::PostgresAvailable(why)) return;
        if (std::getenv("CI") && std::string(std::getenv("CI")) == "true") FAIL() << why;
        GTEST_SKIP() << why;
    }
};

TEST_F(PostgresLogin, AWrongPasswordGivesTheServersMessage) {
    std::string good = adotest::PostgresConnectionString("postgres");
    auto connection = ado::Connection::Create();
    // Everything from the last "PWD=" on is replaced, so the password has to be the final setting
    // of the string; any setting after it would be lost here.
    EXPECT_THROW(connection->Open(good.substr(0, good.rfind("PWD=")) + "PWD=wrong"), vb::Error);
    EXPECT_EQ(connection->State(), ado::adStateClosed);
    ASSERT_GE(connection->Errors().Count(), 1);
    EXPECT_NE(connection->Errors()(0).Description.find("password authentication failed"), std::string::npos)
        << connection->Errors()(0).Description;
    // An SQLSTATE is always five characters long, so this shows that the driver's code was passed
    // on without tying the test to one value.
    EXPECT_EQ(connection->Errors()(0).SQLState.size(), 5u);
}

TEST_F(PostgresLogin, TheOpenConnectionReportsItsStringWithoutThePassword) {
    auto connection = adotest::OpenOrFail(adotest::PostgresConnectionString("chinook"));
    ASSERT_TRUE(connection);
    // MSDASQL is the OLE DB provider for ODBC, under which a connection made through an ODBC
    // driver is reported.
    EXPECT_EQ(connection->Provider(), "MSDASQL.1");
    EXPECT_EQ(connection->DefaultDatabase(), "chinook");
    std::string reported = connection->ConnectionString();
    EXPECT_EQ(reported.find("quorvanta-test"), std::string::npos) << reported;
    // A start position of 0 makes rfind test the beginning only: the provider comes first and the
    // driver's own settings follow inside Extended Properties.
    EXPECT_EQ(reported.rfind("Provider=MSDASQL.1;Extended Properties=", 0), 0u) << reported;
    // The reported string opens again once the password is given back.
    auto again = ado::Connection::Create();
    again->Open(reported, "quorvanta", "quorvanta-test");
    EXPECT_EQ(again->State(), ado::adStateOpen);
}

}  // namespace
