// Text keys under the engine's comparison whatever plan SQLite picks: joins both ways, automatic
// indexes, lookups by an indexed text key (which stay index lookups), Max and Min of text; on a
// database the program makes and on Northwind, through DAO SQL, saved queries and the Jet provider.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetFunctions.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/JetTextRange.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqliteConnection.h"
#include "platform/vb/CodePage.h"

namespace {

using Strings = std::vector<std::string>;

Strings DaoValues(const std::shared_ptr<dao::Recordset>& rs, const std::string& column) {
    Strings values;
    for (; !rs->Eof(); rs->MoveNext()) values.push_back(rs->Fields(column).GetValue().Text());
    return values;
}

// Keys that differ from one another only in letter case (of the whole code page) and in blanks at
// the end, and a table of 3,000 names with an index, beside them.
class JetTextPlan : public testing::Test {
protected:
    void SetUp() override {
        path = folder.File("keys.mdb");
        auto db = dao::DBEngine().CreateDatabase(path);
        db->Execute("CREATE TABLE T (id LONG, t TEXT(20))");
        db->Execute("CREATE TABLE U (id LONG, u TEXT(20))");
        for (int i = 1; i <= 15; ++i) {
            const std::string n = std::to_string(i);
            db->Execute("INSERT INTO T VALUES (" + n + ", 'key" + n + "')");
            const std::string padded = (i % 3 == 0 ? "KEY" : "key") + n + std::string(static_cast<size_t>(i % 4), ' ');
            db->Execute("INSERT INTO U VALUES (" + n + ", '" + padded + "')");
        }
        db->Execute("CREATE TABLE Big (id LONG, name TEXT(40))");
        db->Execute("CREATE INDEX ByName ON Big (name)");
        const char* specials[] = {"NAME_42 ", "\xC1" "baco", "\xE1" "BACO  ", "zebra", "co-op", "coop", "N\xC9" "E"};
        for (size_t i = 0; i < std::size(specials); ++i)
            db->Execute("INSERT INTO Big VALUES (" + std::to_string(9001 + i) + ", '" + specials[i] + "')");
        db->Close();
        // The bulk of the rows, written straight into the file.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw,
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                               "INSERT INTO Big SELECT i, 'name_' || i FROM n",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
        database = dao::DBEngine().OpenDatabase(path);
        provider = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
        ASSERT_TRUE(provider);
    }

    // The values of `column` that `sql` gives through DAO SQL, a saved query and the provider:
    // all must agree.
    Strings Values(const std::string& sql, const std::string& column) {
        SCOPED_TRACE(sql);
        const Strings bySql = DaoValues(database->OpenRecordset(sql, dao::dbOpenSnapshot), column);
        const std::string saved = "Saved" + std::to_string(++queries);
        database->CreateQueryDef(saved, sql);
        EXPECT_EQ(DaoValues(database->OpenRecordset(saved, dao::dbOpenSnapshot), column), bySql) << "saved query";
        EXPECT_EQ(adotest::Column(provider->Execute(sql), column), bySql) << "Jet provider";
        return bySql;
    }

    vb::ScopedMachineCodePage page{1252};
    daotest::ScratchFolder folder;
    std::string path;
    std::shared_ptr<dao::Database> database;
    std::shared_ptr<ado::Connection> provider;
    int queries = 0;
};

Strings OneToFifteen() {
    Strings ids;
    for (int i = 1; i <= 15; ++i) ids.push_back(std::to_string(i));
    return ids;
}

// Every key of T has its equal in U, whichever table the join reads first and however it finds
// the other's rows (an automatic index, a product filtered by WHERE, IN).
TEST_F(JetTextPlan, JoinsMatchTheSameRowsEitherWay) {
    const Strings all = OneToFifteen();
    for (const char* sql : {"SELECT T.id FROM T INNER JOIN U ON T.t = U.u ORDER BY T.id",
                            "SELECT T.id FROM U INNER JOIN T ON U.u = T.t ORDER BY T.id",
                            "SELECT T.id FROM T LEFT JOIN U ON T.t = U.u WHERE U.id IS NOT NULL ORDER BY T.id",
                            "SELECT U.id FROM U, T WHERE T.t = U.u ORDER BY U.id",
                            "SELECT id FROM U WHERE u IN (SELECT t FROM T) ORDER BY id",
                            "SELECT a.id FROM U AS a INNER JOIN U AS b ON a.u = Trim(b.u) ORDER BY a.id"})
        EXPECT_EQ(Values(sql, "id"), all);
}

// A lookup by an indexed text key finds the rows equal in the engine's order, by a literal, a
// parameter and a column, and SQLite finds them through the index.
TEST_F(JetTextPlan, IndexedLookupsFindEqualTexts) {
    struct Case {
        const char* where;
        Strings ids;
    } cases[] = {
        {"name = 'name_42'", {"42", "9001"}},
        {"name = 'NAME_2942   '", {"2942"}},
        {"name = '\xE1" "baco'", {"9002", "9003"}},
        {"'COOP' = name", {"9006"}},
        {"name = 'co-op'", {"9005"}},
        {"name = 'n\xE9" "e'", {"9007"}},
        {"name = 'name_'", {}},
        {"name = ''", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Values(std::string("SELECT id FROM Big WHERE ") + c.where + " ORDER BY id", "id"), c.ids) << c.where;
    database->CreateQueryDef("ByNameParameter", "PARAMETERS [Which name] Text; SELECT id FROM Big WHERE name = [Which name] ORDER BY id");
    dao::QueryDef& query = database->QueryDefs()("ByNameParameter");
    query.Parameters()("Which name") = dao::Value("Name_42  ");
    EXPECT_EQ(DaoValues(query.OpenRecordset(dao::dbOpenSnapshot), "id"), (Strings{"42", "9001"}));
    EXPECT_EQ(Values("SELECT Big.id FROM T INNER JOIN Big ON Big.name = T.t WHERE T.id = 1", "id"), Strings{});
    EXPECT_EQ(Values("SELECT Count(*) AS n FROM Big WHERE name <> 'name_42'", "n"), Strings{"3005"});
}

// What SQLite plans for the translated statement on the file, opened as the engine opens it (its
// collation) with the engine's functions registered, [Which] a parameter as the engine takes an
// unknown name: the details of EXPLAIN QUERY PLAN, one a line.
std::string PlanOf(const std::string& path, const std::string& jetSql) {
    sqlite3* raw = nullptr;
    EXPECT_EQ(dao::SqliteConnection::Open(path, SQLITE_OPEN_READONLY, &raw), SQLITE_OK);
    dao::JetFunctions::Register(raw);
    dao::TranslationContext context;
    context.columnType = [](const std::vector<dao::SelectSource>&, const std::string&, const std::string& column)
        -> std::optional<int> { return column == "id" ? dao::dbLong : dao::dbText; };
    const std::string sql = "EXPLAIN QUERY PLAN " + dao::JetSql::Translate(jetSql, {"Which"}, dao::ParameterStyle::Marker, context).sql;
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(raw, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    std::string plan;
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) plan += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)) + std::string("\n");
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
    return plan;
}

// The lookups by the indexed key search the index, by a literal and from another table's rows.
TEST_F(JetTextPlan, IndexedLookupsSearchTheIndex) {
    for (const char* sql : {"SELECT id FROM Big WHERE name = 'name_4242'", "SELECT id FROM Big WHERE [Big].[name] = [Which]",
                            "SELECT Big.id FROM T INNER JOIN Big ON T.t = Big.name"}) {
        const std::string plan = PlanOf(path, sql);
        EXPECT_NE(plan.find("SEARCH Big USING INDEX Big.ByName (name>? AND name<?)"), std::string::npos) << sql << "\n" << plan;
    }
}

// Max and Min of text go by the engine's order: an accented letter with its base letter.
TEST_F(JetTextPlan, MaxAndMinOfTextFollowTheTextOrder) {
    const std::string where = " FROM Big WHERE id > 9001";
    EXPECT_EQ(Values("SELECT Max(name) AS m" + where, "m"), Strings{"zebra"});
    EXPECT_EQ(Values("SELECT Min(name) AS m" + where, "m"), Strings{"\xC1" "baco"});
    EXPECT_EQ(Values("SELECT Max(id) AS m" + where, "m"), Strings{"9007"});
    EXPECT_EQ(Values("SELECT Min(name & '') AS m FROM Big WHERE name >= 'co' AND name < 'cp'", "m"), Strings{"coop"});
}

// Twelve values in five groups equal but for letter case (accented letters too) and blanks at the
// end: DISTINCT *, UNION and DISTINCT of a column make one row of each group.
TEST_F(JetTextPlan, DistinctRowsAndUnionsMergeEqualTexts) {
    database->Execute("CREATE TABLE V (t TEXT(20))");
    for (const char* t : {"abc", "ABC", "abc  ", "\xE9lan", "\xC9LAN", "\xC9lan ", "zed", "ZED ", "co-op", "CO-OP",
                          "\xD1u", "\xF1U  "})
        database->Execute(std::string("INSERT INTO V VALUES ('") + t + "')");
    struct Case {
        const char* sql;
        size_t rows;
    } cases[] = {
        {"SELECT DISTINCT t FROM V", 5},
        {"SELECT DISTINCT * FROM V", 5},
        {"SELECT DISTINCT V.* FROM V", 5},
        {"SELECT t FROM V UNION SELECT t FROM V", 5},
        {"SELECT * FROM V UNION SELECT * FROM V WHERE t = 'abc'", 5},
        {"SELECT t FROM V UNION ALL SELECT t FROM V UNION SELECT t FROM V", 5},
        {"SELECT t FROM V UNION SELECT t FROM V UNION ALL SELECT t FROM V", 17},
        {"SELECT t FROM V UNION ALL SELECT t FROM V", 24},
    };
    for (const auto& c : cases) EXPECT_EQ(Values(c.sql, "t").size(), c.rows) << c.sql;
    EXPECT_EQ(database->OpenRecordset("SELECT * FROM V UNION SELECT * FROM V")->Fields("t").Type(), dao::dbText);

    // The same inside derived tables, subqueries and saved queries.
    database->CreateQueryDef("qryUnion", "SELECT t FROM V UNION SELECT t FROM V");
    database->CreateQueryDef("qryEvery", "SELECT t FROM V");
    for (const char* inner : {"SELECT t FROM V UNION SELECT t FROM V", "SELECT DISTINCT * FROM (SELECT t FROM V)",
                              "SELECT DISTINCT * FROM (SELECT t FROM V) AS d", "SELECT DISTINCT d.* FROM (SELECT * FROM V) AS d",
                              "SELECT DISTINCT * FROM (SELECT t FROM V) d", "SELECT DISTINCT d.* FROM (SELECT * FROM V) d",
                              "SELECT * FROM (SELECT t FROM V UNION SELECT t FROM V) u",
                              "SELECT * FROM (SELECT t FROM V UNION SELECT t FROM V)", "SELECT DISTINCT * FROM qryEvery",
                              "SELECT * FROM qryUnion", "SELECT t FROM qryEvery UNION SELECT t FROM V",
                              "SELECT DISTINCT * FROM (SELECT t FROM V UNION ALL SELECT t FROM V)"})
        EXPECT_EQ(Values(std::string("SELECT Count(*) AS n FROM (") + inner + ")", "n"), Strings{"5"}) << inner;
    EXPECT_EQ(Values("SELECT Count(*) AS n FROM V WHERE (SELECT Count(*) FROM (SELECT t FROM V UNION SELECT t FROM V)) = 5",
                     "n"),
              Strings{"12"});
    EXPECT_EQ(Values("SELECT Count(*) AS n FROM V WHERE t IN (SELECT t FROM V WHERE t = 'zed' UNION SELECT t FROM V WHERE t = 'abc')",
                     "n"),
              Strings{"5"});
}

// SELECT DISTINCT gives each group of texts equal in the engine's order once, in that order, as
// the first of the group read: in stored order from the table, in the index's order (letter case
// aside, shorter first) where SQLite reads the index.
TEST_F(JetTextPlan, DistinctKeepsTheOrderAndTheFirstOfEachGroup) {
    const char* values[] = {"abc ", "ABC", "b", "Abc", "abc", "B ", "\xE9", "\xC9", "e", "-a", "a", "co-op", "coop", "Co-op"};
    for (const char* table : {"W", "WI"}) {
        database->Execute(std::string("CREATE TABLE ") + table + " (id LONG, t TEXT(20))");
        for (size_t i = 0; i < std::size(values); ++i)
            database->Execute(std::string("INSERT INTO ") + table + " VALUES (" + std::to_string(i % 2) + ", '" + values[i] + "')");
    }
    database->Execute("CREATE INDEX ByT ON WI (t)");
    EXPECT_EQ(Values("SELECT DISTINCT t FROM W", "t"), (Strings{"a", "-a", "abc ", "b", "coop", "co-op", "e", "\xE9"}));
    EXPECT_EQ(Values("SELECT DISTINCT t FROM WI", "t"), (Strings{"a", "-a", "ABC", "b", "coop", "co-op", "e", "\xC9"}));
    const Strings byIdThenText = {"a", "abc ", "b", "coop", "e", "\xE9", "-a", "ABC", "B ", "co-op", "\xC9"};
    EXPECT_EQ(Values("SELECT DISTINCT id, t FROM W", "t"), byIdThenText);
    EXPECT_EQ(Values("SELECT DISTINCT * FROM W", "t"), byIdThenText);
    EXPECT_EQ(Values("SELECT DISTINCT TOP 3 t FROM W", "t"), (Strings{"a", "-a", "abc "}));
    EXPECT_EQ(Values("SELECT DISTINCT t FROM W ORDER BY t DESC", "t"), (Strings{"\xE9", "e", "co-op", "coop", "b", "abc ", "-a", "a"}));
}

// Northwind keeps names with a blank at the end ("Frankfurt a.M. ", "Lino Rodriguez "): a
// self-join on a trimmed name finds them, as IN does.
TEST(JetTextPlanNorthwind, SelfJoinsOfPaddedNamesMatchAsInDoes) {
    QV_REQUIRE_SHARED("northwind.mdb");
    vb::ScopedMachineCodePage page(1252);
    daotest::ScratchFolder folder;
    const std::string copy = daotest::CopyOfShared("northwind.mdb", folder.File("northwind.mdb"));
    auto db = dao::DBEngine().OpenDatabase(copy);
    auto provider = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + copy);
    ASSERT_TRUE(provider);
    struct Case {
        const char* column;
        const char* id;
    } cases[] = {{"City", "LEHMS"}, {"ContactName", "FURIB"}};
    for (const auto& c : cases) {
        const std::string column = c.column;
        const std::string byIn = "SELECT CustomerID FROM Customers WHERE " + column + " IN (SELECT Trim(" + column +
                                 ") FROM Customers WHERE CustomerID = '" + c.id + "')";
        const std::string byJoin = "SELECT a.CustomerID FROM Customers AS a INNER JOIN Customers AS b ON a." + column +
                                   " = Trim(b." + column + ") WHERE b.CustomerID = '" + c.id + "'";
        for (const std::string& sql : {byIn, byJoin}) {
            SCOPED_TRACE(sql);
            EXPECT_EQ(DaoValues(db->OpenRecordset(sql, dao::dbOpenSnapshot), "CustomerID"), Strings{c.id});
            EXPECT_EQ(adotest::Column(provider->Execute(sql), "CustomerID"), Strings{c.id});
        }
    }
}

// DISTINCT and GROUP BY over texts of ASCII, Latin-1 and letters beyond Latin-1 (in the code page
// or not), in letter case and trailing-blank variants: each group once, in the engine's order, as
// the first of the group read, with its rows counted. A letter the page lacks sorts as itself,
// with its base letter, so that the order is the same in every page; the value keeps its own
// letters.
TEST(JetTextPlanScripts, DistinctAndGroupsWhateverTheLetters) {
    const std::vector<std::string> stored{"K\u00F6ln", "KÖLN", "k\u00F6ln ", "\u00C5rhus", "\u00E5rhus",  "Gda\u0144sk",
                                          "GDA\u0143SK ", "Gdansk", "Z\u00FCrich", "zurich", "abc", "ABC ", "\u00C1bc"};
    struct Case {
        int page;
        Strings distinct;  // in UTF-8
        Strings counts;
    } cases[] = {
        {1252, {"abc", "\u00C1bc", "\u00C5rhus", "Gdansk", "Gda\u0144sk", "K\u00F6ln", "zurich", "Z\u00FCrich"},
         {"2", "1", "2", "1", "2", "3", "1", "1"}},
        {1250, {"abc", "\u00C1bc", "\u00C5rhus", "Gdansk", "Gda\u0144sk", "K\u00F6ln", "zurich", "Z\u00FCrich"},
         {"2", "1", "2", "1", "2", "3", "1", "1"}},
    };
    for (const Case& c : cases) {
        vb::ScopedMachineCodePage page(c.page);
        SCOPED_TRACE(c.page);
        daotest::ScratchFolder folder;
        const std::string path = folder.File("cities.mdb");
        dao::DBEngine().CreateDatabase(path)->Execute("CREATE TABLE C (id LONG, city TEXT(20))");
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
        for (size_t i = 0; i < stored.size(); ++i) {
            const std::string insert = "INSERT INTO C VALUES (" + std::to_string(i) + ", '" + stored[i] + "')";
            ASSERT_EQ(sqlite3_exec(raw, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
        sqlite3_close(raw);
        auto db = dao::DBEngine().OpenDatabase(path);
        auto provider = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
        ASSERT_TRUE(provider);
        for (const char* sql : {"SELECT DISTINCT city FROM C", "SELECT city, Count(*) AS n FROM C GROUP BY city"}) {
            SCOPED_TRACE(sql);
            Strings shown, counts, byProvider;
            for (auto rs = db->OpenRecordset(sql, dao::dbOpenSnapshot); !rs->Eof(); rs->MoveNext()) {
                shown.push_back(rs->Fields("city").GetValue().Utf8());
                if (rs->Fields().Count() > 1) counts.push_back(rs->Fields("n").GetValue().Text());
            }
            for (auto rs = provider->Execute(sql); !rs->Eof(); rs->MoveNext()) {
                const ado::Variant value = rs->Fields()("city").Value();
                byProvider.push_back(value.SourceForm().empty() ? vb::AnsiToUtf8(value.ToString()) : value.SourceForm());
            }
            EXPECT_EQ(byProvider, shown);
            if (counts.empty()) EXPECT_EQ(shown, c.distinct);
            else EXPECT_EQ(counts, c.counts);
        }
    }
}

// The beginning every equal text shares: up to the first byte beyond ASCII, blanks at the end
// aside, and before "?" (which stands for every character a page lacks).
TEST(JetTextRangeBeginning, StopsWhereAnotherCharacterCouldBeEqual) {
    struct Case {
        int page;
        const char* utf8;
        const char* beginning;
    } cases[] = {
        {1252, "Name_42  ", "name_42"}, {1252, "caf\xC3\xA9", "caf"}, {1252, "\xC3\x81" "baco", ""},
        {1252, "ab?cd", "ab"},          {1252, "", ""},                 {1252, "   ", ""},
        {1252, "Kilim", "kilim"},
    };
    for (const auto& c : cases) {
        vb::ScopedMachineCodePage page(c.page);
        EXPECT_EQ(dao::JetTextRange::Beginning(c.utf8), c.beginning) << c.page << " " << c.utf8;
    }
}

}  // namespace
