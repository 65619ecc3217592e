// A PostgreSQL database laid out as servers are: every table and view in a schema of its own
// ("shop", "archive", "hr"), none in public, one name ("Order Lines") in two schemas. The schema
// rowsets and the catalog name each object's schema and read it there; a recordset opens a name
// qualified by its schema, as a table and as SQL text over it, and writes to the row it read.
// Routines of every kind, in schemas of their own and in public, are each listed once, read
// with their own parameters, and called as the server defines them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <set>

#include "AdoTestSupport.h"
#include "platform/ado/Catalog.h"
#include "platform/ado/Command.h"
#include "platform/ado/Parameters.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SchemaRowset.h"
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

// Every routine kind (adotest::RoutineKinds): the procedures rowset lists it once in its schema;
// the parameters rowset, restricted to its listed name, gives exactly its own parameters; a
// Command on the name the wizard writes derives the same ones (Parameters.Refresh), and its call
// with the kind's values reaches that routine and no other of its name: with the derived
// parameters set (where the kind gives every input a value), and with only the values given
// appended as parameters (adCmdStoredProc, the rest left to their defaults). A routine that raises
// fails every call with the server's own reason.
TEST(AdoPostgresRoutineKinds, EachIsListedReadAndCalledAsItsServerDefinesIt) {
    SampleSource source{SampleSource::Kind::OdbcPostgres};
    std::shared_ptr<ado::Connection> connection;
    adotest::ConnectOrSkip(source, connection);
    if (!connection) return;
    std::string why;
    const bool extensions = adotest::CreateRoutineKinds(*connection, why);
    if (!extensions) std::cout << "the rows of extension types are left out: " << why << "\n";
    Strings listed;
    for (auto rows = connection->OpenSchema(ado::adSchemaProcedures); !rows->Eof(); rows->MoveNext())
        listed.push_back(ado::TextOf(*rows, "PROCEDURE_SCHEMA") + "." + ado::TextOf(*rows, "PROCEDURE_NAME"));
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "s.ov"), 0) << "overloads merged";
    const auto direction = [](long type) -> std::string {
        switch (type) {
            case ado::adParamInput: return "in";
            case ado::adParamInputOutput: return "inout";
            case ado::adParamOutput: return "out";
            default: return "return";
        }
    };
    // Runs `call` in a transaction rolled back: where it calls the routine, the kind's routine
    // reached, or its failure told.
    const auto reaches = [&](const adotest::RoutineKind& kind, const char* road, const std::function<bool()>& call) {
        SCOPED_TRACE(road);
        connection->BeginTrans();
        try {
            const bool ran = call();
            if (ran && kind.failure.empty()) {
                EXPECT_EQ(adotest::RoutineCalls(*connection), Strings{kind.reached});
            } else if (ran) {
                ADD_FAILURE() << "no failure";
            }
        } catch (const vb::Error& error) {
            std::string messages;
            for (const ado::Error& e : connection->Errors()) messages += "\n  " + e.Description;
            if (kind.failure.empty()) ADD_FAILURE() << error.Description() << messages;
            else EXPECT_NE(error.Description().find(kind.failure), std::string::npos) << error.Description() << messages;
        }
        connection->RollbackTrans();
    };
    for (const adotest::RoutineKind& kind : adotest::RoutineKinds()) {
        if (kind.extension && !extensions) continue;
        SCOPED_TRACE(kind.kind + ": " + kind.schema + "." + kind.listed);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), kind.schema + "." + kind.listed), 1);

        Strings rowset;
        auto rows = connection->OpenSchema(ado::adSchemaProcedureParameters,
                                           {ado::Variant(), ado::Variant(kind.schema), ado::Variant(kind.listed)});
        for (; !rows->Eof(); rows->MoveNext())
            rowset.push_back(ado::TextOf(*rows, "PARAMETER_NAME") + ":" +
                             direction(ado::ParameterDirectionFromOleDb(rows->Fields()("PARAMETER_TYPE").Value().ToLong())));
        EXPECT_EQ(rowset, kind.parameters);

        Strings inputs;
        for (const std::string& parameter : kind.parameters)
            if (parameter.ends_with(":in") || parameter.ends_with(":inout")) inputs.push_back(parameter);
        reaches(kind, "Parameters.Refresh", [&] {
            auto command = ado::Command::Create();
            command->SetActiveConnection(connection);
            command->SetCommandText(kind.command);
            command->SetCommandType(ado::adCmdStoredProc);
            command->Parameters().Refresh();
            Strings derived;
            for (const auto& parameter : command->Parameters())
                derived.push_back(parameter->Name() + ":" + direction(parameter->Direction()));
            EXPECT_EQ(derived, kind.parameters);
            // A value left out is the next road's.
            if (kind.values.size() < inputs.size()) return false;
            command->Execute(nullptr, kind.values);
            return true;
        });
        reaches(kind, "values appended", [&] {
            auto command = ado::Command::Create();
            command->SetActiveConnection(connection);
            command->SetCommandText(kind.command);
            command->SetCommandType(ado::adCmdStoredProc);
            for (size_t i = 0; i < kind.values.size(); ++i) {
                const std::string& input = inputs.at(i);
                command->Parameters().Append(command->CreateParameter(
                    input.substr(0, input.find(':')), ado::adVariant,
                    input.ends_with(":inout") ? ado::adParamInputOutput : ado::adParamInput, 0, kind.values[i]));
            }
            command->Execute();
            return true;
        });
    }
}

// A procedure's CALL gives its INOUT and OUT arguments back as a row.
TEST(AdoPostgresRoutineKinds, AProcedureCallGivesItsOutputArgumentsBack) {
    SampleSource source{SampleSource::Kind::OdbcPostgres};
    std::shared_ptr<ado::Connection> connection;
    adotest::ConnectOrSkip(source, connection);
    if (!connection) return;
    std::string why;
    adotest::CreateRoutineKinds(*connection, why);
    const auto call = [&](const char* procedure, const std::vector<ado::Variant>& values) {
        auto command = ado::Command::Create();
        command->SetActiveConnection(connection);
        command->SetCommandText(procedure);
        command->SetCommandType(ado::adCmdStoredProc);
        auto rs = command->Execute(nullptr, values);
        return rs->Eof() ? std::string("<none>") : rs->Fields()("c").Value().ToString();
    };
    EXPECT_EQ(call("s.p", {ado::Variant("a"), ado::Variant("b"), ado::Variant(3L)}), "4");
    EXPECT_EQ(call("s.po", {ado::Variant("abcd")}), "4");
}

// Reading a routine's parameters and calling it beside a recordset read half-way: the catalog
// is read by plain SELECTs, and the recordset still gives every row.
TEST(AdoPostgresRoutineKinds, ARoutineIsReadAndCalledBesideAHalfReadRecordset) {
    SampleSource source{SampleSource::Kind::OdbcPostgres};
    std::shared_ptr<ado::Connection> connection;
    adotest::ConnectOrSkip(source, connection);
    if (!connection) return;
    std::string why;
    adotest::CreateRoutineKinds(*connection, why);
    auto rows = ado::Recordset::Create();
    rows->Open("SELECT n FROM pg_catalog.generate_series(1, 3000) AS g(n)", connection, ado::adOpenForwardOnly,
               ado::adLockReadOnly, ado::adCmdText);
    long read = 0;
    for (; read < 1500; ++read) rows->MoveNext();
    auto command = ado::Command::Create();
    command->SetActiveConnection(connection);
    command->SetCommandText("\"s\".\"ov\"(integer[])");
    command->SetCommandType(ado::adCmdStoredProc);
    command->Parameters().Refresh();
    EXPECT_EQ(command->Parameters().Count(), 2);
    command->Execute(nullptr, {ado::Variant("{1,2}")});
    for (; !rows->Eof(); rows->MoveNext()) ++read;
    EXPECT_EQ(read, 3000);
    EXPECT_EQ(adotest::RoutineCalls(*connection), Strings{"ov(integer[])|{1,2}"});
}

}  // namespace
