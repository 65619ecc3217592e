// The stand-in for a server provider without an engine here: it answers the catalog commands the
// object readers send, and is not available once taken away.
#include "platform/ado/ScriptedSession.h"

#include <gtest/gtest.h>

#include "AdoTestSupport.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace {

using Strings = std::vector<std::string>;

// Each column is declared adVarWChar with a size of 128 and each cell comes from a string, so
// numbers are scripted as text too. An empty `values` still gives a row set with its columns,
// which the FMTONLY answer relies on.
ado::RowSet Rows(const Strings& columns, const std::vector<Strings>& values) {
    ado::RowSet rows;
    for (const std::string& name : columns) rows.columns.push_back({name, ado::adVarWChar, 128, 0});
    for (const Strings& row : values) rows.rows.emplace_back(row.begin(), row.end());
    return rows;
}

// Members are built in declaration order and destroyed in reverse: the script exists before the
// provider that takes it, and the fixture lets go of its connection before the provider goes. Each
// test gets a fresh fixture, so `received` counts that test's commands alone.
class ScriptedServer : public testing::Test {
protected:
    void SetUp() override {
        script->answers["sp_tables NULL, NULL, NULL"] =
            Rows({"TABLE_QUALIFIER", "TABLE_OWNER", "TABLE_NAME", "TABLE_TYPE", "REMARKS"},
                 {{"pubs", "dbo", "authors", "TABLE", ""}, {"pubs", "dbo", "sysobjects", "SYSTEM TABLE", ""},
                  {"pubs", "dbo", "titleview", "VIEW", ""}});
        // SET FMTONLY ON makes SQL Server describe a result without returning rows, hence two
        // columns and no row.
        script->answers["SET FMTONLY ON\r\nexec [Sales By Year] Null,Null\r\nSET FMTONLY OFF\r\n"] =
            Rows({"Year", "Total"}, {});
        connection = adotest::OpenOrFail("Provider=SQLOLEDB;Data Source=server;Initial Catalog=pubs;User ID=sa;Password=secret");
        // A fatal failure here keeps the test body from running, so the tests use `connection`
        // unchecked.
        ASSERT_TRUE(connection);
    }

    std::shared_ptr<ado::Script> script = std::make_shared<ado::Script>();
    ado::ScopedScriptedProvider provider{script};
    std::shared_ptr<ado::Connection> connection;
};

TEST_F(ScriptedServer, ReportsTheServerProviderAndKeepsNoPassword) {
    EXPECT_EQ(connection->Provider(), "SQLOLEDB.1");
    EXPECT_EQ(connection->Properties()("Data Source").Value().ToString(), "server");
    EXPECT_EQ(connection->ConnectionString().find("secret"), std::string::npos);
}

TEST_F(ScriptedServer, AnswersTheCatalogCommandsWordForWord) {
    auto command = ado::Command::Create();
    command->SetActiveConnection(connection);
    command->SetCommandText("sp_tables NULL, NULL, NULL");
    command->SetCommandType(ado::adCmdText);
    auto rs = ado::Recordset::Create();
    // The -1 leaves the options unspecified; the kind of text was set on the command above.
    rs->Open(command, ado::adOpenStatic, ado::adLockReadOnly, -1);
    EXPECT_EQ(adotest::Column(rs, "TABLE_NAME"), (Strings{"authors", "sysobjects", "titleview"}));

    // The same Command is sent again with only its text changed; its connection and type stay.
    command->SetCommandText("SET FMTONLY ON\r\nexec [Sales By Year] Null,Null\r\nSET FMTONLY OFF\r\n");
    auto columns = ado::Recordset::Create();
    columns->Open(command, -1, -1, ado::adCmdText);
    ASSERT_EQ(columns->Fields().Count(), 2);
    EXPECT_EQ(columns->Fields()(1).Name(), "Total");
    EXPECT_TRUE(columns->Eof());
    // One command for each Open: an extra probe sent by the recordset would break this count.
    EXPECT_EQ(script->received.size(), 2u);
}

TEST_F(ScriptedServer, ACommandItWasNotGivenFailsWithTheTextInErrors) {
    EXPECT_THROW(connection->Execute("sp_stored_procedures NULL, NULL, NULL"), vb::Error);
    ASSERT_EQ(connection->Errors().Count(), 1);
    EXPECT_NE(connection->Errors()(0).Description.find("sp_stored_procedures"), std::string::npos);
}

// No fixture here, since its provider would still be in place; the inner block ends the provider's
// life before Open.
TEST(ScriptedServerGone, TheProviderIsNotAvailableOnceTakenAway) {
    { ado::ScopedScriptedProvider provider(std::make_shared<ado::Script>()); }
    auto connection = ado::Connection::Create();
    EXPECT_THROW(connection->Open("Provider=SQLOLEDB.1;Data Source=server"), vb::Error);
    EXPECT_EQ(connection->Errors()(0).Number, ado::adErrProviderNotFound);
}

}  // namespace
