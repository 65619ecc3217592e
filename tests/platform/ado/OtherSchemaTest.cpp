// A PostgreSQL database laid out as servers are: every table and view in a schema of its own
// ("shop", "archive", "hr"), none in public, one name ("Order Lines") in two schemas. The schema
// rowsets and the catalog name each object's schema and read it there; a recordset opens a name
// qualified by its schema, as a table and as SQL text over it, and writes to the row it read.
#include <gtest/gtest.h>

#include <set>

#include "AdoTestSupport.h"
#include "platform/ado/Catalog.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SchemaValues.h"
#include "platform/ado/Table.h"
#include "platform/vb/Error.h"

namespace {

using adotest::SampleSource;
using Strings = std::vector<std::string>;

class AdoOtherSchemas : public testing::Test {
protected:
    void SetUp() override {
        adotest::ConnectOrSkip(source, connection);
        if (!connection) return;
        for (const std::string& statement : adotest::OtherSchemaStatements()) connection->Execute(statement);
    }
    // "schema.name" of each row of a schema rowset.
    static Strings Qualified(const std::shared_ptr<ado::Recordset>& rows, const char* nameColumn) {
        Strings names;
        for (; !rows->Eof(); rows->MoveNext())
            names.push_back(ado::TextOf(*rows, "TABLE_SCHEMA") + "." + ado::TextOf(*rows, nameColumn));
        return names;
    }
    std::string Label(const std::string& query) {
        auto rs = connection->Execute(query);
        return rs->Eof() ? "<none>" : rs->Fields()(0L).Value().ToString();
    }

    SampleSource source{SampleSource::Kind::OdbcPostgres};
    std::shared_ptr<ado::Connection> connection;
};

TEST_F(AdoOtherSchemas, SchemaRowsetsNameAndReadEachObjectsSchema) {
    if (!connection) return;
    const Strings tables = Qualified(connection->OpenSchema(ado::adSchemaTables), "TABLE_NAME");
    EXPECT_EQ(std::set<std::string>(tables.begin(), tables.end()),
              (std::set<std::string>{"archive.Order Lines", "archive.item", "hr.staff", "shop.Order Lines",
                                     "shop.Say \"Hi\"", "shop.Big Lines"}));
    struct Case {
        const char* schema;
        Strings columns;
        Strings keys;
        const char* index;
    };
    for (const Case& c : {Case{"archive", {"Ref", "Label", "Closed"}, {"Ref"}, "By Label"},
                          Case{"shop", {"Order ID", "Line No", "Item's Name", "Qty"}, {"Order ID", "Line No"},
                               "By Name And Qty"}}) {
        SCOPED_TRACE(c.schema);
        const std::vector<ado::Variant> table = {ado::Variant(), ado::Variant(c.schema), ado::Variant("Order Lines")};
        EXPECT_EQ(adotest::Column(connection->OpenSchema(ado::adSchemaColumns, table), "COLUMN_NAME"), c.columns);
        EXPECT_EQ(adotest::Column(connection->OpenSchema(ado::adSchemaColumns, table), "TABLE_SCHEMA"),
                  Strings(c.columns.size(), c.schema));
        EXPECT_EQ(adotest::Column(connection->OpenSchema(ado::adSchemaPrimaryKeys, table), "COLUMN_NAME"), c.keys);
        const Strings indexes = adotest::Column(
            connection->OpenSchema(ado::adSchemaIndexes, {ado::Variant(), ado::Variant(c.schema), ado::Variant(),
                                                          ado::Variant(), ado::Variant("Order Lines")}),
            "INDEX_NAME");
        EXPECT_NE(std::find(indexes.begin(), indexes.end(), c.index), indexes.end()) << testing::PrintToString(indexes);
    }
}

TEST_F(AdoOtherSchemas, CatalogTablesOfOneNameKeepTheirOwnColumns) {
    if (!connection) return;
    ado::Catalog catalog;
    catalog.SetActiveConnection(connection);
    std::set<std::string> read;
    for (const auto& table : catalog.Tables()) {
        if (table->Name() != "Order Lines") continue;
        std::string columns = table->Schema() + ":";
        for (const auto& column : table->Columns()) columns += " " + column->Name();
        std::string keys;
        for (const auto& key : table->Keys())
            for (const auto& column : key->Columns()) keys += " " + column->Name();
        read.insert(columns + " /" + keys);
    }
    EXPECT_EQ(read, (std::set<std::string>{"archive: Ref Label Closed / Ref",
                                            "shop: Order ID Line No Item's Name Qty / Order ID Line No"}));
}

TEST_F(AdoOtherSchemas, AQualifiedNameOpensAndWritesItsOwnRow) {
    if (!connection) return;
    struct Case {
        const char* source;
        long options;
    };
    for (const Case& c : {Case{"archive.item", ado::adCmdTable}, Case{"archive.item", ado::adCmdUnknown},
                          Case{"\"archive\".\"item\"", ado::adCmdUnknown}, Case{"[archive].[item]", ado::adCmdTable},
                          Case{"SELECT * FROM archive.item", ado::adCmdText},
                          Case{"SELECT * FROM \"archive\".item WHERE id > 0 ORDER BY id", ado::adCmdUnknown}}) {
        SCOPED_TRACE(c.source);
        auto rs = ado::Recordset::Create();
        rs->Open(c.source, connection, ado::adOpenKeyset, ado::adLockOptimistic, c.options);
        EXPECT_TRUE(rs->Supports(ado::adUpdate | ado::adDelete | ado::adAddNew));
        rs->Find("id = 2");
        ASSERT_FALSE(rs->Eof());
        rs->Fields()("label").SetValue(std::string("by ") + c.source);
        rs->Update();
        rs->Close();
        EXPECT_EQ(Label("SELECT label FROM archive.item WHERE id = 2"), std::string("by ") + c.source);
    }
    // A new row and a deleted one land in that schema's table too.
    auto rs = ado::Recordset::Create();
    rs->Open("archive.item", connection, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdTable);
    rs->AddNew();
    rs->Fields()("id").SetValue(3L);
    rs->Fields()("label").SetValue("third");
    rs->Update();
    rs->MoveFirst();
    rs->Delete();
    rs->Close();
    EXPECT_EQ(Label("SELECT string_agg(id::text, ',' ORDER BY id) FROM archive.item"), "2,3");
}

TEST_F(AdoOtherSchemas, OneNameInTwoSchemasWritesTheTableNamed) {
    if (!connection) return;
    auto archive = ado::Recordset::Create();
    archive->Open("archive.\"Order Lines\"", connection, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdTable);
    EXPECT_EQ(archive->Fields().Count(), 3);
    archive->Fields()("Label").SetValue("kept");
    archive->Update();
    archive->Close();
    auto shop = ado::Recordset::Create();
    shop->Open("SELECT * FROM shop.\"Order Lines\" WHERE \"Qty\" = 30", connection, ado::adOpenKeyset,
               ado::adLockOptimistic);
    shop->Fields()("Qty").SetValue(31L);
    shop->Update();
    shop->Close();
    EXPECT_EQ(Label("SELECT \"Label\" FROM archive.\"Order Lines\""), "kept");
    EXPECT_EQ(Label("SELECT count(*) FROM shop.\"Order Lines\" WHERE \"Qty\" = 31"), "1");
    // Unqualified, the name is not on the connection's search path: the server says so.
    auto unqualified = ado::Recordset::Create();
    try {
        unqualified->Open("Order Lines", connection, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdTable);
        ADD_FAILURE() << "opened a table of no schema on the search path";
    } catch (const vb::Error& error) {
        EXPECT_NE(error.Description().find("does not exist"), std::string::npos) << error.Description();
    }
}

// A schema and a table named with a blank, quotes and a dot: written quoted or bare, each part
// is read whole.
TEST_F(AdoOtherSchemas, AwkwardSchemaAndTableNamesOpenAndWrite) {
    if (!connection) return;
    connection->Execute("CREATE SCHEMA \"Sales \"\"Dept\"\"\"");
    connection->Execute("CREATE TABLE \"Sales \"\"Dept\"\"\".\"x.y\" (id integer PRIMARY KEY, v varchar(40))");
    connection->Execute("INSERT INTO \"Sales \"\"Dept\"\"\".\"x.y\" VALUES (1, 'a')");
    for (const char* source : {"\"Sales \"\"Dept\"\"\".\"x.y\"", "[Sales \"Dept\"].[x.y]", "Sales \"Dept\".\"x.y\""}) {
        SCOPED_TRACE(source);
        auto rs = ado::Recordset::Create();
        rs->Open(source, connection, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdTable);
        rs->Fields()("v").SetValue(source);
        rs->Update();
        rs->Close();
        EXPECT_EQ(Label("SELECT v FROM \"Sales \"\"Dept\"\"\".\"x.y\""), source);
    }
}

// On SQLite a table may be named with a dot: its name unquoted is still that table.
TEST(AdoDottedTableName, OpensAsOneNameOnSqlite) {
    for (const SampleSource::Kind kind : {SampleSource::Kind::Sqlite, SampleSource::Kind::OdbcSqlite}) {
        SCOPED_TRACE(adotest::KindName(kind));
        SampleSource source(kind);
        std::shared_ptr<ado::Connection> connection;
        adotest::ConnectOrSkip(source, connection);
        if (!connection) return;
        connection->Execute("CREATE TABLE \"a.b\" (id integer PRIMARY KEY, v varchar(20))");
        connection->Execute("INSERT INTO \"a.b\" VALUES (1, 'old')");
        auto rs = ado::Recordset::Create();
        rs->Open("a.b", connection, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdTable);
        rs->Fields()("v").SetValue("new");
        rs->Update();
        rs->Close();
        auto check = connection->Execute("SELECT v FROM \"a.b\"");
        EXPECT_EQ(check->Fields()(0L).Value().ToString(), "new");
    }
}

}  // namespace
