// A recordset opened on SQL text over one table (as VB code edits a filtered set) adds, changes
// and deletes rows of that table over ODBC, found from the driver's description of the result's
// columns; text whose columns do not all come from one table's columns, and a materialized view,
// write nothing and say so.
#include <gtest/gtest.h>

#include "AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Error.h"

namespace {

using adotest::SampleSource;
using Strings = std::vector<std::string>;

class AdoTextSource : public testing::TestWithParam<SampleSource::Kind> {
protected:
    void SetUp() override {
        adotest::ConnectOrSkip(source, connection);
        if (!connection) return;
        connection->Execute("CREATE TABLE Customers (Id integer PRIMARY KEY, Country varchar(20), Name varchar(20))");
        connection->Execute("INSERT INTO Customers VALUES (1, 'Peru', 'Ana')");
        connection->Execute("INSERT INTO Customers VALUES (2, 'Chile', 'Luis')");
        connection->Execute("INSERT INTO Customers VALUES (3, 'Peru', 'Rosa')");
    }
    std::shared_ptr<ado::Recordset> Open(const std::string& text) {
        auto rs = ado::Recordset::Create();
        rs->Open(text, connection, ado::adOpenKeyset, ado::adLockOptimistic);
        return rs;
    }
    // Adds customer 4, Juan of Peru, through `rs`.
    static void AddJuan(const std::shared_ptr<ado::Recordset>& rs) {
        rs->AddNew();
        rs->Fields()("Id").SetValue(4L);
        rs->Fields()("Country").SetValue("Peru");
        rs->Fields()("Name").SetValue("Juan");
        rs->Update();
    }
    Strings Rows() {
        auto rs = connection->Execute("SELECT Id, Country, Name FROM Customers ORDER BY Id");
        Strings rows;
        for (; !rs->Eof(); rs->MoveNext())
            rows.push_back(rs->Fields()(0L).Value().ToString() + " " + rs->Fields()(1L).Value().ToString() + " " +
                           rs->Fields()(2L).Value().ToString());
        return rows;
    }

    SampleSource source{GetParam()};
    std::shared_ptr<ado::Connection> connection;
};

TEST_P(AdoTextSource, FilteredSelectAddsChangesAndDeletes) {
    if (!connection) return;
    auto rs = Open("SELECT * FROM Customers WHERE Country = 'Peru' ORDER BY Id");
    EXPECT_TRUE(rs->Supports(ado::adAddNew | ado::adUpdate | ado::adDelete));
    rs->Fields()("Name").SetValue("Ana Maria");
    rs->Update();
    rs->MoveNext();
    rs->Delete();
    AddJuan(rs);
    rs->Close();
    EXPECT_EQ(Rows(), (Strings{"1 Peru Ana Maria", "2 Chile Luis", "4 Peru Juan"}));
}

// Columns shown under other names write to their own columns: where the driver names them, and
// where it gives the new name for the base one (the SQLite driver), as the select list says.
TEST_P(AdoTextSource, RenamedColumnsWriteToTheirOwn) {
    if (!connection) return;
    auto rs = Open("SELECT Id AS Number, Name AS Who FROM Customers WHERE Id = 2");
    rs->Fields()("Who").SetValue("Luisa");
    rs->Update();
    rs->Close();
    EXPECT_EQ(Rows(), (Strings{"1 Peru Ana", "2 Chile Luisa", "3 Peru Rosa"}));
}

// Aliases that name other columns of the table: each field writes the column it shows, and the
// row is found by the key it read.
TEST_P(AdoTextSource, AliasesNamingOtherColumnsWriteTheColumnShown) {
    if (!connection) return;
    auto rs = Open("SELECT Name AS Country, Country AS Name, Id FROM Customers WHERE Id = 1");
    EXPECT_EQ(rs->Fields()("Country").Value().ToString(), "Ana");
    rs->Fields()("Country").SetValue("Ana Maria");
    rs->Fields()("Name").SetValue("Bolivia");
    rs->Update();
    rs->Delete();
    rs->Close();
    EXPECT_EQ(Rows(), (Strings{"2 Chile Luis", "3 Peru Rosa"}));
    rs = Open("SELECT Id AS Name, Name AS Id FROM Customers WHERE Id = 2");
    rs->Fields()("Id").SetValue("Luisa");
    rs->Update();
    rs->Close();
    // A list that cannot be matched to the fields one for one writes nothing.
    rs = Open("SELECT *, Name AS Country, * FROM Customers");
    EXPECT_FALSE(rs->Supports(ado::adUpdate));
    rs->Close();
    EXPECT_EQ(Rows(), (Strings{"2 Chile Luisa", "3 Peru Rosa"}));
}

// Hand-written SQL that gives its table an alias ("FROM Customers k", "FROM Customers AS k")
// changes, deletes and adds rows of that table as the same text without the alias does.
TEST_P(AdoTextSource, TablesUnderAnAliasWriteAsWithout) {
    if (!connection) return;
    struct Case {
        const char* text;
        const char* field;
        const char* value;
    };
    const Case cases[] = {
        {"SELECT k.Name, k.Country FROM Customers k WHERE k.Id = 1", "Name", "Ana Maria"},
        {"SELECT k.Id, k.Name AS Who FROM Customers AS k WHERE k.Country = 'Chile'", "Who", "Luisa"},
        {"SELECT * FROM Customers AS k ORDER BY k.Id DESC", "Country", "Chile"},
    };
    for (const Case& c : cases) {
        auto rs = Open(c.text);
        EXPECT_TRUE(rs->Supports(ado::adUpdate | ado::adDelete | ado::adAddNew)) << c.text;
        rs->Fields()(c.field).SetValue(c.value);
        rs->Update();
        rs->Close();
    }
    EXPECT_EQ(Rows(), (Strings{"1 Peru Ana Maria", "2 Chile Luisa", "3 Chile Rosa"}));
    auto rs = Open("SELECT k.Id, k.Country, k.Name FROM Customers k WHERE k.Country = 'Chile' ORDER BY k.Id");
    rs->Delete();
    AddJuan(rs);
    rs->Close();
    EXPECT_EQ(Rows(), (Strings{"1 Peru Ana Maria", "3 Chile Rosa", "4 Peru Juan"}));
    // A table of another schema under an alias: each of its own name's parts found.
    if (GetParam() != SampleSource::Kind::OdbcPostgres) return;
    connection->Execute("CREATE SCHEMA shop");
    connection->Execute("CREATE TABLE shop.items (id integer PRIMARY KEY, title varchar(20), note varchar(20))");
    connection->Execute("CREATE TABLE items (id integer PRIMARY KEY, title varchar(20), note varchar(20))");
    connection->Execute("INSERT INTO shop.items VALUES (1, 'Lamp', 'shop')");
    connection->Execute("INSERT INTO items VALUES (1, 'Lamp', 'public')");
    rs = Open("SELECT k.title, k.note FROM shop.items k");
    rs->Fields()("note").SetValue("shop, seen");
    rs->Update();
    rs->Close();
    auto notes = connection->Execute("SELECT s.note, p.note FROM shop.items s, public.items p");
    EXPECT_EQ(notes->Fields()(0L).Value().ToString(), "shop, seen");
    EXPECT_EQ(notes->Fields()(1L).Value().ToString(), "public");
}

TEST_P(AdoTextSource, TextNotOfOneTableWritesNothing) {
    if (!connection) return;
    for (const char* text : {"SELECT Id, Name || '!' AS Shout FROM Customers",
                             "SELECT c.Name, o.Name AS Other FROM Customers c JOIN Customers o ON o.Id = c.Id + 1",
                             "SELECT Country, count(*) AS People FROM Customers GROUP BY Country"}) {
        auto rs = Open(text);
        EXPECT_FALSE(rs->Supports(ado::adUpdate)) << text;
        try {
            rs->Fields()(0L).SetValue("x");
            ADD_FAILURE() << text;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), ado::adErrFeatureNotAvailable) << text;
        }
    }
    EXPECT_EQ(Rows(), (Strings{"1 Peru Ana", "2 Chile Luis", "3 Peru Rosa"}));
}

// Text over a view writes through it as the view does: PostgreSQL changes rows of a view that
// leaves out a column its table requires, but adds none.
TEST_P(AdoTextSource, TextOverAViewWritesAsTheViewDoes) {
    if (GetParam() != SampleSource::Kind::OdbcPostgres || !connection) return;
    connection->Execute("CREATE TABLE people (id integer PRIMARY KEY, name varchar(20) NOT NULL, country varchar(20))");
    connection->Execute("INSERT INTO people VALUES (1, 'Ana', 'Peru')");
    connection->Execute("CREATE VIEW countries AS SELECT id, country FROM people");
    auto rs = Open("SELECT * FROM countries WHERE id = 1");
    EXPECT_TRUE(rs->Supports(ado::adUpdate));
    EXPECT_FALSE(rs->Supports(ado::adAddNew));
    rs->Fields()("country").SetValue("Chile");
    rs->Update();
    rs->Close();
    auto check = connection->Execute("SELECT country FROM people");
    EXPECT_EQ(check->Fields()(0L).Value().ToString(), "Chile");
}

// PostgreSQL changes no materialized view: one read by name or through text writes nothing, and
// one not yet filled says so when it is opened.
TEST_P(AdoTextSource, MaterializedViewIsReadOnlyAndSaysWhyItCannotBeRead) {
    if (GetParam() != SampleSource::Kind::OdbcPostgres || !connection) return;
    connection->Execute("CREATE MATERIALIZED VIEW peruvians AS SELECT * FROM Customers WHERE Country = 'Peru'");
    connection->Execute("CREATE MATERIALIZED VIEW later AS SELECT * FROM Customers WITH NO DATA");
    for (const char* source : {"peruvians", "SELECT * FROM peruvians"}) {
        auto rs = Open(source);
        EXPECT_FALSE(rs->Supports(ado::adUpdate)) << source;
        EXPECT_FALSE(rs->Supports(ado::adAddNew)) << source;
        EXPECT_THROW(rs->AddNew(), vb::Error) << source;
    }
    try {
        Open("later");
        ADD_FAILURE() << "an unfilled materialized view opened";
    } catch (const vb::Error& e) {
        EXPECT_NE(e.Description().find("\"later\" has not been populated"), std::string::npos) << e.Description();
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, AdoTextSource,
                         testing::Values(SampleSource::Kind::OdbcPostgres, SampleSource::Kind::OdbcSqlite,
                                         SampleSource::Kind::Sqlite),
                         [](const auto& info) { return std::string(adotest::KindName(info.param)); });

}  // namespace
