// Max and Min of an indexed text field, which are found in the index, give what reading the whole
// table gives: the same value (the first stored of those equal in the engine's order, in its
// letter case and blanks), type and Null, through DAO SQL, a saved query and the Jet provider.
// Each file holds the same values twice, in table I (with an index of t) and in table P (none).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/Field.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Strings.h"

namespace {

using Texts = std::vector<std::optional<std::string>>;  // nullopt: Null

// `sql` with each X that stands alone (a table's name) replaced by `table`.
std::string WithTable(std::string sql, const std::string& table) {
    auto alone = [&](size_t at) { return at >= sql.size() || !std::isalnum(static_cast<unsigned char>(sql[at])); };
    for (size_t at = sql.find('X'); at != std::string::npos; at = sql.find('X', at + 1))
        if ((at == 0 || alone(at - 1)) && alone(at + 1)) sql.replace(at, 1, table);
    return sql;
}

// A value as the tests compare it: its text in brackets (blanks show), or Null.
std::string Shown(bool isNull, const std::string& text) { return isNull ? "Null" : "[" + text + "]"; }

class JetExtremeSearch : public testing::Test {
protected:
    // Tables I and P of `values` (ANSI) in their order, written straight into the file (so that
    // empty texts and control characters go in as they are), then the file opened. Field g holds
    // `groups` (indexed in I too), "" where none are given.
    void Make(const Texts& values, const std::vector<std::string>& groups = {}) {
        path = folder.File("extremes" + std::to_string(++files) + ".mdb");
        {
            auto db = dao::DBEngine().CreateDatabase(path);
            for (const char* table : {"I", "P"})
                db->Execute(std::string("CREATE TABLE ") + table + " (id LONG, t TEXT(40), g TEXT(10))");
            db->Execute("CREATE INDEX ByT ON I (t)");
            db->Execute("CREATE INDEX ByG ON I (g)");
            db->Close();
        }
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
        // One transaction for the rows: a commit (and its sync) a row made thousands of rows slow.
        ASSERT_EQ(sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
        for (const char* table : {"I", "P"}) {
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(raw, (std::string("INSERT INTO ") + table + " VALUES (?, ?, ?)").c_str(), -1, &insert, nullptr);
            for (size_t i = 0; i < values.size(); ++i) {
                sqlite3_bind_int(insert, 1, static_cast<int>(i + 1));
                const std::string utf8 = values[i] ? vb::AnsiToUtf8(*values[i]) : "";
                if (values[i]) sqlite3_bind_text(insert, 2, utf8.c_str(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
                else sqlite3_bind_null(insert, 2);
                const std::string group = i < groups.size() ? groups[i] : "";
                sqlite3_bind_text(insert, 3, group.c_str(), static_cast<int>(group.size()), SQLITE_TRANSIENT);
                ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
                sqlite3_reset(insert);
            }
            sqlite3_finalize(insert);
        }
        ASSERT_EQ(sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
        Open();
    }

    // The file at `path`, through DAO and through the provider.
    void Open() {
        database = dao::DBEngine().OpenDatabase(path);
        provider = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
        ASSERT_TRUE(provider);
    }

    // The first row of `sql` (its "X" standing for I, then P), each column shown with its DAO
    // type, through DAO SQL, a saved query and the provider: all six must agree.
    std::string Row(const std::string& sql) {
        std::optional<std::string> first;
        for (const char* table : {"I", "P"}) {
            const std::string statement = WithTable(sql, table);
            SCOPED_TRACE(statement);
            const std::string saved = "Saved" + std::to_string(++queries);
            database->CreateQueryDef(saved, statement);
            for (const std::string& source : {statement, saved}) {
                const std::string row = DaoRow(source);
                if (!first) first = row;
                EXPECT_EQ(row, *first) << source;
            }
            EXPECT_EQ(ProviderRow(statement), ProviderRow(WithTable(sql, "P")));
        }
        return *first;
    }

    std::string DaoRow(const std::string& source) { return DaoRows(source, 1); }

    // The first `count` rows of `source`, one after another.
    std::string DaoRows(const std::string& source, size_t count) {
        auto rs = database->OpenRecordset(source, dao::dbOpenSnapshot);
        std::string row;
        for (size_t n = 0; n < count; ++n) {
            for (long i = 0; i < rs->Fields().Count(); ++i) {
                dao::Field& field = rs->Fields(i);
                const dao::Value value = rs->Eof() ? dao::Value() : field.GetValue();
                row += Shown(value.IsNull(), value.IsNull() ? "" : value.Text()) + " " + std::to_string(field.Type()) + ";";
            }
            if (!rs->Eof()) rs->MoveNext();
        }
        return row;
    }

    std::string ProviderRow(const std::string& sql) {
        auto rs = provider->Execute(sql);
        std::string row;
        for (long i = 0; i < rs->Fields().Count(); ++i) {
            const ado::Variant value = rs->Fields()(i).Value();
            row += Shown(value.IsNull(), value.IsNull() ? "" : value.ToString()) + ";";
        }
        return row;
    }

    std::string Max() { return Row("SELECT Max(t) AS m FROM X"); }
    std::string Min() { return Row("SELECT Min(t) AS m FROM X"); }

    vb::ScopedMachineCodePage page{1252};
    daotest::ScratchFolder folder;
    std::string path;
    std::shared_ptr<dao::Database> database;
    std::shared_ptr<ado::Connection> provider;
    int files = 0, queries = 0;
};

std::string Text(const std::string& text) { return "[" + text + "] " + std::to_string(dao::dbText) + ";"; }

// Where the engine's order parts from the index's (accented letters with their base letter,
// hyphens and apostrophes passed over, blanks and signs before digits, digits before letters),
// in letter case and with blanks at the end, the answer is the engine's.
TEST_F(JetExtremeSearch, MaxAndMinAreTheEnginesExtremes) {
    struct Case {
        Texts values;
        const char *max, *min;
    } cases[] = {
        {{"e", "\xE9", "E", "d"}, "\xE9", "d"},
        {{"\xE9", "e", "f"}, "f", "e"},
        {{"\xC9z", "ez", "EY"}, "\xC9z", "EY"},
        {{"-b", "a", "c"}, "c", "a"},
        {{"-z", "y", "-a", "b"}, "-z", "-a"},
        {{"o'z", "oa", "o'a"}, "o'z", "oa"},
        {{"coop", "co-op"}, "co-op", "coop"},
        {{"1", "+1", ":", "a", "{", "_"}, "a", "+1"},
        {{":9", "19", "{"}, "19", ":9"},
        {{"name_9", "name-99", "name_10", "NAME_1"}, "name-99", "NAME_1"},
        {{"abc ", "ABC", "abc", "Abd"}, "Abd", "abc "},
        {{"b", "B  ", "a"}, "b", "a"},
        {{"B  ", "b", "a  "}, "B  ", "a  "},
        {{"a\t", "a "}, "a\t", "a "},
        {{"a ", "a\t", "a!"}, "a!", "a "},
        {{"a", "a \t", "a  x"}, "a  x", "a"},
        {{"ss", "\xDF", "st"}, "st", "ss"},
        {{"\xDF", "ss"}, "\xDF", "ss"},
        {{"\xB5", "z", "\xC6on", "af"}, "\xB5", "\xC6on"},
        {{"", "  ", "a"}, "a", ""},
        {{"  ", ""}, "  ", "  "},
        {{std::nullopt, "x", std::nullopt, "W"}, "x", "W"},
    };
    for (const auto& c : cases) {
        Make(c.values);
        SCOPED_TRACE(std::string("max ") + c.max + ", min " + c.min);
        EXPECT_EQ(Max(), Text(c.max));
        EXPECT_EQ(Min(), Text(c.min));
        EXPECT_EQ(Row("SELECT Min(X.t), Max([t]) AS hi FROM X;"), Text(c.min) + Text(c.max));
    }
}

// No text, no answer: an empty table and a field of Nulls give Null, as reading them does.
TEST_F(JetExtremeSearch, NoTextGivesNull) {
    for (const Texts& values : {Texts{}, Texts{std::nullopt, std::nullopt}}) {
        Make(values);
        EXPECT_EQ(Max(), Row("SELECT Max(t) AS m FROM X WHERE id > 0"));
        EXPECT_EQ(Max().substr(0, 4), "Null");
        EXPECT_EQ(Min().substr(0, 4), "Null");
    }
}

// Max and Min within a WHERE, a GROUP BY or an expression are read from the rows as before.
TEST_F(JetExtremeSearch, OtherStatementsReadTheRows) {
    Make({"-z", "y", "\xE9", "e", "B", "a"});
    struct Case {
        const char* sql;
        std::string row;
    } cases[] = {
        {"SELECT Max(t) AS m FROM X WHERE id > 1", Text("y")},
        {"SELECT Min(t) AS m FROM X WHERE t > 'a'", Text("B")},
        {"SELECT Max(t) AS m FROM X GROUP BY id ORDER BY Max(t) DESC", Text("-z")},
        {"SELECT Max(t) & '!' AS m FROM X", Text("-z!")},
        {"SELECT UCase(Min(t)) AS m FROM X", Text("A")},
        {"SELECT Max(t) AS m, Count(*) AS n FROM X", Text("-z") + "[6] " + std::to_string(dao::dbLong) + ";"},
        {"SELECT DISTINCT Max(t) AS m FROM X", Text("-z")},
        {"SELECT Max(a.t) AS m FROM X AS a INNER JOIN P ON a.id = P.id", Text("-z")},
        {"SELECT Max(t) AS m FROM (SELECT t FROM X)", Text("-z")},
    };
    for (const auto& c : cases) EXPECT_EQ(Row(c.sql), c.row) << c.sql;
}

// Max and Min of the rows a WHERE keeps (a condition on another field, indexed or not, on the
// field itself, with functions, LIKE, IN and Null), and by groups of another field: the engine's
// extremes of those rows, the first stored of equals, Null where no row is kept or the kept hold
// only Null. With the index of t (I), the rows a condition keeps are read where an index finds
// them and they are a few thousand at most; else the index is walked, as far as a bound on the
// work, past which the rows are read (a condition found by a scan that keeps no row, or only rows
// far down the index); without (P) the rows are read. The rows once, and each of them 800 times
// over (9,600 rows, conditions keeping 0 to 9,600; a table of 16,384 rows or fewer is read
// whole under a condition no index serves).
TEST_F(JetExtremeSearch, MaxAndMinUnderWhereAndGroupBy) {
    for (size_t copies : {1, 800}) {
        SCOPED_TRACE(std::to_string(copies) + " copies");
        const Texts values = {"-z", "y", "\xE9", "e", "B", "a", std::nullopt, "E", "co-op", "coop", "b ", "Y"};
        const std::vector<std::string> groupOfRow = {"x", "x", "y", "y", "x", "z", "w", "y", "z", "z", "x", "y"};
        Texts manyValues;
        std::vector<std::string> manyGroups;
        for (size_t n = 0; n < copies; ++n) {
            manyValues.insert(manyValues.end(), values.begin(), values.end());
            manyGroups.insert(manyGroups.end(), groupOfRow.begin(), groupOfRow.end());
        }
        Make(manyValues, manyGroups);
        const std::string null = "Null " + std::to_string(dao::dbText) + ";";
        struct Case {
            const char* sql;
            std::string row;
        } cases[] = {
            {"SELECT Max(t) AS m FROM X WHERE g = 'x'", Text("-z")},
            {"SELECT Min(t) AS m FROM X WHERE g = 'x'", Text("B")},
            {"SELECT Min(t) AS m FROM X WHERE g = 'Z'", Text("a")},
            {"SELECT Max(t) AS m, Min(t) AS n FROM X WHERE g = 'y'", Text("Y") + Text("e")},
            {"SELECT Max(t) AS m, Min(t) AS n FROM X WHERE g = 'w'", null + null},
            {"SELECT Max(t) AS m, Min(t) AS n FROM X WHERE g = 'v'", null + null},
            {"SELECT Min(t) AS m FROM X WHERE id > 5", Text("a")},
            {"SELECT Max(t) AS m FROM X WHERE id > 5", Text("Y")},
            {"SELECT Max(t) AS m FROM X WHERE id > 5 AND g <> 'y'", Text("co-op")},
            {"SELECT Min(t) AS m FROM X WHERE t > 'a'", Text("B")},
            {"SELECT Max(t) AS m FROM X WHERE t < 'y'", Text("\xE9")},
            {"SELECT Min(X.t) AS m FROM X WHERE X.g = 'z'", Text("a")},
            {"SELECT Min(a.t) AS m FROM X AS a WHERE a.g = 'z';", Text("a")},
            {"SELECT Max(t) AS m FROM X WHERE g IN ('x', 'z') OR id = 3", Text("-z")},
            {"SELECT Min(t) AS m FROM X WHERE g Is Null", null},
            {"SELECT Min(t) AS m FROM X WHERE t Is Null", null},
            {"SELECT Max(t) AS m FROM X WHERE UCase(g) = 'Z'", Text("co-op")},
            {"SELECT Max(t) AS m, Min(t) AS n FROM X WHERE UCase(g) = 'V'", null + null},
            {"SELECT Max(t) AS m FROM X WHERE UCase(g) = 'Z' AND Len(t) = 1", Text("a")},
            {"SELECT Min(t) AS m FROM X WHERE LCase(g) = 'x' AND Len(t) = 2", Text("b ")},
            {"SELECT Max(t) AS m FROM X WHERE g Like 'y*'", Text("Y")},
            {"SELECT Min(t) AS m FROM X WHERE NOT (g = 'x' OR g = 'w')", Text("a")},
            {"SELECT Min(t) AS m FROM X WHERE Len(t) > 1 AND g = 'x'", Text("b ")},
        };
        for (const auto& c : cases) {
            // A condition on id keeps other rows once the rows are copied.
            if (copies > 1 && std::string(c.sql).find(" id ") != std::string::npos) continue;
            EXPECT_EQ(Row(c.sql), c.row) << c.sql;
        }

        // By groups: each group's extremes, Null for the group of Nulls.
        const std::string grouped = "SELECT g, Max(t) AS m, Min(t) AS n FROM X GROUP BY g ORDER BY g";
        const std::string groups = "[w] 10;" + null + null + "[x] 10;" + Text("-z") + Text("B") + "[y] 10;" + Text("Y")
                                   + Text("e") + "[z] 10;" + Text("co-op") + Text("a");
        for (const char* table : {"I", "P"}) EXPECT_EQ(DaoRows(WithTable(grouped, table), 4), groups) << table;
        EXPECT_EQ(adotest::Column(provider->Execute(WithTable(grouped, "I")), "m"),
                  adotest::Column(provider->Execute(WithTable(grouped, "P")), "m"));

        // A parameter in the WHERE: the rows are read, with the same answer.
        auto query = database->CreateQueryDef("ByGroup", "PARAMETERS pg Text; SELECT Min(t) AS m FROM I WHERE g = pg");
        query->Parameters()("pg") = dao::Value("x");
        EXPECT_EQ(query->OpenRecordset(dao::dbOpenSnapshot)->Fields("m").GetValue().Text(), "B");
    }
}

// Under a condition no index serves, in a table of 20,000 texts all different: where the rows it
// keeps lie near the end of the index, the walk finds them within its bound; where it keeps none,
// or only rows far down the index, the bound is passed and the rows are read. Every answer is the
// one reading the rows gives.
TEST_F(JetExtremeSearch, MaxAndMinUnderAConditionNoIndexServes) {
    Texts values;
    std::vector<std::string> groups;
    for (int i = 0; i < 20000; ++i) {
        values.push_back("name_" + std::to_string(i));
        groups.push_back(i % 997 == 0 ? "k" : i % 2 == 0 ? "even" : "odd");
    }
    Make(values, groups);
    const std::string null = "Null " + std::to_string(dao::dbText) + ";";
    struct Case {
        const char* sql;
        std::string row;
    } cases[] = {
        {"SELECT Max(t) AS m, Min(t) AS n FROM X WHERE LCase(g) = 'k'", Text("name_9970") + Text("name_0")},
        {"SELECT Max(t) AS m, Min(t) AS n FROM X WHERE LCase(g) = 'odd'", Text("name_9999") + Text("name_1")},
        {"SELECT Max(t) AS m, Min(t) AS n FROM X WHERE LCase(g) = 'none'", null + null},
        {"SELECT Max(t) AS m FROM X WHERE LCase(g) = 'k' AND Len(t) < 8", Text("name_0")},
        {"SELECT Min(t) AS m FROM X WHERE LCase(g) = 'k' AND Len(t) > 9", Text("name_10967")},
    };
    for (const auto& c : cases) EXPECT_EQ(Row(c.sql), c.row) << c.sql;
}

// Where the index cannot give the answer (it is gone, or the answer is longer than the search
// follows), the rows are read, and the answer is the same.
TEST_F(JetExtremeSearch, AnswersWhereTheIndexCannot) {
    Make({"-z", "y", "Y", "a"});
    database->CreateQueryDef("Highest", "SELECT Max(t) AS m FROM I");
    database->CreateQueryDef("Lowest", "SELECT Min(t) AS m FROM I");
    EXPECT_EQ(DaoRow("Highest"), Text("-z"));
    sqlite3* raw = nullptr;  // another program drops it
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw, "DROP INDEX \"I.ByT\"", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    EXPECT_EQ(DaoRow("Highest"), Text("-z"));
    EXPECT_EQ(DaoRow("Lowest"), Text("a"));
    EXPECT_EQ(DaoRow("SELECT Max(t) AS m FROM I"), Text("-z"));

    const std::string run(1500, 'a');
    for (const char* table : {"MI", "MP"}) {
        database->Execute(std::string("CREATE TABLE ") + table + " (t MEMO)");
        for (const std::string& text : {run + "b", run + "-c", run + "C", std::string("a")})
            database->Execute(std::string("INSERT INTO ") + table + " VALUES ('" + text + "')");
    }
    database->Execute("CREATE INDEX ByT ON MI (t)");
    const std::string memo = "[" + run + "-c] " + std::to_string(dao::dbMemo) + ";";
    EXPECT_EQ(DaoRow("SELECT Max(t) AS m FROM MI"), memo);
    EXPECT_EQ(DaoRow("SELECT Max(t) AS m FROM MP"), memo);
    EXPECT_EQ(DaoRow("SELECT Max(t) AS m FROM MI WHERE t <> 'a'"), memo);
    EXPECT_EQ(DaoRow("SELECT Min(t) AS m FROM MI WHERE t <> 'a'"), "[" + run + "b] " + std::to_string(dao::dbMemo) + ";");
}

// Every index whose first field is the text serves, whatever its order or uniqueness; one whose
// first field is another does not, nor does a table with a field named as its rowid: all answer.
TEST_F(JetExtremeSearch, IndexesOfEveryKindAnswerAlike) {
    const char* indexes[] = {"CREATE UNIQUE INDEX ByT ON I (t)", "CREATE INDEX ByT ON I (t DESC)",
                             "CREATE INDEX ByT ON I (t, id)", "CREATE INDEX ByT ON I (id, t)"};
    for (const char* index : indexes) {
        Make({"-z", "y", "\xE9", "e", "B", "a"});
        database->Execute("DROP TABLE I");
        database->Execute("CREATE TABLE I (id LONG, t TEXT(40), g TEXT(10))");
        database->Execute("INSERT INTO I SELECT * FROM P");
        database->Execute(index);
        SCOPED_TRACE(index);
        EXPECT_EQ(Row("SELECT Max(t) AS m, Min(t) AS n FROM X"), Text("-z") + Text("a"));
    }
    database->Execute("CREATE TABLE R (rowid TEXT(10), t TEXT(10))");
    database->Execute("CREATE INDEX ByT ON R (t)");
    database->Execute("INSERT INTO R VALUES ('1', 'b')");
    database->Execute("INSERT INTO R VALUES ('2', '-c')");
    EXPECT_EQ(DaoRow("SELECT Max(t) AS m FROM R"), Text("-c"));
}

// Names with quotes and blanks reach the index as the table's and the field's own.
TEST_F(JetExtremeSearch, NamesWithQuotesAndBlanks) {
    Make({});
    database->Execute("CREATE TABLE [Bob's \"Names\"] ([Last Name] TEXT(20))");
    database->Execute("CREATE INDEX [By Name] ON [Bob's \"Names\"] ([Last Name])");
    for (const char* name : {"-zed", "Young", "\xE9mile", "Abe"})
        database->Execute(std::string("INSERT INTO [Bob's \"Names\"] VALUES ('") + name + "')");
    EXPECT_EQ(DaoRow("SELECT Max([Last Name]) AS m, Min([Last Name]) AS n FROM [Bob's \"Names\"]"),
              Text("-zed") + Text("Abe"));
}

// On Northwind's own names, the index gives what reading the rows gives.
TEST_F(JetExtremeSearch, NorthwindNamesGiveWhatTheRowsGive) {
    QV_REQUIRE_SHARED("northwind.mdb");
    path = daotest::CopyOfShared("northwind.mdb", folder.File("northwind.mdb"));
    Open();
    const char* fields[][2] = {{"Customers", "CompanyName"}, {"Customers", "City"},    {"Customers", "Region"},
                               {"Customers", "PostalCode"},  {"Products", "ProductName"}, {"Employees", "LastName"}};
    for (const auto& f : fields) {
        for (const char* extreme : {"Max", "Min"}) {
            const std::string sql = std::string("SELECT ") + extreme + "(" + f[1] + ") AS m FROM " + f[0];
            const std::string rows = adotest::Column(provider->Execute(sql + " WHERE 1 = 1"), "m").at(0);
            SCOPED_TRACE(sql + ": " + rows);
            EXPECT_EQ(adotest::Column(provider->Execute(sql), "m"), std::vector<std::string>{rows});
            EXPECT_EQ(database->OpenRecordset(sql, dao::dbOpenSnapshot)->Fields("m").GetValue().Text(), rows);
        }
    }
}

}  // namespace
