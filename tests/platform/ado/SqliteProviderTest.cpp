/*
 * Runs connections, recordsets and commands against a SQLite file on disk through the ADO-style
 * classes, and checks what a caller sees: field data, cursor abilities, error numbers and the rows
 * that end up stored. The fixture tests start from a newly made sample table of three rows, so one
 * test's edits don't reach the next. Writes go through a recordset and are mostly read back with a
 * separate query, which shows that they reached the database and not just the recordset's own
 * copy. Two tests without the fixture cover opens that must fail and leave the connection closed.
 */
#include <gtest/gtest.h>

#include "AdoTestSupport.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"

namespace {

using adotest::Column;

// googletest builds a new fixture object for each TEST_F, so the folder, file and connection are
// not shared between tests.
class SqliteProvider : public testing::Test {
protected:
    // The file has to exist before the connection opens, because opening a missing file is an
    // error here. A failed ASSERT in SetUp makes googletest skip the test body, so the tests can
    // use the connection without checking it for null.
    void SetUp() override {
        path = folder.File("sample db.sqlite");
        adotest::CreateSampleSqlite(path);
        connection = adotest::OpenOrFail("Provider=Quorvanta.SQLite;Data Source=" + path);
        ASSERT_TRUE(connection);
    }

    // The lock type is the one thing that varies: adLockReadOnly gives a recordset that refuses
    // edits, adLockOptimistic one that writes them. The static cursor is what lets callers count
    // rows and move backwards.
    std::shared_ptr<ado::Recordset> OpenTable(long lockType) {
        auto rs = ado::Recordset::Create();
        rs->Open("[Order Lines]", connection, ado::adOpenStatic, lockType, ado::adCmdTable);
        return rs;
    }

    // Members are destroyed in reverse order of declaration, so the connection reference is
    // released before the folder object goes. Keep the folder first.
    adotest::TempFolder folder;
    std::string path;
    std::shared_ptr<ado::Connection> connection;
};

TEST_F(SqliteProvider, ReportsItsProviderDataSourceAndState) {
    EXPECT_EQ(connection->Provider(), "Quorvanta.SQLite");
    EXPECT_EQ(connection->State(), ado::adStateOpen);
    EXPECT_EQ(connection->Properties()("Data Source").Value().ToString(), path);
    EXPECT_EQ(connection->DefaultDatabase(), "");
    connection->Close();
    EXPECT_EQ(connection->State(), ado::adStateClosed);
}

TEST_F(SqliteProvider, ATableOpensWithItsFieldsAndCounts) {
    auto rs = OpenTable(ado::adLockReadOnly);
    ASSERT_EQ(rs->Fields().Count(), 4);
    EXPECT_EQ(rs->Fields()(2).Name(), "Item's Name");
    EXPECT_EQ(rs->Fields()("item's name").Type(), ado::adVarWChar);
    EXPECT_EQ(rs->Fields()("Item's Name").DefinedSize(), 50);
    EXPECT_EQ(rs->Fields()("Qty").Type(), ado::adInteger);
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(Column(rs, "Item's Name"), (std::vector<std::string>{"Bolt", "Nut's", "Washer"}));
    EXPECT_FALSE(rs->Supports(ado::adUpdate));
    EXPECT_TRUE(rs->Supports(ado::adMovePrevious));

    auto forward = ado::Recordset::Create();
    // With no cursor type given, the recordset is forward-only: its row count is unknown, reported
    // as -1, and going back raises an error.
    forward->Open("SELECT * FROM \"Order Lines\"", connection);
    EXPECT_EQ(forward->RecordCount(), -1);
    EXPECT_FALSE(forward->Supports(ado::adMovePrevious));
    forward->MoveNext();
    EXPECT_THROW(forward->MovePrevious(), vb::Error);
}

TEST_F(SqliteProvider, AMissingItemRaises3265AndNoCurrentRecord3021) {
    auto rs = OpenTable(ado::adLockReadOnly);
    try {
        rs->Fields()("Nope");
        FAIL();
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.Number(), ado::adErrItemNotFound);
    }
    rs->MoveLast();
    // One step beyond the last row is allowed and sets Eof. The error comes later, when a field is
    // read with no row under the cursor.
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    try {
        rs->Fields()(0).Value();
        FAIL();
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.Number(), ado::adErrNoCurrentRecord);
    }
}

TEST_F(SqliteProvider, AddNewUpdateAndDeleteReachTheFile) {
    auto rs = OpenTable(ado::adLockOptimistic);
    EXPECT_TRUE(rs->Supports(ado::adUpdate));
    // Qty is left unset on the new row, so it is stored as NULL and shows as "-" in the check
    // query below.
    rs->AddNew();
    rs->Fields()("Order ID").SetValue(3);
    rs->Fields()("Line No").SetValue(1);
    rs->Fields()("Item's Name").SetValue("Gear 'x'");
    rs->Update();
    // Find searches onward from the current row, and after the Update that is not the first one.
    // Without this move the search could miss "Nut's".
    rs->MoveFirst();
    // The doubled quote stands for one quote inside the literal, and the comparison ignores case,
    // so 'nut''s' finds "Nut's".
    rs->Find("[Item's Name] = 'nut''s'");
    ASSERT_FALSE(rs->Eof());
    rs->Fields()("Qty").SetValue(21);
    rs->Update();
    // No MoveFirst is needed here: the row with 30, "Washer", comes after "Nut's", where the
    // cursor stands.
    rs->Find("Qty = 30");
    rs->Delete();
    rs->Close();

    auto check = ado::Recordset::Create();
    check->Open("SELECT \"Item's Name\" || '/' || coalesce(\"Qty\", '-') AS x FROM \"Order Lines\" ORDER BY 1",
                connection, ado::adOpenStatic);
    EXPECT_EQ(Column(check, "x"), (std::vector<std::string>{"Bolt/5", "Gear 'x'/-", "Nut's/21"}));
}

TEST_F(SqliteProvider, AFailedWriteKeepsTheEditUntilCancelled) {
    auto rs = OpenTable(ado::adLockOptimistic);
    rs->AddNew();
    rs->Fields()("Order ID").SetValue(1);
    rs->Fields()("Line No").SetValue(1);  // the key of "Bolt"
    // The duplicate key makes the database refuse the row, yet the recordset stays in add mode
    // with the typed values, so a caller can correct them and try again. CancelUpdate drops the
    // pending row and the count is 3 again.
    EXPECT_THROW(rs->Update(), vb::Error);
    EXPECT_EQ(rs->EditMode(), ado::adEditAdd);
    EXPECT_GE(connection->Errors().Count(), 1);
    EXPECT_EQ(rs->Fields()("Order ID").Value().ToLong(), 1);
    rs->CancelUpdate();
    EXPECT_EQ(rs->EditMode(), ado::adEditNone);
    EXPECT_EQ(rs->RecordCount(), 3);
}

TEST_F(SqliteProvider, AReadOnlyRecordsetRefusesChanges) {
    auto rs = OpenTable(ado::adLockReadOnly);
    try {
        // The refusal comes when the value is set, before any Update.
        rs->Fields()("Qty").SetValue(1);
        FAIL();
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.Number(), ado::adErrFeatureNotAvailable);
    }
}

TEST_F(SqliteProvider, FindMovesToTheMatchOrToEof) {
    auto rs = OpenTable(ado::adLockReadOnly);
    struct Case { const char* criteria; const char* expected; };
    // The first match wins: "Qty > 10" passes Bolt with 5 and stops at "Nut's", although Washer
    // with 30 matches too. LIKE takes * as its wildcard and ignores case. A null expected value
    // means that no row matches.
    for (Case c : {Case{"Qty > 10", "Nut's"}, Case{"[Item's Name] LIKE 'was*'", "Washer"},
                   Case{"Qty >= 30", "Washer"}, Case{"Qty = 99", nullptr}}) {
        // The previous case leaves the cursor on its match or at Eof, so the search has to be
        // started again from the top.
        rs->MoveFirst();
        rs->Find(c.criteria);
        if (c.expected) {
            ASSERT_FALSE(rs->Eof()) << c.criteria;
            EXPECT_EQ(rs->Fields()("Item's Name").Value().ToString(), c.expected) << c.criteria;
        } else {
            EXPECT_TRUE(rs->Eof()) << c.criteria;
        }
    }
    // Find takes one comparison: anything after it (a second one joined by AND or OR) is refused,
    // not passed over.
    for (const char* criteria : {"Qty >", "Qty > 10 AND Qty < 30", "[Item's Name] = 'Bolt' OR Qty = 30",
                                 "[Item's Name] LIKE 'was*' AND Qty > 100", "[Item's Name] = 'Bolt' OR [Item's Name] = 'Washer'",
                                 "[Item's Name] = 'Bolt' 'Washer'"}) {
        rs->MoveFirst();
        EXPECT_EQ(daotest::ErrorOf([&] { rs->Find(criteria); }), ado::adErrInvalidArgument) << criteria;
    }
}

TEST_F(SqliteProvider, ACommandRunsWithParameters) {
    auto command = ado::Command::Create();
    command->SetActiveConnection(connection);
    command->SetCommandText("SELECT \"Item's Name\" FROM \"Order Lines\" WHERE \"Qty\" > ? ORDER BY 1");
    command->SetCommandType(ado::adCmdText);
    // Refresh builds the parameter list from the command text, so the text must be set first. One
    // "?" gives one parameter, at index 0.
    command->Parameters().Refresh();
    ASSERT_EQ(command->Parameters().Count(), 1);
    command->Parameters()(0).SetValue(10);
    auto rs = command->Execute();
    EXPECT_EQ(Column(rs, "Item's Name"), (std::vector<std::string>{"Nut's", "Washer"}));

    long affected = 0;
    connection->Execute("UPDATE \"Order Lines\" SET \"Qty\" = 1", &affected);
    EXPECT_EQ(affected, 3);
}

TEST(SqliteProviderErrors, AFileThatIsNotThereLeavesTheConnectionClosedWithTheMessage) {
    adotest::TempFolder folder;
    auto connection = ado::Connection::Create();
    EXPECT_THROW(connection->Open("Provider=Quorvanta.SQLite;Data Source=" + folder.File("none.db")), vb::Error);
    EXPECT_EQ(connection->State(), ado::adStateClosed);
    // The failed open still records its error on the connection, where a caller can read which
    // file was missing.
    ASSERT_EQ(connection->Errors().Count(), 1);
    EXPECT_NE(connection->Errors()(0).Description.find("none.db"), std::string::npos);
    // SQLite's default open creates a missing file, so a wrong path could pass for an empty
    // database. This checks that nothing was created.
    EXPECT_FALSE(std::filesystem::exists(folder.File("none.db")));
}

TEST(SqliteProviderErrors, AFileThatIsNoDatabaseDoesNotOpen) {
    adotest::TempFolder folder;
    std::string path = folder.File("text.db");
    FILE* f = fopen(path.c_str(), "w");
    fputs("this is no database, only some text that fills a page of nothing much\n", f);
    // Closing flushes the text to disk before the connection reads it.
    fclose(f);
    auto connection = ado::Connection::Create();
    // SQLite can open such a file without complaint and notice the bad header at the first read,
    // so the failure has to surface during Open and not at a later query.
    EXPECT_THROW(connection->Open("Provider=Quorvanta.SQLite;Data Source=" + path), vb::Error);
    EXPECT_EQ(connection->State(), ado::adStateClosed);
    EXPECT_GE(connection->Errors().Count(), 1);
}

}  // namespace

namespace {

// Command texts follow Jet's rules; SQLite writes to no view.
TEST_F(SqliteProvider, UpdatableSourcesFollowJetsRules) {
    connection->Execute("CREATE VIEW \"Qty By Order\" AS SELECT \"Order ID\", Sum(\"Qty\") AS Total FROM \"Order Lines\" GROUP BY \"Order ID\"");
    connection->Execute("CREATE VIEW \"Item Names\" AS SELECT DISTINCT \"Item's Name\" FROM \"Order Lines\"");
    // A plain select of one table, which would be updatable as text; it is refused because it is a
    // view.
    connection->Execute("CREATE VIEW \"All Lines\" AS SELECT * FROM \"Order Lines\"");
    struct Case { const char* source; long options; bool updatable; } cases[] = {
        {"[Order Lines]", ado::adCmdTable, true},
        {"Qty By Order", ado::adCmdTable, false},
        {"Item Names", ado::adCmdTable, false},
        {"All Lines", ado::adCmdTable, false},
        {"SELECT * FROM [Order Lines]", ado::adCmdText, true},
        {"SELECT Count(*) FROM [Order Lines]", ado::adCmdText, false},
        {"SELECT DISTINCT Qty FROM [Order Lines]", ado::adCmdText, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        auto rs = ado::Recordset::Create();
        rs->Open(c.source, connection, ado::adOpenKeyset, ado::adLockOptimistic, c.options);
        EXPECT_EQ(rs->Supports(ado::adUpdate), c.updatable);
    }
    auto views = connection->OpenSchema(ado::adSchemaViews);
    // "Big Lines" is not created in this test; it is already in the sample database.
    EXPECT_EQ(Column(views, "TABLE_NAME"), (std::vector<std::string>{"All Lines", "Big Lines", "Item Names", "Qty By Order"}));
    EXPECT_EQ(Column(views, "IS_UPDATABLE"), (std::vector<std::string>{"False", "False", "False", "False"}));

    // Opened as text, a select of one table writes back to it.
    auto text = ado::Recordset::Create();
    text->Open("SELECT * FROM [Order Lines] WHERE Qty = 5", connection, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdText);
    text->Fields()("Qty").SetValue(ado::Variant(6LL));
    text->Update();
    // The row no longer meets "Qty = 5" once it holds 6, so it is looked up by its key.
    EXPECT_EQ(connection->Execute("SELECT Qty FROM [Order Lines] WHERE [Line No] = 1 AND [Order ID] = 1")->Fields()(0).Value().ToLong(), 6);
}

}  // namespace
