// An UPDATE over a join changes the records of the table it sets that take part in a row of the
// join meeting every condition (the WHERE on either table, each term of ON, a LEFT or RIGHT
// join, three tables, a saved query or derived table joined, a saved query written through),
// each value read from the row of the join and checked against its field: a text too long for
// it refuses the statement with 3163 and nothing is written. A DELETE over a join removes the
// records of the table it lists. Tables, saved queries and derived tables are named by their
// aliases, with AS or without. Through DAO's Execute, a saved query and the Jet provider.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ado/Connection.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetError.h"
#include "platform/dao/QueryDef.h"

namespace join_update_test {

using Strings = std::vector<std::string>;

// A shape of the statement, its value for a.x written "{v}"; the value that fits x (TEXT(3)) and
// one too long for it; the rows of a (aid|x|y) changed by the value that fits.
struct JoinShape {
    const char* sql;
    const char* fits;
    const char* tooLong;
    Strings changed;
};

const JoinShape kShapes[] = {
    {"UPDATE a INNER JOIN b ON a.bid = b.id SET a.x = {v} WHERE b.id = 5", "'v'", "'toolong'", {"5|v|0"}},
    {"UPDATE a INNER JOIN b ON a.bid = b.id SET a.x = {v}\r\nWHERE (((b.id)=5));", "'v'", "'toolong'", {"5|v|0"}},
    {"UPDATE a INNER JOIN b ON a.bid = b.id SET a.x = {v} WHERE b.id > 3 AND a.aid < 6", "'v'", "'toolong'",
     {"4|v|0", "5|v|0"}},
    {"UPDATE a INNER JOIN b ON a.bid = b.id SET a.x = {v} WHERE b.id = 5 OR b.name = 'n6'", "'v'", "'toolong'",
     {"5|v|0", "6|v|0"}},
    {"UPDATE a INNER JOIN b ON (a.bid = b.id AND b.id > 4) SET a.x = {v}", "'v'", "'toolong'", {"5|v|0", "6|v|0"}},
    {"UPDATE a LEFT JOIN b ON a.bid = b.id SET a.x = {v} WHERE b.id Is Null", "'v'", "'toolong'", {"7|v|0"}},
    {"UPDATE a LEFT JOIN b ON a.bid = b.id SET a.x = {v} WHERE b.id = 5", "'v'", "'toolong'", {"5|v|0"}},
    {"UPDATE a RIGHT JOIN b ON a.bid = b.id SET a.x = {v} WHERE b.id = 5", "'v'", "'toolong'", {"5|v|0"}},
    {"UPDATE (a INNER JOIN b ON a.bid = b.id) INNER JOIN c ON b.id = c.bid SET a.x = {v} WHERE c.flag = 1", "'v'",
     "'toolong'", {"5|v|0"}},
    {"UPDATE a INNER JOIN b ON a.bid = b.id SET a.x = {v} WHERE b.id = 5", "b.name", "b.name & 'zz'", {"5|n5|0"}},
    {"UPDATE a INNER JOIN b ON a.bid = b.id SET a.x = {v}, a.y = b.id * 2 WHERE b.id > 4", "'v'", "'toolong'",
     {"5|v|10", "6|v|12"}},
    {"UPDATE a INNER JOIN b ON a.bid = b.id SET a.y = 9, a.x = {v} WHERE b.id = 5", "b.name", "b.name & 'zz'",
     {"5|n5|9"}},
    {"UPDATE b INNER JOIN a ON b.id = a.bid SET a.x = {v} WHERE b.name = 'n5'", "'v'", "'toolong'", {"5|v|0"}},
    {"UPDATE a, b SET a.x = {v} WHERE a.bid = b.id AND b.id = 5", "'v'", "'toolong'", {"5|v|0"}},
    {"UPDATE a AS t INNER JOIN b AS u ON t.bid = u.id SET t.x = {v} WHERE u.id = 5", "'v'", "'toolong'", {"5|v|0"}},
    {"UPDATE a t INNER JOIN b u ON t.bid = u.id SET t.x = {v} WHERE u.id = 5", "u.name", "u.name & 'zz'", {"5|n5|0"}},
    {"UPDATE a INNER JOIN b ON a.bid = b.id SET x = {v} WHERE name = 'n5'", "'v'", "'toolong'", {"5|v|0"}},
    {"UPDATE [a] INNER JOIN [b] ON [a].[bid] = [b].[id] SET [a].[x] = {v} WHERE [b].[id] = 5", "'v'", "'toolong'",
     {"5|v|0"}},
    {"UPDATE DISTINCTROW a INNER JOIN b ON a.bid = b.id SET a.x = {v} WHERE b.id = 5", "'v'", "'toolong'", {"5|v|0"}},
    {"UPDATE a INNER JOIN b ON a.bid = b.id SET a.x = {v} WHERE b.id IN (SELECT bid FROM c WHERE flag = 1)", "'v'",
     "'toolong'", {"5|v|0"}},
    {"UPDATE a INNER JOIN qb ON a.bid = qb.id SET a.x = {v} WHERE qb.id = 5", "'v'", "'toolong'", {"5|v|0"}},
    // Values read from a saved query or a derived table Jet updates: a plain select of one table.
    {"UPDATE a INNER JOIN qb ON a.bid = qb.id SET a.x = {v} WHERE qb.id = 5", "qb.name", "qb.name & 'zz'",
     {"5|n5|0"}},
    {"UPDATE a INNER JOIN qn ON a.bid = qn.id SET a.x = {v}", "qn.label", "qn.label & 'zz'", {"5|n5|0", "6|n6|0"}},
    {"UPDATE a INNER JOIN qn2 ON a.bid = qn2.k SET a.x = {v}, a.y = qn2.k", "qn2.label", "qn2.label & 'zz'",
     {"5|n5|5", "6|n6|6"}},
    {"UPDATE a INNER JOIN qn AS q ON a.bid = q.id SET a.x = {v} WHERE q.id = 6", "q.label", "q.label & 'zz'",
     {"6|n6|0"}},
    {"UPDATE a INNER JOIN qn q ON a.bid = q.id SET a.x = {v} WHERE q.id = 6", "q.label", "q.label & 'zz'",
     {"6|n6|0"}},
    {"UPDATE a INNER JOIN (SELECT id, name FROM b WHERE id > 4) d ON a.bid = d.id SET a.x = {v}", "d.name",
     "d.name & 'zz'", {"5|n5|0", "6|n6|0"}},
    {"UPDATE a INNER JOIN (SELECT id, name FROM b WHERE id > 4) AS d ON a.bid = d.id SET a.x = {v}", "d.name",
     "d.name & 'zz'", {"5|n5|0", "6|n6|0"}},
    {"UPDATE a INNER JOIN [SELECT id, name FROM b WHERE id > 4]. AS d ON a.bid = d.id SET a.x = {v}", "d.name",
     "d.name & 'zz'", {"5|n5|0", "6|n6|0"}},
    {"UPDATE (a INNER JOIN (SELECT id, name FROM b) AS d ON a.bid = d.id) INNER JOIN c ON d.id = c.bid "
     "SET a.x = {v} WHERE c.flag = 1",
     "'v'", "'toolong'", {"5|v|0"}},
    {"UPDATE a INNER JOIN [SELECT id FROM b]. AS d ON a.bid = d.id SET a.x = {v} WHERE d.id = 5", "'v'", "'toolong'",
     {"5|v|0"}},
    {"UPDATE qj SET x = {v} WHERE name = 'n5'", "'v'", "'toolong'", {"5|v|0"}},
    {"UPDATE qj AS q SET q.x = {v} WHERE q.name = 'n5'", "'v'", "'toolong'", {"5|v|0"}},
    {"UPDATE qj q SET q.x = {v} WHERE q.name = 'n5'", "'v'", "'toolong'", {"5|v|0"}},
    {"UPDATE a AS t SET t.x = {v} WHERE t.aid = 5", "'v'", "'toolong'", {"5|v|0"}},
    {"UPDATE a t SET t.x = {v} WHERE t.aid = 5", "'v'", "'toolong'", {"5|v|0"}},
    {"UPDATE qj SET x = {v} WHERE aid = 2", "'v'", "'toolong'", {}},  // the query's own WHERE leaves row 2 out
};

// a's rows 1-6 join b's of the same number, row 7 joins none; c flags b's row 5.
class JoinUpdate : public testing::Test {
protected:
    void SetUp() override {
        path = folder.File("join.mdb");
        db = dao::DBEngine().CreateDatabase(path);
        for (const char* sql : {"CREATE TABLE b (id LONG CONSTRAINT bpk PRIMARY KEY, name TEXT(10))",
                                "CREATE TABLE a (aid LONG CONSTRAINT apk PRIMARY KEY, bid LONG, x TEXT(3), y LONG)",
                                "CREATE TABLE c (cid LONG CONSTRAINT cpk PRIMARY KEY, bid LONG, flag LONG)",
                                "INSERT INTO c VALUES (1, 5, 1)", "INSERT INTO c VALUES (2, 6, 0)",
                                "INSERT INTO a VALUES (7, 99, 'o', 0)"})
            db->Execute(sql, dao::dbFailOnError);
        for (int i = 1; i <= 6; ++i) {
            const std::string n = std::to_string(i);
            db->Execute("INSERT INTO b VALUES (" + n + ", 'n" + n + "')", dao::dbFailOnError);
            db->Execute("INSERT INTO a VALUES (" + n + ", " + n + ", 'o', 0)", dao::dbFailOnError);
        }
        db->CreateQueryDef("qb", "SELECT * FROM b");
        db->CreateQueryDef("qn", "SELECT id, name AS label FROM b WHERE id > 4");
        db->CreateQueryDef("qn2", "SELECT qn.id AS k, qn.label FROM qn");
        db->CreateQueryDef("qsum", "SELECT bid, Count(*) AS n FROM c GROUP BY bid");
        db->CreateQueryDef("qdistinct", "SELECT DISTINCT id, name FROM b");
        db->CreateQueryDef("qunion", "SELECT id, name FROM b UNION SELECT bid, 'c' FROM c");
        db->CreateQueryDef("qj", "SELECT a.aid, a.x, a.y, b.id, b.name FROM a INNER JOIN b ON a.bid = b.id WHERE b.id > 3");
        provider = daotest::OpenJetProvider(path);
    }

    // Runs `sql` by `road`; the engine's error number (0 when none).
    long Run(const std::string& road, const std::string& sql) {
        if (road == "Jet provider")
            return daotest::EngineErrorOf([&] { provider->Execute(sql); }, provider);
        return daotest::ErrorOf([&] {
            if (road == "DAO Execute") return db->Execute(sql, dao::dbFailOnError);
            const std::string name = "qUpdate" + std::to_string(++saved);
            db->CreateQueryDef(name, sql);
            db->QueryDefs()(name).Execute(dao::dbFailOnError);
        });
    }

    Strings Changed() { return daotest::Rows(*db, "SELECT aid, x, y FROM a WHERE x <> 'o' OR y <> 0 ORDER BY aid"); }

    daotest::ScratchFolder folder;
    std::string path;
    std::shared_ptr<dao::Database> db;
    std::shared_ptr<ado::Connection> provider;
    int saved = 0;
};

TEST_F(JoinUpdate, EveryConditionKeepsItsRowsAndEveryValueFitsItsField) {
    for (const char* road : {"DAO Execute", "saved query", "Jet provider"}) {
        for (const JoinShape& shape : kShapes) {
            SCOPED_TRACE(std::string(road) + ": " + shape.sql);
            const std::string sql = shape.sql;
            const size_t at = sql.find("{v}");
            ASSERT_NE(at, std::string::npos);
            EXPECT_EQ(Run(road, std::string(sql).replace(at, 3, shape.tooLong)),
                      shape.changed.empty() ? 0 : dao::err::FieldTooSmall);
            EXPECT_EQ(Changed(), Strings{});
            ASSERT_EQ(Run(road, std::string(sql).replace(at, 3, shape.fits)), 0);
            EXPECT_EQ(Changed(), shape.changed);
            db->Execute("UPDATE a SET x = 'o', y = 0", dao::dbFailOnError);
        }
    }
}

// A join that reads a query Jet cannot update (grouping, DISTINCT, union; saved or derived) is
// refused 3073 whatever the UPDATE sets, and so is setting a derived table's field: nothing is
// written.
const char* const kRefused[] = {
    "UPDATE a INNER JOIN qsum ON a.bid = qsum.bid SET a.y = qsum.n",
    "UPDATE a INNER JOIN qsum ON a.bid = qsum.bid SET a.x = 'v'",
    "UPDATE a INNER JOIN qdistinct ON a.bid = qdistinct.id SET a.x = qdistinct.name",
    "UPDATE a INNER JOIN qdistinct ON a.bid = qdistinct.id SET a.x = 'v'",
    "UPDATE a INNER JOIN qunion ON a.bid = qunion.id SET a.x = qunion.name",
    "UPDATE a INNER JOIN (SELECT bid, Count(*) AS n FROM c GROUP BY bid) AS g ON a.bid = g.bid SET a.y = g.n",
    "UPDATE a INNER JOIN [SELECT bid, Count(*) AS n FROM c GROUP BY bid]. AS g ON a.bid = g.bid SET a.x = 'v'",
    "UPDATE a INNER JOIN [SELECT DISTINCT id, name FROM b]. AS d ON a.bid = d.id SET a.x = d.name",
    "UPDATE a INNER JOIN (SELECT id, name FROM b UNION SELECT bid, 'c' FROM c) AS d ON a.bid = d.id SET a.x = d.name",
    "UPDATE a INNER JOIN (SELECT id, name FROM b) AS d ON a.bid = d.id SET d.name = 'v'",
};

TEST_F(JoinUpdate, AJoinOverAQueryJetCannotUpdateIsRefused) {
    for (const char* road : {"DAO Execute", "saved query", "Jet provider"}) {
        for (const char* sql : kRefused) {
            SCOPED_TRACE(std::string(road) + ": " + sql);
            EXPECT_EQ(Run(road, sql), dao::err::NotUpdatableQuery);
            EXPECT_EQ(Changed(), Strings{});
            EXPECT_EQ(daotest::Rows(*db, "SELECT name FROM b WHERE name = 'v'"), Strings{});
        }
    }
}

// A DELETE over a join removes the records of the table its list names, by the table's name or
// by its alias (with AS or without), that take part in a row of the join meeting the WHERE,
// whatever the join reads (a table, a saved query, a derived table; two or three of them); over
// one table, the records meeting the WHERE, the table named by its alias too.
struct JoinDelete {
    const char* sql;
    Strings left;  // a's rows after it
};

const JoinDelete kDeletes[] = {
    {"DELETE a.* FROM a INNER JOIN b ON a.bid = b.id WHERE b.id = 5", {"1", "2", "3", "4", "6", "7"}},
    {"DELETE t.* FROM a AS t INNER JOIN b AS u ON t.bid = u.id WHERE u.id = 5", {"1", "2", "3", "4", "6", "7"}},
    {"DELETE t.* FROM a t INNER JOIN b u ON t.bid = u.id WHERE u.name = 'n5'", {"1", "2", "3", "4", "6", "7"}},
    {"DELETE t.* FROM a AS t INNER JOIN qn ON t.bid = qn.id", {"1", "2", "3", "4", "7"}},
    {"DELETE t.* FROM a AS t INNER JOIN qn AS q ON t.bid = q.id WHERE q.id = 6", {"1", "2", "3", "4", "5", "7"}},
    {"DELETE a.* FROM a INNER JOIN qn q ON a.bid = q.id WHERE q.label = 'n6'", {"1", "2", "3", "4", "5", "7"}},
    {"DELETE t.* FROM a AS t INNER JOIN (SELECT id FROM b WHERE id > 4) AS d ON t.bid = d.id WHERE d.id = 5",
     {"1", "2", "3", "4", "6", "7"}},
    {"DELETE t.* FROM a t INNER JOIN (SELECT id FROM b WHERE id > 4) d ON t.bid = d.id", {"1", "2", "3", "4", "7"}},
    {"DELETE DISTINCTROW t.* FROM a AS t LEFT JOIN b ON t.bid = b.id WHERE b.id Is Null",
     {"1", "2", "3", "4", "5", "6"}},
    {"DELETE t.* FROM (a AS t INNER JOIN b AS u ON t.bid = u.id) INNER JOIN c ON u.id = c.bid WHERE c.flag = 1",
     {"1", "2", "3", "4", "6", "7"}},
    {"DELETE t.* FROM a AS t WHERE t.aid = 5", {"1", "2", "3", "4", "6", "7"}},
    {"DELETE t.* FROM a t WHERE t.aid = 5", {"1", "2", "3", "4", "6", "7"}},
    {"DELETE * FROM a t WHERE t.bid = 99", {"1", "2", "3", "4", "5", "6"}},
    {"DELETE FROM a t WHERE t.aid = 5", {"1", "2", "3", "4", "6", "7"}},
    {"DELETE FROM a AS t WHERE t.aid = 5", {"1", "2", "3", "4", "6", "7"}},
    {"DELETE FROM a WHERE aid = 5", {"1", "2", "3", "4", "6", "7"}},
    {"DELETE FROM [a] [t] WHERE [t].[bid] = 99", {"1", "2", "3", "4", "5", "6"}},
    {"DELETE FROM a t WHERE EXISTS (SELECT * FROM b u WHERE u.id = t.bid AND u.name = 'n5')",
     {"1", "2", "3", "4", "6", "7"}},
};

TEST_F(JoinUpdate, ADeleteOverAJoinRemovesTheListedTablesRecordsByAnyOfItsNames) {
    for (const char* road : {"DAO Execute", "saved query", "Jet provider"}) {
        for (const JoinDelete& shape : kDeletes) {
            SCOPED_TRACE(std::string(road) + ": " + shape.sql);
            EXPECT_EQ(Run(road, shape.sql), 0);
            EXPECT_EQ(daotest::Rows(*db, "SELECT aid FROM a ORDER BY aid"), shape.left);
            EXPECT_EQ(daotest::Rows(*db, "SELECT Count(*) FROM b"), Strings{"6"});
            db->Execute("DELETE FROM a", dao::dbFailOnError);
            for (int i = 1; i <= 6; ++i)
                db->Execute("INSERT INTO a VALUES (" + std::to_string(i) + ", " + std::to_string(i) + ", 'o', 0)",
                            dao::dbFailOnError);
            db->Execute("INSERT INTO a VALUES (7, 99, 'o', 0)", dao::dbFailOnError);
        }
    }
}

// A DELETE FROM a join that lists no table does not say whose records go: refused 3128 with
// nothing deleted.
TEST_F(JoinUpdate, ADeleteFromAJoinThatListsNoTableIsRefused) {
    for (const char* road : {"DAO Execute", "saved query", "Jet provider"}) {
        for (const char* sql : {"DELETE FROM a INNER JOIN b ON a.bid = b.id WHERE b.id = 5",
                                "DELETE FROM a t INNER JOIN b u ON t.bid = u.id",
                                "DELETE FROM a AS t LEFT JOIN (SELECT id FROM b) AS d ON t.bid = d.id"}) {
            SCOPED_TRACE(std::string(road) + ": " + sql);
            EXPECT_EQ(Run(road, sql), dao::err::DeleteTableUnspecified);
            EXPECT_EQ(daotest::Rows(*db, "SELECT Count(*) FROM a"), Strings{"7"});
            EXPECT_EQ(daotest::Rows(*db, "SELECT Count(*) FROM b"), Strings{"6"});
        }
    }
}

}  // namespace join_update_test

namespace join_update_test {

// An UPDATE of tables listed with commas runs over the inner join its WHERE makes: it changes
// what the same UPDATE written with INNER JOIN changes, its SET reading any of the tables, over
// two tables and three, in any order, named by aliases, written as the designer writes it.
struct ListedForm {
    const char* listed;
    const char* joined;
};

const ListedForm kListed[] = {
    {"UPDATE a, b SET a.x = b.name WHERE a.bid = b.id",
     "UPDATE a INNER JOIN b ON a.bid = b.id SET a.x = b.name"},
    {"UPDATE a, b SET a.x = b.name WHERE b.id = a.bid AND b.id > 4",
     "UPDATE a INNER JOIN b ON a.bid = b.id SET a.x = b.name WHERE b.id > 4"},
    {"UPDATE b, a SET a.x = b.name, a.y = b.id * 2 WHERE a.bid = b.id AND b.name <> 'n1'",
     "UPDATE b INNER JOIN a ON a.bid = b.id SET a.x = b.name, a.y = b.id * 2 WHERE b.name <> 'n1'"},
    {"UPDATE a AS t, b u SET t.x = u.name WHERE t.bid = u.id AND t.aid < 3",
     "UPDATE a AS t INNER JOIN b u ON t.bid = u.id SET t.x = u.name WHERE t.aid < 3"},
    {"UPDATE a, b SET a.x = [b].[name]\r\nWHERE (((a.bid)=[b].[id]) AND ((b.id)=5));",
     "UPDATE a INNER JOIN b ON a.bid = b.id SET a.x = [b].[name]\r\nWHERE (((b.id)=5));"},
    {"UPDATE a,b SET a.x=b.name WHERE a.bid=b.id AND b.id=6",
     "UPDATE a INNER JOIN b ON a.bid = b.id SET a.x = b.name WHERE b.id = 6"},
    {"UPDATE a, b SET b.name = a.x & b.name WHERE b.id = a.bid AND a.aid > 4",
     "UPDATE a INNER JOIN b ON a.bid = b.id SET b.name = a.x & b.name WHERE a.aid > 4"},
    {"UPDATE a, b, c SET a.y = c.flag + 1 WHERE a.bid = b.id AND b.id = c.bid",
     "UPDATE (a INNER JOIN b ON a.bid = b.id) INNER JOIN c ON b.id = c.bid SET a.y = c.flag + 1"},
    {"UPDATE c, a, b SET a.y = c.cid, a.x = b.name WHERE c.bid = b.id AND b.id = a.bid AND c.flag = 1",
     "UPDATE (a INNER JOIN b ON a.bid = b.id) INNER JOIN c ON b.id = c.bid SET a.y = c.cid, a.x = b.name "
     "WHERE c.flag = 1"},
    {"UPDATE a, b, c SET a.x = b.name WHERE a.bid = b.id AND c.bid = b.id",
     "UPDATE (a INNER JOIN b ON a.bid = b.id) INNER JOIN c ON b.id = c.bid SET a.x = b.name"},
    {"UPDATE a, b SET a.x = 'v' WHERE a.bid = b.id AND b.id = 5",
     "UPDATE a INNER JOIN b ON a.bid = b.id SET a.x = 'v' WHERE b.id = 5"},
};

class ListedTables : public JoinUpdate {
protected:
    Strings State() {
        Strings rows = Changed();
        for (const std::string& row : daotest::Rows(*db, "SELECT id, name FROM b WHERE name <> 'n' & id ORDER BY id"))
            rows.push_back("b:" + row);
        return rows;
    }
    void Reset() {
        db->Execute("UPDATE a SET x = 'o', y = 0", dao::dbFailOnError);
        db->Execute("UPDATE b SET name = 'n' & id", dao::dbFailOnError);
    }
};

TEST_F(ListedTables, AnUpdateOfTablesListedWithCommasChangesWhatItsInnerJoinChanges) {
    for (const char* road : {"DAO Execute", "saved query", "Jet provider"}) {
        for (const ListedForm& form : kListed) {
            SCOPED_TRACE(std::string(road) + ": " + form.listed);
            ASSERT_EQ(Run(road, form.joined), 0);
            const Strings joined = State();
            EXPECT_NE(joined, Strings{});
            Reset();
            EXPECT_EQ(Run(road, form.listed), 0);
            EXPECT_EQ(State(), joined);
            Reset();
        }
    }
}

// Listed tables the WHERE does not join (none, only some of them, or through OR) make every row
// of one with every row of the other: no one record to read a value from, refused 3073 as Jet
// refuses it; and so are the forms the INNER JOIN refuses (fields of two tables set, a grouped
// query read). Nothing is written.
TEST_F(ListedTables, ListedTablesTheWhereDoesNotJoinAreRefused) {
    for (const char* road : {"DAO Execute", "saved query", "Jet provider"}) {
        for (const char* sql : {"UPDATE a, b SET a.x = b.name",
                                "UPDATE a, b SET a.x = b.name WHERE b.id = 5",
                                "UPDATE a, b SET a.x = b.name WHERE a.bid = b.id OR b.id = 5",
                                "UPDATE a, b SET a.x = b.name WHERE a.bid > b.id",
                                "UPDATE a, b, c SET a.y = c.flag WHERE a.bid = b.id",
                                "UPDATE a, b SET a.x = b.name, b.name = 'z' WHERE a.bid = b.id",
                                "UPDATE a, qsum SET a.y = qsum.n WHERE a.bid = qsum.bid"}) {
            SCOPED_TRACE(std::string(road) + ": " + sql);
            EXPECT_EQ(Run(road, sql), dao::err::NotUpdatableQuery);
            EXPECT_EQ(State(), Strings{});
        }
    }
}

}  // namespace join_update_test
