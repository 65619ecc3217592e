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

class Northwind : public testing::Test {
protected:
    void SetUp() override {
        std::string path = std::string(QV_SHARED_DATA) + "/jet/northwind.mdb";
        if (!std::filesystem::exists(path)) GTEST_SKIP() << "no Northwind sample under " << QV_SHARED_DATA;
        connection = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";Persist Security Info=False");
        ASSERT_TRUE(connection);
    }

    std::shared_ptr<ado::Connection> connection;
};

TEST_F(Northwind, ListsTablesViewsAndProcedures) {
    ado::Catalog catalog;
    catalog.SetActiveConnection(connection);
    Strings tables, system;
    for (const auto& table : catalog.Tables()) {
        if (table->Type() == "TABLE") tables.push_back(table->Name());
        if (table->Type() == "SYSTEM TABLE") system.push_back(table->Name());
    }
    EXPECT_EQ(tables, (Strings{"Categories", "Customers", "Employees", "Order Details", "Orders", "Paste Errors",
                               "Products", "Shippers", "Suppliers"}));
    EXPECT_NE(std::find(system.begin(), system.end(), "MSysObjects"), system.end());
    for (const std::string& name : system) EXPECT_EQ(name.rfind("MSys", 0), 0u) << name;
    EXPECT_GT(catalog.Views().Count(), 0);
    EXPECT_GT(catalog.Procedures().Count(), 0);
    EXPECT_EQ(catalog.Procedures()("Employee Sales by Country").Command()->CommandText().rfind("PARAMETERS", 0), 0u);

    ado::Table& details = catalog.Tables()("Order Details");
    EXPECT_EQ(details.Columns()(0).Name(), "OrderID");
    ASSERT_GE(details.Keys().Count(), 1);
    EXPECT_EQ(details.Keys()(0).Columns().Count(), 2);
}

TEST_F(Northwind, ATableWithABlankInItsNameOpensInBrackets) {
    auto rs = ado::Recordset::Create();
    rs->Open("[Order Details]", connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdTable);
    EXPECT_GT(rs->RecordCount(), 2000);
    EXPECT_EQ(rs->Fields()("UnitPrice").Type(), ado::adCurrency);
}

TEST(SmallJetFiles, OneTableEachThroughTheirProvider) {
    struct Case { const char* file; const char* provider; };
    for (Case c : {Case{"small-jet3.mdb", "Microsoft.Jet.OLEDB.3.51"}, Case{"small-jet4.mdb", "Microsoft.Jet.OLEDB.4.0"}}) {
        std::string path = std::string(QV_SHARED_DATA) + "/jet/" + c.file;
        if (!std::filesystem::exists(path)) GTEST_SKIP() << "no " << c.file << " under " << QV_SHARED_DATA;
        auto connection = adotest::OpenOrFail(std::string("Provider=") + c.provider + ";Data Source=" + path);
        ASSERT_TRUE(connection) << c.file;
        EXPECT_EQ(connection->Provider(), c.provider);
        auto tables = connection->OpenSchema(ado::adSchemaTables, {{}, {}, {}, "TABLE"});
        Strings names = adotest::Column(tables, "TABLE_NAME");
        ASSERT_EQ(names.size(), 1u) << c.file;
        auto rs = ado::Recordset::Create();
        rs->Open(names[0], connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdTable);
        EXPECT_GT(rs->Fields().Count(), 0) << c.file;
    }
}

}  // namespace
