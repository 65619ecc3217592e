// A command text is read in its engine's own quoting: the "?" markers counted, the end of the
// first statement and a SELECT ... INTO are those the engine sees, for every form that hides a
// "?" or a ";" (strings, escape strings, quoted names, brackets, comments, nested comments,
// dollar-quoted texts) in Jet SQL, SQLite and PostgreSQL.
#include <gtest/gtest.h>

#include "platform/ado/SqlDialect.h"

namespace {

using ado::SqlDialect;

struct DialectCase {
    const char* text;
    size_t jet;  // the "?" markers Jet SQL reads
    size_t sqlite;
    size_t postgres;
};

const DialectCase kMarkerCases[] = {
    {"SELECT ? FROM t WHERE a = ?", 2, 2, 2},
    {"SELECT ARRAY[?]::int[]", 0, 0, 1},
    {"SELECT ia[?] FROM t", 0, 0, 1},
    {"SELECT ia[?:?] FROM t", 0, 0, 2},
    {"SELECT [a?b] FROM t WHERE x = ?", 1, 1, 2},
    {"SELECT `a?b` FROM t WHERE x = ?", 1, 1, 2},
    {"SELECT '?' || ?", 1, 1, 1},
    {"SELECT 'it''s ?' || ?", 1, 1, 1},
    {"SELECT E'it\\'s ?' || ?", 1, 1, 1},
    {"SELECT E'\\'', ?", 0, 0, 1},
    {"SELECT \"a?\" FROM t WHERE x = ?", 1, 1, 1},
    {"SELECT ? -- ?\n", 1, 1, 1},
    {"SELECT ? /* ? */", 1, 1, 1},
    {"SELECT ? /* a /* ? */ ? */ + ?", 3, 3, 2},
    {"SELECT $$?$$ || ?", 1, 2, 1},
    {"SELECT $q$ ? $q$ || ?", 1, 2, 1},
    {"SELECT a$b$ FROM t WHERE x = ?", 1, 1, 1},
    {"SELECT '?", 0, 0, 0},
};

TEST(SqlDialectMarkers, CountedAsEachEngineReadsTheText) {
    for (const DialectCase& c : kMarkerCases) {
        EXPECT_EQ(SqlDialect::Jet().ParameterMarkers(c.text), c.jet) << c.text;
        EXPECT_EQ(SqlDialect::Sqlite().ParameterMarkers(c.text), c.sqlite) << c.text;
        EXPECT_EQ(SqlDialect::Postgres().ParameterMarkers(c.text), c.postgres) << c.text;
        EXPECT_EQ(SqlDialect::OfDbms("PostgreSQL").ParameterMarkers(c.text), c.postgres) << c.text;
        EXPECT_EQ(SqlDialect::OfDbms("SQLite").ParameterMarkers(c.text), c.sqlite) << c.text;
    }
}

TEST(SqlDialectStatements, OneStatementAndSelectInto) {
    const SqlDialect postgres = SqlDialect::Postgres();
    EXPECT_TRUE(postgres.IsOneStatement("SELECT ';' FROM t;"));
    EXPECT_TRUE(postgres.IsOneStatement("SELECT $$;$$; -- done"));
    EXPECT_TRUE(postgres.IsOneStatement("SELECT E'\\';' /* a /* ; */ ; */"));
    EXPECT_FALSE(postgres.IsOneStatement("SELECT 1; SELECT 2"));
    EXPECT_FALSE(postgres.IsOneStatement("SELECT ia[1]; DELETE FROM t"));
    for (const char* into : {"SELECT name INTO t2 FROM t", "select * into temp t2 from t", "/* c */ SELECT name INTO t2 FROM t",
                             "SELECT a\nINTO\nUNLOGGED t2 FROM t"})
        EXPECT_TRUE(postgres.IsSelectInto(into)) << into;
    for (const char* other : {"SELECT 'INTO' FROM t", "SELECT \"into\" FROM t", "SELECT intonation FROM t",
                              "INSERT INTO t SELECT 1", "SELECT 1 -- INTO t2", "WITH w AS (SELECT 1) SELECT * FROM w",
                              "SELECT $$ into $$"})
        EXPECT_FALSE(postgres.IsSelectInto(other)) << other;
}

}  // namespace
