// Saved queries as the Access designer writes them, run through the engine: aliases that later
// columns read, fields named by reserved words, keywords as aliases, a subform's derived table
// ending in ";", DISTINCTROW, crosstab cells of every aggregate, TOP with its ties and in
// percent, WITH OWNERACCESS OPTION, an ORDER BY before UNION, queries over queries whose fields
// are parameters, saved queries read back from the rows Access keeps for them, and the errors Jet
// gives for what it cannot run, through DAO and through the Jet provider.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetError.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/SavedQueryText.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"

using daotest::ErrorOf;

namespace {

using Strings = std::vector<std::string>;

// An invoicing database: orders, their lines, items whose fields are named by reserved words,
// and units, with saved queries made by hand as the designer saves them.
class AccessQueries : public ::testing::Test {
protected:
    void SetUp() override {
        path = folder.File("Invoices.mdb");
        db = dao::DBEngine().CreateDatabase(path);
        for (const char* sql : {
                 "CREATE TABLE Orders (OrderID LONG, Customer TEXT(30), PaymentType TEXT(10))",
                 "CREATE TABLE Detail (DetailID COUNTER, OrderID LONG, Qty LONG, Price CURRENCY)",
                 "CREATE TABLE Items (ItemID LONG, [Order] LONG, [Group] TEXT(10), [Check] TEXT(10))",
                 "CREATE TABLE Unit (UnitID LONG, UnitName TEXT(20))",
                 "INSERT INTO Orders VALUES (1, 'Alfreds', 'Cash')",
                 "INSERT INTO Orders VALUES (2, 'Alfreds', 'Cash')",
                 "INSERT INTO Orders VALUES (3, 'Bottom', 'Card')",
                 "INSERT INTO Orders VALUES (4, 'Chop', 'Cash')",
                 "INSERT INTO Detail (OrderID, Qty, Price) VALUES (1, 2, 5)",
                 "INSERT INTO Detail (OrderID, Qty, Price) VALUES (1, 1, 20)",
                 "INSERT INTO Detail (OrderID, Qty, Price) VALUES (2, 3, 10)",
                 "INSERT INTO Detail (OrderID, Qty, Price) VALUES (3, 1, 7)",
                 "INSERT INTO Items VALUES (1, 10, 'A', 'x')",
                 "INSERT INTO Items VALUES (2, 20, 'B', 'y')",
                 "INSERT INTO Unit VALUES (1, 'Box')",
                 "INSERT INTO Unit VALUES (2, 'Case')"})
            db->Execute(sql);
    }

    // Each row of `sql` with its values joined by "|", Null as "<Null>".
    Strings Rows(const std::string& sql) { return daotest::Rows(*db, sql); }

    Strings FieldNames(const std::string& query) {
        Strings names;
        for (const auto& f : db->QueryDefs()(query).Fields()) names.push_back(f->Name());
        return names;
    }

    Strings ParameterNames(const std::string& query) {
        Strings names;
        for (const auto& p : db->QueryDefs()(query).Parameters()) names.push_back(p->Name());
        return names;
    }

    // The description of the error `call` raised, after its number.
    static std::string ErrorText(const std::function<void()>& call) {
        try {
            call();
        } catch (const vb::Error& e) {
            return std::to_string(e.Number()) + " " + e.Description();
        }
        return "no error";
    }

    // The file through the Jet provider, the DAO database closed first.
    std::shared_ptr<ado::Connection> OpenProvider() {
        db->Close();
        auto connection = ado::Connection::Create();
        connection->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
        return connection;
    }

    // What `take` makes of each row of a schema rowset; a row it makes "" of is left out.
    static Strings SchemaRows(ado::Connection& connection, long schema,
                              const std::function<std::string(ado::Recordset&)>& take) {
        auto rs = connection.OpenSchema(schema);
        Strings rows;
        for (; !rs->Eof(); rs->MoveNext())
            if (std::string row = take(*rs); !row.empty()) rows.push_back(row);
        return rows;
    }

    static std::string Text(ado::Recordset& rs, const char* field) { return rs.Fields()(field).Value().ToString(); }

    daotest::ScratchFolder folder;
    std::string path;
    std::shared_ptr<dao::Database> db;
};

TEST_F(AccessQueries, ALaterColumnReadsAnEarlierOnesAliasAndOnlyRealParametersRemain) {
    db->CreateQueryDef("qryLines",
                       "SELECT Detail.OrderID, Detail.Qty, Detail.Price, [Qty]*[Price] AS Gross, [Gross]*2 AS Dbl\r\n"
                       "FROM Detail\r\nWHERE ((([Gross])>10))\r\nORDER BY [Gross] DESC;");
    db->CreateQueryDef("qryTaxed", "SELECT Detail.Qty, [Qty]*[Price] AS Gross, [Gross]*[Tax Rate] AS Taxed\r\n"
                                   "FROM Detail\r\nWHERE Detail.OrderID = 1;");
    // A field of the table wins over an alias of its name.
    db->CreateQueryDef("qryFieldFirst", "SELECT [Qty]*2 AS Price, [Price]+1 AS NextPrice FROM Detail WHERE OrderID = 3;");

    EXPECT_EQ(FieldNames("qryLines"), (Strings{"OrderID", "Qty", "Price", "Gross", "Dbl"}));
    EXPECT_TRUE(ParameterNames("qryLines").empty());
    EXPECT_EQ(db->QueryDefs()("qryLines").Fields()("Dbl").Type(), dao::dbCurrency);
    EXPECT_EQ(Rows("qryLines"), (Strings{"2|3|10|30|60", "1|1|20|20|40"}));
    EXPECT_EQ(Rows("SELECT Sum(Dbl) AS Total FROM qryLines"), Strings{"100"});

    EXPECT_EQ(ParameterNames("qryTaxed"), Strings{"Tax Rate"});
    dao::QueryDef& taxed = db->QueryDefs()("qryTaxed");
    taxed.Parameters()("Tax Rate") = dao::Value(0.5);
    auto rs = taxed.OpenRecordset();
    EXPECT_EQ(rs->Fields("Taxed").GetValue().AsDouble(), 5.0);

    EXPECT_EQ(Rows("qryFieldFirst"), Strings{"2|8"});
    // Grouped: an alias of an aggregate read by a later column, by HAVING and by ORDER BY.
    EXPECT_EQ(Rows("SELECT Orders.Customer, Sum([Qty]*[Price]) AS Total, [Total]/2 AS Half FROM Orders INNER JOIN Detail "
                   "ON Orders.OrderID = Detail.OrderID GROUP BY Orders.Customer HAVING [Total] > 10 ORDER BY [Total] DESC"),
              (Strings{"Alfreds|60|30"}));

    // The provider reads the same: the query over aliases is a view, the other asks for its rate.
    auto connection = OpenProvider();
    EXPECT_EQ(SchemaRows(*connection, ado::adSchemaProcedureParameters,
                         [](ado::Recordset& rs) { return Text(rs, "PROCEDURE_NAME") + "." + Text(rs, "PARAMETER_NAME"); }),
              Strings{"qryTaxed.Tax Rate"});
    auto rs2 = ado::Recordset::Create();
    rs2->Open("qryLines", connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdTable);
    EXPECT_EQ(rs2->Fields()("Dbl").Value().ToString(), "60");
}

TEST_F(AccessQueries, AWordAfterATablesNameIsAField) {
    db->CreateQueryDef("qryItems", "SELECT Items.ItemID, Items.Order, Items.Group, Items.Check\r\nFROM Items\r\n"
                                   "WHERE Items.Order > 5\r\nORDER BY Items.Order DESC;");
    EXPECT_EQ(FieldNames("qryItems"), (Strings{"ItemID", "Order", "Group", "Check"}));
    EXPECT_TRUE(ParameterNames("qryItems").empty());
    EXPECT_EQ(Rows("qryItems"), (Strings{"2|20|B|y", "1|10|A|x"}));
}

TEST_F(AccessQueries, AliasesThatAreSqliteKeywords) {
    for (const char* alias : {"Check", "Limit", "Default", "Commit", "Transaction", "Index", "Order", "Group",
                              "Table", "Values", "Key", "Primary", "Unique", "Abort", "Replace", "Plan"}) {
        SCOPED_TRACE(alias);
        std::string sql = std::string("SELECT [Qty]+1 AS ") + alias + " FROM Detail WHERE DetailID = 1;";
        auto rs = db->OpenRecordset(sql);
        EXPECT_EQ(rs->Fields(0L).Name(), alias);
        EXPECT_EQ(rs->Fields(0L).GetValue().AsLong(), 3);
    }
}

TEST_F(AccessQueries, ATableDefinedWithKeywordsForNames) {
    db->Execute("CREATE TABLE Check (Limit LONG, Text TEXT(10), CONSTRAINT Key UNIQUE (Limit, Text))");
    db->Execute("ALTER TABLE Check ADD COLUMN Index TEXT(20)");
    db->Execute("INSERT INTO Check (Limit, Text, [Index]) VALUES (1, 'a', 'b')");
    dao::TableDef& table = db->TableDefs()("Check");
    Strings fields;
    for (const auto& f : table.Fields()) fields.push_back(f->Name());
    EXPECT_EQ(fields, (Strings{"Limit", "Text", "Index"}));
    EXPECT_TRUE(table.Indexes()("Key").Unique());
    EXPECT_EQ(Rows("SELECT Check.Limit, Check.Text, Check.Index FROM Check"), Strings{"1|a|b"});
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO Check (Limit, Text) VALUES (1, 'A')"); }), dao::err::DuplicateValues);
}

TEST_F(AccessQueries, ADerivedTableWhoseSelectEndsInASemicolon) {
    db->CreateQueryDef("qryUnits", "SELECT U.UnitID, U.UnitName\r\nFROM (SELECT UnitID, UnitName FROM Unit; ) AS U\r\n"
                                   "ORDER BY U.UnitName DESC;");
    EXPECT_EQ(Rows("qryUnits"), (Strings{"2|Case", "1|Box"}));
}

TEST_F(AccessQueries, DistinctRowKeepsRecordsApartAndIsIgnoredOnOneTable) {
    struct Case {
        const char* sql;
        Strings rows;
    } cases[] = {
        // One table: every row, though values repeat.
        {"SELECT DISTINCTROW Orders.PaymentType FROM Orders ORDER BY Orders.PaymentType",
         {"Card", "Cash", "Cash", "Cash"}},
        // One row per order that has lines: Alfreds twice (two orders), not once.
        {"SELECT DISTINCTROW Orders.Customer FROM Orders INNER JOIN Detail ON Orders.OrderID = Detail.OrderID "
         "ORDER BY Orders.Customer",
         {"Alfreds", "Alfreds", "Bottom"}},
        {"SELECT DISTINCTROW [O].[Customer], UCase([O].[PaymentType]) AS Kind\r\nFROM [Orders] AS O INNER JOIN "
         "[Detail] ON [O].[OrderID] = [Detail].[OrderID]\r\nORDER BY [O].[Customer];",
         {"Alfreds|CASH", "Alfreds|CASH", "Bottom|CARD"}},
        {"SELECT DISTINCTROW Orders.* FROM Orders INNER JOIN Detail ON Orders.OrderID = Detail.OrderID "
         "WHERE Detail.Qty > 0 ORDER BY Orders.OrderID",
         {"1|Alfreds|Cash", "2|Alfreds|Cash", "3|Bottom|Card"}},
        // Fields of both tables: every joined row.
        {"SELECT DISTINCTROW Orders.Customer, Detail.Qty FROM Orders INNER JOIN Detail ON "
         "Orders.OrderID = Detail.OrderID ORDER BY Orders.Customer, Detail.Qty",
         {"Alfreds|1", "Alfreds|2", "Alfreds|3", "Bottom|1"}},
        // A saved query's rows have no record number: rows of equal values are one.
        {"SELECT DISTINCTROW qryCash.Customer FROM qryCash INNER JOIN Detail ON qryCash.OrderID = Detail.OrderID "
         "ORDER BY qryCash.Customer",
         {"Alfreds"}},
        // Grouped: as without it.
        {"SELECT DISTINCTROW Orders.Customer, Count(Detail.DetailID) AS Lines FROM Orders LEFT JOIN Detail ON "
         "Orders.OrderID = Detail.OrderID GROUP BY Orders.Customer ORDER BY Orders.Customer",
         {"Alfreds|3", "Bottom|1", "Chop|0"}},
        // TOP over the records.
        {"SELECT DISTINCTROW TOP 2 Orders.Customer FROM Orders INNER JOIN Detail ON Orders.OrderID = Detail.OrderID "
         "ORDER BY Orders.Customer",
         {"Alfreds", "Alfreds"}},
    };
    db->CreateQueryDef("qryCash", "SELECT Orders.* FROM Orders WHERE Orders.PaymentType = 'Cash';");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(Rows(c.sql), c.rows);
    }
}

TEST_F(AccessQueries, CrosstabCellsWithoutRowsAreNullForEveryAggregate) {
    const std::string from = " SELECT Orders.Customer FROM Orders LEFT JOIN Detail ON Orders.OrderID = Detail.OrderID "
                             "GROUP BY Orders.Customer PIVOT Orders.PaymentType;";
    struct Case {
        const char* value;
        Strings rows;  // Customer|Card|Cash
    } cases[] = {
        {"Count(Detail.DetailID)", {"Alfreds|<Null>|3", "Bottom|1|<Null>", "Chop|<Null>|0"}},
        {"Count(*)", {"Alfreds|<Null>|3", "Bottom|1|<Null>", "Chop|<Null>|1"}},
        {"Nz(Count(Detail.DetailID),0)", {"Alfreds|0|3", "Bottom|1|0", "Chop|0|0"}},
        {"Sum(Detail.Qty)", {"Alfreds|<Null>|6", "Bottom|1|<Null>", "Chop|<Null>|<Null>"}},
        {"Min(Detail.Qty)", {"Alfreds|<Null>|1", "Bottom|1|<Null>", "Chop|<Null>|<Null>"}},
        {"Max(Detail.Qty)", {"Alfreds|<Null>|3", "Bottom|1|<Null>", "Chop|<Null>|<Null>"}},
        {"Avg(Detail.Qty)", {"Alfreds|<Null>|2", "Bottom|1|<Null>", "Chop|<Null>|<Null>"}},
        {"First(Orders.OrderID)", {"Alfreds|<Null>|1", "Bottom|3|<Null>", "Chop|<Null>|4"}},
        {"Last(Orders.OrderID)", {"Alfreds|<Null>|2", "Bottom|3|<Null>", "Chop|<Null>|4"}},
        {"VarP(Detail.Qty)", {"Alfreds|<Null>|0.666666666666667", "Bottom|0|<Null>", "Chop|<Null>|<Null>"}},
        {"Var(Detail.Qty)", {"Alfreds|<Null>|1", "Bottom|<Null>|<Null>", "Chop|<Null>|<Null>"}},
        {"StDev(Detail.Qty)", {"Alfreds|<Null>|1", "Bottom|<Null>|<Null>", "Chop|<Null>|<Null>"}},
        {"StDevP(Detail.Qty)", {"Alfreds|<Null>|0.816496580927726", "Bottom|0|<Null>", "Chop|<Null>|<Null>"}},
        {"Sum(Detail.Qty)/Count(*)", {"Alfreds|<Null>|2", "Bottom|1|<Null>", "Chop|<Null>|<Null>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        db->CreateQueryDef("qryCross", std::string("TRANSFORM ") + c.value + from);
        EXPECT_EQ(Rows("qryCross"), c.rows);
        db->DeleteQueryDef("qryCross");
    }
}

// A saved query of each kind read by another statement, in each place a source stands (FROM,
// a join, an IN subquery, a derived table, the SELECT of an INSERT), through a DAO QueryDef and
// the Jet provider, with the parameters it declares given their values there. A crosstab
// declaring parameters is read so when its IN list fixes its headings.
TEST_F(AccessQueries, ASavedQueryOfEveryKindIsReadByAnotherStatement) {
    struct Source {
        const char* name;
        const char* sql;
        Strings customers;  // with lo = 3
    };
    const std::vector<Source> sources{
        {"qSelect", "PARAMETERS lo Long; SELECT Customer, OrderID FROM Orders WHERE OrderID >= lo", {"Bottom", "Chop"}},
        {"qUnion",
         "PARAMETERS lo Long; SELECT Customer, OrderID FROM Orders WHERE OrderID >= lo UNION SELECT Customer, OrderID FROM Orders "
         "WHERE OrderID = 1",
         {"Alfreds", "Bottom", "Chop"}},
        {"qCrosstab", "TRANSFORM Count(OrderID) SELECT Customer FROM Orders GROUP BY Customer PIVOT PaymentType", {"Alfreds", "Bottom", "Chop"}},
        {"qCrosstabParameters",
         "PARAMETERS lo Long; TRANSFORM Count(OrderID) SELECT Customer FROM Orders WHERE OrderID >= lo GROUP BY Customer "
         "PIVOT PaymentType In ('Cash', 'Card')",
         {"Bottom", "Chop"}},
    };
    const std::vector<const char*> places{
        "SELECT Customer FROM {q} ORDER BY Customer",
        "SELECT DISTINCT o.Customer FROM Orders AS o INNER JOIN {q} AS s ON o.Customer = s.Customer ORDER BY o.Customer",
        "SELECT DISTINCT Customer FROM Orders WHERE Customer IN (SELECT Customer FROM {q}) ORDER BY Customer",
        "SELECT d.Customer FROM (SELECT Customer FROM {q}) AS d ORDER BY d.Customer",
        "INSERT INTO Unit (UnitID, UnitName) SELECT 9, Customer FROM {q}",
    };
    auto statement = [](const char* place, const Source& source) {
        std::string sql = place;
        sql.replace(sql.find("{q}"), 3, source.name);
        return sql;
    };
    const std::string inserted = "SELECT UnitName FROM Unit WHERE UnitID = 9 ORDER BY UnitName";
    for (const Source& source : sources) db->CreateQueryDef(source.name, source.sql);
    for (const Source& source : sources) {
        for (const char* place : places) {
            const std::string sql = statement(place, source);
            SCOPED_TRACE(sql);
            auto query = db->CreateQueryDef("", sql);
            for (long i = 0; i < query->Parameters().Count(); ++i) query->Parameters()(i) = dao::Value(3L);
            if (query->ReturnsRecords()) {
                Strings found;
                for (auto rs = query->OpenRecordset(dao::dbOpenSnapshot); !rs->Eof(); rs->MoveNext())
                    found.push_back(rs->Fields(0L).GetValue().Text());
                EXPECT_EQ(found, source.customers);
            } else {
                EXPECT_EQ(query->Execute(dao::dbFailOnError), static_cast<long>(source.customers.size()));
                EXPECT_EQ(Rows(inserted), source.customers);
                db->Execute("DELETE FROM Unit WHERE UnitID = 9");
            }
        }
    }
    auto connection = OpenProvider();
    for (const Source& source : sources) {
        for (const char* place : places) {
            const std::string sql = statement(place, source);
            SCOPED_TRACE("provider: " + sql);
            auto command = ado::Command::Create();
            command->SetActiveConnection(connection);
            command->SetCommandText(sql);
            long affected = 0;
            const bool declares = std::string(source.sql).rfind("PARAMETERS", 0) == 0;
            auto rs = command->Execute(&affected, declares ? std::vector<ado::Variant>{ado::Variant(3)} : std::vector<ado::Variant>{});
            Strings found;
            if (std::string(place).rfind("INSERT", 0) == 0) {
                EXPECT_EQ(affected, static_cast<long>(source.customers.size()));
                rs = connection->Execute(inserted);
                connection->Execute("DELETE FROM Unit WHERE UnitID = 9");
            }
            for (; !rs->Eof(); rs->MoveNext()) found.push_back(rs->Fields()(0L).Value().ToString());
            EXPECT_EQ(found, source.customers);
        }
    }
}

TEST_F(AccessQueries, TopKeepsTiesAndTakesAPercentRoundedUp) {
    struct Case {
        const char* sql;
        Strings rows;
    } cases[] = {
        // Qty is 2, 1, 3, 1: the last of the first n ties with the row after it, which comes too.
        {"SELECT TOP 2 Detail.DetailID, Detail.Qty\r\nFROM Detail\r\nORDER BY Detail.Qty DESC;", {"3|3", "1|2"}},
        {"SELECT TOP 3 Detail.DetailID, Detail.Qty\r\nFROM Detail\r\nORDER BY Detail.Qty DESC, Detail.DetailID;",
         {"3|3", "1|2", "2|1"}},
        {"SELECT TOP 3 Detail.Qty\r\nFROM Detail\r\nORDER BY Detail.Qty DESC;", {"3", "2", "1", "1"}},
        {"SELECT TOP 1 Detail.DetailID\r\nFROM Detail\r\nORDER BY Detail.Qty, Detail.OrderID DESC;", {"4"}},
        // Without ORDER BY the first n rows, ties or not.
        {"SELECT TOP 2 Orders.PaymentType FROM Orders;", {"Cash", "Cash"}},
        // A percent of the rows, rounded up: 4 rows, 25% is 1, 30% is 2, 60% is 3 (and its tie).
        {"SELECT TOP 25 PERCENT Orders.OrderID FROM Orders;", {"1"}},
        {"SELECT TOP 30 PERCENT Orders.OrderID FROM Orders;", {"1", "2"}},
        {"SELECT TOP 50 PERCENT Detail.Price\r\nFROM Detail\r\nORDER BY Detail.Price;", {"5", "7"}},
        {"SELECT TOP 60 PERCENT Detail.Qty\r\nFROM Detail\r\nORDER BY Detail.Qty DESC;", {"3", "2", "1", "1"}},
        {"SELECT TOP 100 PERCENT Detail.Qty FROM Detail ORDER BY Detail.Qty;", {"1", "1", "2", "3"}},
        // Distinct rows are counted once; ties among them still come.
        {"SELECT DISTINCT TOP 1 Orders.Customer FROM Orders ORDER BY Orders.Customer;", {"Alfreds"}},
        {"SELECT DISTINCT TOP 2 Orders.PaymentType, Orders.Customer FROM Orders ORDER BY Orders.PaymentType DESC;",
         {"Cash|Alfreds", "Cash|Chop"}},
        // Grouped, ordered by an aggregate and by an alias the list defines.
        {"SELECT TOP 1 Orders.Customer, Sum([Qty]*[Price]) AS Total\r\nFROM Orders INNER JOIN Detail ON "
         "Orders.OrderID = Detail.OrderID\r\nGROUP BY Orders.Customer\r\nORDER BY Sum([Qty]*[Price]) DESC;",
         {"Alfreds|60"}},
        {"SELECT TOP 2 Detail.DetailID, [Qty]*[Price] AS Gross FROM Detail ORDER BY [Gross] DESC;", {"3|30", "2|20"}},
        // In a union, the TOP of its first SELECT limits that SELECT.
        {"SELECT TOP 1 Unit.UnitName FROM Unit\r\nUNION ALL SELECT Orders.Customer FROM Orders WHERE Orders.OrderID = 3;",
         {"Box", "Bottom"}},
        // Every field, and a derived table of the top rows.
        {"SELECT TOP 1 * FROM Detail ORDER BY Detail.Price DESC;", {"2|1|1|20"}},
        {"SELECT T.Qty FROM (SELECT TOP 2 Detail.Qty FROM Detail ORDER BY Detail.Qty) AS T ORDER BY T.Qty;", {"1", "1"}},
        // In a subquery the TOP is the subquery's own.
        {"SELECT Orders.Customer FROM Orders\r\nWHERE Orders.OrderID IN (SELECT TOP 1 Detail.OrderID FROM Detail "
         "ORDER BY Detail.Qty DESC);",
         {"Alfreds"}},
        {"SELECT Orders.OrderID FROM Orders WHERE Orders.OrderID IN (SELECT TOP 50 PERCENT Detail.OrderID FROM Detail "
         "ORDER BY Detail.Price DESC) ORDER BY Orders.OrderID;",
         {"1", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(Rows(c.sql), c.rows);
    }

    // A saved query with a parameter, which the count of its rows reads as well.
    db->CreateQueryDef("qryCheapest", "PARAMETERS [Least] Long;\r\nSELECT TOP 1 Detail.DetailID, Detail.Qty\r\n"
                                      "FROM Detail\r\nWHERE (((Detail.Qty)>=[Least]))\r\nORDER BY Detail.Qty;");
    dao::QueryDef& cheapest = db->QueryDefs()("qryCheapest");
    cheapest.Parameters()("Least") = dao::Value(2L);
    auto rs = cheapest.OpenRecordset();
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->Fields("DetailID").GetValue().AsLong(), 1);
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());

    // An append query of the top rows.
    db->Execute("INSERT INTO Unit ( UnitID, UnitName ) SELECT TOP 1 Detail.DetailID + 100, 'Top' FROM Detail "
                "ORDER BY Detail.Qty;");
    EXPECT_EQ(Rows("SELECT UnitID FROM Unit WHERE UnitName = 'Top' ORDER BY UnitID"), (Strings{"102", "104"}));
}

TEST_F(AccessQueries, WithOwnerAccessOptionIsAcceptedOnEveryKindOfQuery) {
    db->CreateQueryDef("qryCash", "SELECT Orders.OrderID, Orders.Customer\r\nFROM Orders\r\n"
                                  "WHERE (((Orders.PaymentType)=\"Cash\"))\r\nORDER BY Orders.OrderID DESC\r\n"
                                  "WITH OWNERACCESS OPTION;");
    db->CreateQueryDef("qryTopHalf", "SELECT TOP 50 PERCENT Detail.Price\r\nFROM Detail\r\nORDER BY Detail.Price DESC\r\n"
                                     "WITH OWNERACCESS OPTION;");
    db->CreateQueryDef("qryByCustomer", "SELECT Orders.Customer, Count(Orders.OrderID) AS CountOfOrderID\r\nFROM Orders\r\n"
                                        "GROUP BY Orders.Customer\r\nWITH OWNERACCESS OPTION;");
    db->CreateQueryDef("qryRaise", "UPDATE Detail SET Price = [Price]*2\r\nWHERE (((Detail.OrderID)=3))\r\n"
                                   "WITH OWNERACCESS OPTION;");
    db->CreateQueryDef("qryCopy", "INSERT INTO Unit ( UnitID, UnitName )\r\nSELECT [UnitID]+10 AS Expr1, Unit.UnitName\r\n"
                                  "FROM Unit\r\nWITH OWNERACCESS OPTION;");
    db->CreateQueryDef("qryDropCard", "DELETE FROM Orders\r\nWHERE (((Orders.PaymentType)=\"Card\"))\r\n"
                                      "WITH OWNERACCESS OPTION;");
    db->CreateQueryDef("qryMake", "SELECT Unit.UnitName INTO UnitCopy\r\nFROM Unit\r\nWITH OWNERACCESS OPTION;");

    EXPECT_EQ(Rows("qryCash"), (Strings{"4|Chop", "2|Alfreds", "1|Alfreds"}));
    EXPECT_EQ(FieldNames("qryCash"), (Strings{"OrderID", "Customer"}));
    EXPECT_TRUE(ParameterNames("qryCash").empty());
    EXPECT_EQ(Rows("qryTopHalf"), (Strings{"20", "10"}));
    EXPECT_EQ(Rows("qryByCustomer"), (Strings{"Alfreds|2", "Bottom|1", "Chop|1"}));
    EXPECT_EQ(Rows("SELECT qryCash.Customer FROM qryCash WHERE qryCash.OrderID = 4"), Strings{"Chop"});
    // The one-table select stays updatable.
    auto cash = db->OpenRecordset("qryCash", dao::dbOpenDynaset);
    cash->Edit();
    cash->Fields("Customer").SetValue(dao::Value(std::string("Chop Suey")));
    cash->Update();
    EXPECT_EQ(Rows("SELECT Customer FROM Orders WHERE OrderID = 4"), Strings{"Chop Suey"});

    const std::pair<const char*, int> types[] = {{"qryCash", dao::dbQSelect}, {"qryRaise", dao::dbQUpdate},
                                                 {"qryCopy", dao::dbQAppend}, {"qryDropCard", dao::dbQDelete},
                                                 {"qryMake", dao::dbQMakeTable}};
    for (const auto& [name, type] : types) EXPECT_EQ(db->QueryDefs()(name).Type(), type) << name;
    EXPECT_EQ(db->QueryDefs()("qryRaise").Execute(), 1);
    EXPECT_EQ(db->QueryDefs()("qryCopy").Execute(), 2);
    EXPECT_EQ(db->QueryDefs()("qryDropCard").Execute(), 1);
    EXPECT_EQ(Rows("SELECT Price FROM Detail WHERE OrderID = 3"), Strings{"14"});
    EXPECT_EQ(Rows("SELECT Count(*) FROM Unit"), Strings{"4"});
    EXPECT_EQ(Rows("SELECT Count(*) FROM Orders"), Strings{"3"});

    // The provider opens the select as a view.
    auto connection = OpenProvider();
    auto rs = ado::Recordset::Create();
    rs->Open("qryTopHalf", connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdTable);
    EXPECT_EQ(rs->RecordCount(), 2);
}

// The action queries the designer writes: a field named with its table after SET, an update over
// a join, the DELETE forms that name the table's records, make-table and append queries.
class DesignerActionQueries : public AccessQueries {
protected:
    void SetUp() override {
        AccessQueries::SetUp();
        db->Execute("ALTER TABLE Orders ADD COLUMN Closed YESNO");
        db->Execute("UPDATE Orders SET Closed = False");
        db->Execute("UPDATE Orders SET Closed = True WHERE OrderID IN (1, 3)");
    }

    long Run(const char* name, const std::string& sql) {
        db->CreateQueryDef(name, sql);
        return db->QueryDefs()(name).Execute();
    }
};

TEST_F(DesignerActionQueries, UpdateATableAndATableOfAJoin) {
    EXPECT_EQ(Run("qryRaise", "UPDATE Detail SET Detail.Price = [Price]*2\r\nWHERE (((Detail.Qty)>1));"), 2);
    EXPECT_EQ(Rows("SELECT OrderID, Price FROM Detail ORDER BY DetailID"), (Strings{"1|10", "1|20", "2|20", "3|7"}));
    // Over a join, with a parameter of the designer's.
    db->CreateQueryDef("qrySetClosed", "UPDATE Orders INNER JOIN Detail ON Orders.OrderID = Detail.OrderID "
                                       "SET Detail.Price = [New price]\r\nWHERE (((Orders.Closed)=True));");
    dao::QueryDef& closed = db->QueryDefs()("qrySetClosed");
    EXPECT_EQ(ParameterNames("qrySetClosed"), Strings{"New price"});
    closed.Parameters()("New price") = dao::Value(0L);
    EXPECT_EQ(closed.Execute(), 3);
    EXPECT_EQ(Rows("SELECT OrderID, Price FROM Detail ORDER BY DetailID"), (Strings{"1|0", "1|0", "2|20", "3|0"}));
    // Fields of both tables set, or one set from the other's: Jet's error, not SQLite's.
    for (const char* set : {"Orders.Customer = \"Zed\", Detail.Qty = [Detail].[Qty]+1", "Detail.Price = Orders.OrderID"}) {
        db->CreateQueryDef("qrySetBoth", std::string("UPDATE Detail INNER JOIN Orders ON Detail.OrderID = Orders.OrderID SET ")
                                             + set + "\r\nWHERE (((Orders.OrderID)=2));");
        EXPECT_EQ(ErrorText([&] { db->QueryDefs()("qrySetBoth").Execute(); }), "3073 Operation must use an updatable query.");
        db->DeleteQueryDef("qrySetBoth");
    }
    // A left join's unmatched rows are set too, where the set table is the left one.
    EXPECT_EQ(Run("qryLeft", "UPDATE Orders LEFT JOIN Detail ON Orders.OrderID = Detail.OrderID "
                             "SET Orders.PaymentType = \"None\"\r\nWHERE (((Detail.DetailID) Is Null));"), 1);
    EXPECT_EQ(Rows("SELECT OrderID FROM Orders WHERE PaymentType = 'None'"), Strings{"4"});
}

TEST_F(DesignerActionQueries, DeleteTheRecordsOfTheNamedTable) {
    EXPECT_EQ(Run("qryDelQty", "DELETE Detail.*\r\nFROM Detail\r\nWHERE (((Detail.Qty)>2));"), 1);
    EXPECT_EQ(Run("qryDelUnit", "DELETE * FROM Unit WHERE Unit.UnitID = 2;"), 1);
    EXPECT_EQ(Rows("SELECT UnitName FROM Unit"), Strings{"Box"});
    EXPECT_EQ(Run("qryDelClosedLines", "DELETE DISTINCTROW Detail.*, Orders.Closed\r\n"
                                       "FROM Orders INNER JOIN Detail ON Orders.OrderID = Detail.OrderID\r\n"
                                       "WHERE (((Orders.Closed)=True));"), 3);
    EXPECT_EQ(Rows("SELECT Count(*) FROM Detail"), Strings{"0"});
    EXPECT_EQ(Rows("SELECT Count(*) FROM Orders"), Strings{"4"});
    EXPECT_EQ(Run("qryDelOrders", "DELETE DISTINCTROW Orders.*\r\nFROM Orders\r\nWHERE (((Orders.Closed)=True));"), 2);
    EXPECT_EQ(Rows("SELECT OrderID FROM Orders ORDER BY OrderID"), (Strings{"2", "4"}));
    EXPECT_EQ(Run("qryDelAll", "DELETE Items.* FROM Items;"), 2);
}

TEST_F(DesignerActionQueries, MakeTableAndAppendWithQualifiedColumns) {
    EXPECT_EQ(Run("qryMakeClosed", "SELECT Orders.* INTO OrdersClosed\r\nFROM Orders\r\nWHERE (((Orders.Closed)=True));"), 2);
    EXPECT_EQ(Rows("SELECT OrderID, Customer FROM OrdersClosed ORDER BY OrderID"), (Strings{"1|Alfreds", "3|Bottom"}));
    EXPECT_EQ(ErrorText([&] { db->QueryDefs()("qryMakeClosed").Execute(); }),
              "3010 Table 'OrdersClosed' already exists.");
    // The table made has the fields' types, and its text compares without regard to case.
    EXPECT_EQ(db->TableDefs()("OrdersClosed").Fields()("Closed").Type(), dao::dbBoolean);
    EXPECT_EQ(db->TableDefs()("OrdersClosed").Fields()("Customer").Type(), dao::dbText);
    EXPECT_EQ(Rows("SELECT OrderID FROM OrdersClosed WHERE Customer = 'BOTTOM'"), Strings{"3"});
    EXPECT_EQ(Run("qryMakeTotals", "SELECT Orders.OrderID, Sum([Qty]*[Price]) AS Total INTO [Order Totals]\r\n"
                                   "FROM Orders INNER JOIN Detail ON Orders.OrderID = Detail.OrderID\r\n"
                                   "GROUP BY Orders.OrderID;"), 3);
    EXPECT_EQ(Rows("SELECT OrderID, Total FROM [Order Totals] ORDER BY OrderID"), (Strings{"1|30", "2|30", "3|7"}));
    db->Execute("CREATE TABLE Archive (ID LONG, Name TEXT(30))");
    db->CreateQueryDef("qryArchiveOpen", "INSERT INTO Archive ( ID, Name )\r\nSELECT Orders.OrderID, Orders.Customer\r\n"
                                         "FROM Orders\r\nWHERE (((Orders.Closed)=[Closed?]));");
    dao::QueryDef& archive = db->QueryDefs()("qryArchiveOpen");
    EXPECT_EQ(ParameterNames("qryArchiveOpen"), Strings{"Closed?"});
    archive.Parameters()("Closed?") = dao::Value(false);
    EXPECT_EQ(archive.Execute(), 2);
    EXPECT_EQ(Rows("SELECT ID, Name FROM Archive ORDER BY ID"), (Strings{"2|Alfreds", "4|Chop"}));
}

TEST_F(DesignerActionQueries, TheJetProviderRunsThemToo) {
    auto connection = OpenProvider();
    long affected = 0;
    connection->Execute("UPDATE Orders INNER JOIN Detail ON Orders.OrderID = Detail.OrderID SET Detail.Price = 1 "
                        "WHERE (((Orders.Closed)=True));", &affected);
    EXPECT_EQ(affected, 3);
    connection->Execute("DELETE Detail.*, Orders.Closed FROM Detail INNER JOIN Orders ON Detail.OrderID = Orders.OrderID "
                        "WHERE (((Orders.Closed)=False));", &affected);
    EXPECT_EQ(affected, 1);
    connection->Execute("SELECT Detail.* INTO DetailCopy FROM Detail;", &affected);
    EXPECT_EQ(affected, 3);
    auto rs = connection->Execute("SELECT Sum(Price) FROM DetailCopy");
    EXPECT_EQ(rs->Fields()(0L).Value().ToString(), "3");
}

TEST_F(AccessQueries, ErrorsAsJetGivesThem) {
    db->CreateQueryDef("qryTotals", "SELECT Orders.OrderID, DSum(\"Qty\",\"Detail\",\"OrderID=\" & [OrderID]) AS Total\r\n"
                                    "FROM Orders;");
    db->CreateQueryDef("qryOverTotals", "SELECT qryTotals.OrderID FROM qryTotals;");
    db->CreateQueryDef("qryOverOver", "SELECT * FROM qryOverTotals;");
    const std::string undefined = "3085 Undefined function 'DSum' in expression.";
    EXPECT_EQ(ErrorText([&] { db->OpenRecordset("qryTotals"); }), undefined);
    EXPECT_EQ(ErrorText([&] { db->OpenRecordset("qryOverTotals"); }), undefined);
    EXPECT_EQ(ErrorText([&] { db->QueryDefs()("qryOverOver").Fields(); }), undefined);
    EXPECT_EQ(ErrorText([&] { db->OpenRecordset("SELECT DLookup(\"UnitName\", \"Unit\") FROM Unit"); }),
              "3085 Undefined function 'DLookup' in expression.");
    // A name that is neither a table nor a query is still not found, read directly or through a query.
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset("SELECT * FROM qryNothing"); }), dao::err::TableNotFound);
    db->CreateQueryDef("qryGone", "SELECT tblGone.* FROM tblGone;");
    EXPECT_EQ(ErrorText([&] { db->OpenRecordset("SELECT * FROM qryGone"); }),
              "3078 " + dao::JetErrorText(dao::err::TableNotFound, "tblGone"));
    db->DeleteQueryDef("qryGone");

    // The provider lists the failing query as a view and opening it gives the same error.
    auto connection = OpenProvider();
    EXPECT_EQ(SchemaRows(*connection, ado::adSchemaTables,
                         [](ado::Recordset& rs) { return Text(rs, "TABLE_TYPE") == "VIEW" ? Text(rs, "TABLE_NAME") : ""; }),
              (Strings{"qryOverOver", "qryOverTotals", "qryTotals"}));
    for (const char* view : {"qryTotals", "qryOverOver"}) {
        SCOPED_TRACE(view);
        auto rs = ado::Recordset::Create();
        std::string text = ErrorText([&] { rs->Open(view, connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdTable); });
        EXPECT_NE(text.find("Undefined function 'DSum' in expression."), std::string::npos) << text;
    }
}


// A union Access saved with an ORDER BY before UNION: each SELECT's ORDER BY orders its own rows
// (and picks those of its TOP); the ORDER BY after the last SELECT orders the union.
TEST_F(AccessQueries, AnOrderByBeforeUnionOrdersItsOwnSelect) {
    db->CreateQueryDef("qryNames", "SELECT Orders.Customer FROM Orders ORDER BY Orders.Customer\r\n"
                                   "UNION SELECT Unit.UnitName FROM Unit;");
    EXPECT_EQ(Rows("SELECT * FROM qryNames ORDER BY Customer"), (Strings{"Alfreds", "Bottom", "Box", "Case", "Chop"}));
    EXPECT_EQ(Rows("SELECT * FROM qryNames WHERE Customer LIKE 'C*' ORDER BY Customer"), (Strings{"Case", "Chop"}));
    EXPECT_EQ(Rows("SELECT TOP 1 Customer FROM Orders ORDER BY OrderID DESC UNION ALL "
                   "SELECT UnitName FROM Unit ORDER BY Customer DESC"),
              (Strings{"Chop", "Case", "Box"}));
    EXPECT_EQ(Rows("SELECT Customer FROM Orders WHERE OrderID = 3 ORDER BY Customer UNION ALL SELECT UnitName FROM Unit "
                   "ORDER BY Customer DESC"),
              (Strings{"Case", "Box", "Bottom"}));
}

// What the engine under Jet SQL says of a statement it cannot run reaches no one: each failure
// is a Jet error, by number and Jet's own text.
TEST_F(AccessQueries, EveryFailureIsAJetErrorInJetsWords) {
    struct Case {
        const char* sql;
        long number;  // 0: one Jet has no words for
        const char* name;
    };
    for (const Case& c : std::vector<Case>{
             {"SELECT OrderID, Customer FROM Orders UNION SELECT UnitName FROM Unit", 3307, ""},
             {"SELECT OrderID FROM Orders INNER JOIN Detail ON Orders.OrderID = Detail.OrderID", 3079, "OrderID"},
             {"SELECT Customer FROM Orders WHERE OrderID IN (SELECT OrderID, Qty FROM Detail)", 3306, ""},
             {"SELECT Customer FROM Orders ORDER BY Customer UNION SELECT UnitName FROM Unit ORDER BY Nothing", 0, ""},
             {"INSERT INTO Unit (UnitID, UnitName) VALUES (1)", 3346, ""},
             {"INSERT INTO Unit (UnitID, Nothing) VALUES (1, 2)", 3127, "Nothing"}}) {
        SCOPED_TRACE(c.sql);
        long number = 0;
        std::string text;
        try {
            if (std::string(c.sql).rfind("INSERT", 0) == 0) {
                db->Execute(c.sql);
            } else {
                auto rs = db->OpenRecordset(c.sql);
                while (!rs->Eof()) rs->MoveNext();
            }
        } catch (const vb::Error& e) {
            number = e.Number();
            text = e.Description();
        }
        if (c.number) {
            EXPECT_EQ(number, c.number);
            EXPECT_EQ(text, dao::JetErrorText(c.number, c.name));
        } else {
            EXPECT_EQ(number, dao::err::ReservedError);
            EXPECT_EQ(text.rfind("Reserved error (-", 0), 0u) << text;
        }
        for (const char* engineWord : {"UNION", "result columns", "sqlite", "ORDER BY"})
            EXPECT_EQ(text.find(engineWord), std::string::npos) << text;
    }
}

// The rows Access keeps for a saved query of each kind (attribute, first and second name,
// expression, flag), put back together as its SQL text.
TEST(SavedQueryRows, EveryKindReadsEachAttributeFromItsField) {
    using Row = dao::SavedQueryRow;
    struct Case {
        const char* kind;
        std::vector<Row> rows;
        const char* sql;
    };
    const Row table{5, "Orders", "", "", 0}, detail{5, "Detail", "", "", 0};
    const Row join{7, "Orders", "Detail", "Orders.OrderID = Detail.OrderID", 1};
    const std::vector<Case> cases{
        {"update", {{1, "", "", "", 4}, table, detail, join, {6, "", "Detail.Price", "[Price]*2", 0},
                    {6, "", "Closed", "True", 0}, {8, "", "", "Orders.Customer = 'Chop'", 0}},
         "UPDATE Orders INNER JOIN Detail ON Orders.OrderID = Detail.OrderID SET Detail.Price = [Price]*2, Closed = True\r\n"
         "WHERE Orders.Customer = 'Chop';"},
        {"append", {{1, "Archive", "", "", 3}, table, {6, "", "OrderID", "Orders.OrderID", 0},
                    {6, "Who", "Customer Name", "[Customer] & '!'", 0}},
         "INSERT INTO Archive ( OrderID, [Customer Name] )\r\nSELECT Orders.OrderID, [Customer] & '!' AS Who\r\nFROM Orders;"},
        {"append elsewhere", {{1, "Archive", "C:\\Old's.mdb", "", 3}, table, {6, "", "OrderID", "Orders.OrderID", 0}},
         "INSERT INTO Archive IN 'C:\\Old''s.mdb' ( OrderID )\r\nSELECT Orders.OrderID\r\nFROM Orders;"},
        {"make-table", {{1, "Copy", "", "", 2}, {3, "", "", "", 1}, table},
         "SELECT * INTO Copy\r\nFROM Orders;"},
        {"delete", {{1, "", "", "", 5}, {3, "", "", "", 8}, table, {6, "", "", "Orders.*", 0}, {8, "", "", "Orders.OrderID > 2", 0}},
         "DELETE DISTINCTROW Orders.*\r\nFROM Orders\r\nWHERE Orders.OrderID > 2;"},
        {"select", {{1, "", "", "", 1}, {2, "When", "", "", 8}, {3, "", "", "", 8}, table, detail, join,
                    {6, "Total", "", "Sum(Detail.Price)", 0}, {6, "", "", "Orders.Customer", 0}, {9, "", "", "Orders.Customer", 0},
                    {11, "D", "", "Orders.Customer", 0}},
         "PARAMETERS When DateTime;\r\nSELECT DISTINCTROW Sum(Detail.Price) AS Total, Orders.Customer\r\n"
         "FROM Orders INNER JOIN Detail ON Orders.OrderID = Detail.OrderID\r\nGROUP BY Orders.Customer\r\n"
         "ORDER BY Orders.Customer DESC;"},
        {"union", {{1, "", "", "", 9}, {3, "", "", "", 2}, {5, "", "X7YZ_____2", "SELECT UnitName FROM Unit\r\n", 0},
                   {5, "", "X7YZ_____1", "SELECT Customer FROM Orders ORDER BY Customer;\r\n", 0}, {11, "", "", "Customer", 0}},
         "SELECT Customer FROM Orders ORDER BY Customer\r\nUNION SELECT UnitName FROM Unit\r\nORDER BY Customer;"},
        {"crosstab", {{1, "", "", "", 6}, table, {6, "", "", "Count(Orders.OrderID)", 0}, {6, "", "", "Orders.PaymentType", 1},
                      {6, "", "", "Orders.Customer", 2}, {9, "", "", "Orders.Customer", 2}, {9, "", "", "Orders.PaymentType", 1}},
         "TRANSFORM Count(Orders.OrderID)\r\nSELECT Orders.Customer\r\nFROM Orders\r\nGROUP BY Orders.Customer\r\n"
         "PIVOT Orders.PaymentType;"},
        {"pass-through", {{1, "ODBC;DSN=Sales", "", "SELECT * FROM dbo.Orders", 8}}, "SELECT * FROM dbo.Orders;"},
        {"data definition", {{1, "", "", "CREATE TABLE Notes (Line TEXT(50));\r\n", 7}}, "CREATE TABLE Notes (Line TEXT(50));"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        dao::QueryInfo query;
        dao::SavedQueryText::Build(c.rows, query);
        EXPECT_EQ(query.sql, c.sql);
    }
}

// An update query built from its rows runs and writes the fields its rows name.
TEST_F(DesignerActionQueries, AnUpdateBuiltFromItsRowsWritesItsTargets) {
    dao::QueryInfo query;
    dao::SavedQueryText::Build({{1, "", "", "", 4}, {5, "Orders", "", "", 0}, {5, "Detail", "", "", 0},
                                {7, "Orders", "Detail", "Orders.OrderID = Detail.OrderID", 1},
                                {6, "", "Detail.Price", "[Price]+1", 0}, {8, "", "", "Orders.Closed = True", 0}},
                               query);
    EXPECT_EQ(Run("qryBuilt", query.sql), 3);
    EXPECT_EQ(Rows("SELECT OrderID, Price FROM Detail ORDER BY DetailID"), (Strings{"1|6", "1|21", "2|10", "3|8"}));
}
}  // namespace

namespace {

// A column neither grouped nor aggregated has no one value a group: Jet refuses the query and
// names the column, run directly, saved, read through another query or through the provider.
TEST_F(AccessQueries, AColumnNeitherGroupedNorAggregatedIsRefused) {
    struct Case {
        const char* sql;
        const char* column;
    };
    for (const Case& c : std::vector<Case>{
             {"SELECT Customer FROM Orders GROUP BY PaymentType", "Customer"},
             {"SELECT PaymentType, Sum(OrderID) FROM Orders", "PaymentType"},
             {"SELECT Customer & '!' AS Shout, Max(OrderID) AS Last FROM Orders", "Customer"},
             {"SELECT Orders.Customer, Count(*) AS N FROM Orders GROUP BY Orders.PaymentType", "Orders.Customer"},
             {"SELECT PaymentType FROM Orders GROUP BY PaymentType HAVING Customer = 'Chop'", "Customer"},
             {"SELECT PaymentType, Count(*) AS N FROM Orders GROUP BY PaymentType ORDER BY Customer", "Customer"},
             {"SELECT Orders.OrderID, Sum(Qty) AS Q FROM Orders INNER JOIN Detail ON Orders.OrderID = Detail.OrderID "
              "GROUP BY Orders.Customer", "Orders.OrderID"}}) {
        SCOPED_TRACE(c.sql);
        const std::string refused = "3122 " + dao::JetErrorText(dao::err::NotPartOfAggregate, c.column);
        EXPECT_EQ(ErrorText([&] { db->OpenRecordset(c.sql); }), refused);
        db->CreateQueryDef("qryUngrouped", c.sql);
        EXPECT_EQ(ErrorText([&] { db->OpenRecordset("qryUngrouped"); }), refused);
        EXPECT_EQ(ErrorText([&] { db->OpenRecordset("SELECT * FROM qryUngrouped"); }), refused);
        db->DeleteQueryDef("qryUngrouped");
    }
    EXPECT_EQ(dao::JetErrorText(dao::err::NotPartOfAggregate, "ename"),
              "You tried to execute a query that does not include the specified expression 'ename' as part of an "
              "aggregate function.");

    // What Jet takes: grouped columns with or without their table, expressions grouped whole or
    // made of grouped columns, literals, aliases, parameters and subqueries.
    EXPECT_EQ(Rows("SELECT PaymentType, Count(*) AS N FROM Orders GROUP BY Orders.PaymentType ORDER BY Count(*) DESC"),
              (Strings{"Cash|3", "Card|1"}));
    EXPECT_EQ(Rows("SELECT UCase(Customer) AS C, Count(*) AS N FROM Orders GROUP BY UCase(Customer) ORDER BY UCase(Customer)"),
              (Strings{"ALFREDS|2", "BOTTOM|1", "CHOP|1"}));
    EXPECT_EQ(Rows("SELECT Customer & '!' AS C, Sum(OrderID) AS S FROM Orders GROUP BY Customer ORDER BY Customer"),
              (Strings{"Alfreds!|3", "Bottom!|3", "Chop!|4"}));
    EXPECT_EQ(Rows("SELECT 'All' AS Label, Count(*) AS N, Sum(Qty) AS Q, [Q]*2 AS Twice FROM Detail"), Strings{"All|4|7|14"});
    EXPECT_EQ(Rows("SELECT PaymentType, (SELECT Max(UnitName) FROM Unit) AS U, Count(*) AS N FROM Orders "
                   "GROUP BY PaymentType HAVING Count(*) > 1"),
              Strings{"Cash|Case|3"});
    auto labelled = db->CreateQueryDef("", "PARAMETERS [Label] Text ( 255 ); SELECT [Label] AS L, Count(*) AS N FROM Orders;");
    labelled->Parameters()("Label") = dao::Value(std::string("every"));
    auto rs = labelled->OpenRecordset();
    EXPECT_EQ(rs->Fields("L").GetValue().Text() + "|" + rs->Fields("N").GetValue().Text(), "every|4");

    auto connection = OpenProvider();
    const std::string text = ErrorText([&] { connection->Execute("SELECT Customer FROM Orders GROUP BY PaymentType"); });
    EXPECT_NE(text.find(dao::JetErrorText(dao::err::NotPartOfAggregate, "Customer")), std::string::npos) << text;
}

// A statement the engine cannot read is quoted as it was written, never as the text it was
// translated to; text that is no statement is Jet's 3129; a name in backquotes is a name, as one
// in brackets is.
TEST_F(AccessQueries, StatementsAreReadAndRefusedAsWritten) {
    const std::string select = "SELECT OrderID, Customer FROM Orders WHERE OrderID 1";
    const std::string update = "UPDATE Orders SET Customer = 'x' WHERE OrderID 1";
    const std::string insert = "INSERT INTO Unit (UnitID, UnitName) SELECT OrderID Customer Customer FROM Orders";
    EXPECT_EQ(ErrorText([&] { db->OpenRecordset(select); }), "3075 " + dao::JetErrorText(dao::err::SyntaxInQueryExpression, select));
    EXPECT_EQ(ErrorText([&] { db->Execute(update); }), "3075 " + dao::JetErrorText(dao::err::SyntaxInQueryExpression, update));
    EXPECT_EQ(ErrorText([&] { db->Execute(insert); }), "3075 " + dao::JetErrorText(dao::err::SyntaxInQueryExpression, insert));
    db->CreateQueryDef("qryBroken", select);
    EXPECT_EQ(ErrorText([&] { db->OpenRecordset("qryBroken"); }), "3075 " + dao::JetErrorText(dao::err::SyntaxInQueryExpression, select));

    const std::string invalid = "3129 Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or 'UPDATE'.";
    EXPECT_EQ(ErrorText([&] { db->Execute("Orders"); }), invalid);
    EXPECT_EQ(ErrorText([&] { db->Execute("Orders WHERE OrderID = 1"); }), invalid);
    EXPECT_EQ(ErrorText([&] { db->CreateQueryDef("qryName", "Orders"); }), invalid);
    EXPECT_EQ(ErrorText([&] { db->CreateQueryDef("", "[Orders]")->OpenRecordset(); }), invalid);

    EXPECT_EQ(Rows("SELECT `OrderID` FROM `Orders` WHERE `Orders`.`Customer` = 'Chop'"), Strings{"4"});
    db->Execute("UPDATE `Orders` SET `PaymentType` = 'Card' WHERE `OrderID` IN (SELECT `OrderID` FROM `Detail` WHERE `Qty` = 3)");
    EXPECT_EQ(Rows("SELECT OrderID FROM Orders WHERE PaymentType = 'Card' ORDER BY OrderID"), (Strings{"2", "3"}));

    // The provider: the same words, a statement with markers quoted with its markers.
    auto connection = OpenProvider();
    EXPECT_EQ(ErrorText([&] { connection->Execute(select); }),
              std::to_string(ado::adErrCommandFailed) + " " + dao::JetErrorText(dao::err::SyntaxInQueryExpression, select));
    const std::string marked = "SELECT OrderID FROM Orders WHERE OrderID = ? Customer Customer";
    auto command = ado::Command::Create();
    command->SetActiveConnection(connection);
    command->SetCommandText(marked);
    EXPECT_EQ(ErrorText([&] { command->Execute(nullptr, {ado::Variant(1)}); }),
              std::to_string(ado::adErrCommandFailed) + " " + dao::JetErrorText(dao::err::SyntaxInQueryExpression, marked));
    for (const char* name : {"Orders", "[Unit]"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ErrorText([&] { connection->Execute(name); }),
                  std::to_string(ado::adErrCommandFailed) + " " + dao::JetErrorText(dao::err::InvalidSqlStatement));
        EXPECT_EQ(connection->Errors()(0).NativeError, dao::err::InvalidSqlStatement);
    }
    auto rs = connection->Execute("SELECT `Customer` FROM `Orders` WHERE `OrderID` = 3");
    EXPECT_EQ(rs->Fields()("Customer").Value().ToString(), "Bottom");
}

// INSERT, UPDATE and DELETE through a saved select query write to the table it reads, as Jet
// does: the columns it shows under their names, the rows it selects only, through a join, a
// query over a query, a query with a parameter and a TOP query; by DAO's Execute, a saved action
// query's Execute and the provider's Execute alike.
TEST_F(AccessQueries, WritesThroughASavedQueryReachItsTable) {
    db->CreateQueryDef("qryCash", "SELECT Orders.OrderID, Orders.Customer AS Client FROM Orders WHERE Orders.PaymentType = 'Cash';");
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO qryCash (OrderID, Client) VALUES (5, 'Ernst')"); }), 0);
    EXPECT_EQ(db->RecordsAffected(), 1);
    EXPECT_EQ(Rows("SELECT OrderID, Customer, PaymentType FROM Orders WHERE OrderID = 5"), Strings{"5|Ernst|<Null>"});
    db->Execute("INSERT INTO qryCash VALUES (6, 'Fritz')");
    EXPECT_EQ(Rows("SELECT Customer FROM Orders WHERE OrderID = 6"), Strings{"Fritz"});
    db->Execute("UPDATE qryCash SET Client = Client & '!' WHERE qryCash.OrderID <= 3");
    EXPECT_EQ(db->RecordsAffected(), 2);  // order 3 is paid by card: no row of the query
    db->Execute("UPDATE qryCash SET qryCash.Client = 'Cash: ' & [Client]");
    EXPECT_EQ(db->RecordsAffected(), 3);
    EXPECT_EQ(Rows("SELECT Customer FROM Orders ORDER BY OrderID"),
              (Strings{"Cash: Alfreds!", "Cash: Alfreds!", "Bottom", "Cash: Chop", "Ernst", "Fritz"}));
    db->CreateQueryDef("qryDropCash", "DELETE * FROM qryCash WHERE Client LIKE '*Chop';");
    EXPECT_EQ(db->QueryDefs()("qryDropCash").Execute(), 1);
    EXPECT_EQ(Rows("SELECT OrderID FROM Orders ORDER BY OrderID"), (Strings{"1", "2", "3", "5", "6"}));

    // Over a join, the table whose fields are set; over a query over a query; with a parameter.
    db->CreateQueryDef("qryLines", "SELECT Detail.DetailID, Detail.Qty, Orders.Customer FROM Orders INNER JOIN Detail "
                                   "ON Orders.OrderID = Detail.OrderID;");
    db->Execute("UPDATE qryLines SET Qty = Qty + 10 WHERE Customer = 'Bottom'");
    EXPECT_EQ(Rows("SELECT Qty FROM Detail ORDER BY DetailID"), (Strings{"2", "1", "3", "11"}));
    db->CreateQueryDef("qryBigLines", "SELECT qryLines.* FROM qryLines WHERE qryLines.Qty > 2;");
    db->Execute("UPDATE qryBigLines SET Qty = 0");
    EXPECT_EQ(Rows("SELECT Qty FROM Detail ORDER BY DetailID"), (Strings{"2", "1", "0", "0"}));
    db->CreateQueryDef("qryOfType", "PARAMETERS [Which] Text ( 10 ); SELECT * FROM Orders WHERE PaymentType = [Which];");
    auto setType = db->CreateQueryDef("", "UPDATE qryOfType SET Customer = 'Card holder'");
    setType->Parameters()("Which") = dao::Value(std::string("Card"));
    EXPECT_EQ(setType->Execute(), 1);
    EXPECT_EQ(Rows("SELECT OrderID FROM Orders WHERE Customer = 'Card holder'"), Strings{"3"});
    db->CreateQueryDef("qryLastTwo", "SELECT TOP 2 Orders.* FROM Orders ORDER BY OrderID DESC;");
    db->Execute("DELETE FROM qryLastTwo");
    EXPECT_EQ(Rows("SELECT OrderID FROM Orders ORDER BY OrderID"), (Strings{"1", "2", "3"}));

    // The provider's Execute.
    auto connection = OpenProvider();
    long affected = 0;
    connection->Execute("INSERT INTO qryCash ( OrderID, Client ) VALUES ( 7, 'Gerd' )", &affected);
    EXPECT_EQ(affected, 1);
    connection->Execute("DELETE FROM qryCash WHERE OrderID = 1", &affected);
    EXPECT_EQ(affected, 1);
    auto rs = connection->Execute("SELECT Count(*) AS N FROM Orders WHERE OrderID IN (1, 7)");
    EXPECT_EQ(rs->Fields()("N").Value().ToString(), "1");
}

// Where Jet cannot write through a query it refuses, in its words, and nothing is written.
TEST_F(AccessQueries, AQueryThatCannotBeWrittenThroughIsRefused) {
    db->CreateQueryDef("qryTotals", "SELECT PaymentType, Count(*) AS N FROM Orders GROUP BY PaymentType;");
    db->CreateQueryDef("qrySum", "SELECT Sum(Qty) AS Q FROM Detail;");
    db->CreateQueryDef("qryNames", "SELECT Customer FROM Orders UNION SELECT UnitName FROM Unit;");
    db->CreateQueryDef("qryTypes", "SELECT DISTINCT PaymentType FROM Orders;");
    db->CreateQueryDef("qryEvery", "SELECT Orders.OrderID, Unit.UnitID FROM Orders, Unit;");
    db->CreateQueryDef("qryOverTotals", "SELECT * FROM qryTotals;");
    db->CreateQueryDef("qryTwice", "SELECT OrderID, OrderID * 2 AS Twice FROM Orders;");
    const std::string before = daotest::ReadAll(path);
    const std::string refused = "3073 Operation must use an updatable query.";
    for (const char* query : {"qryTotals", "qrySum", "qryNames", "qryTypes", "qryEvery", "qryOverTotals"}) {
        SCOPED_TRACE(query);
        const std::string name = query;
        EXPECT_EQ(ErrorText([&] { db->Execute("UPDATE " + name + " SET PaymentType = 'x'"); }), refused);
        EXPECT_EQ(ErrorText([&] { db->Execute("DELETE FROM " + name); }), refused);
        EXPECT_EQ(ErrorText([&] { db->Execute("INSERT INTO " + name + " (PaymentType) VALUES ('x')"); }), refused);
    }
    EXPECT_EQ(ErrorText([&] { db->Execute("UPDATE qryTwice SET Twice = 1"); }), "3113 Cannot update 'Twice'; field not updateable.");
    EXPECT_EQ(ErrorText([&] { db->Execute("INSERT INTO qryTwice (OrderID, Twice) VALUES (9, 18)"); }),
              "3113 Cannot update 'Twice'; field not updateable.");
    auto connection = OpenProvider();
    const std::string text = ErrorText([&] { connection->Execute("DELETE FROM qryTotals"); });
    EXPECT_NE(text.find("Operation must use an updatable query."), std::string::npos) << text;
    connection->Close();
    EXPECT_EQ(daotest::ReadAll(path), before);
}

long RowCount(dao::Database& db, const std::string& sql) {
    auto rs = db.OpenRecordset(sql);
    long n = 0;
    for (; !rs->Eof(); rs->MoveNext()) ++n;
    return n;
}

// The same forms over a real Jet file, whose queries run over a copy of its tables.
TEST(AccessQueriesOnAJetFile, NorthwindRunsThemAsJetDoes) {
    QV_REQUIRE_SHARED("northwind.mdb");
    auto db = dao::DBEngine().OpenDatabase(daotest::SharedJet("northwind.mdb"));
    const std::string join = " FROM Customers INNER JOIN Orders ON Customers.CustomerID = Orders.CustomerID";
    const long customersWithOrders = RowCount(*db, "SELECT DISTINCT Customers.CustomerID" + join);
    const long countries = RowCount(*db, "SELECT DISTINCT Customers.Country" + join);
    EXPECT_LT(countries, customersWithOrders);
    EXPECT_EQ(RowCount(*db, "SELECT DISTINCTROW Customers.Country" + join), customersWithOrders);
    EXPECT_EQ(RowCount(*db, "SELECT DISTINCTROW Orders.ShipCountry FROM Orders"), RowCount(*db, "SELECT OrderID FROM Orders"));

    auto lines = db->CreateQueryDef("", "SELECT [Order Details].OrderID, [Quantity]*[UnitPrice] AS Gross, [Gross]*2 AS Dbl\r\n"
                                        "FROM [Order Details]\r\nWHERE [Order Details].OrderID = 10248\r\nORDER BY [Gross];");
    EXPECT_EQ(lines->Parameters().Count(), 0);
    auto rs = lines->OpenRecordset();
    ASSERT_FALSE(rs->Eof());
    EXPECT_DOUBLE_EQ(rs->Fields("Dbl").GetValue().AsDouble(), 2 * rs->Fields("Gross").GetValue().AsDouble());

    EXPECT_EQ(RowCount(*db, "SELECT S.CompanyName FROM (SELECT Shippers.CompanyName FROM Shippers; ) AS S;"), 3);
    // TOP: Northwind's own ten, a percent of its 77 products, and the ties of the first category.
    EXPECT_EQ(RowCount(*db, "SELECT * FROM [Ten Most Expensive Products]"), 10);
    EXPECT_EQ(RowCount(*db, "SELECT TOP 5 PERCENT Products.ProductName FROM Products ORDER BY Products.ProductID "
                            "WITH OWNERACCESS OPTION;"),
              4);
    EXPECT_EQ(RowCount(*db, "SELECT TOP 1 Products.ProductName FROM Products ORDER BY Products.CategoryID;"),
              RowCount(*db, "SELECT ProductID FROM Products WHERE CategoryID = (SELECT Min(CategoryID) FROM Products)"));
    // VBA functions as Access queries use them.
    EXPECT_EQ(RowCount(*db, "SELECT Format([OrderDate],\"yyyy\") AS OrderYear, Count(Orders.OrderID) AS CountOfOrderID\r\n"
                            "FROM Orders\r\nGROUP BY Format([OrderDate],\"yyyy\");"),
              RowCount(*db, "SELECT DISTINCT Year(OrderDate) FROM Orders"));
    EXPECT_EQ(RowCount(*db, "SELECT Customers.CompanyName FROM Customers WHERE InStr([CompanyName],\"MARKET\")>0;"),
              RowCount(*db, "SELECT CompanyName FROM Customers WHERE CompanyName LIKE \"*market*\""));
    auto named = db->OpenRecordset("SELECT TOP 1 Format$([UnitPrice],\"Currency\") AS Price, MonthName(Month(#8/1/1996#)) "
                                   "AS M, Round([UnitPrice]*1.1,2) AS Raised FROM Products ORDER BY Products.UnitPrice DESC;");
    EXPECT_EQ(named->Fields("Price").GetValue().Text(), "$263.50");
    EXPECT_EQ(named->Fields("M").GetValue().Text(), "August");
    EXPECT_DOUBLE_EQ(named->Fields("Raised").GetValue().AsDouble(), 289.85);
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset("SELECT DSum(\"Quantity\", \"Order Details\") AS Total FROM Orders"); }),
              dao::err::UndefinedFunction);
}


// On a real Jet file, which takes no writes: what Jet refuses is refused in its words first
// (a column neither grouped nor aggregated, text that is no statement, a write through a query
// that cannot be written through, a syntax error quoted as written), through DAO and the
// provider; a write Jet would make is refused as a write to a read-only file; the file is
// left as it was.
TEST(AccessQueriesOnAJetFile, NorthwindRefusesInJetsWords) {
    QV_REQUIRE_SHARED("northwind.mdb");
    daotest::ScratchFolder folder;
    const std::string path = daotest::CopyOfShared("northwind.mdb", folder.File("Northwind.mdb"));
    const std::string before = daotest::ReadAll(path);
    const auto errorText = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const vb::Error& e) {
            return std::to_string(e.Number()) + " " + e.Description();
        }
        return std::string("no error");
    };
    const std::string ungrouped = "SELECT CompanyName, Count(*) AS N FROM Customers";
    const std::string broken = "SELECT CompanyName FROM Customers WHERE Country 'Mexico'";
    const std::string invalid = "3129 " + dao::JetErrorText(dao::err::InvalidSqlStatement);
    const std::string notUpdatable = "3073 " + dao::JetErrorText(dao::err::NotUpdatableQuery);
    const std::string readOnly = "3027 " + dao::JetErrorText(dao::err::ReadOnly);
    {
        auto db = dao::DBEngine().OpenDatabase(path);
        EXPECT_EQ(errorText([&] { db->OpenRecordset(ungrouped); }),
                  "3122 " + dao::JetErrorText(dao::err::NotPartOfAggregate, "CompanyName"));
        EXPECT_EQ(errorText([&] { db->OpenRecordset(broken); }), "3075 " + dao::JetErrorText(dao::err::SyntaxInQueryExpression, broken));
        EXPECT_EQ(errorText([&] { db->Execute("Customers"); }), invalid);
        for (const char* query : {"Product Sales for 1997", "Customers and Suppliers by City", "Category Sales for 1997"}) {
            SCOPED_TRACE(query);
            EXPECT_EQ(errorText([&] { db->Execute(std::string("DELETE FROM [") + query + "]"); }), notUpdatable);
        }
        EXPECT_EQ(errorText([&] { db->Execute("UPDATE [Current Product List] SET ProductName = 'Chai tea'"); }), readOnly);
        EXPECT_EQ(RowCount(*db, "SELECT `ProductID` FROM `Current Product List` WHERE `ProductName` = 'Chai'"), 1);
        db->Close();
    }
    auto connection = ado::Connection::Create();
    connection->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
    EXPECT_NE(errorText([&] { connection->Execute("Customers"); }).find(dao::JetErrorText(dao::err::InvalidSqlStatement)), std::string::npos);
    EXPECT_NE(errorText([&] { connection->Execute("UPDATE [Product Sales for 1997] SET ProductName = 'x'"); })
                  .find(dao::JetErrorText(dao::err::NotUpdatableQuery)),
              std::string::npos);
    EXPECT_NE(errorText([&] { connection->Execute(ungrouped); }).find(dao::JetErrorText(dao::err::NotPartOfAggregate, "CompanyName")),
              std::string::npos);
    connection->Close();
    EXPECT_EQ(daotest::ReadAll(path), before);
}

// DISTINCTROW over joins nested in parentheses on either side, as the designer writes them:
// each record of the tables shown once.
TEST(AccessQueriesOnAJetFile, DistinctRowOverNestedJoins) {
    QV_REQUIRE_SHARED("northwind.mdb");
    auto db = dao::DBEngine().OpenDatabase(daotest::SharedJet("northwind.mdb"));
    const long customers = RowCount(*db, "SELECT DISTINCT CustomerID FROM Orders");
    const long orders = RowCount(*db, "SELECT DISTINCT OrderID FROM [Order Details]");
    const long shippers = RowCount(*db, "SELECT DISTINCT ShipVia FROM Orders");
    struct Case {
        const char* from;
        const char* list;
        long rows;
    };
    for (const Case& c : std::vector<Case>{
             {"Employees RIGHT JOIN (Customers INNER JOIN Orders ON Customers.CustomerID = Orders.CustomerID) "
              "ON Employees.EmployeeID = Orders.EmployeeID", "Customers.CompanyName", customers},
             {"(Customers INNER JOIN Orders ON Customers.CustomerID = Orders.CustomerID) LEFT JOIN Employees "
              "ON Employees.EmployeeID = Orders.EmployeeID", "Customers.CompanyName", customers},
             {"Employees AS E RIGHT JOIN (Customers AS C INNER JOIN Orders AS O ON C.CustomerID = O.CustomerID) "
              "ON E.EmployeeID = O.EmployeeID", "C.CompanyName", customers},
             {"Customers INNER JOIN ((Employees INNER JOIN Orders ON Employees.EmployeeID = Orders.EmployeeID) "
              "INNER JOIN [Order Details] ON Orders.OrderID = [Order Details].OrderID) ON Customers.CustomerID = Orders.CustomerID",
              "Customers.CompanyName, Orders.OrderDate", orders},
             {"Shippers INNER JOIN (Customers INNER JOIN (Orders INNER JOIN [Order Details] ON Orders.OrderID = [Order Details].OrderID) "
              "ON Customers.CustomerID = Orders.CustomerID) ON Shippers.ShipperID = Orders.ShipVia",
              "Shippers.CompanyName", shippers}}) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(RowCount(*db, std::string("SELECT DISTINCTROW ") + c.list + " FROM " + c.from), c.rows);
        auto saved = db->CreateQueryDef("", std::string("SELECT DISTINCTROW ") + c.list + " FROM " + c.from + ";");
        EXPECT_EQ(saved->Parameters().Count(), 0);
    }
    // Access's own union, read back from its rows, and a union with an ORDER BY before UNION.
    EXPECT_EQ(db->QueryDefs()("Customers and Suppliers by City").SQL(),
              "SELECT City, CompanyName, ContactName, \"Customers\" AS [Relationship] \r\nFROM Customers\r\n"
              "UNION SELECT City, CompanyName, ContactName, \"Suppliers\"\r\nFROM Suppliers\r\nORDER BY City, CompanyName;");
    EXPECT_EQ(RowCount(*db, "SELECT City FROM Customers ORDER BY City UNION SELECT City FROM Suppliers"),
              RowCount(*db, "SELECT City FROM Customers UNION SELECT City FROM Suppliers"));
}

// Updates over a join that take values from the other table, and primary keys made by CREATE
// INDEX ... WITH PRIMARY and named by a column's CONSTRAINT: through DAO's Execute, saved
// queries, dynasets and the Jet provider.
constexpr long kNullInKey = 3058;         // "Index or primary key cannot contain a Null value."
constexpr long kPrimaryKeyExists = 3283;  // "Primary key already exists."

// Customers keyed by a column's constraint (their start dates kept as text, as data moved from
// another program often is), orders that refer to them, and notes keyed by nothing.
class KeyedJoins : public ::testing::Test {
protected:
    void SetUp() override {
        path = folder.File("orders.mdb");
        db = dao::DBEngine().CreateDatabase(path);
        for (const char* sql : {
                 "CREATE TABLE Customers (CustID LONG CONSTRAINT pk_c PRIMARY KEY, Name TEXT(30), Discount CURRENCY, "
                 "Since TEXT(20), Region TEXT(10))",
                 "CREATE TABLE Orders (OrderID COUNTER, CustID LONG, CustName TEXT(30), Discount CURRENCY, "
                 "Placed DATETIME, Qty LONG)",
                 "CREATE TABLE Notes (CustID LONG, Note TEXT(10))",
                 "INSERT INTO Customers VALUES (1, 'Alfreds', '$2.50', '14/07/2004', 'North')",
                 "INSERT INTO Customers VALUES (2, 'Bottom', 0.75, 'March 3, 2001', 'South')",
                 "INSERT INTO Orders (CustID, Qty) VALUES (1, 1)",
                 "INSERT INTO Orders (CustID, Qty) VALUES (1, 2)",
                 "INSERT INTO Orders (CustID, Qty) VALUES (2, 3)",
                 "INSERT INTO Orders (CustID, Qty) VALUES (9, 4)",
                 "INSERT INTO Notes VALUES (1, 'call')",
                 "INSERT INTO Notes VALUES (2, 'mail')"})
            db->Execute(sql, dao::dbFailOnError);
    }

    Strings Read(const std::string& sql) { return daotest::Rows(*db, sql); }

    // Each order: its customer's name, discount, date placed (with its VarType) and quantity.
    Strings Orders() {
        Strings rows;
        auto rs = db->OpenRecordset("SELECT CustName, Discount, Placed, Qty FROM Orders ORDER BY OrderID");
        for (; !rs->Eof(); rs->MoveNext()) {
            std::string row;
            for (long i = 0; i < 4; ++i) {
                const dao::Value v = rs->Fields(i).GetValue();
                row += (i ? "|" : "") + (v.IsNull() ? std::string("<Null>") : v.Text());
            }
            rows.push_back(row + "|" + std::to_string(dao::VarType(rs->Fields(2L).GetValue())));
        }
        return rows;
    }

    std::shared_ptr<ado::Connection> Provider() {
        db->Close();
        return daotest::OpenJetProvider(path);
    }

    static constexpr const char* kJoin = "UPDATE Orders INNER JOIN Customers ON Orders.CustID = Customers.CustID ";

    daotest::ScratchFolder folder;
    std::string path;
    std::shared_ptr<dao::Database> db;
};

const Strings kUntouched = {"<Null>|<Null>|<Null>|1|1", "<Null>|<Null>|<Null>|2|1", "<Null>|<Null>|<Null>|3|1",
                         "<Null>|<Null>|<Null>|4|1"};

// Each field set from the customer's, converted to the order's field's type: the text date to a
// date, the currency as it is; the order's own field beside them.
TEST_F(KeyedJoins, AFieldIsSetFromTheOtherTablesRecordAsItsOwnType) {
    db->Execute(std::string(kJoin) + "SET Orders.CustName = Customers.Name, Orders.Discount = [Customers].[Discount], "
                                     "Orders.Placed = Customers.Since, Qty = [Qty] * 10",
                dao::dbFailOnError);
    EXPECT_EQ(db->RecordsAffected(), 3);
    EXPECT_EQ(Orders(), (Strings{"Alfreds|2.5|7/14/2004|10|7", "Alfreds|2.5|7/14/2004|20|7", "Bottom|0.75|3/3/2001|30|7",
                              "<Null>|<Null>|<Null>|4|1"}));
}

// A WHERE on the other table, a field named without its table that only the other table has, and
// aliases of both tables.
TEST_F(KeyedJoins, TheWhereAndTheNamesMayBeTheOtherTables) {
    db->Execute(std::string(kJoin) + "SET Orders.CustName = [Name] WHERE Customers.Region = 'north' AND Qty > 1",
                dao::dbFailOnError);
    EXPECT_EQ(Read("SELECT Count(*) FROM Orders WHERE CustName = 'Alfreds'"), Strings{"1"});
    db->Execute("UPDATE Orders AS O INNER JOIN Customers AS C ON O.CustID = C.CustID SET O.Discount = C.Discount * O.Qty "
                "WHERE C.CustID = 2",
                dao::dbFailOnError);
    EXPECT_EQ(Read("SELECT OrderID, Discount FROM Orders WHERE Discount Is Not Null"), Strings{"3|2.25"});
}

// A left join sets the orders no customer has from the customer's Null.
TEST_F(KeyedJoins, ALeftJoinSetsUnmatchedRecordsToNull) {
    db->Execute("UPDATE Orders SET CustName = 'old'");
    db->Execute("UPDATE Orders LEFT JOIN Customers ON Orders.CustID = Customers.CustID SET Orders.CustName = "
                "Customers.Name",
                dao::dbFailOnError);
    EXPECT_EQ(Read("SELECT CustName FROM Orders ORDER BY OrderID"), (Strings{"Alfreds", "Alfreds", "Bottom", "<Null>"}));
}

// Saved: an update query with a parameter, and an update of a saved select over the join.
TEST_F(KeyedJoins, SavedQueriesOverTheJoinRunIt) {
    db->CreateQueryDef("qrySetNames", std::string(kJoin) + "SET Orders.CustName = Customers.Name & [Suffix]\r\n"
                                                           "WHERE (((Customers.Region)=\"South\"));");
    dao::QueryDef& names = db->QueryDefs()("qrySetNames");
    names.Parameters()("Suffix") = dao::Value(std::string(" Ltd"));
    EXPECT_EQ(names.Execute(), 1);
    EXPECT_EQ(Read("SELECT CustName FROM Orders WHERE OrderID = 3"), Strings{"Bottom Ltd"});
    db->CreateQueryDef("qryOrderCustomers", "SELECT Orders.OrderID, Orders.Placed, Customers.Since FROM Orders "
                                            "INNER JOIN Customers ON Orders.CustID = Customers.CustID");
    db->Execute("UPDATE qryOrderCustomers SET Placed = Since WHERE OrderID < 3", dao::dbFailOnError);
    EXPECT_EQ(Orders()[1], "<Null>|<Null>|7/14/2004|2|7");
    EXPECT_EQ(Orders()[2], "Bottom Ltd|<Null>|<Null>|3|1");
}

// A value that reads as none of the field's type refuses the whole statement, as a SET does.
TEST_F(KeyedJoins, AValueThatDoesNotConvertWritesNothing) {
    db->Execute("UPDATE Customers SET Since = 'someday' WHERE CustID = 2");
    EXPECT_EQ(ErrorOf([&] { db->Execute(std::string(kJoin) + "SET Orders.Placed = Customers.Since", dao::dbFailOnError); }),
              dao::err::TypeMismatchInCriteria);
    EXPECT_EQ(Orders(), kUntouched);
}

// Over a join no side of which is keyed Jet cannot tell which record a row stands for.
TEST_F(KeyedJoins, AJoinKeyedOnNeitherSideIsRefused) {
    const std::string notes = "UPDATE Orders INNER JOIN Notes ON Orders.CustID = Notes.CustID SET Orders.CustName = Notes.Note";
    EXPECT_EQ(ErrorOf([&] { db->Execute(notes, dao::dbFailOnError); }), dao::err::NotUpdatableQuery);
    EXPECT_EQ(Orders(), kUntouched);
    // Fields of two tables set at once stay refused whatever the keys.
    EXPECT_EQ(ErrorOf([&] {
                  db->Execute(std::string(kJoin) + "SET Orders.CustName = Customers.Name, Customers.Region = 'x'",
                              dao::dbFailOnError);
              }),
              dao::err::NotUpdatableQuery);
    // Once the notes are keyed, the join is one Jet updates.
    db->Execute("CREATE UNIQUE INDEX PrimaryKey ON Notes (CustID) WITH PRIMARY", dao::dbFailOnError);
    db->Execute(notes, dao::dbFailOnError);
    EXPECT_EQ(db->RecordsAffected(), 3);
    EXPECT_EQ(Read("SELECT CustName FROM Orders ORDER BY OrderID"), (Strings{"call", "call", "mail", "<Null>"}));
}

TEST_F(KeyedJoins, TheJetProviderRunsThemToo) {
    auto connection = Provider();
    long affected = 0;
    connection->Execute(std::string(kJoin) + "SET Orders.Placed = Customers.Since WHERE Customers.CustID = 1", &affected);
    EXPECT_EQ(affected, 2);
    auto command = ado::Command::Create();
    command->SetActiveConnection(connection);
    command->SetCommandText(std::string(kJoin) + "SET Orders.CustName = Customers.Name");
    command->Execute(&affected);
    EXPECT_EQ(affected, 3);
    EXPECT_NE(ErrorOf([&] {
                  connection->Execute("UPDATE Orders INNER JOIN Notes ON Orders.CustID = Notes.CustID SET "
                                      "Orders.CustName = Notes.Note");
              }),
              0);
    auto rs = connection->Execute("SELECT CustName, Placed FROM Orders WHERE OrderID = 2");
    EXPECT_EQ(rs->Fields()("CustName").Value().ToString(), "Alfreds");
    EXPECT_EQ(rs->Fields()("Placed").Value().ToString(), "7/14/2004");
}

// CREATE INDEX ... WITH PRIMARY makes the table's primary key: listed as Primary, refusing Null
// keys by every road a row is written, kept in the file, and the key of a join's one side.
class PrimaryIndexes : public KeyedJoins {};

TEST_F(PrimaryIndexes, WithPrimaryMakesThePrimaryKey) {
    db->Execute("CREATE TABLE Parts (PartNo TEXT(10), Name TEXT(20))");
    db->Execute("INSERT INTO Parts VALUES ('A1', 'bolt')");
    db->Execute("CREATE INDEX PrimaryKey ON Parts (PartNo) WITH PRIMARY", dao::dbFailOnError);
    auto check = [&](dao::Database& database) {
        dao::TableDef& parts = database.TableDefs()("Parts");
        ASSERT_EQ(parts.Indexes().Count(), 1);
        const dao::Index& key = parts.Indexes()("PrimaryKey");
        EXPECT_TRUE(key.Primary());
        EXPECT_TRUE(key.Unique());
        EXPECT_TRUE(key.Required());
        auto rs = database.OpenRecordset("Parts", dao::dbOpenTable);
        rs->SetIndex("PrimaryKey");
        rs->Seek("=", {dao::Value("a1")});
        EXPECT_FALSE(rs->NoMatch());
    };
    check(*db);
    db->Close();
    db = dao::DBEngine().OpenDatabase(path);
    check(*db);
}

TEST_F(PrimaryIndexes, ANullKeyIsRefusedByEveryWrite) {
    db->Execute("CREATE TABLE Parts (PartNo LONG, Name TEXT(20))");
    db->Execute("INSERT INTO Parts VALUES (1, 'bolt')");
    db->Execute("CREATE UNIQUE INDEX PrimaryKey ON Parts (PartNo) WITH PRIMARY", dao::dbFailOnError);
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO Parts (Name) VALUES ('nut')", dao::dbFailOnError); }), kNullInKey);
    EXPECT_EQ(ErrorOf([&] { db->Execute("UPDATE Parts SET PartNo = Null", dao::dbFailOnError); }), kNullInKey);
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO Parts VALUES (1, 'again')", dao::dbFailOnError); }),
              dao::err::DuplicateValues);
    auto rs = db->OpenRecordset("Parts", dao::dbOpenDynaset);
    rs->AddNew();
    rs->Fields("Name").SetValue(dao::Value("washer"));
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), kNullInKey);
    rs->CancelUpdate();
    rs->Edit();
    rs->Fields("PartNo").SetValue(dao::Value::Null());
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), kNullInKey);
    rs->CancelUpdate();
    db->Execute("UPDATE Parts SET PartNo = 2, Name = 'screw'", dao::dbFailOnError);
    EXPECT_EQ(Read("SELECT PartNo, Name FROM Parts"), Strings{"2|screw"});
    auto connection = Provider();
    EXPECT_NE(ErrorOf([&] { connection->Execute("INSERT INTO Parts (Name) VALUES ('nut')"); }), 0);
    auto rows = connection->Execute("SELECT Count(*) FROM Parts");
    EXPECT_EQ(rows->Fields()(0L).Value().ToString(), "1");
}

// A table whose rows hold a Null key, or that has a key already, gets none.
TEST_F(PrimaryIndexes, AKeyIsMadeOnlyWhereJetMakesOne) {
    db->Execute("CREATE TABLE Parts (PartNo LONG, Name TEXT(20))");
    db->Execute("INSERT INTO Parts (Name) VALUES ('nut')");
    EXPECT_EQ(ErrorOf([&] { db->Execute("CREATE INDEX PrimaryKey ON Parts (PartNo) WITH PRIMARY"); }),
              kNullInKey);
    EXPECT_EQ(db->TableDefs()("Parts").Indexes().Count(), 0);
    db->Execute("INSERT INTO Parts (Name) VALUES ('bolt')");  // nothing refuses it
    EXPECT_EQ(ErrorOf([&] { db->Execute("CREATE INDEX PK ON Customers (Name) WITH PRIMARY"); }),
              kPrimaryKeyExists);
    db->Execute("DELETE FROM Parts");
    db->Execute("CREATE INDEX PK ON Parts (PartNo, Name) WITH PRIMARY");
    EXPECT_EQ(ErrorOf([&] { db->Execute("CREATE INDEX Other ON Parts (Name) WITH PRIMARY"); }),
              kPrimaryKeyExists);
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO Parts (PartNo) VALUES (1)"); }), kNullInKey);
}

// An AutoNumber is the key only until another primary key is made: then that one is.
TEST_F(PrimaryIndexes, AnAutoNumbersTableTakesThePrimaryKeyMade) {
    db->Execute("CREATE INDEX ByQuantity ON Orders (Qty) WITH PRIMARY", dao::dbFailOnError);
    Strings primary;
    for (const auto& index : db->TableDefs()("Orders").Indexes())
        if (index->Primary()) primary.push_back(index->Name());
    EXPECT_EQ(primary, Strings{"ByQuantity"});
}

// A dynaset over a join to a table keyed so writes each field to its own table's record.
TEST_F(PrimaryIndexes, AJoinToTheKeyedTableIsUpdatable) {
    const std::string join = "SELECT Orders.OrderID, Orders.Qty, Notes.Note FROM Orders INNER JOIN Notes ON "
                             "Orders.CustID = Notes.CustID ORDER BY Orders.OrderID";
    EXPECT_FALSE(db->OpenRecordset(join, dao::dbOpenDynaset)->Updatable());
    db->Execute("CREATE INDEX PrimaryKey ON Notes (CustID) WITH PRIMARY", dao::dbFailOnError);
    auto rs = db->OpenRecordset(join, dao::dbOpenDynaset);
    ASSERT_TRUE(rs->Updatable());
    rs->Edit();
    rs->Fields("Qty").SetValue(dao::Value(7L));
    rs->Fields("Note").SetValue(dao::Value("visit"));
    rs->Update();
    EXPECT_EQ(Read("SELECT Qty FROM Orders WHERE OrderID = 1"), Strings{"7"});
    EXPECT_EQ(Read("SELECT Note FROM Notes WHERE CustID = 1"), Strings{"visit"});
}

// A column's CONSTRAINT name PRIMARY KEY names the key, whatever the column's type; a table
// constraint does too, and an unnamed key is PrimaryKey.
TEST_F(PrimaryIndexes, AColumnsConstraintNamesTheKey) {
    const std::pair<const char*, const char*> cases[] = {
        {"CREATE TABLE B1 (k TEXT(10) CONSTRAINT pk_b PRIMARY KEY, g LONG)", "pk_b"},
        {"CREATE TABLE B2 (g LONG, k LONG CONSTRAINT [pk b2] PRIMARY KEY)", "pk b2"},
        {"CREATE TABLE B3 (k COUNTER CONSTRAINT pk_counter PRIMARY KEY, g LONG)", "pk_counter"},
        {"CREATE TABLE B4 (k TEXT(10), g LONG, CONSTRAINT pk_table PRIMARY KEY (k))", "pk_table"},
        {"CREATE TABLE B5 (k TEXT(10) PRIMARY KEY, g LONG CONSTRAINT g_unique UNIQUE)", "PrimaryKey"},
    };
    for (const auto& [sql, name] : cases) {
        SCOPED_TRACE(sql);
        db->Execute(sql, dao::dbFailOnError);
        const std::string table = std::string(sql).substr(13, 2);
        db->Execute("INSERT INTO " + table + " (k, g) VALUES (1, 2)", dao::dbFailOnError);
        const dao::Index& key = db->TableDefs()(table).Indexes()(name);
        EXPECT_TRUE(key.Primary());
        ASSERT_EQ(key.Fields().Count(), 1);
        EXPECT_EQ(key.Fields()(0L).Name(), "k");
        auto rs = db->OpenRecordset(table, dao::dbOpenTable);
        rs->SetIndex(name);
        EXPECT_EQ(rs->Index(), name);
    }
    EXPECT_TRUE(db->TableDefs()("B5").Indexes()("g_unique").Unique());
    EXPECT_EQ(db->TableDefs()("Customers").Indexes()(0L).Name(), "pk_c");
}

// DROP INDEX, and ALTER TABLE's ADD and DROP CONSTRAINT, make and drop a table's indexes by name
// through DAO and the provider, a key CREATE TABLE named among them; a name taken or missing is
// Jet's error, and nothing changes.
TEST_F(PrimaryIndexes, IndexesAreMadeAndDroppedByName) {
    constexpr long kNoSuchConstraint = 3371, kIndexExists = 3375;
    db->Execute("CREATE TABLE Parts (PartNo LONG, Name TEXT(20), Bin TEXT(5) CONSTRAINT OwnKey UNIQUE)");
    db->Execute("INSERT INTO Parts VALUES (1, 'bolt', 'a')");
    db->Execute("CREATE INDEX ByName ON Parts (Name)", dao::dbFailOnError);
    db->Execute("ALTER TABLE Parts ADD CONSTRAINT pk_parts PRIMARY KEY (PartNo)", dao::dbFailOnError);
    auto names = [&] {
        Strings list;
        for (const auto& index : db->TableDefs()("Parts").Indexes())
            list.push_back(index->Name() + (index->Primary() ? "(primary)" : index->Unique() ? "(unique)" : ""));
        return list;
    };
    EXPECT_EQ(names(), (Strings{"pk_parts(primary)", "ByName", "OwnKey(unique)"}));
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO Parts (Name) VALUES ('nut')", dao::dbFailOnError); }), kNullInKey);
    struct Refused {
        const char* sql;
        long error;
    } refusals[] = {
        {"CREATE INDEX byname ON Parts (Bin)", kIndexExists},
        {"ALTER TABLE Parts ADD CONSTRAINT ByName UNIQUE (Bin)", kIndexExists},
        {"DROP INDEX Nowhere ON Parts", kNoSuchConstraint},
        {"ALTER TABLE Parts DROP CONSTRAINT Nowhere", kNoSuchConstraint},
        {"DROP INDEX ByName ON Nowhere", dao::err::TableNotFound},
        {"DROP INDEX ByName ON Parts extra", dao::err::InvalidSqlStatement},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.sql);
        EXPECT_EQ(ErrorOf([&] { db->Execute(r.sql, dao::dbFailOnError); }), r.error);
    }
    EXPECT_EQ(names(), (Strings{"pk_parts(primary)", "ByName", "OwnKey(unique)"}));
    db->Execute("DROP INDEX [ByName] ON [Parts];", dao::dbFailOnError);
    db->Execute("ALTER TABLE Parts DROP CONSTRAINT pk_parts", dao::dbFailOnError);
    EXPECT_EQ(names(), (Strings{"OwnKey(unique)"}));
    db->Execute("INSERT INTO Parts (Name) VALUES ('nut')", dao::dbFailOnError);  // no key refuses the Null now
    // An AutoNumber has no index of its own: the name its key is shown under is free.
    db->Execute("CREATE TABLE Counted (ID COUNTER, Path TEXT(50))");
    db->Execute("CREATE INDEX PrimaryKey ON Counted (Path)", dao::dbFailOnError);
    EXPECT_EQ(ErrorOf([&] { db->Execute("CREATE INDEX PrimaryKey ON Counted (ID)"); }), kIndexExists);
    auto connection = Provider();
    connection->Execute("CREATE INDEX ByName ON Parts (Name)");
    connection->Execute("DROP INDEX ByName ON Parts");
    EXPECT_NE(ErrorOf([&] { connection->Execute("DROP INDEX ByName ON Parts"); }), 0);
    connection->Close();
    db = dao::DBEngine().OpenDatabase(path);
    EXPECT_EQ(names(), (Strings{"OwnKey(unique)"}));
    // A key the table's definition named drops by its name as well.
    db->Execute("ALTER TABLE Parts DROP CONSTRAINT OwnKey", dao::dbFailOnError);
    EXPECT_EQ(names(), Strings{});
    db->Execute("INSERT INTO Parts (Bin) VALUES ('A')", dao::dbFailOnError);
}

}  // namespace
