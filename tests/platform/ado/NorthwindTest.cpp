// A real Jet 4 file (Northwind) read through the Jet provider: its tables, its select queries as
// views, its parameter and action queries as procedures, and a table whose name has a blank.
#include <gtest/gtest.h>

#include <filesystem>

#include "AdoTestSupport.h"
#include "platform/ado/Catalog.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"

namespace {

using Strings = std::vector<std::string>;

// Opens the shared sample where it lies, without copying it, so a test here must leave the file
// unchanged. A skip or a failed assertion in SetUp keeps the test body from running, which is why
// the bodies use the connection without checking it.
class Northwind : public testing::Test {
protected:
    void SetUp() override {
        std::string path = std::string(QV_SHARED_DATA) + "/jet/northwind.mdb";
        if (!std::filesystem::exists(path)) GTEST_SKIP() << "no Northwind sample under " << QV_SHARED_DATA;
        connection = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";Persist Security Info=False");
        ASSERT_TRUE(connection);
    }

    // Opened anew for each test, so a test may close it without affecting the others.
    std::shared_ptr<ado::Connection> connection;
};

TEST_F(Northwind, ListsTablesViewsAndProcedures) {
    ado::Catalog catalog;
    catalog.SetActiveConnection(connection);
    Strings tables, system;
    for (const auto& table : catalog.Tables()) {
        // Entries of other types fall into neither list, so the exact comparison below covers
        // ordinary tables alone.
        if (table->Type() == "TABLE") tables.push_back(table->Name());
        if (table->Type() == "SYSTEM TABLE") system.push_back(table->Name());
    }
    EXPECT_EQ(tables, (Strings{"Categories", "Customers", "Employees", "Order Details", "Orders", "Paste Errors",
                               "Products", "Shippers", "Suppliers"}));
    EXPECT_NE(std::find(system.begin(), system.end(), "MSysObjects"), system.end());
    // rfind with position 0 can match only at the start, so a result of 0 means the name begins
    // with MSys.
    for (const std::string& name : system) EXPECT_EQ(name.rfind("MSys", 0), 0u) << name;
    EXPECT_GT(catalog.Views().Count(), 0);
    EXPECT_GT(catalog.Procedures().Count(), 0);
    // The command text must keep the declaration clause in front of the statement, since that is
    // where the query names its parameters.
    EXPECT_EQ(catalog.Procedures()("Employee Sales by Country").Command()->CommandText().rfind("PARAMETERS", 0), 0u);

    ado::Table& details = catalog.Tables()("Order Details");
    EXPECT_EQ(details.Columns()(0).Name(), "OrderID");
    ASSERT_GE(details.Keys().Count(), 1);
    // The key spans two columns, and both must be gathered under one key rather than listed as two
    // keys.
    EXPECT_EQ(details.Keys()(0).Columns().Count(), 2);
}

TEST_F(Northwind, ATableWithABlankInItsNameOpensInBrackets) {
    auto rs = ado::Recordset::Create();
    rs->Open("[Order Details]", connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdTable);
    // The count must be known right after opening, without moving to the last row first.
    EXPECT_GT(rs->RecordCount(), 2000);
    EXPECT_EQ(rs->Fields()("UnitPrice").Type(), ado::adCurrency);
}

TEST_F(Northwind, EveryListedViewOpensAndHiddenQueriesAreNotListed) {
    ado::Catalog catalog;
    catalog.SetActiveConnection(connection);
    EXPECT_GT(catalog.Views().Count(), 10);
    for (const auto& view : catalog.Views()) {
        SCOPED_TRACE(view->Name());
        // Access saves the queries embedded in forms and reports under names starting with ~sq_;
        // these must stay out of the views and, below, out of the procedures.
        EXPECT_NE(view->Name().rfind("~sq_", 0), 0u);
        auto rs = ado::Recordset::Create();
        // The name goes in just as the catalog gives it, without brackets, even where it holds
        // blanks.
        EXPECT_NO_THROW(rs->Open(view->Name(), connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdTable));
    }
    for (const auto& procedure : catalog.Procedures()) EXPECT_NE(procedure->Name().rfind("~sq_", 0), 0u);
    // A query using a parameter it does not declare is a procedure that asks for it.
    ASSERT_TRUE(catalog.Procedures().Find("Invoices Filter"));
    try {
        // Run with no values at all, the query must raise an error. If it returns instead, the
        // next line records the failure, because the catch block would not be reached.
        connection->Execute("Invoices Filter", nullptr, ado::adCmdStoredProc);
        ADD_FAILURE() << "opened without a value";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.Description(), "No value given for one or more required parameters.");
    }
}

// A query's rows are read from the file when the recordset first asks for them: a summary query
// and a table opened before any of their rows were read, then read after the connection closed,
// give every row, the summary as read once the tables are in.
TEST_F(Northwind, RowsOpenedThenReadAfterTheConnectionClosesAreAllThere) {
    auto sales = ado::Recordset::Create();
    sales->Open("Category Sales for 1997", connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdTable);
    auto details = ado::Recordset::Create();
    details->Open("[Order Details]", connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdTable);
    // The columns are known before a row has been read.
    EXPECT_EQ(sales->Fields().Count(), 2);
    // Closing before any row is asked for is the point of the test: both recordsets must still
    // deliver their rows afterwards.
    connection->Close();
    EXPECT_EQ(details->RecordCount(), 2155);
    Strings categories;
    for (; !sales->Eof(); sales->MoveNext()) categories.push_back(sales->Fields()("CategoryName").Value().ToString());
    EXPECT_EQ(categories, (Strings{"Beverages", "Condiments", "Confections", "Dairy Products", "Grains/Cereals",
                                   "Meat/Poultry", "Produce", "Seafood"}));

    // The closed connection still gives its connection string, which serves to open a second one
    // for comparison.
    auto again = adotest::OpenOrFail(connection->ConnectionString());
    // The order is stated here so that the rows can be matched one by one with the names collected
    // above.
    auto read = again->Execute("SELECT * FROM [Category Sales for 1997] ORDER BY CategoryName");
    for (const std::string& name : categories) {
        // Stops the test if the second read runs short, since reading a field past the last row
        // would raise an error instead.
        ASSERT_FALSE(read->Eof());
        EXPECT_EQ(read->Fields()("CategoryName").Value().ToString(), name);
        read->MoveNext();
    }
}

TEST_F(Northwind, ColumnsAreNamedAndTypedAsJetGivesThem) {
    auto rs = ado::Recordset::Create();
    rs->Open("Invoices", connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdTable);
    // Customers and Shippers both supply a CompanyName, so each column carries its table's name to
    // stay distinct.
    EXPECT_TRUE(rs->Fields().Exists("Customers.CompanyName"));
    EXPECT_TRUE(rs->Fields().Exists("Shippers.CompanyName"));
    // A name in brackets holding the dot names that column, as a whole; Address is read through
    // the query's nested joins, where Customers and Employees both have one.
    auto byName = connection->Execute("SELECT [Customers.CompanyName], [Address] FROM [Invoices] "
                                      "WHERE [ShipName] = 'Vins et alcools Chevalier'");
    EXPECT_TRUE(byName->Fields().Exists("Customers.CompanyName"));
    EXPECT_TRUE(byName->Fields().Exists("Address"));
    EXPECT_FALSE(byName->Eof());
    EXPECT_EQ(rs->Fields()("ExtendedPrice").Type(), ado::adCurrency);
    // The two empty restrictions stand for catalog and schema. The name is in lower case although
    // the query is Order Subtotals, so the match must ignore case.
    auto columns = connection->OpenSchema(ado::adSchemaColumns, {{}, {}, "order subtotals"});
    EXPECT_EQ(adotest::Column(columns, "COLUMN_NAME"), (Strings{"OrderID", "Subtotal"}));
    // The helper returns text, so the type numbers are compared as strings.
    EXPECT_EQ(adotest::Column(columns, "DATA_TYPE"), (Strings{"3", "6"}));  // adInteger, adCurrency
}

TEST_F(Northwind, ForeignKeysAreIndexesAndKeysAndNamesIgnoreCase) {
    // For indexes the table name is the fifth restriction, after catalog, schema, index name and
    // type. Capitals check that case is ignored here too.
    auto indexes = connection->OpenSchema(ado::adSchemaIndexes, {{}, {}, {}, {}, "PRODUCTS"});
    Strings names = adotest::Column(indexes, "INDEX_NAME");
    EXPECT_NE(std::find(names.begin(), names.end(), "CategoriesProducts"), names.end());
    ado::Catalog catalog;
    catalog.SetActiveConnection(connection);
    ado::Table& products = catalog.Tables()("Products");
    // Asserting that the name is found stops the test before the lookup by name on the next line
    // depends on it.
    ASSERT_TRUE(products.Indexes().Find("SuppliersProducts"));
    EXPECT_EQ(products.Indexes()("SuppliersProducts").Columns()(0).Name(), "SupplierID");
    ASSERT_TRUE(products.Keys().Find("CategoriesProducts"));
    // The relation's name serves for both the index and the key. The key belongs to Products, the
    // referring side, and points to Categories through a column of the same name on both sides.
    ado::Key& key = products.Keys()("CategoriesProducts");
    EXPECT_EQ(key.Type(), ado::adKeyForeign);
    EXPECT_EQ(key.RelatedTable(), "Categories");
    EXPECT_EQ(key.Columns()(0).Name(), "CategoryID");
    EXPECT_EQ(key.Columns()(0).RelatedColumn(), "CategoryID");
}

TEST_F(Northwind, ATableSupportsUpdatesAndAWriteFailsAsOnAReadOnlyDatabase) {
    auto table = ado::Recordset::Create();
    table->Open("Shippers", connection, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdTable);
    // Supports tells whether this kind of recordset can be updated, not whether the file accepts a
    // write. It is therefore true here although the Update below fails.
    EXPECT_TRUE(table->Supports(ado::adUpdate));
    table->Fields()("Phone").SetValue(ado::Variant("(503) 555-0000"));
    try {
        // The new value is held in the recordset until this call, so this is where the read-only
        // error must appear.
        table->Update();
        ADD_FAILURE() << "the write went through";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.Description(), "Cannot update. Database or object is read-only.");
    }
    auto grouped = ado::Recordset::Create();
    grouped->Open("Order Subtotals", connection, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdTable);
    // A row of a grouped query sums up several table rows, so there is no single row to write a
    // change to.
    EXPECT_FALSE(grouped->Supports(ado::adUpdate));
    auto text = ado::Recordset::Create();
    text->Open("SELECT * FROM Shippers", connection, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdText);
    // A plain select over one table can be updated just as the table opened by name can.
    EXPECT_TRUE(text->Supports(ado::adUpdate));
}

TEST(SmallJetFiles, OneTableEachThroughTheirProvider) {
    struct Case { const char* file; const char* provider; };
    // Each file is opened with the provider of its own format: 3.51 for the Jet 3 file and 4.0 for
    // the Jet 4 file.
    for (Case c : {Case{"small-jet3.mdb", "Microsoft.Jet.OLEDB.3.51"}, Case{"small-jet4.mdb", "Microsoft.Jet.OLEDB.4.0"}}) {
        std::string path = std::string(QV_SHARED_DATA) + "/jet/" + c.file;
        // The skip returns from the whole test, so a missing first file leaves the second unread
        // too.
        if (!std::filesystem::exists(path)) GTEST_SKIP() << "no " << c.file << " under " << QV_SHARED_DATA;
        auto connection = adotest::OpenOrFail(std::string("Provider=") + c.provider + ";Data Source=" + path);
        ASSERT_TRUE(connection) << c.file;
        EXPECT_EQ(connection->Provider(), c.provider);
        // The fourth restriction is the table type, which keeps system tables out of the count.
        auto tables = connection->OpenSchema(ado::adSchemaTables, {{}, {}, {}, "TABLE"});
        Strings names = adotest::Column(tables, "TABLE_NAME");
        // Exactly one name is required, which also makes the access to the first element below
        // valid.
        ASSERT_EQ(names.size(), 1u) << c.file;
        auto rs = ado::Recordset::Create();
        rs->Open(names[0], connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdTable);
        EXPECT_GT(rs->Fields().Count(), 0) << c.file;
    }
}

}  // namespace
