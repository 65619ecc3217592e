/*
 * Drives the Jet provider against databases in temporary folders, checking properties, recordset
 * edits, saved query and schema lists, and opens that fail or meet a lock file. The parameterized
 * fixture builds a new sample file before each test, and its tests run once for each provider
 * name. Several tests also open the same path through DAO, either to change saved queries behind
 * the ADO connection or to read back what ADO wrote. The tests outside the fixture prepare their
 * own files and use the 4.0 provider.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "AdoTestSupport.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/QueryDef.h"

namespace {

using Strings = std::vector<std::string>;

class JetProvider : public testing::TestWithParam<const char*> {
protected:
    // GoogleTest makes a new fixture object for each test, so rows edited or queries dropped by
    // one test do not reach the next. The blank in the file name also puts a Data Source with a
    // space, unquoted, in the connection strings.
    void SetUp() override {
        path = folder.File("jet sample.mdb");
        adotest::CreateSampleJet(path);
    }

    // A member, so it outlives the connections and recordsets that the test bodies hold as locals
    // over the file inside it.
    adotest::TempFolder folder;
    std::string path;
};

TEST_P(JetProvider, ReportsTheProviderNameAndTheJetProperties) {
    auto connection = adotest::OpenOrFail(std::string("Provider=") + GetParam() + ";Data Source=" + path);
    ASSERT_TRUE(connection);
    // The name comes back as it was given: a connection opened as 3.51 must not report 4.0.
    EXPECT_EQ(connection->Provider(), GetParam());
    EXPECT_EQ(connection->Properties()("Data Source").Value().ToString(), path);
    // The connection string gives no password, yet the property must exist and read as empty text.
    EXPECT_EQ(connection->Properties()("Jet OLEDB:Database Password").Value().ToString(), "");
    EXPECT_EQ(connection->DefaultDatabase(), "");
}

TEST_P(JetProvider, AParameterQueryRunsAsAStoredProcedure) {
    auto connection = adotest::OpenOrFail(std::string("Provider=") + GetParam() + ";Data Source=" + path);
    ASSERT_TRUE(connection);
    auto command = ado::Command::Create();
    command->SetActiveConnection(connection);
    command->SetCommandText("Lines Of");
    command->SetCommandType(ado::adCmdStoredProc);
    // No parameter is appended by hand, so the two counted below can come only from the definition
    // of the saved query.
    command->Parameters().Refresh();
    ASSERT_EQ(command->Parameters().Count(), 2);
    EXPECT_EQ(command->Parameters()(0).Name(), "order_id");
    EXPECT_EQ(command->Parameters()(1).Type(), ado::adInteger);
    // Values are matched by position: 1 goes to order_id and 10 to the second parameter, which
    // leaves the single row whose quantity is 20.
    auto rs = command->Execute(nullptr, {ado::Variant(1), ado::Variant(10)});
    EXPECT_EQ(adotest::Column(rs, "qty"), Strings{"20"});
}

TEST_P(JetProvider, ATableRecordsetWritesThroughTheJetBackend) {
    auto connection = adotest::OpenOrFail(std::string("Provider=") + GetParam() + ";Data Source=" + path);
    ASSERT_TRUE(connection);
    auto rs = ado::Recordset::Create();
    rs->Open("Order Lines", connection, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdTable);
    EXPECT_TRUE(rs->Supports(ado::adUpdate));
    // The column name holds a blank and an apostrophe, so it needs the brackets, and its
    // apostrophe must not be taken as the start of the quoted value. The edit that follows applies
    // to the row found here.
    rs->Find("[Item's Name] = 'Bolt'");
    rs->Fields()("Qty").SetValue(6);
    rs->Update();
    rs->AddNew();
    rs->Fields()("Order ID").SetValue(9);
    rs->Fields()("Line No").SetValue(1);
    // A question mark stands for a parameter in ADO command text, so this value shows that the
    // insert carries it as data.
    rs->Fields()("Item's Name").SetValue("Rivet?");
    rs->Fields()("Qty").SetValue(7);
    rs->Update();
    rs->Close();

    // Reading back through DAO checks what reached the file, not what the ADO recordset remembers.
    // The new row has order 9, so it sorts last as Rivet?/7, and Bolt shows 6 from the edit.
    auto db = dao::DBEngine().OpenDatabase(path);
    auto check = db->OpenRecordset("SELECT [Item's Name] & '/' & [Qty] AS x FROM [Order Lines] ORDER BY [Order ID], [Line No]");
    Strings rows;
    for (; !check->Eof(); check->MoveNext()) rows.push_back(check->Fields("x").GetValue().Text());
    EXPECT_EQ(rows, (Strings{"Bolt/6", "Nut's/20", "Washer/30", "Rivet?/7"}));
}

// ADO refuses to close a recordset over an AddNew or an edit neither written nor cancelled: the
// change stays pending, to be written by Update or dropped by CancelUpdate.
TEST_P(JetProvider, ACloseWithAChangePendingIsRefusedAndTheChangeStays) {
    auto connection = adotest::OpenOrFail(std::string("Provider=") + GetParam() + ";Data Source=" + path);
    ASSERT_TRUE(connection);
    auto rs = ado::Recordset::Create();
    rs->Open("Order Lines", connection, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdTable);
    rs->AddNew();
    rs->Fields()("Order ID").SetValue(9);
    rs->Fields()("Line No").SetValue(1);
    rs->Fields()("Item's Name").SetValue("Rivet");
    // Turns the outcome of Close into text, so that a close wrongly accepted shows up as "closed"
    // in a failed comparison. It is called once over an added row and once over an edited one.
    const auto refusal = [&] {
        try {
            rs->Close();
        } catch (const vb::Error& e) {
            return std::to_string(e.Number()) + " " + e.Description();
        }
        return std::string("closed");
    };
    EXPECT_EQ(refusal(), "3219 Operation is not allowed in this context.");
    // A refused close must have no side effect: the recordset is still open, still adding, and
    // still holds the value typed in.
    EXPECT_EQ(rs->State(), ado::adStateOpen);
    EXPECT_EQ(rs->EditMode(), ado::adEditAdd);
    EXPECT_EQ(rs->Fields()("Item's Name").Value().ToString(), "Rivet");
    rs->Update();
    // Leaves the added row before the next edit. Were 99 put on the Rivet row, the count at the
    // end would be 1 whether or not the edit was dropped.
    rs->MoveFirst();
    // Setting a field on an existing row starts an edit by itself, with no call to begin it.
    rs->Fields()("Qty").SetValue(99);
    EXPECT_EQ(refusal(), "3219 Operation is not allowed in this context.");
    EXPECT_EQ(rs->EditMode(), ado::adEditInProgress);
    // Close succeeds once nothing is pending, here because the edit is dropped rather than
    // written.
    rs->CancelUpdate();
    rs->Close();
    EXPECT_EQ(rs->State(), ado::adStateClosed);

    // One query checks both outcomes: 1 means Rivet was written and 99 was not, 2 would mean the
    // cancelled edit was stored as well, and 0 that the added row was lost.
    auto check = connection->Execute("SELECT Count(*) AS N FROM [Order Lines] WHERE [Item's Name] = 'Rivet' OR Qty = 99");
    EXPECT_EQ(check->Fields()("N").Value().ToString(), "1");
}

// A list restricted to one name holds that object alone, whichever of tables, views and
// procedures it is: the catalog reads one table or query's definition this way.
TEST_P(JetProvider, AListRestrictedToANameHoldsThatObjectAlone) {
    auto connection = adotest::OpenOrFail(std::string("Provider=") + GetParam() + ";Data Source=" + path);
    ASSERT_TRUE(connection);
    struct Case {
        long schema;
        const char* name;
        const char* column;
        Strings listed;
    };
    // Names in another case must match too: "order lines" finds the table, and "big lines" is
    // listed as Big Lines. An empty list is the expected answer for an object of the wrong kind,
    // such as Lines Of, a procedure, among the tables or the views.
    const Case cases[] = {
        {ado::adSchemaTables, "order lines", "TABLE_TYPE", {"TABLE"}},
        {ado::adSchemaTables, "Big Lines", "TABLE_TYPE", {"VIEW"}},
        {ado::adSchemaTables, "Lines Of", "TABLE_TYPE", {}},
        {ado::adSchemaViews, "big lines", "TABLE_NAME", {"Big Lines"}},
        {ado::adSchemaViews, "Lines Of", "TABLE_NAME", {}},
        {ado::adSchemaProcedures, "Lines Of", "PROCEDURE_NAME", {"Lines Of"}},
        {ado::adSchemaProcedures, "Big Lines", "PROCEDURE_NAME", {}},
        {ado::adSchemaColumns, "Big Lines", "COLUMN_NAME", {"Order ID", "Qty"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(c.schema));
        // Restrictions go by position: catalog, schema, then name. An empty Variant leaves its
        // position unrestricted.
        auto rows = connection->OpenSchema(c.schema, {ado::Variant(), ado::Variant(), ado::Variant(c.name)});
        EXPECT_EQ(adotest::Column(rows, c.column), c.listed);
    }
}

// Saved queries reading each other are views or procedures by every parameter they ask for: their
// own, declared or not (a name no source has), and those of the queries they read.
TEST_P(JetProvider, SavedQueriesOverSavedQueriesAreListedByTheParametersTheyAskFor) {
    // Each case follows from the columns its source gives. Lines Over All yields Order ID and
    // Twice, so Quantity in Lines Misspelt matches nothing and becomes a parameter. Over Declared
    // asks for its own Which first, then for most, which it takes over from Lines Declared.
    struct Case {
        const char* name;
        const char* sql;
        const char* parameters;  // as the procedure's parameters list them; "" for a view
    } cases[] = {
        {"All Lines", "SELECT [Order ID], [Qty] FROM [Order Lines]", ""},
        {"Lines Over All", "SELECT [Order ID], [Qty] * 2 AS Twice FROM [All Lines] WHERE [Qty] > 1", ""},
        {"Lines Over Those", "SELECT Twice FROM [Lines Over All]", ""},
        {"Lines Declared", "PARAMETERS [most] Long; SELECT [Order ID], [Qty] FROM [All Lines] WHERE [Qty] < [most]", "most"},
        {"Lines Undeclared", "SELECT [Order ID], [Qty] FROM [All Lines] WHERE [Qty] > [Least Qty]", "Least Qty"},
        {"Lines Misspelt", "SELECT [Order ID], [Quantity] FROM [Lines Over All]", "Quantity"},
        {"Over Undeclared", "SELECT [Order ID] FROM [Lines Undeclared]", "Least Qty"},
        {"Over Declared", "SELECT [Qty] FROM [Lines Declared] WHERE [Order ID] = [Which]", "Which most"},
    };
    {
        // The queries are created in array order, so each one comes after those it reads, and the
        // DAO database is closed before the ADO connection opens.
        auto db = dao::DBEngine().OpenDatabase(path);
        for (const Case& c : cases) db->CreateQueryDef(c.name, c.sql);
        db->Close();
    }
    auto connection = adotest::OpenOrFail(std::string("Provider=") + GetParam() + ";Data Source=" + path);
    ASSERT_TRUE(connection);
    const Strings views = adotest::Column(connection->OpenSchema(ado::adSchemaViews), "TABLE_NAME");
    const Strings procedures = adotest::Column(connection->OpenSchema(ado::adSchemaProcedures), "PROCEDURE_NAME");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool view = std::string(c.parameters).empty();
        // Counting in both lists catches a query listed twice, in neither list, or as a view and a
        // procedure at once.
        EXPECT_EQ(std::count(views.begin(), views.end(), c.name), view ? 1 : 0);
        EXPECT_EQ(std::count(procedures.begin(), procedures.end(), c.name), view ? 0 : 1);
        if (view) continue;
        auto rows = connection->OpenSchema(ado::adSchemaProcedureParameters, {ado::Variant(), ado::Variant(), ado::Variant(c.name)});
        std::string listed;
        // Names are joined with a blank in the order listed, so the comparison checks order as
        // well as content. "Least Qty" is one name that holds a blank, while "Which most" is two.
        for (const std::string& name : adotest::Column(rows, "PARAMETER_NAME")) listed += (listed.empty() ? "" : " ") + name;
        EXPECT_EQ(listed, c.parameters);
    }
}

// What the provider keeps of the saved queries goes with any change to them: by another
// connection to the file, and by this one.
TEST_P(JetProvider, ASavedQueryMadeOrDroppedSinceIsListedAsItIsNow) {
    auto connection = adotest::OpenOrFail(std::string("Provider=") + GetParam() + ";Data Source=" + path);
    ASSERT_TRUE(connection);
    // Both lambdas ask for the schema again at each call, so they show what the connection answers
    // at that moment.
    auto views = [&] { return adotest::Column(connection->OpenSchema(ado::adSchemaViews), "TABLE_NAME"); };
    auto procedures = [&] { return adotest::Column(connection->OpenSchema(ado::adSchemaProcedures), "PROCEDURE_NAME"); };
    // Besides checking the start, this makes the provider read its saved queries before they
    // change. Without it the later lists would be first reads and could not show a stale answer.
    ASSERT_EQ(views(), Strings{"Big Lines"});

    auto db = dao::DBEngine().OpenDatabase(path);
    db->CreateQueryDef("Small Lines", "SELECT [Order ID] FROM [Order Lines] WHERE [Qty] < 10");
    // Gaining a parameter turns Big Lines from a view into a procedure, so it must leave one list
    // and join the other.
    db->QueryDefs().Item("Big Lines").SetSQL("PARAMETERS [least] Long; SELECT [Order ID] FROM [Order Lines] WHERE [Qty] > [least]");
    db->Close();
    EXPECT_EQ(views(), Strings{"Small Lines"});
    EXPECT_EQ(procedures(), (Strings{"Big Lines", "Lines Of"}));

    // This change goes through the ADO connection itself, unlike the DAO changes around it.
    connection->Execute("DROP TABLE [Say \"Hi\"]");
    auto again = dao::DBEngine().OpenDatabase(path);
    again->DeleteQueryDef("Small Lines");
    again->Close();
    // Small Lines is deleted and Big Lines is still a procedure, so no view is left.
    EXPECT_EQ(views(), Strings{});
    EXPECT_EQ(adotest::Column(connection->OpenSchema(ado::adSchemaTables, {ado::Variant(), ado::Variant(), ado::Variant("Say \"Hi\"")}), "TABLE_NAME"), Strings{});
}

// GoogleTest accepts only letters, digits and underscores in these names, so the dotted provider
// names are shortened. Names not ending in 4.0 become Jet351; another such provider would need its
// own label, since names must be unique.
INSTANTIATE_TEST_SUITE_P(Providers, JetProvider,
                         testing::Values("Microsoft.Jet.OLEDB.4.0", "Microsoft.Jet.OLEDB.3.51"),
                         [](const auto& info) { return std::string(std::string(info.param).ends_with("4.0") ? "Jet40" : "Jet351"); });

TEST(JetProviderErrors, AMissingFileGivesTheEnginesMessageAndStaysClosed) {
    adotest::TempFolder folder;
    auto connection = ado::Connection::Create();
    EXPECT_THROW(connection->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder.File("gone.mdb")), vb::Error);
    EXPECT_EQ(connection->State(), ado::adStateClosed);
    // The failure is recorded on the connection although it did not open, so a caller can still
    // read the reason there.
    ASSERT_EQ(connection->Errors().Count(), 1);
    EXPECT_EQ(connection->Errors()(0).Source, "Microsoft JET Database Engine");
    EXPECT_NE(connection->Errors()(0).Description.find("gone.mdb"), std::string::npos);
}

// A lock file beside a Jet file (left by a crash, or copied with it) refuses nothing, and the
// file and its lock file are left as they were.
TEST(JetProviderErrors, ALockFileBesideAJetFileRefusesNothing) {
    const std::filesystem::path northwind = std::filesystem::path(QV_SHARED_DATA) / "jet" / "northwind.mdb";
    if (!std::filesystem::exists(northwind)) GTEST_SKIP() << "no sample data at " << QV_SHARED_DATA;
    adotest::TempFolder folder;
    const std::string path = folder.File("Shipped.mdb");
    std::filesystem::copy_file(northwind, path);
    // The temporary stream is destroyed at the end of this statement, so the lock file is written
    // and closed before the provider looks at the folder.
    std::ofstream(folder.File("Shipped.ldb")) << "left by a crash";
    // Binary mode keeps line endings from being translated, so the comparison is byte for byte.
    const auto bytes = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = bytes(path);
    auto connection = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
    ASSERT_TRUE(connection);
    auto rs = connection->Execute("SELECT Count(*) AS N FROM Shippers");
    EXPECT_EQ(rs->Fields()("N").Value().ToString(), "3");
    rs->Close();
    // Closing first means that anything written on close would show in the comparisons below.
    connection->Close();
    EXPECT_EQ(bytes(path), before);
    EXPECT_EQ(bytes(folder.File("Shipped.ldb")), "left by a crash");
}

TEST(JetProviderErrors, APasswordProtectedFileOpensOnlyWithItsPassword) {
    adotest::TempFolder folder;
    std::string path = folder.File("locked.mdb");
    adotest::CreateSampleJet(path);
    // DAO changes a database password only when the file is open exclusively, which the second
    // argument asks for. The empty first argument to NewPassword is the old password.
    dao::DBEngine().OpenDatabase(path, true)->NewPassword("", "s3cret");

    auto refused = ado::Connection::Create();
    EXPECT_THROW(refused->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path), vb::Error);
    EXPECT_EQ(refused->State(), ado::adStateClosed);
    ASSERT_EQ(refused->Errors().Count(), 1);
    EXPECT_EQ(refused->Errors()(0).NativeError, 3031);  // Jet's "Not a valid password."

    auto opened = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path +
                                      ";Jet OLEDB:Database Password=s3cret");
    ASSERT_TRUE(opened);
    // The password stays readable through its property but is left out of the connection string
    // handed back.
    EXPECT_EQ(opened->Properties()("Jet OLEDB:Database Password").Value().ToString(), "s3cret");
    EXPECT_EQ(opened->ConnectionString().find("s3cret"), std::string::npos);
}

}  // namespace
