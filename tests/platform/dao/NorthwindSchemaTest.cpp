// Northwind's saved queries through DAO as Jet gives them: every one opens (with values for its
// parameters) or fails with Jet's error, columns of one name from two tables are named by table,
// computed columns have Jet's types, undeclared and differently spelt parameters are one
// parameter each, the crosstab opens, foreign keys have their fields, and updatability is what
// Jet says of a database opened read/write.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/JetError.h"

using daotest::ErrorOf;

namespace {

using Strings = std::vector<std::string>;

class NorthwindSchema : public testing::Test {
protected:
    void SetUp() override {
        QV_REQUIRE_SHARED("northwind.mdb");
        db = dao::DBEngine().OpenDatabase(daotest::SharedJet("northwind.mdb"));
    }

    // A value each parameter can work with: dates for dates, an order number otherwise.
    static void GiveValues(dao::QueryDef& query) {
        for (const auto& p : query.Parameters())
            p->SetValue(p->Type() == dao::dbDate ? dao::Value::Date(dao::JetDate::FromParts(1997, 1, 1))
                                                 : dao::Value(10248L));
    }

    static Strings Names(const dao::Collection<dao::Field>& fields) {
        Strings names;
        for (const auto& f : fields) names.push_back(f->Name());
        return names;
    }

    std::shared_ptr<dao::Database> db;
};

TEST_F(NorthwindSchema, EverySavedQueryOpensWithValuesAndAsksForMissingOnes) {
    long opened = 0;
    for (const auto& query : db->QueryDefs()) {
        if (!query->ReturnsRecords()) continue;
        SCOPED_TRACE(query->Name());
        if (query->Parameters().Count() > 0) {
            EXPECT_EQ(ErrorOf([&] { query->OpenRecordset(); }), dao::err::TooFewParameters);
        }
        GiveValues(*query);
        std::shared_ptr<dao::Recordset> rs;
        EXPECT_EQ(ErrorOf([&] { rs = query->OpenRecordset(); }), 0);
        if (!rs) continue;
        ++opened;
        EXPECT_EQ(Names(rs->Fields()), Names(query->Fields()));
        for (const auto& f : rs->Fields()) EXPECT_EQ(f->Name().find(':'), std::string::npos) << f->Name();
    }
    EXPECT_GT(opened, 40);  // the visible queries and those of forms and reports
}

TEST_F(NorthwindSchema, ColumnsOfOneNameFromTwoTablesAreNamedByTable) {
    dao::QueryDef& invoices = db->QueryDefs()("Invoices");
    Strings names = Names(invoices.Fields());
    for (const char* name : {"Customers.CompanyName", "Shippers.CompanyName", "CustomerID", "Address", "Salesperson"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    EXPECT_EQ(std::find(names.begin(), names.end(), "CompanyName"), names.end());
    EXPECT_EQ(Names(db->OpenRecordset("Invoices")->Fields()), names);
    // A query over it keeps the names it gives.
    dao::QueryDef& filter = db->QueryDefs()("Invoices Filter");
    GiveValues(filter);
    EXPECT_EQ(Names(filter.OpenRecordset()->Fields()), names);
    // Columns read through the query's nested joins, where two tables have a column of that name.
    for (const char* name : {"CustomerID", "Address", "Country", "ProductID", "UnitPrice"}) {
        auto rs = db->OpenRecordset(std::string("SELECT [") + name + "] FROM [Invoices] WHERE [OrderID] = 10248");
        EXPECT_EQ(Names(rs->Fields()), Strings{name});
        EXPECT_FALSE(rs->Eof()) << name;
    }
    // A name in brackets holding the dot names that column, as a whole.
    auto byName = db->OpenRecordset("SELECT [Customers.CompanyName], [Shippers.CompanyName] FROM [Invoices] "
                                    "WHERE [ShipName] = 'Vins et alcools Chevalier'");
    EXPECT_EQ(Names(byName->Fields()), (Strings{"Customers.CompanyName", "Shippers.CompanyName"}));
    EXPECT_FALSE(byName->Eof());
}

TEST_F(NorthwindSchema, ComputedColumnsHaveJetsTypes) {
    struct Case { const char* query; const char* field; int type; } cases[] = {
        {"Order Details Extended", "ExtendedPrice", dao::dbCurrency},
        {"Order Subtotals", "Subtotal", dao::dbCurrency},
        {"Sales Totals by Amount", "SaleAmount", dao::dbCurrency},
        {"Product Sales for 1997", "ProductSales", dao::dbCurrency},
        {"Invoices", "Salesperson", dao::dbText},
        {"Invoices", "ExtendedPrice", dao::dbCurrency},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.query) + "." + c.field);
        dao::QueryDef& query = db->QueryDefs()(c.query);
        EXPECT_EQ(query.Fields()(c.field).Type(), c.type);
        GiveValues(query);
        auto rs = query.OpenRecordset();
        EXPECT_EQ(rs->Fields(c.field).Type(), c.type);
        if (c.type == dao::dbCurrency && !rs->Eof()) {
            EXPECT_EQ(rs->Fields(c.field).GetValue().GetKind(), dao::Value::Kind::Currency);
        }
    }
}

TEST_F(NorthwindSchema, ParametersUsedWithoutDeclaringOrSpeltOtherwiseAreListedOnce) {
    dao::QueryDef& filter = db->QueryDefs()("Invoices Filter");
    ASSERT_EQ(filter.Parameters().Count(), 1);
    EXPECT_EQ(filter.Parameters()(0L).Name(), "Forms!Orders!OrderID");
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset("Invoices Filter"); }), dao::err::TooFewParameters);
    filter.Parameters()(0L).SetValue(dao::Value(10248L));
    auto rs = filter.OpenRecordset();
    rs->MoveLast();
    EXPECT_EQ(rs->RecordCount(), 3);  // the three lines of order 10248

    // Declared as [Forms]![Sales by Year Dialog]![BeginningDate], used as Forms![...]!BeginningDate.
    dao::QueryDef& sales = db->QueryDefs()("Sales by Year");
    ASSERT_EQ(sales.Parameters().Count(), 2);
    EXPECT_EQ(sales.Parameters()(0L).Name(), "[Forms]![Sales by Year Dialog]![BeginningDate]");
    EXPECT_EQ(sales.Parameters()(0L).Type(), dao::dbDate);
    sales.Parameters()(0L).SetValue(dao::Value::Date(dao::JetDate::FromParts(1997, 1, 1)));
    sales.Parameters()(1L).SetValue(dao::Value::Date(dao::JetDate::FromParts(1997, 12, 31)));
    EXPECT_FALSE(sales.OpenRecordset()->Eof());
    // A query over it asks for the same two besides its own.
    long over = 0;
    for (const auto& query : db->QueryDefs()) {
        if (query->SQL().find("FROM [Sales by Year]") == std::string::npos) continue;
        SCOPED_TRACE(query->Name());
        ++over;
        Strings names;
        for (const auto& p : query->Parameters()) names.push_back(p->Name());
        for (const char* name : {"[Forms]![Sales by Year Dialog]![BeginningDate]", "[Forms]![Sales by Year Dialog]![EndingDate]"})
            EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    }
    EXPECT_GT(over, 0);
}

// A query reading a query that reads "Sales by Year" (the one behind its subreport) asks for the
// two dates as well as that query's own parameter, refuses to open without them and opens with them.
TEST_F(NorthwindSchema, AQueryTwoQueriesAboveAParameterQueryAsksForItsParameters) {
    auto over = db->CreateQueryDef("", "SELECT * FROM [~sq_dSales by Year~sq_dSales by Year Subreport]");
    Strings names;
    for (const auto& p : over->Parameters()) names.push_back(p->Name());
    EXPECT_EQ(names, (Strings{"__Year", "[Forms]![Sales by Year Dialog]![BeginningDate]",
                              "[Forms]![Sales by Year Dialog]![EndingDate]"}));
    EXPECT_EQ(ErrorOf([&] { over->OpenRecordset(); }), dao::err::TooFewParameters);
    over->Parameters()(0L).SetValue(dao::Value("1997"));
    over->Parameters()(1L).SetValue(dao::Value::Date(dao::JetDate::FromParts(1997, 1, 1)));
    over->Parameters()(2L).SetValue(dao::Value::Date(dao::JetDate::FromParts(1997, 12, 31)));
    EXPECT_EQ(ErrorOf([&] { over->OpenRecordset(); }), 0);
}

TEST_F(NorthwindSchema, TheCrosstabHasAColumnForEachHeading) {
    dao::QueryDef& quarterly = db->QueryDefs()("Quarterly Orders by Product");
    EXPECT_EQ(Names(quarterly.Fields()),
              (Strings{"ProductName", "CustomerID", "OrderYear", "Qtr 1", "Qtr 2", "Qtr 3", "Qtr 4"}));
    EXPECT_EQ(quarterly.Fields()("Qtr 1").Type(), dao::dbCurrency);
    auto rs = quarterly.OpenRecordset();
    ASSERT_FALSE(rs->Eof());
    double total = 0;
    for (; !rs->Eof(); rs->MoveNext())
        for (const char* q : {"Qtr 1", "Qtr 2", "Qtr 3", "Qtr 4"})
            if (!rs->Fields(q).GetValue().IsNull()) total += rs->Fields(q).GetValue().AsDouble();
    // Every 1997 order line is counted in one quarter.
    auto sum = db->OpenRecordset("SELECT Sum(CCur([Order Details].UnitPrice*[Quantity]*(1-[Discount])/100)*100) "
                                 "FROM Orders INNER JOIN [Order Details] ON Orders.OrderID = [Order Details].OrderID "
                                 "WHERE Orders.OrderDate Between #1/1/1997# And #12/31/1997#");
    EXPECT_NEAR(total, sum->Fields(0L).GetValue().AsDouble(), 0.01);
}

TEST_F(NorthwindSchema, ForeignKeyIndexesHaveTheirFields) {
    const dao::Index& index = db->TableDefs()("Products").Indexes()("CategoriesProducts");
    EXPECT_TRUE(index.Foreign());
    ASSERT_EQ(index.Fields().Count(), 1);
    EXPECT_EQ(index.Fields()(0L).Name(), "CategoryID");
    EXPECT_EQ(index.Info().foreignTable, "Categories");
    for (const auto& table : db->TableDefs()) {
        if (table->Attributes() & dao::dbSystemObject) continue;
        for (const auto& i : table->Indexes()) EXPECT_GT(i->Fields().Count(), 0) << table->Name() << "." << i->Name();
    }
}

TEST_F(NorthwindSchema, UpdatableAsJetOpenedReadWriteSaysAndWritesRefusedWith3027) {
    struct Case { const char* source; bool updatable; } cases[] = {
        {"Customers", true},                                   // a table
        {"Invoices", true},                                    // one-to-many joins
        {"Ten Most Expensive Products", true},                 // TOP
        {"Order Subtotals", false},                            // grouped
        {"Customers and Suppliers by City", false},            // union
        {"SELECT * FROM Customers WHERE Country = 'UK'", true},
        {"SELECT DISTINCT Country FROM Customers", false},
        {"Sales Totals by Amount", false},                     // over a grouped query
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        auto rs = db->OpenRecordset(c.source, dao::dbOpenDynaset);
        EXPECT_EQ(rs->Updatable(), c.updatable);
        EXPECT_EQ(ErrorOf([&] { rs->Edit(); }), dao::err::ReadOnly);
    }
    EXPECT_TRUE(db->Updatable());
    auto readOnly = dao::DBEngine().OpenDatabase(daotest::SharedJet("northwind.mdb"), false, true);
    EXPECT_FALSE(readOnly->OpenRecordset("Customers", dao::dbOpenDynaset)->Updatable());
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset("Customers", dao::dbOpenDynaset)->AddNew(); }), dao::err::ReadOnly);
}

}  // namespace
