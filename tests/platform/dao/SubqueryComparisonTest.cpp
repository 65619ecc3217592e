// A comparison with the rows of a subquery, x op ANY (SELECT ...), SOME and ALL, holds when the
// comparison holds for some row or for every row (ALL over no rows holds), comparing as the
// engine compares (text without regard to case, text with a number as a number), and a name in
// x means what it means outside the subquery even when the subquery's column has that name. The
// same rows through DAO, a saved query and the Jet provider, in WHERE, in HAVING (where the
// operand is an aggregate) and in a DELETE. ALL does not hold where a row of the subquery is Null.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/QueryDef.h"

namespace subquery_comparison_test {

using Strings = std::vector<std::string>;

struct Case {
    const char* sql;
    Strings ids;  // the ids of t the statement selects (or, for a DELETE, leaves)
};

// t: 1 'abc' 2.5, 2 Null Null, 3 'José' 7, 4 'zed' 12; u: 'ABC' 2, 'JOSÉ' 10, Null 5 (in the code page).
const Case kCases[] = {
    {"SELECT id FROM t WHERE name = ANY (SELECT v FROM u) ORDER BY id", {"1", "3"}},
    {"SELECT id FROM t WHERE name = SOME (SELECT v FROM u WHERE k < 6) ORDER BY id", {"1"}},
    {"SELECT id FROM t WHERE n = ANY (SELECT '7' FROM u) ORDER BY id", {"3"}},
    {"SELECT id FROM t WHERE name <> ALL (SELECT v FROM u WHERE v Is Not Null) ORDER BY id", {"4"}},
    {"SELECT id FROM t WHERE id <> ALL (SELECT k FROM u WHERE k > 99) ORDER BY id", {"1", "2", "3", "4"}},
    {"SELECT id FROM t WHERE n > ANY (SELECT k FROM u) ORDER BY id", {"1", "3", "4"}},
    {"SELECT id FROM t WHERE n >= ALL (SELECT k FROM u) ORDER BY id", {"4"}},
    {"SELECT id FROM t WHERE n < ALL (SELECT k FROM u WHERE k > 99) ORDER BY id", {"1", "2", "3", "4"}},
    {"SELECT id FROM t WHERE n <= SOME (SELECT k * 2 AS twice FROM u WHERE k = 2) ORDER BY id", {"1"}},
    {"SELECT id FROM t WHERE name <= ALL (SELECT 'ABC' FROM u) ORDER BY id", {"1"}},
    {"SELECT id FROM t WHERE name > ANY (SELECT 'JOS\xc9' FROM u) ORDER BY id", {"4"}},
    {"SELECT id FROM t WHERE n > ANY (SELECT n FROM t WHERE id = 3) ORDER BY id", {"4"}},
    {"SELECT x.id FROM t AS x WHERE x.n >= ALL (SELECT y.n FROM t AS y WHERE y.n Is Not Null) ORDER BY x.id", {"4"}},
    {"SELECT id FROM t WHERE (n + 1) * 2 > ALL (SELECT k FROM u WHERE k < 6) AND id = ANY (SELECT id FROM t) "
     "ORDER BY id",
     {"1", "3", "4"}},
    {"SELECT Max(id) FROM t GROUP BY name HAVING Sum(n) > ALL (SELECT k FROM u WHERE k < 6) ORDER BY Max(id)",
     {"3", "4"}},
    {"SELECT Max(id) FROM t GROUP BY name HAVING Sum(n) < ANY (SELECT k FROM u) ORDER BY Max(id)", {"1", "3"}},
    {"SELECT Max(id) FROM t GROUP BY name HAVING Sum(n) > ALL (SELECT k FROM u WHERE k > 99) ORDER BY Max(id)",
     {"1", "2", "3", "4"}},
    {"SELECT Max(id) FROM t GROUP BY name HAVING Max(n) = ALL (SELECT n FROM t WHERE id = 3)", {"3"}},
    {"SELECT Max(id) FROM t GROUP BY name HAVING Max(n) <> ANY (SELECT n FROM t WHERE id = 3) ORDER BY Max(id)",
     {"1", "4"}},
    {"SELECT Max(id) FROM t GROUP BY name HAVING Sum(n) > ALL (SELECT n FROM t WHERE id < 3)", {}},
    {"SELECT id FROM t WHERE n > ALL (SELECT n FROM t WHERE id < 3)", {}},
    {"DELETE FROM t WHERE n < ANY (SELECT k FROM u WHERE k <= 5)", {"2", "3", "4"}},
    {"DELETE FROM t WHERE name = ANY (SELECT v FROM u)", {"2", "4"}},
};

class SubqueryComparison : public testing::Test {
protected:
    void SetUp() override {
        path = folder.File("any.mdb");
        db = dao::DBEngine().CreateDatabase(path);
        for (const char* sql : {"CREATE TABLE t (id LONG CONSTRAINT tpk PRIMARY KEY, name TEXT(10), n DOUBLE)",
                                "CREATE TABLE u (v TEXT(10), k DOUBLE)", "INSERT INTO u VALUES ('ABC', 2)",
                                "INSERT INTO u VALUES ('JOS\xc9', 10)", "INSERT INTO u VALUES (Null, 5)"})
            db->Execute(sql, dao::dbFailOnError);
        FillT();
        provider = daotest::OpenJetProvider(path);
    }

    void FillT() {
        db->Execute("DELETE FROM t", dao::dbFailOnError);
        for (const char* sql : {"INSERT INTO t VALUES (1, 'abc', 2.5)", "INSERT INTO t VALUES (2, Null, Null)",
                                "INSERT INTO t VALUES (3, 'Jos\xe9', 7)", "INSERT INTO t VALUES (4, 'zed', 12)"})
            db->Execute(sql, dao::dbFailOnError);
    }

    Strings ProviderIds(const std::string& sql) {
        Strings ids;
        for (auto rs = provider->Execute(sql); !rs->Eof(); rs->MoveNext()) ids.push_back(rs->Fields()(0L).Value().ToString());
        return ids;
    }

    // The ids `sql` selects by `road`, or for a DELETE those it leaves.
    Strings IdsBy(const std::string& road, const std::string& sql) {
        FillT();
        const bool remove = sql.rfind("DELETE", 0) == 0;
        const std::string name = "q" + std::to_string(++saved);
        if (road == "saved query") db->CreateQueryDef(name, sql);
        if (!remove) {
            if (road == "DAO") return daotest::Rows(*db, sql);
            if (road == "saved query") return daotest::Rows(*db, name);
            return ProviderIds(sql);
        }
        if (road == "DAO") db->Execute(sql, dao::dbFailOnError);
        else if (road == "saved query") db->QueryDefs()(name).Execute(dao::dbFailOnError);
        else provider->Execute(sql);
        return daotest::Rows(*db, "SELECT id FROM t ORDER BY id");
    }

    daotest::ScratchFolder folder;
    std::string path;
    std::shared_ptr<dao::Database> db;
    std::shared_ptr<ado::Connection> provider;
    int saved = 0;
};

TEST_F(SubqueryComparison, AnySomeAndAllHoldForSomeOrEveryRowOnEveryRoad) {
    for (const char* road : {"DAO", "saved query", "Jet provider"}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(road) + ": " + c.sql);
            EXPECT_EQ(IdsBy(road, c.sql), c.ids);
        }
    }
}

}  // namespace subquery_comparison_test
