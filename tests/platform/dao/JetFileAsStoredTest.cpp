// A Jet 4 file read as Access stores it, through every road a user's code takes: a table's fields
// in the table's order (fields inserted between others, moved in design view, deleted), saved
// queries of every kind from the rows Access keeps for them, and text beyond the machine's code
// page. The files are written by the tests' own Jet writer and read through mdbtools.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DaoTestSupport.h"
#include "JetFileWriter.h"
#include "daowizard/SqlBlocks.h"
#include "naming/NamingTestConventions.h"
#include "naming/basNaming.h"
#include "naming/clsRecordset.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Field.h"
#include "platform/dao/FieldType.h"
#include "platform/dao/JetError.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/TableDef.h"
#include "platform/vb/CodePage.h"
#include "support/SqlAsBuilt.h"
#include "support/VbChecker.h"
#include "support/VbEvaluator.h"

namespace {

using Strings = std::vector<std::string>;
using W = daotest::JetFileWriter;

std::string Joined(const Strings& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : ",") + p;
    return out;
}

Strings DaoFieldNames(dao::Recordset& rs) {
    Strings names;
    for (long i = 0; i < rs.Fields().Count(); ++i) names.push_back(rs.Fields()(i).Name());
    return names;
}

Strings FirstRow(dao::Recordset& rs) {
    Strings values;
    for (long i = 0; i < rs.Fields().Count(); ++i) values.push_back(rs.Fields()(i).GetValue().Text());
    return values;
}

std::shared_ptr<ado::Connection> Provider(const std::string& path) {
    auto connection = ado::Connection::Create();
    connection->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
    return connection;
}

// ----------------------------------------------------------------------------------------------
// Field order: each table lists its columns in the table's order; their numbers are the order
// they were made in.

struct OrderCase {
    const char* how;
    std::vector<W::Column> columns;
    W::Row row;
    const char* names;   // in the table's order
    const char* values;  // the row, in the same order
};

const std::vector<OrderCase>& OrderCases() {
    static const std::vector<OrderCase> cases{
        {"as made", {{"Code", W::Text, 0, 10}, {"Qty", W::Integer, 1}, {"Price", W::Double, 2}},
         {std::string("A1"), 3L, 2.5}, "Code,Qty,Price", "A1,3,2.5"},
        {"a field inserted before the others", {{"ItemNo", W::Long, 3}, {"Code", W::Text, 0, 10}, {"Title", W::Text, 1, 40}, {"Year", W::Integer, 2}},
         {7L, std::string("B2"), std::string("Dune"), 1965L}, "ItemNo,Code,Title,Year", "7,B2,Dune,1965"},
        {"fields moved in design view", {{"Title", W::Text, 1, 40}, {"Year", W::Integer, 2}, {"Code", W::Text, 0, 10}, {"Note", W::Memo, 3}},
         {std::string("Emma"), 1815L, std::string("C3"), std::string("first")}, "Title,Year,Code,Note", "Emma,1815,C3,first"},
        {"a field deleted, another added", {{"Code", W::Text, 0, 10}, {"Year", W::Integer, 2}, {"Shelf", W::Text, 3, 5}},
         {std::string("D4"), 1851L, std::string("S9")}, "Code,Year,Shelf", "D4,1851,S9"},
        {"deleted, added and moved", {{"Shelf", W::Long, 4}, {"Title", W::Text, 1, 40}, {"Code", W::Text, 3, 10}},
         {12L, std::string("Ulysses"), std::string("E5")}, "Shelf,Title,Code", "12,Ulysses,E5"},
    };
    return cases;
}

class JetFieldOrder : public ::testing::Test {
protected:
    void SetUp() override {
        W writer;
        for (size_t i = 0; i < OrderCases().size(); ++i)
            writer.AddTable("T" + std::to_string(i), OrderCases()[i].columns, {OrderCases()[i].row});
        path = folder.File("library.mdb");
        writer.Write(path);
    }

    daotest::ScratchFolder folder;
    std::string path;
};

// Every road that shows a table's fields in order, for every way a table comes to have its order.
TEST_F(JetFieldOrder, EveryRoadShowsTheTablesOrder) {
    auto db = dao::DBEngine().OpenDatabase(path, false, true);
    auto copyPath = folder.File("copy.mdb");
    auto copy = dao::DBEngine().CreateDatabase(copyPath);
    for (size_t i = 0; i < OrderCases().size(); ++i) {
        const OrderCase& c = OrderCases()[i];
        const std::string table = "T" + std::to_string(i);
        SCOPED_TRACE(c.how);
        Strings defined;
        for (const auto& f : db->TableDefs()(table).Fields()) defined.push_back(f->Name());
        EXPECT_EQ(Joined(defined), c.names) << "TableDef.Fields";
        for (const std::string& source : {table, "SELECT * FROM " + table, "SELECT " + table + ".* FROM " + table}) {
            SCOPED_TRACE(source);
            auto rs = db->OpenRecordset(source, dao::dbOpenSnapshot);
            EXPECT_EQ(Joined(DaoFieldNames(*rs)), c.names);
            EXPECT_EQ(Joined(FirstRow(*rs)), c.values);
        }
        // Through the provider, as a table and as SQL.
        auto connection = Provider(path);
        for (long type : {ado::adCmdTable, ado::adCmdText}) {
            auto rs = ado::Recordset::Create();
            rs->Open(type == ado::adCmdTable ? table : "SELECT * FROM " + table, connection, ado::adOpenStatic,
                     ado::adLockReadOnly, type);
            Strings names, values;
            for (long f = 0; f < rs->Fields().Count(); ++f) {
                names.push_back(rs->Fields()(f).Name());
                values.push_back(rs->Fields()(f).Value().ToString());
            }
            EXPECT_EQ(Joined(names), c.names) << "provider " << type;
            EXPECT_EQ(Joined(values), c.values) << "provider " << type;
        }
        connection->Close();
        // A copy through DAO: the table made field by field from the TableDef, then filled by a
        // positional INSERT of the values read by position, as the application's own code does.
        std::string create = "CREATE TABLE " + table + " (";
        for (const auto& f : db->TableDefs()(table).Fields())
            create += std::string(create.back() == '(' ? "" : ", ") + "[" + f->Name() + "] "
                      + (f->Type() == dao::dbMemo ? "MEMO" : dao::FieldType::IsText(f->Type()) ? "TEXT(50)" : "DOUBLE");
        copy->Execute(create + ")");
        auto rs = db->OpenRecordset(table, dao::dbOpenSnapshot);
        std::string insert = "INSERT INTO " + table + " VALUES (";
        for (long f = 0; f < rs->Fields().Count(); ++f) {
            const dao::Value value = rs->Fields()(f).GetValue();
            const bool text = dao::FieldType::IsText(rs->Fields()(f).Type());
            insert += std::string(f ? ", " : "") + (text ? "'" + value.Text() + "'" : value.Text());
        }
        copy->Execute(insert + ")");
        auto copied = copy->OpenRecordset(table, dao::dbOpenSnapshot);
        EXPECT_EQ(Joined(DaoFieldNames(*copied)), c.names) << "copy";
        EXPECT_EQ(Joined(FirstRow(*copied)), c.values) << "copy";
    }
}

// ----------------------------------------------------------------------------------------------
// Saved queries of every kind, as the rows Access keeps for them in MSysQueries.

struct QueryCase {
    const char* name;
    std::vector<dao::SavedQueryRow> rows;
    int type;
    const char* sql;                 // as QueryDef.SQL reads it
    std::vector<dao::Value> values;  // of its parameters, in order
    long rows_;                      // the rows it returns, or that it writes in a copy; -1 it is not run
};

const std::vector<QueryCase>& QueryCases() {
    const dao::SavedQueryRow orders{5, "Orders", "", "", 0};
    static const std::vector<QueryCase> cases{
        {"qSelect", {{1, "", "", "", 1}, orders, {6, "", "", "Orders.Customer", 0}, {8, "", "", "Orders.OrderID > 1", 0}},
         dao::dbQSelect, "SELECT Orders.Customer\r\nFROM Orders\r\nWHERE Orders.OrderID > 1;", {}, 2},
        {"qSelectParameters", {{1, "", "", "", 1}, {2, "[Which?]", "", "", dao::dbLong}, orders, {6, "", "", "Orders.Customer", 0},
                               {8, "", "", "Orders.OrderID = [Which?]", 0}},
         dao::dbQSelect, "PARAMETERS [Which?] Long;\r\nSELECT Orders.Customer\r\nFROM Orders\r\nWHERE Orders.OrderID = [Which?];",
         {dao::Value(2L)}, 1},
        {"qAppendValues", {{1, "Archive", "", "", 3}, {2, "pID", "", "", dao::dbLong}, {2, "pName", "", "", dao::dbText},
                           {6, "", "OrderID", "[pID]", 0}, {6, "", "Customer", "[pName]", 0}},
         dao::dbQAppend, "PARAMETERS pID Long, pName Text ( 255 );\r\nINSERT INTO Archive ( OrderID, Customer )\r\nVALUES ([pID], [pName]);",
         {dao::Value(9L), dao::Value(std::string("Zed"))}, 1},
        {"qAppendSelectNoSource", {{1, "Archive", "", "", 3}, {6, "OrderID", "OrderID", "[pID]", 0}},
         dao::dbQAppend, "INSERT INTO Archive ( OrderID )\r\nSELECT [pID] AS OrderID;", {dao::Value(8L)}, 1},
        // Each parameter selected under its own name, as Access writes an append of a form's fields.
        {"qAppendSelectOwnNames", {{1, "Archive", "", "", 3}, {2, "pID", "", "", dao::dbLong}, {2, "pName", "", "", dao::dbText},
                                   {6, "pID", "OrderID", "[pID]", 0}, {6, "pName", "Customer", "[pName]", 0}},
         dao::dbQAppend,
         "PARAMETERS pID Long, pName Text ( 255 );\r\nINSERT INTO Archive ( OrderID, Customer )\r\nSELECT [pID] AS pID, [pName] AS pName;",
         {dao::Value(7L), dao::Value(std::string("Seven"))}, 1},
        {"qAppendConstants", {{1, "Archive", "", "", 3}, {6, "", "OrderID", "5", 0}, {6, "", "Customer", "'Five'", 0}},
         dao::dbQAppend, "INSERT INTO Archive ( OrderID, Customer )\r\nVALUES (5, 'Five');", {}, 1},
        {"qAppendFromOrders", {{1, "Archive", "", "", 3}, orders, {6, "", "OrderID", "Orders.OrderID", 0},
                               {6, "", "Customer", "Orders.Customer", 0}, {8, "", "", "Orders.OrderID < 3", 0}},
         dao::dbQAppend,
         "INSERT INTO Archive ( OrderID, Customer )\r\nSELECT Orders.OrderID, Orders.Customer\r\nFROM Orders\r\nWHERE Orders.OrderID < 3;",
         {}, 2},
        {"qUpdate", {{1, "", "", "", 4}, orders, {6, "", "Orders.Customer", "'X'", 0}, {8, "", "", "Orders.OrderID = 1", 0}},
         dao::dbQUpdate, "UPDATE Orders SET Orders.Customer = 'X'\r\nWHERE Orders.OrderID = 1;", {}, 1},
        {"qDelete", {{1, "", "", "", 5}, orders, {6, "", "", "Orders.*", 0}, {8, "", "", "Orders.OrderID = 3", 0}},
         dao::dbQDelete, "DELETE Orders.*\r\nFROM Orders\r\nWHERE Orders.OrderID = 3;", {}, 1},
        {"qMakeTable", {{1, "Kept", "", "", 2}, {3, "", "", "", 1}, orders}, dao::dbQMakeTable, "SELECT * INTO Kept\r\nFROM Orders;",
         {}, 3},
        {"qCrosstab", {{1, "", "", "", 6}, orders, {6, "", "", "Count(Orders.OrderID)", 0}, {6, "", "", "Orders.PaymentType", 1},
                       {6, "", "", "Orders.Customer", 2}, {9, "", "", "Orders.Customer", 2}, {9, "", "", "Orders.PaymentType", 1}},
         dao::dbQCrosstab,
         "TRANSFORM Count(Orders.OrderID)\r\nSELECT Orders.Customer\r\nFROM Orders\r\nGROUP BY Orders.Customer\r\nPIVOT Orders.PaymentType;",
         {}, 3},
        {"qUnion", {{1, "", "", "", 9}, {3, "", "", "", 2}, {5, "", "X7YZ_____1", "SELECT Customer FROM Orders\r\n", 0},
                    {5, "", "X7YZ_____2", "SELECT Customer FROM Archive;\r\n", 0}},
         dao::dbQSetOperation, "SELECT Customer FROM Orders\r\nUNION SELECT Customer FROM Archive;", {}, 3},
        // Descending keys marked "d" or "D", among ascending ones.
        {"qOrderSeveralDescending", {{1, "", "", "", 1}, orders, {6, "", "", "Orders.Customer", 0}, {11, "d", "", "Orders.PaymentType", 0},
                                     {11, "", "", "Orders.OrderID", 0}, {11, "D", "", "Orders.Customer", 0}},
         dao::dbQSelect, "SELECT Orders.Customer\r\nFROM Orders\r\nORDER BY Orders.PaymentType DESC, Orders.OrderID, Orders.Customer DESC;",
         {}, 3},
        {"qTopPercent", {{1, "", "", "", 1}, {3, "50", "", "", 48}, orders, {6, "", "", "Orders.OrderID", 0}, {11, "D", "", "Orders.OrderID", 0}},
         dao::dbQSelect, "SELECT TOP 50 PERCENT Orders.OrderID\r\nFROM Orders\r\nORDER BY Orders.OrderID DESC;", {}, 2},
        {"qDistinctAliases", {{1, "", "", "", 1}, {3, "", "", "", 2}, {5, "Orders", "o", "", 0}, {6, "Paid", "", "o.PaymentType", 0}},
         dao::dbQSelect, "SELECT DISTINCT o.PaymentType AS Paid\r\nFROM Orders AS o;", {}, 2},
        {"qHavingExpressions", {{1, "", "", "", 1}, orders, {6, "", "", "Orders.PaymentType", 0},
                                {6, "Kind", "", "IIf(Count(*)>1,\"many \"\"of\"\"\",'one [x]')", 0}, {9, "", "", "Orders.PaymentType", 0},
                                {10, "", "", "((Count(*))>=1)", 0}},
         dao::dbQSelect,
         "SELECT Orders.PaymentType, IIf(Count(*)>1,\"many \"\"of\"\"\",'one [x]') AS Kind\r\nFROM Orders\r\nGROUP BY Orders.PaymentType\r\n"
         "HAVING ((Count(*))>=1);",
         {}, 2},
        {"qJoinsNested", {{1, "", "", "", 1}, orders, {5, "Archive", "", "", 0}, {5, "Orders", "Same", "", 0}, {6, "", "", "Orders.OrderID", 0},
                          {6, "Since", "", "DateAdd(\"d\",Orders.OrderID,#1/1/2004#)", 0},
                          {7, "Orders", "Archive", "Orders.OrderID=Archive.OrderID", 2}, {7, "Same", "Orders", "Same.OrderID=Orders.OrderID", 3}},
         dao::dbQSelect,
         "SELECT Orders.OrderID, DateAdd(\"d\",Orders.OrderID,#1/1/2004#) AS Since\r\nFROM Orders AS Same RIGHT JOIN (Orders LEFT JOIN Archive "
         "ON Orders.OrderID=Archive.OrderID) ON Same.OrderID=Orders.OrderID;",
         {}, 3},
        {"qUpdateDistinctRow", {{1, "", "", "", 4}, {2, "[New name]", "", "", dao::dbText}, {3, "", "", "", 8}, orders,
                                {6, "", "Orders.Customer", "[New name]", 0}, {8, "", "", "Orders.PaymentType='Cash'", 0}},
         dao::dbQUpdate,
         "PARAMETERS [New name] Text ( 255 );\r\nUPDATE DISTINCTROW Orders SET Orders.Customer = [New name]\r\nWHERE Orders.PaymentType='Cash';",
         {dao::Value(std::string("Zed"))}, 2},
        {"qDeleteOwnerAccess", {{1, "", "", "", 5}, {3, "", "", "", 4}, orders, {6, "", "", "Orders.*", 0},
                                {8, "", "", "Orders.PaymentType=\"Card\"", 0}},
         dao::dbQDelete, "DELETE Orders.*\r\nFROM Orders\r\nWHERE Orders.PaymentType=\"Card\"\r\nWITH OWNERACCESS OPTION;", {}, 1},
        {"qAppendOwnerAccess", {{1, "Archive", "", "", 3}, {3, "", "", "", 6}, orders, {6, "", "OrderID", "Orders.OrderID", 0},
                                {8, "", "", "Orders.OrderID>1", 0}},
         dao::dbQAppend,
         "INSERT INTO Archive ( OrderID )\r\nSELECT DISTINCT Orders.OrderID\r\nFROM Orders\r\nWHERE Orders.OrderID>1\r\nWITH OWNERACCESS OPTION;",
         {}, 2},
        {"qMakeTableParameters", {{1, "Kept", "", "", 2}, {2, "Kind", "", "", dao::dbText}, orders, {6, "", "", "Orders.OrderID", 0},
                                  {6, "Who", "", "Orders.Customer", 0}, {8, "", "", "Orders.PaymentType=[Kind]", 0}},
         dao::dbQMakeTable,
         "PARAMETERS Kind Text ( 255 );\r\nSELECT Orders.OrderID, Orders.Customer AS Who INTO Kept\r\nFROM Orders\r\nWHERE Orders.PaymentType=[Kind];",
         {dao::Value(std::string("Cash"))}, 2},
        {"qCrosstabOwnerAccess", {{1, "", "", "", 6}, {3, "", "", "", 4}, orders, {6, "", "", "Count(Orders.OrderID)", 0},
                                  {6, "", "", "Orders.PaymentType", 1}, {6, "", "", "Orders.Customer", 2}, {9, "", "", "Orders.Customer", 2},
                                  {9, "", "", "Orders.PaymentType", 1}},
         dao::dbQCrosstab,
         "TRANSFORM Count(Orders.OrderID)\r\nSELECT Orders.Customer\r\nFROM Orders\r\nGROUP BY Orders.Customer\r\nPIVOT Orders.PaymentType\r\n"
         "WITH OWNERACCESS OPTION;",
         {}, 3},
        {"qUnionParameters", {{1, "", "", "", 9}, {2, "Kind", "", "", dao::dbText}, {3, "", "", "", 2},
                              {5, "", "X7YZ_____1", "SELECT Customer FROM Orders WHERE PaymentType=[Kind]", 0},
                              {5, "", "X7YZ_____2", "SELECT Customer FROM Archive", 0}, {11, "d", "", "Customer", 0}},
         dao::dbQSetOperation,
         "PARAMETERS Kind Text ( 255 );\r\nSELECT Customer FROM Orders WHERE PaymentType=[Kind]\r\nUNION SELECT Customer FROM Archive\r\n"
         "ORDER BY Customer DESC;",
         {dao::Value(std::string("Cash"))}, 2},
        // A join on two fields is one row per field: one join, each condition in brackets (an
        // OR kept inside its own), also when another join comes between its rows.
        {"qJoinTwoFields", {{1, "", "", "", 1}, orders, {5, "Archive", "", "", 0}, {6, "", "", "Orders.OrderID", 0},
                            {7, "Orders", "Archive", "Orders.OrderID=Archive.OrderID Or Orders.OrderID=2", 2},
                            {7, "Orders", "Archive", "Orders.Customer=Archive.Customer", 2}},
         dao::dbQSelect,
         "SELECT Orders.OrderID\r\nFROM Orders LEFT JOIN Archive ON (Orders.OrderID=Archive.OrderID Or Orders.OrderID=2) "
         "AND (Orders.Customer=Archive.Customer);",
         {}, 3},
        {"qJoinTwoFieldsNested", {{1, "", "", "", 1}, orders, {5, "Archive", "", "", 0}, {5, "Orders", "Same", "", 0},
                                  {6, "", "", "Orders.OrderID", 0}, {7, "Orders", "Archive", "Orders.OrderID=Archive.OrderID", 2},
                                  {7, "Same", "Orders", "Same.OrderID=Orders.OrderID", 3},
                                  {7, "Orders", "Archive", "Orders.Customer=Archive.Customer", 2}},
         dao::dbQSelect,
         "SELECT Orders.OrderID\r\nFROM Orders AS Same RIGHT JOIN (Orders LEFT JOIN Archive ON (Orders.OrderID=Archive.OrderID) "
         "AND (Orders.Customer=Archive.Customer)) ON Same.OrderID=Orders.OrderID;",
         {}, 3},
        // The fields that link a subform to its form are parameters of any type ("Value").
        {"qSubformLink", {{1, "", "", "", 1}, {2, "__OrderID", "", "", 0}, {3, "", "", "", 9}, {5, "Orders", "Form", "", 0},
                          {8, "", "", "([__OrderID] = OrderID)", 0}},
         dao::dbQSelect, "PARAMETERS __OrderID Value;\r\nSELECT DISTINCTROW *\r\nFROM Orders AS Form\r\nWHERE ([__OrderID] = OrderID);",
         {dao::Value(2L)}, 1},
        {"qPassThrough", {{1, "ODBC;DSN=Sales", "", "SELECT * FROM dbo.Orders", 8}}, dao::dbQSQLPassThrough,
         "SELECT * FROM dbo.Orders;", {}, -1},
        {"qDataDefinition", {{1, "", "", "CREATE TABLE Notes (Line TEXT(50));\r\n", 7}}, dao::dbQDDL,
         "CREATE TABLE Notes (Line TEXT(50));", {}, -1},
    };
    return cases;
}

const std::vector<W::Column> kOrders{{"OrderID", W::Long, 0}, {"Customer", W::Text, 1, 30}, {"PaymentType", W::Text, 2, 10}};
const std::vector<W::Column> kArchive{{"OrderID", W::Long, 0}, {"Customer", W::Text, 1, 30}};
const std::vector<W::Row> kOrderRows{{1L, std::string("Alfreds"), std::string("Cash")},
                                     {2L, std::string("Bottom"), std::string("Card")},
                                     {3L, std::string("Chop"), std::string("Cash")}};

bool Returns(int type) { return type == dao::dbQSelect || type == dao::dbQCrosstab || type == dao::dbQSetOperation; }

long RowsOf(dao::Recordset& rs) {
    long count = 0;
    for (; !rs.Eof(); rs.MoveNext()) ++count;
    return count;
}

// The two sample files hold one table of the same fields. In the Jet 3 one, "name" was made
// again after the others (its number is 8, past four deleted fields) and stands second: both
// files show id, name, age, sex on every road, and a row's values under their own fields.
TEST(JetFieldOrderOfRealFiles, AFieldMadeAgainKeepsItsPlace) {
    QV_REQUIRE_SHARED("small-jet3.mdb");
    QV_REQUIRE_SHARED("small-jet4.mdb");
    for (const char* file : {"small-jet3.mdb", "small-jet4.mdb"}) {
        SCOPED_TRACE(file);
        const std::string path = daotest::SharedJet(file);
        auto db = dao::DBEngine().OpenDatabase(path, false, true);
        Strings defined;
        for (const auto& f : db->TableDefs()("tab1").Fields()) defined.push_back(f->Name());
        EXPECT_EQ(Joined(defined), "id,name,age,sex");
        auto rs = db->OpenRecordset("SELECT * FROM tab1 WHERE id = '1'", dao::dbOpenSnapshot);
        EXPECT_EQ(Joined(DaoFieldNames(*rs)), "id,name,age,sex");
        EXPECT_EQ(Joined(FirstRow(*rs)), "1,Ramesh Babu,25,Male");
        auto connection = Provider(path);
        auto provided = ado::Recordset::Create();
        provided->Open("tab1", connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdTable);
        Strings names;
        for (long f = 0; f < provided->Fields().Count(); ++f) names.push_back(provided->Fields()(f).Name());
        EXPECT_EQ(Joined(names), "id,name,age,sex");
        connection->Close();
    }
}

// The lines the DAO code wizard writes to create the query `name` of the file at `path` ("Create
// query"): they pass the checker, and run they build the query's text.
void ExpectCreateQueryCodeBuilds(const std::string& path, const std::string& name, const std::string& sql) {
    qv::test::ScopedNaming naming(qv::test::DefaultConvention());
    qv::clsRecordset record;
    record.sName(name);
    record.iType(1);
    qv::DaoBlockChoices choices;
    choices.databasePath = path;
    choices.recordset = &record;
    qv::CodeSections sections;
    const std::string lines = qv::SqlBlocks::RecordsetBySQL(choices, true, sections);
    EXPECT_EQ(qvtest::CheckVb(sections.declarations + lines), std::vector<std::string>{}) << lines;
    qvtest::VbEvaluator program;
    program.Run(lines);
    EXPECT_EQ(program.Text(qv::basNaming::SQLVariable(false)), qvtest::SqlAsBuilt(sql)) << lines;
}

// Each kind read back from its rows, then run on every road: DAO's QueryDef and Execute on the
// file (which is read-only here: a write is refused as such, never as a statement it cannot
// read; a query that returns rows is refused 3065, on the file as in the copy), the Jet provider
// as a stored procedure and as a table, the code wizard's lines that create it, and the text
// read run in a copy of the file made through DAO, where it does what Access does with it.
TEST(JetSavedQueries, EveryKindReadsAsAccessStoresItOnEveryRoad) {
    daotest::ScratchFolder folder;
    const std::string path = folder.File("orders.mdb");
    W writer;
    writer.AddTable("Orders", kOrders, kOrderRows);
    writer.AddTable("Archive", kArchive, {});
    for (const QueryCase& c : QueryCases()) writer.AddQuery(c.name, c.rows);
    writer.Write(path);

    auto db = dao::DBEngine().OpenDatabase(path, false, true);
    auto connection = Provider(path);
    for (const QueryCase& c : QueryCases()) {
        SCOPED_TRACE(c.name);
        dao::QueryDef& query = db->QueryDefs()(c.name);
        EXPECT_EQ(query.SQL(), c.sql);
        EXPECT_EQ(query.Type(), c.type);
        EXPECT_EQ(query.SQL().find("FROM ;"), std::string::npos);
        ExpectCreateQueryCodeBuilds(path, c.name, c.sql);
        if (c.rows_ < 0) continue;
        for (long i = 0; i < static_cast<long>(c.values.size()); ++i) query.Parameters()(i) = c.values[static_cast<size_t>(i)];
        if (Returns(c.type)) {
            EXPECT_EQ(RowsOf(*query.OpenRecordset(dao::dbOpenSnapshot)), c.rows_) << "QueryDef.OpenRecordset";
            if (c.values.empty()) {
                EXPECT_EQ(RowsOf(*db->OpenRecordset(c.name, dao::dbOpenSnapshot)), c.rows_) << "OpenRecordset";
                auto rs = ado::Recordset::Create();
                rs->Open(c.name, connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdTable);
                long count = 0;
                for (; !rs->Eof(); rs->MoveNext()) ++count;
                EXPECT_EQ(count, c.rows_) << "adCmdTable";
            }
        }
        const long executed = Returns(c.type) ? dao::err::CannotExecuteSelect : dao::err::ReadOnly;
        EXPECT_EQ(daotest::ErrorOf([&] { query.Execute(); }), executed) << "QueryDef.Execute";
        if (c.values.empty()) {
            EXPECT_EQ(daotest::ErrorOf([&] { db->Execute(c.name); }), executed) << "Database.Execute";
        }
        auto command = ado::Command::Create();
        command->SetActiveConnection(connection);
        command->SetCommandText(c.name);
        command->SetCommandType(ado::adCmdStoredProc);
        command->Parameters().Refresh();
        EXPECT_EQ(command->Parameters().Count(), static_cast<long>(c.values.size())) << "adCmdStoredProc";
    }

    // The same texts saved in a copy made through DAO, with the file's tables and rows.
    const std::string copyPath = folder.File("copy.mdb");
    auto copy = dao::DBEngine().CreateDatabase(copyPath);
    for (const char* sql : {"CREATE TABLE Orders (OrderID LONG, Customer TEXT(30), PaymentType TEXT(10))",
                            "CREATE TABLE Archive (OrderID LONG, Customer TEXT(30))"})
        copy->Execute(sql);
    for (const QueryCase& c : QueryCases()) {
        SCOPED_TRACE(c.name);
        if (c.rows_ < 0) continue;
        copy->Execute("DELETE FROM Orders");
        copy->Execute("DELETE FROM Archive");
        for (const char* row : {"1, 'Alfreds', 'Cash'", "2, 'Bottom', 'Card'", "3, 'Chop', 'Cash'"})
            copy->Execute(std::string("INSERT INTO Orders VALUES (") + row + ")");
        copy->Execute("INSERT INTO Archive VALUES (1, 'Alfreds')");
        auto query = copy->CreateQueryDef(c.name, db->QueryDefs()(c.name).SQL());
        for (long i = 0; i < static_cast<long>(c.values.size()); ++i) query->Parameters()(i) = c.values[static_cast<size_t>(i)];
        if (Returns(c.type)) {
            EXPECT_EQ(RowsOf(*query->OpenRecordset(dao::dbOpenSnapshot)), c.rows_);
            EXPECT_EQ(daotest::ErrorOf([&] { query->Execute(); }), dao::err::CannotExecuteSelect);
        } else {
            EXPECT_EQ(query->Execute(), c.rows_);
        }
        copy->DeleteQueryDef(c.name);
        if (c.type == dao::dbQMakeTable) copy->Execute("DROP TABLE Kept");
    }
}

// ----------------------------------------------------------------------------------------------
// Text beyond the code page: under a Persian locale (page 1256), a name holding the Farsi yeh
// (U+06CC, in no code page) reaches every reader and every copy whole, as the text the file
// stores; VB code reading it through the page still sees '?' for it.

TEST(JetFileText, BeyondTheCodePageEveryRoadKeepsIt) {
    const std::string ali = "\xD8\xB9\xD9\x84\xDB\x8C";  // علی
    const std::string mixed = "\xD8\xAA\xD9\x87\xD8\xB1\xD8\xA7\xD9\x86 \xDB\x8C";
    vb::ScopedMachineCodePage page(1256);
    daotest::ScratchFolder folder;
    const std::string path = folder.File("persian.mdb");
    W writer;
    writer.AddTable("People", {{"id", W::Long, 0}, {"t", W::Text, 1, 50}, {"m", W::Memo, 2}},
                    {{1L, ali, mixed}, {2L, mixed, ali}});
    writer.Write(path);

    struct Road {
        const char* name;
        std::function<Strings()> read;  // the UTF-8 of t and m of each row
    };
    auto db = dao::DBEngine().OpenDatabase(path, false, true);
    auto daoRows = [&](const std::string& source) {
        auto rs = db->OpenRecordset(source, dao::dbOpenSnapshot);
        Strings texts;
        for (; !rs->Eof(); rs->MoveNext())
            texts.push_back(rs->Fields("t").GetValue().Utf8() + "|" + rs->Fields("m").GetValue().Utf8());
        return texts;
    };
    auto providerRows = [&](const std::string& source, long type) {
        auto connection = Provider(path);
        auto rs = ado::Recordset::Create();
        rs->Open(source, connection, ado::adOpenStatic, ado::adLockReadOnly, type);
        Strings texts;
        for (; !rs->Eof(); rs->MoveNext())
            texts.push_back(rs->Fields()("t").Value().SourceForm() + "|" + rs->Fields()("m").Value().SourceForm());
        return texts;
    };
    // A copy of the rows through DAO into another file, read back there.
    auto daoCopy = [&] {
        const std::string copyPath = folder.File("copy.mdb");
        std::filesystem::remove(copyPath);
        auto copy = dao::DBEngine().CreateDatabase(copyPath);
        copy->Execute("CREATE TABLE People (id LONG, t TEXT(50), m MEMO)");
        auto from = db->OpenRecordset("People", dao::dbOpenSnapshot);
        auto to = copy->OpenRecordset("People", dao::dbOpenDynaset);
        for (; !from->Eof(); from->MoveNext()) {
            to->AddNew();
            for (const char* field : {"id", "t", "m"}) to->Fields(field).SetValue(from->Fields(field).GetValue());
            to->Update();
        }
        auto back = copy->OpenRecordset("SELECT t, m FROM People ORDER BY id", dao::dbOpenSnapshot);
        Strings texts;
        for (; !back->Eof(); back->MoveNext())
            texts.push_back(back->Fields("t").GetValue().Utf8() + "|" + back->Fields("m").GetValue().Utf8());
        return texts;
    };
    const std::vector<Road> roads{
        {"DAO table", [&] { return daoRows("People"); }},
        {"DAO SELECT", [&] { return daoRows("SELECT id, t, m FROM People ORDER BY id"); }},
        {"DAO saved-query style", [&] { return daoRows("SELECT People.* FROM People WHERE People.id > 0 ORDER BY People.id"); }},
        {"provider table", [&] { return providerRows("People", ado::adCmdTable); }},
        {"provider SELECT", [&] { return providerRows("SELECT t, m FROM People ORDER BY id", ado::adCmdText); }},
        {"DAO copy", daoCopy},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        EXPECT_EQ(road.read(), (Strings{ali + "|" + mixed, mixed + "|" + ali}));
    }
    // VB code reads the text in the page: the yeh has no byte there.
    auto rs = db->OpenRecordset("People", dao::dbOpenSnapshot);
    EXPECT_EQ(rs->Fields("t").GetValue().Text(), vb::Utf8ToAnsi(ali));
    EXPECT_NE(rs->Fields("t").GetValue().Text().find('?'), std::string::npos);
}

}  // namespace
