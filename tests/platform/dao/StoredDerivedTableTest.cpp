// A derived table as Access stores a query that selects from a subquery, "[SELECT ...]. AS d",
// reads as the same subquery in parentheses, "(SELECT ...) AS d", and the alias is read with or
// without AS ("(SELECT ...) d", as a table's), wherever a derived table can
// stand: FROM alone, either side of an inner or outer join, a join of three tables, a subquery,
// the source of an UPDATE, a DELETE and an INSERT ... SELECT. Each place and form gives the
// same rows through DAO, a saved query (its SQL kept as written), and the Jet provider as SQL,
// as a stored procedure and as a table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetLexer.h"
#include "platform/dao/QueryDef.h"
#include "platform/vb/CodePage.h"

namespace stored_derived_table_test {

using Strings = std::vector<std::string>;

// The derived table of b's rows 5 and 6 as Access stores it, with the names in brackets as
// its designer writes them, and in parentheses with and without AS.
const char* const kForms[] = {
    "[SELECT id, name FROM b WHERE id > 4]. AS d",
    "[SELECT [b].[id], [b].[name] FROM [b] WHERE ([b].[id]>4)]. AS d",
    "(SELECT id, name FROM b WHERE id > 4) AS d",
    "(SELECT id, name FROM b WHERE id > 4) d",
};

// A statement with its derived table written "{d}"; for an action query the SELECT that reads
// what it did; the rows expected.
struct Place {
    const char* name;
    const char* statement;
    const char* check;  // nullptr: the statement's own rows
    Strings rows;
};

const Place kPlaces[] = {
    {"FROM alone", "SELECT d.id, d.name FROM {d} ORDER BY d.id", nullptr, {"5|n5", "6|n6"}},
    {"right of INNER JOIN", "SELECT a.aid, d.name FROM a INNER JOIN {d} ON a.bid = d.id ORDER BY a.aid", nullptr,
     {"2|n5", "3|n6"}},
    {"left of INNER JOIN", "SELECT a.aid, d.name FROM {d} INNER JOIN a ON d.id = a.bid ORDER BY a.aid", nullptr,
     {"2|n5", "3|n6"}},
    {"right of LEFT JOIN", "SELECT a.aid, d.name FROM a LEFT JOIN {d} ON a.bid = d.id ORDER BY a.aid", nullptr,
     {"1|<Null>", "2|n5", "3|n6", "4|<Null>"}},
    {"left of LEFT JOIN", "SELECT d.id, a.aid FROM {d} LEFT JOIN a ON d.id = a.bid ORDER BY d.id", nullptr,
     {"5|2", "6|3"}},
    {"three tables",
     "SELECT a.aid, d.name, c.flag FROM (a INNER JOIN {d} ON a.bid = d.id) INNER JOIN c ON c.bid = d.id "
     "ORDER BY a.aid",
     nullptr, {"2|n5|1", "3|n6|0"}},
    {"subquery", "SELECT aid FROM a WHERE bid IN (SELECT d.id FROM {d}) ORDER BY aid", nullptr, {"2", "3"}},
    {"its text compared", "SELECT d.id FROM {d} WHERE d.name = 'N6 '", nullptr, {"6"}},
    {"UPDATE source", "UPDATE a INNER JOIN {d} ON a.bid = d.id SET a.x = d.name",
     "SELECT aid, x FROM a ORDER BY aid", {"1|o", "2|n5", "3|n6", "4|o"}},
    {"DELETE source", "DELETE a.* FROM a INNER JOIN {d} ON a.bid = d.id", "SELECT aid FROM a ORDER BY aid",
     {"1", "4"}},
    {"INSERT ... SELECT source", "INSERT INTO a (aid, bid, x, y) SELECT d.id + 10, d.id, d.name, 1 FROM {d}",
     "SELECT aid, bid, x FROM a WHERE y = 1 ORDER BY aid", {"15|5|n5", "16|6|n6"}},
};

std::string WithForm(const Place& place, const char* form) { return daotest::Replaced(place.statement, "{d}", form); }

std::string QueryName(size_t place, size_t form) { return "q" + std::to_string(place) + "_" + std::to_string(form); }

// b: ids 1-6 named n1-n6; a: rows 1-3 refer to b's 4-6, row 4 to none; c flags b's row 5.
// Every place and form is saved as a query before the provider opens the file.
class StoredDerivedTable : public testing::Test {
protected:
    void SetUp() override {
        path = folder.File("derived.mdb");
        db = dao::DBEngine().CreateDatabase(path);
        for (const char* sql : {"CREATE TABLE b (id LONG CONSTRAINT bpk PRIMARY KEY, name TEXT(10), amt LONG)",
                                "CREATE TABLE a (aid LONG CONSTRAINT apk PRIMARY KEY, bid LONG, x TEXT(10), y LONG)",
                                "CREATE TABLE c (cid LONG CONSTRAINT cpk PRIMARY KEY, bid LONG, flag LONG)",
                                "INSERT INTO c VALUES (1, 5, 1)", "INSERT INTO c VALUES (2, 6, 0)"})
            db->Execute(sql, dao::dbFailOnError);
        for (int i = 1; i <= 6; ++i) {
            const std::string n = std::to_string(i);
            db->Execute("INSERT INTO b VALUES (" + n + ", 'n" + n + "', " + n + "0)", dao::dbFailOnError);
        }
        ResetA();
        for (size_t p = 0; p < std::size(kPlaces); ++p)
            for (size_t f = 0; f < std::size(kForms); ++f) db->CreateQueryDef(QueryName(p, f), WithForm(kPlaces[p], kForms[f]));
        provider = daotest::OpenJetProvider(path);
    }

    void ResetA() {
        db->Execute("DELETE FROM a", dao::dbFailOnError);
        for (const char* sql : {"INSERT INTO a VALUES (1, 4, 'o', 0)", "INSERT INTO a VALUES (2, 5, 'o', 0)",
                                "INSERT INTO a VALUES (3, 6, 'o', 0)", "INSERT INTO a VALUES (4, 99, 'o', 0)"})
            db->Execute(sql, dao::dbFailOnError);
    }

    // The rows of `place` in `form` by `road`: a SELECT's own, or those its check reads after
    // the action query ran.
    Strings RowsBy(const std::string& road, size_t p, size_t f) {
        const Place& place = kPlaces[p];
        const std::string sql = WithForm(place, kForms[f]);
        const std::string name = QueryName(p, f);
        ResetA();
        if (!place.check) {
            if (road == "DAO") return daotest::Rows(*db, sql);
            if (road == "saved query") return daotest::Rows(*db, name);
            if (road == "provider text") return daotest::ProviderRows(provider, sql, ado::adCmdText);
            if (road == "provider table") return daotest::ProviderRows(provider, name, ado::adCmdTable);
            return daotest::ProviderRows(provider, name, ado::adCmdStoredProc);
        }
        if (road == "DAO") db->Execute(sql, dao::dbFailOnError);
        else if (road == "saved query") db->QueryDefs()(name).Execute(dao::dbFailOnError);
        else if (road == "provider text") provider->Execute(sql, nullptr, ado::adCmdText);
        else if (road == "provider table") return place.rows;  // an action query is no table
        else provider->Execute(name, nullptr, ado::adCmdStoredProc);
        return daotest::Rows(*db, place.check);
    }

    daotest::ScratchFolder folder;
    std::string path;
    std::shared_ptr<dao::Database> db;
    std::shared_ptr<ado::Connection> provider;
};

TEST_F(StoredDerivedTable, EveryPlaceAndFormGivesTheSameRowsByEveryRoad) {
    for (const char* road : {"DAO", "saved query", "provider text", "provider stored procedure", "provider table"}) {
        for (size_t p = 0; p < std::size(kPlaces); ++p) {
            for (size_t f = 0; f < std::size(kForms); ++f) {
                SCOPED_TRACE(std::string(road) + ", " + kPlaces[p].name + ": " + kForms[f]);
                EXPECT_EQ(RowsBy(road, p, f), kPlaces[p].rows);
                EXPECT_EQ(db->QueryDefs()(QueryName(p, f)).SQL(), WithForm(kPlaces[p], kForms[f]));
            }
        }
    }
}

}  // namespace stored_derived_table_test

namespace stored_derived_table_test {

// Text as the lexer reads it back: only a bracket holding a SELECT, then a period and AS or
// (after a blank) an alias, is the stored derived table; a bracketed name before a period is a
// table's name and the field after it.
struct BracketCase {
    const char* text;
    const char* read;  // nullptr: the text does not split into tokens
};

const BracketCase kBrackets[] = {
    {"SELECT * FROM [SELECT id FROM b]. AS d", "SELECT * FROM (SELECT id FROM b) AS d"},
    {"SELECT * FROM [ select id FROM b ] . as d", "SELECT * FROM (select id FROM b) as d"},
    {"SELECT * FROM [SELECT id FROM b]. d", "SELECT * FROM (SELECT id FROM b) d"},
    {"SELECT * FROM [SELECT [b].[id] FROM [b]]. AS d", "SELECT * FROM (SELECT [b].[id] FROM [b]) AS d"},
    {"SELECT * FROM [SELECT id FROM b WHERE n = 'x]y']. AS d",
     "SELECT * FROM (SELECT id FROM b WHERE n = \"x]y\") AS d"},
    {"SELECT * FROM [SELECT * FROM [SELECT id FROM b]. AS e]. AS d",
     "SELECT * FROM (SELECT * FROM (SELECT id FROM b) AS e) AS d"},
    {"SELECT [Order Details].Quantity FROM [Order Details]", "SELECT [Order Details].Quantity FROM [Order Details]"},
    {"SELECT [SELECT id FROM b].d FROM [SELECT id FROM b]", "SELECT [SELECT id FROM b].d FROM [SELECT id FROM b]"},
    {"SELECT [Select Items].Price FROM [Select Items]", "SELECT [Select Items].Price FROM [Select Items]"},
    {"SELECT * FROM [SELECT [id FROM b]. AS d", nullptr},
    {"SELECT * FROM [SELECT [id] FROM b]", nullptr},
};

TEST(StoredDerivedTableText, OnlyABracketHoldingASelectBeforeAPeriodAndAnAliasIsOne) {
    for (const BracketCase& c : kBrackets) {
        SCOPED_TRACE(c.text);
        const auto tokens = dao::JetLexer::Tokenize(c.text);
        ASSERT_EQ(tokens.has_value(), c.read != nullptr);
        if (tokens) {
            EXPECT_EQ(dao::JetLexer::Text(*tokens, 0, tokens->size()), c.read);
        }
    }
}

}  // namespace stored_derived_table_test

namespace stored_derived_table_test {

// A real Access file, read through mdbtools: the derived table of its dearest products in either
// form, alone and joined to their category, through DAO and the Jet provider.
TEST(StoredDerivedTableInAccessFile, EitherFormGivesTheSameRows) {
    QV_REQUIRE_SHARED("northwind.mdb");
    const std::string path = daotest::SharedJet("northwind.mdb");
    auto db = dao::DBEngine().OpenDatabase(path);
    auto provider = daotest::OpenJetProvider(path);
    const char* const forms[] = {
        "[SELECT ProductName, CategoryID FROM Products WHERE UnitPrice > 100]. AS d",
        "[SELECT [Products].[ProductName], [Products].[CategoryID] FROM [Products] WHERE ([Products].[UnitPrice]>100)]. AS d",
        "(SELECT ProductName, CategoryID FROM Products WHERE UnitPrice > 100) AS d",
    };
    const char* const statements[] = {
        "SELECT d.ProductName FROM {d} ORDER BY d.ProductName",
        "SELECT d.ProductName, Categories.CategoryName FROM {d} INNER JOIN Categories "
        "ON d.CategoryID = Categories.CategoryID ORDER BY d.ProductName",
    };
    const Strings expected[] = {{"Côte de Blaye", "Thüringer Rostbratwurst"},
                                {"Côte de Blaye|Beverages", "Thüringer Rostbratwurst|Meat/Poultry"}};
    for (size_t s = 0; s < std::size(statements); ++s) {
        for (const char* form : forms) {
            const std::string sql = daotest::Replaced(statements[s], "{d}", form);
            SCOPED_TRACE(sql);
            Strings rows = daotest::Rows(*db, sql);
            for (auto& row : rows) row = vb::AnsiToUtf8(row);
            EXPECT_EQ(rows, expected[s]);
            Strings provided = daotest::ProviderRows(provider, sql, ado::adCmdText);
            for (auto& row : provided) row = vb::AnsiToUtf8(row);
            EXPECT_EQ(provided, expected[s]);
        }
    }
}

}  // namespace stored_derived_table_test
