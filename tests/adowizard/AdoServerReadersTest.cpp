// The schema readers' paths that only a SQL Server takes (the metadata-only run, the comments
// table), against a scripted server that records what it is sent, and the Northwind Jet file.
#include <gtest/gtest.h>

#include <filesystem>

#include "adowizard/AdoJetQueryReader.h"
#include "adowizard/AdoObjectText.h"
#include "adowizard/AdoProcedureReader.h"
#include "adowizard/AdoTableReader.h"
#include "adowizard/FieldRecords.h"
#include "adowizard/SchemaRecords.h"
#include "daowizard/UserDatabase.h"
#include "datasource/DataSourceFixture.h"
#include "naming/clsRecordset.h"
#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/SchemaRowset.h"
#include "platform/ado/ScriptedSession.h"
#include "platform/dao/DBEngine.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

using Strings = std::vector<std::string>;

using qvtest::Described;

std::shared_ptr<clsRecordset> Record(const std::string& name, int kind) { return qvtest::SchemaRecord(name, kind); }

// Every column is declared adVarWChar (202) with size 128 whatever its values are, which is why
// the tests below expect "OrderID 202 128 0" even for an identifier.
ado::RowSet Rows(const Strings& columns, const std::vector<std::vector<ado::Variant>>& values) {
    ado::RowSet rows;
    for (const std::string& name : columns) rows.columns.push_back({name, ado::adVarWChar, 128, 0});
    for (const auto& row : values) rows.rows.push_back(row);
    return rows;
}

// Rows of a procedure rowset: name, type, parameter type (1 input, 2 input/output, 3 output, 4
// return value; -1 for none), length (Null when -1).
ado::RowSet ProcedureRows(long schema, const std::string& procedure, const char* nameColumn,
                          const std::vector<std::vector<long>>& rows, const Strings& names) {
    // Starts from the empty rowset of the schema, so the set has that schema's columns and a row
    // has to be built for the same schema to fit it.
    ado::RowSet set = ado::EmptySchemaRowSet(schema);
    // rows and names are read with the same index, so names must have at least as many entries as
    // rows.
    for (size_t i = 0; i < rows.size(); ++i) {
        ado::SchemaRow r(schema);
        r.Set("PROCEDURE_NAME", ado::Variant(procedure))
            .Set(nameColumn, ado::Variant(names[i]))
            .Set("DATA_TYPE", ado::Variant(rows[i][0]))
            .Set("CHARACTER_MAXIMUM_LENGTH", rows[i][2] < 0 ? ado::Variant::Null() : ado::Variant(rows[i][2]));
        // Left unset for -1, because the rowset of a procedure's result columns has no
        // PARAMETER_TYPE column; just the parameters rowset does.
        if (rows[i][1] >= 0) r.Set("PARAMETER_TYPE", ado::Variant(rows[i][1]));
        set.rows.push_back(r.Take());
    }
    return set;
}

// Stands in for the server with a script: answers are looked up by the exact command text, schemas
// by rowset, and received keeps the commands in the order they were sent. A command without an
// answer fails, which is how the tests below force the fallback paths.
class AdoServerReadersTest : public qvtest::NamingFixture {
protected:
    // The connection string stays the same; the provider the readers see is the one put in the
    // script, so it has to be set before the connection opens.
    std::shared_ptr<ado::Connection> Open(const std::string& provider = "SQLOLEDB.1") {
        script->provider = provider;
        return adotest::OpenOrFail("Provider=SQLOLEDB;Data Source=server;Initial Catalog=pubs");
    }

    // Must stay above server: members are initialized in the order of declaration, and server is
    // built from this pointer.
    std::shared_ptr<ado::Script> script = std::make_shared<ado::Script>();
    ado::ScopedScriptedProvider server{script};
};

// No answer is scripted for the SELECT, so opening the table fails and the fields have to come
// from the columns rowset. "Name" and "name" differ just in case, and both must be kept.
TEST_F(AdoServerReadersTest, CatalogColumnsWhenTheTableCannotBeOpened) {
    auto connection = Open();
    script->schemas[ado::adSchemaTables] = ado::EmptySchemaRowSet(ado::adSchemaTables);
    script->schemas[ado::adSchemaTables].rows.push_back(
        ado::SchemaRow(ado::adSchemaTables).Set("TABLE_NAME", ado::Variant("Sheet1$")).Set("TABLE_TYPE", ado::Variant("TABLE")).Take());
    script->schemas[ado::adSchemaColumns] = ado::EmptySchemaRowSet(ado::adSchemaColumns);
    // Positions run 1, 2, 3 and come back as the ordinals, the last number in the descriptions
    // expected below.
    long position = 1;
    for (const char* name : {"Id", "Name", "name"})
        script->schemas[ado::adSchemaColumns].rows.push_back(ado::SchemaRow(ado::adSchemaColumns)
                                                                .Set("TABLE_NAME", ado::Variant("Sheet1$"))
                                                                .Set("COLUMN_NAME", ado::Variant(name))
                                                                .Set("DATA_TYPE", ado::Variant(202L))
                                                                .Set("CHARACTER_MAXIMUM_LENGTH", ado::Variant(30L))
                                                                .Set("ORDINAL_POSITION", ado::Variant(position++))
                                                                .Take());
    auto rs = Record("Sheet1$", 0);
    EXPECT_TRUE(AdoTableReader::ReadFields(connection, *rs));
    EXPECT_EQ(script->received.front(), "SELECT * FROM [Sheet1$]") << "the recordset was tried first, in brackets";
    EXPECT_EQ(Described(rs->Fields), (Strings{"Id 202 30 1", "Name 202 30 2", "name 202 30 3"}));
    EXPECT_TRUE(reports.empty());
}

TEST_F(AdoServerReadersTest, MetadataRunGivesTheResultColumns) {
    auto connection = Open();
    auto rs = Record("GetOrders;1", 2);
    // The run's text depends on the parameters already in the record: one parameter gives one
    // Null. They must be read before the result columns.
    rs->Parameters.Add(FieldRecords::New(ado::adInteger, "@id", 0));
    // No rows are needed: the result columns are taken from the shape of the answer alone.
    script->answers[AdoProcedureReader::MetadataRunText("GetOrders;1", 1)] = Rows({"OrderID", "Name"}, {});
    AdoProcedureReader::ProcedureFields(connection, *rs);
    EXPECT_EQ(Described(rs->Fields), (Strings{"OrderID 202 128 0", "Name 202 128 0"}));
    // After a run that succeeds nothing more is sent, since the batch itself ends with SET FMTONLY
    // OFF.
    EXPECT_EQ(script->received, (Strings{"SET FMTONLY ON\r\nexec GetOrders Null\r\nSET FMTONLY OFF\r\n"}));
}

// The run has no scripted answer and fails. The OFF at the end of its batch may then never have
// been reached, and the setting lasts for the session, so OFF is sent once more on its own;
// without it later queries on this connection could return no rows. The columns then come from the
// procedure columns rowset.
TEST_F(AdoServerReadersTest, FailedRunLeavesMetadataModeAndReadsTheRowset) {
    auto connection = Open();
    auto rs = Record("GetOrders;1", 2);
    script->schemas[ado::adSchemaProcedureColumns] =
        ProcedureRows(ado::adSchemaProcedureColumns, "GetOrders;1", "COLUMN_NAME", {{3, -1, -1}, {202, -1, 40}, {202, -1, 40}},
                      {"OrderID", "Name", "name"});
    AdoProcedureReader::ProcedureFields(connection, *rs);
    // Fatal, because received[1] is read next. The first entry is the failed run.
    ASSERT_EQ(script->received.size(), 2u);
    EXPECT_EQ(script->received[1], "SET FMTONLY OFF");
    // A Null length reads 0; a repeated name is kept without a key.
    EXPECT_EQ(Described(rs->Fields), (Strings{"OrderID 3 0 0", "Name 202 40 0", "name 202 40 0"}));
    EXPECT_TRUE(rs->Fields.Exists("OrderID"));
    EXPECT_TRUE(reports.empty());
}

// With the run not tried and the rowset marked unsupported, no path is left to the columns. The
// record stays empty and nothing is reported, so a caller learns of it just from the missing
// fields.
TEST_F(AdoServerReadersTest, OnlySqlServerIsRunMetadataOnly) {
    auto connection = Open("MSDASQL.1");
    auto rs = Record("GetOrders", 2);
    script->unsupported.insert(ado::adSchemaProcedureColumns);
    AdoProcedureReader::ProcedureFields(connection, *rs);
    EXPECT_TRUE(script->received.empty()) << "an ODBC server other than SQL Server runs nothing";
    EXPECT_EQ(rs->Fields.Count(), 0);
    EXPECT_TRUE(reports.empty());
}

TEST_F(AdoServerReadersTest, ParametersByDiscoveryThenByRowsetOnce) {
    auto connection = Open();
    // Four rows, one for each parameter type: @id is input, @out output, @both input/output and
    // @RETURN_VALUE the return value. Discovery keeps types 1 and 2, the rowset path below just
    // type 1.
    script->schemas[ado::adSchemaProcedureParameters] =
        ProcedureRows(ado::adSchemaProcedureParameters, "GetOrders", "PARAMETER_NAME",
                      {{3, 1, -1}, {202, 3, 10}, {202, 2, 20}, {3, 4, -1}}, {"@id", "@out", "@both", "@RETURN_VALUE"});
    // Discovery on the name without ";1": input and input/output parameters.
    auto rs = Record("GetOrders;1", 2);
    AdoProcedureReader::Parameters(connection, *rs);
    EXPECT_EQ(Described(rs->Parameters), (Strings{"@id 3 0 0", "@both 202 20 0"}));
    EXPECT_TRUE(rs->HasParameters);

    // The rowset alone: pure input parameters, which set HasParameters too, and nothing a failed
    // path added before is kept.
    auto fallback = Record("GetOrders", 2);
    // Stands for what a failed path left behind. The result holds @id once, so ParametersSchema
    // has to empty the collection before it reads.
    fallback->Parameters.Add(FieldRecords::New(ado::adInteger, "@id", 0));
    AdoProcedureReader::ParametersSchema(connection, *fallback);
    EXPECT_EQ(Described(fallback->Parameters), (Strings{"@id 3 0 0"}));
    EXPECT_TRUE(fallback->HasParameters);
}

// The unsupported rowset closes both ways to the parameters. That is not treated as an error: no
// report is made, and HasParameters stays False.
TEST_F(AdoServerReadersTest, NoParameterDiscoveryAndNoRowsetLeavesNothing) {
    auto connection = Open();
    script->unsupported.insert(ado::adSchemaProcedureParameters);
    auto rs = Record("GetOrders", 2);
    AdoProcedureReader::Parameters(connection, *rs);
    EXPECT_EQ(rs->Parameters.Count(), 0);
    EXPECT_FALSE(rs->HasParameters);
    EXPECT_TRUE(reports.empty());
}

TEST_F(AdoServerReadersTest, ObjectTextJoinsTheCommentRowsOfTheObject) {
    auto connection = Open();
    // The apostrophe in the name has to be doubled inside the SQL literal, or the literal would
    // end after the O.
    const std::string query = AdoObjectText::CommentsQuery("O'Brien View");
    EXPECT_NE(query.find("= 'O''Brien View'"), std::string::npos) << query;
    // Two objects share the name but have different ids. The text is built from the rows with the
    // first id, 7, joined in row order with nothing put between them; the row with id 9 belongs to
    // another object and must not be added.
    script->answers[query] = Rows({"SPID", "SPName", "SPText"}, {{7L, "O'Brien View", "CREATE VIEW [O'Brien View] "},
                                                                 {7L, "O'Brien View", "AS SELECT 1"},
                                                                 {9L, "O'Brien View", " -- another owner's"}});
    EXPECT_EQ(AdoObjectText::RecordsetSQLGet(connection, *Record("O'Brien View", 1)),
              "CREATE VIEW [O'Brien View] AS SELECT 1");
    script->answers[AdoObjectText::CommentsQuery("Unlisted")] = Rows({"SPID", "SPName", "SPText"}, {});
    // An answer without rows and, on the next line, a query that fails both give an empty text, so
    // a caller cannot tell the two apart.
    EXPECT_EQ(AdoObjectText::RecordsetSQLGet(connection, *Record("Unlisted", 1)), "");
    EXPECT_EQ(AdoObjectText::RecordsetSQLGet(connection, *Record("Not Scripted", 2)), "");
}

class NorthwindReadersTest : public qvtest::NamingFixture {
protected:
    void SetUp() override {
        // The sample lies outside the sources, so a checkout without it skips these tests instead
        // of failing them.
        const std::string path = std::string(QV_SHARED_DATA) + "/jet/northwind.mdb";
        if (!std::filesystem::exists(path)) GTEST_SKIP() << "no Northwind sample under " << QV_SHARED_DATA;
        connection = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
        ASSERT_TRUE(connection);
    }
    std::shared_ptr<ado::Connection> connection;
};

// Each name gets a prefix for its type, here l for Long, and the columns are joined in index order
// by a comma without a space. An unknown index or table gives the single name "vFind" and no
// report, in both forms, so the declaration form then carries no type.
TEST_F(NorthwindReadersTest, IndexColumnsAsNamesAndDeclarations) {
    EXPECT_EQ(AdoTableReader::IndexFields(connection, "Order Details", "PrimaryKey", false), "lOrderID,lProductID");
    EXPECT_EQ(AdoTableReader::IndexFields(connection, "Order Details", "PrimaryKey", true),
              "lOrderID As Long,lProductID As Long");
    EXPECT_EQ(AdoTableReader::IndexFields(connection, "Order Details", "No Such Index", true), "vFind");
    EXPECT_EQ(AdoTableReader::IndexFields(connection, "No Such Table", "PrimaryKey", false), "vFind");
    EXPECT_TRUE(reports.empty());
}

// Here the ordinals of fields and parameters count from 0, unlike the columns of a table, which
// count from 1. Parameters have size 0, and a field's description ends with its source column in
// brackets.
TEST_F(NorthwindReadersTest, SavedQueryFieldsAndParameters) {
    auto query = Record("Employee Sales by Country", 2);
    AdoJetQueryReader::ReadFields(connection, *query);
    AdoJetQueryReader::ReadParameters(connection, *query);
    EXPECT_EQ(Described(query->Fields),
              (Strings{"Country 202 15 0 [Country]", "LastName 202 20 1 [LastName]", "FirstName 202 10 2 [FirstName]",
                       "ShippedDate 7 8 3 [ShippedDate]", "OrderID 3 4 4 [OrderID]", "SaleAmount 6 8 5 [SaleAmount]"}));
    EXPECT_EQ(Described(query->Parameters), (Strings{"Beginning Date 7 0 0", "Ending Date 7 0 1"}));
    EXPECT_TRUE(query->HasParameters);
    EXPECT_TRUE(reports.empty());
}

// The wizard's kept Jet file: the saved queries of one run are read through one opening of the
// file (not one a reading), and a file changed on disk since is opened again, so what is read is
// the query as it now is.
class KeptJetFileTest : public qvtest::NamingFixture {
protected:
    static Strings Names(const vb::Collection<std::shared_ptr<clsField>>& fields) {
        Strings result;
        for (const auto& field : fields) result.push_back(field->sName());
        return result;
    }
};

TEST_F(KeptJetFileTest, IsOpenedOnceAndAgainWhenTheFileChanged) {
    // Declared first and so destroyed last, after the objects that hold the Jet file open; a file
    // still open may not be deletable.
    qvtest::TempFolder folder;
    const std::string path = folder.File("Shop.mdb");
    adotest::CreateSampleJet(path);
    auto jet = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
    ASSERT_TRUE(jet);
    // The one object passed to each reading below; a reading without it would not take part in the
    // sharing under test.
    UserDatabase kept;
    auto first = Record("Lines Of", 2);
    AdoJetQueryReader::ReadFields(jet, *first, &kept);
    AdoJetQueryReader::ReadParameters(jet, *first, &kept);
    EXPECT_EQ(Names(first->Fields), (Strings{"line", "qty"}));
    EXPECT_EQ(Names(first->Parameters), (Strings{"order_id", "min_qty"}));
    // Taken after the first readings and compared after the next one: the same result from Open
    // means that the reading in between did not open the file anew.
    const auto opened = kept.Open(path, "");
    auto view = Record("Big Lines", 1);
    AdoJetQueryReader::ReadFields(jet, *view, &kept);
    EXPECT_EQ(Names(view->Fields), (Strings{"Order ID", "Qty"}));
    EXPECT_EQ(kept.Open(path, ""), opened) << "the unchanged file was opened again";

    // Another program rewrites the query.
    auto other = dao::DBEngine().OpenDatabase(path);
    // The old query goes first because the name is still taken. The new one has other columns
    // under the same name, so a reading from the earlier opening would show as "Order ID", "Qty".
    other->DeleteQueryDef("Big Lines");
    other->CreateQueryDef("Big Lines", "SELECT [Item's Name] AS Item, [Qty] * 2 AS Doubled FROM [Order Lines]");
    // Closed before the next reading, so that the rewritten query is in the file on disk.
    other->Close();
    // A fresh record, so the names found can come just from this reading.
    auto again = Record("Big Lines", 1);
    AdoJetQueryReader::ReadFields(jet, *again, &kept);
    EXPECT_EQ(Names(again->Fields), (Strings{"Item", "Doubled"}));
    EXPECT_NE(kept.Open(path, ""), opened) << "the changed file was not opened again";
    jet->Close();
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace qv
