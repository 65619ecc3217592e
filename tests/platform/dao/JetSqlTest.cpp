/*
 * Checks how Jet's SQL is rewritten as SQLite's, how a statement is classified, how & and + treat
 * Null in a running query, and how dates are read, stored and shown. Translation, classification
 * and dates are tested on plain values with no database; the concatenation test makes one in a
 * scratch folder and sends each expression through DAO, so it covers translation and evaluation
 * together. Each test walks a table of cases in which a null pointer stands for the absence of a
 * result: Null, no date or no updatable table. The tests share no state and can run in any order.
 */
#include "platform/dao/JetSql.h"

#include <gtest/gtest.h>

#include "platform/dao/Constants.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/JetError.h"

namespace {

// Both members point to string literals, which live as long as the program, so gtest can copy the
// cases freely.
struct TranslationCase {
    // The statement as Jet takes it. A ";" at its end, or at the end of an inner SELECT, does not
    // reach the translated text.
    const char* jet;
    // The whole text expected, compared exactly, so spacing and quoting count. A parameter keeps
    // one number however often it is used: with [From] and Top2 declared in that order, both uses
    // of [From] become ?1 and Top2 becomes ?2.
    const char* sqlite;
};

// Has no state of its own; it ties the test to the type of its parameter.
class JetSqlTranslation : public ::testing::TestWithParam<TranslationCase> {};

// What a field is compared with decides how it is wrapped: a number gives JetAsNumber, a date
// literal or a parameter declared DateTime gives JetAsDate, and a text adds COLLATE JETTEXT.
TEST_P(JetSqlTranslation, WritesSqliteText) {
    EXPECT_EQ(dao::JetSql::Translate(GetParam().jet).sql, GetParam().sqlite);
}

// TOP without ORDER BY is a plain LIMIT, but with ORDER BY the rows that tie with the last one are
// kept. For TOP 5 the limit is the count of rows whose RANK is 5 or less: ranks 1, 2, 3, 4, 5, 5,
// 7 give a limit of 6. When two columns of a join share a name, as a.Name and b.Name do, each is
// given its full name as alias, while a qualified column whose name is not repeated gets the bare
// field name.
INSTANTIATE_TEST_SUITE_P(
    Forms, JetSqlTranslation,
    ::testing::Values(
        TranslationCase{"SELECT * FROM [Order Details] WHERE [Unit Price] > 5;",
                        "SELECT * FROM \"Order Details\" WHERE JetAsNumber(\"Unit Price\") > 5"},
        TranslationCase{"SELECT * FROM t WHERE Name = \"O'Brien\" AND Flag = True",
                        "SELECT * FROM \"t\" WHERE \"Name\" COLLATE JETTEXT = 'O''Brien' AND JetAsNumber(\"Flag\") = -1"},
        TranslationCase{"SELECT * FROM t WHERE d < #1/31/2001 10:30 PM#",
                        "SELECT * FROM \"t\" WHERE JetAsDate(\"d\") < '2001-01-31 22:30:00'"},
        TranslationCase{"SELECT DISTINCTROW TOP 5 a & b FROM t ORDER BY a DESC",
                        "SELECT JetJoin(\"a\", \"b\") AS \"Expr1000\" FROM \"t\" "
                        "ORDER BY \"a\" COLLATE JETTEXT DESC LIMIT (SELECT COUNT(*) FROM (SELECT JetJoin(\"a\", \"b\") "
                        "AS \"Expr1000\", RANK() OVER (ORDER BY \"a\" COLLATE JETTEXT DESC) AS qv_rank, COUNT(*) OVER () "
                        "AS qv_rows FROM \"t\") WHERE qv_rank <= 5)"},
        TranslationCase{"SELECT TOP 3 a FROM t", "SELECT \"a\" FROM \"t\" LIMIT 3"},
        TranslationCase{"SELECT a.Name, b.Name, [Id] FROM a INNER JOIN b ON a.Id = b.Id",
                        "SELECT \"a\".\"Name\" AS \"a.Name\", \"b\".\"Name\" AS \"b.Name\", \"Id\" FROM \"a\" "
                        "INNER JOIN \"b\" ON \"a\".\"Id\" COLLATE JETTEXT = \"b\".\"Id\""},
        TranslationCase{"PARAMETERS [Forms]![F]![From] DateTime; SELECT * FROM t WHERE d > Forms![F]!From "
                        "AND e < [Forms]![F]![From]",
                        "SELECT * FROM \"t\" WHERE \"d\" COLLATE JETTEXT > ?1 AND \"e\" COLLATE JETTEXT < ?1"},
        TranslationCase{"SELECT * FROM t WHERE t!x & -n * 2 = 'a' AND Left(y, 1) & (z & 1) > 'b'",
                        "SELECT * FROM \"t\" WHERE JetJoin(\"t\".\"x\", -JetNumber(\"n\") * 2) COLLATE JETTEXT = 'a' "
                        "AND JetJoin(JetLeft(\"y\", 1), (JetJoin(\"z\", 1))) COLLATE JETTEXT > 'b'"},
        TranslationCase{"SELECT * FROM t WHERE n LIKE 'a*b?c[*]%'",
                        "SELECT * FROM \"t\" WHERE \"n\" LIKE 'a*b?c[*]%' ESCAPE '*'"},
        TranslationCase{"SELECT t!a FROM t", "SELECT \"t\".\"a\" AS \"a\" FROM \"t\""},
        TranslationCase{"PARAMETERS [From] DateTime, Top2 Long; SELECT * FROM t WHERE d > [From] "
                        "AND n = Top2 AND m = [From]",
                        "SELECT * FROM \"t\" WHERE JetAsDate(\"d\") > ?1 AND JetAsNumber(\"n\") = ?2 AND JetAsDate(\"m\") = ?1"},
        TranslationCase{"CREATE TABLE x (ID COUNTER, Name TEXT(50) NOT NULL, Notes MEMO, B YESNO)",
                        "CREATE TABLE \"x\" (\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT, \"Name\" TEXT(50) "
                        "COLLATE NOCASE NOT NULL, \"Notes\" LONGTEXT COLLATE NOCASE, \"B\" BOOLEAN)"},
        TranslationCase{"CREATE TABLE y (ID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, N LONG)",
                        "CREATE TABLE \"y\" (\"ID\" INTEGER CONSTRAINT \"PrimaryKey\" PRIMARY KEY AUTOINCREMENT, "
                        "\"N\" LONG)"},
        // A counter keyed by a table constraint after it: the constraint keeps its name.
        TranslationCase{"CREATE TABLE t (id COUNTER, code TEXT(10), CONSTRAINT pk PRIMARY KEY (id))",
                        "CREATE TABLE \"t\" (\"id\" INTEGER, \"code\" TEXT(10) COLLATE NOCASE, "
                        "CONSTRAINT \"pk\" PRIMARY KEY (\"id\" AUTOINCREMENT))"},
        // Names of a definition that are SQLite's keywords or Jet's type words; a named unique key
        // is made apart, as an index of its own.
        TranslationCase{"CREATE TABLE Check (Limit LONG, Text TEXT(10), CONSTRAINT Key UNIQUE (Limit, Text))",
                        "CREATE TABLE \"Check\" (\"Limit\" LONG, \"Text\" TEXT(10) COLLATE NOCASE)"},
        TranslationCase{"CREATE TABLE Check (Limit LONG, Text TEXT(10), UNIQUE (Limit, Text))",
                        "CREATE TABLE \"Check\" (\"Limit\" LONG, \"Text\" TEXT(10) COLLATE NOCASE, "
                        "UNIQUE (\"Limit\", \"Text\"))"},
        TranslationCase{"ALTER TABLE Check ADD COLUMN Index TEXT(20)",
                        "ALTER TABLE \"Check\" ADD COLUMN \"Index\" TEXT(20)"},
        TranslationCase{"CREATE UNIQUE INDEX PrimaryKey ON [tbl X] ([Path Name] DESC) WITH PRIMARY",
                        "CREATE UNIQUE INDEX \"tbl X.PrimaryKey\" ON \"tbl X\" (\"Path Name\" "
                        "COLLATE NOCASE DESC)"},
        // A word after a table's name is a field's name, whatever the word.
        TranslationCase{"SELECT Items.Order, Items!Group FROM Items ORDER BY Items.Order",
                        "SELECT \"Items\".\"Order\" AS \"Order\", \"Items\".\"Group\" AS \"Group\" "
                        "FROM \"Items\" ORDER BY \"Items\".\"Order\" COLLATE JETTEXT"},
        // Every name is quoted, SQLite's keywords among them. (+ over a field of no known type
        // is the engine's, which adds to a number.)
        TranslationCase{"SELECT Qty+1 AS Check, Qty AS Limit FROM Detail AS Index",
                        "SELECT JetAdd(\"Qty\",1) AS \"Check\", \"Qty\" AS \"Limit\" FROM \"Detail\" AS \"Index\""},
        // A subform's record source: the inner SELECT's ";" is read past.
        TranslationCase{"SELECT U.UnitID FROM (SELECT UnitID FROM Unit; ) AS U;",
                        "SELECT \"U\".\"UnitID\" AS \"UnitID\" FROM (SELECT \"UnitID\" FROM \"Unit\" ) AS \"U\""},
        // A later column over an earlier one's alias reads its expression.
        TranslationCase{"SELECT Qty, [Qty]*[Price] AS Gross, [Gross]*2 AS Dbl FROM Detail ORDER BY Gross",
                        "SELECT \"Qty\", JetNumber(\"Qty\")*JetNumber(\"Price\") AS \"Gross\", "
                        "(JetNumber(\"Qty\")*JetNumber(\"Price\"))*2 AS \"Dbl\" "
                        "FROM \"Detail\" ORDER BY \"Gross\" COLLATE JETTEXT"},
        // DISTINCTROW over a join: the shown table's records, not the shown values.
        TranslationCase{"SELECT DISTINCTROW Orders.Customer FROM Orders INNER JOIN Detail ON "
                        "Orders.OrderID = Detail.OrderID ORDER BY Orders.Customer",
                        "SELECT \"Orders\".\"Customer\" AS \"Customer\" FROM \"Orders\" INNER JOIN \"Detail\" ON "
                        "\"Orders\".\"OrderID\" COLLATE JETTEXT = \"Detail\".\"OrderID\" GROUP BY \"Orders\".rowid, 1 "
                        "ORDER BY \"Orders\".\"Customer\" COLLATE JETTEXT"}),
    [](const ::testing::TestParamInfo<TranslationCase>& info) {
        // Test names may hold just letters, digits and underscores, so the SQL itself cannot
        // serve. The number is the position in the list, from Case0, and a case put in the middle
        // renumbers those after it.
        return "Case" + std::to_string(info.index);
    });

// The type and the updatable table are both read from the SQL text, so none of the tables named
// here has to exist.
TEST(JetSql, QueryTypesAndUpdatableTables) {
    struct Case {
        const char* sql;
        int type;
        // The one table whose records the query shows directly, or nullptr. A join, an aggregate
        // and a UNION have none, and neither do the action queries, although they name a table
        // they write to.
        const char* updatableTable;
    } cases[] = {
        {"SELECT * FROM Customers ORDER BY Name", dao::dbQSelect, "Customers"},
        {"SELECT a FROM [Order Details] WHERE a = 1;", dao::dbQSelect, "Order Details"},
        {"SELECT a FROM t INNER JOIN u ON t.a = u.a", dao::dbQSelect, nullptr},
        {"SELECT Count(*) FROM t", dao::dbQSelect, nullptr},
        {"SELECT a FROM t UNION SELECT a FROM u", dao::dbQSetOperation, nullptr},
        {"SELECT a INTO n FROM t", dao::dbQMakeTable, nullptr},
        {"INSERT INTO t SELECT * FROM u", dao::dbQAppend, nullptr},
        {"UPDATE t SET a = 1", dao::dbQUpdate, nullptr},
        {"DELETE FROM t", dao::dbQDelete, nullptr},
        {"TRANSFORM Sum(x) SELECT a FROM t GROUP BY a PIVOT b", dao::dbQCrosstab, nullptr},
        {"PARAMETERS p Text(255); SELECT * FROM t WHERE a = p", dao::dbQSelect, "t"},
        {"DROP TABLE t", dao::dbQDDL, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(dao::JetSql::QueryType(c.sql), c.type);
        auto table = dao::JetSql::UpdatableSource(c.sql);
        EXPECT_EQ(table.has_value(), c.updatableTable != nullptr);
        // The check above does not stop the test when it fails, so both sides are tested again
        // before the optional and the pointer are read.
        if (table && c.updatableTable) {
            EXPECT_EQ(table->table, c.updatableTable);
        }
    }
    // A text literal that is never closed must raise a syntax error and not be translated up to
    // the end of the input.
    EXPECT_EQ(daotest::ErrorOf([] { dao::JetSql::Translate("SELECT 'open"); }),
              dao::err::SyntaxInQueryExpression);
}

// & joins as text and a Null operand counts as "" unless every operand is Null; + and the
// arithmetic operators bind tighter than &.
TEST(JetSql, ConcatenationTreatsNullAsEmptyText) {
    daotest::ScratchFolder folder;
    auto db = dao::DBEngine().CreateDatabase(folder.File("concat.mdb"));
    db->Execute("CREATE TABLE People (ID LONG, First TEXT(20), Last TEXT(20), Age LONG)");
    // Row 1 has a first name and an age but no last name; row 2 is Null in everything but its ID.
    // Together they give operands of which some or all are Null.
    db->Execute("INSERT INTO People (ID, First, Last, Age) VALUES (1, 'Ann', Null, 30)");
    db->Execute("INSERT INTO People (ID, First, Last, Age) VALUES (2, Null, Null, Null)");
    // In 'n' & Age + 1 & 'y' the sum is taken first, 30 + 1 = 31, and the joins give n31y. On row
    // 2 First & Last is Null, yet adding & 'z' gives "z", since one operand now has a value. 'a' +
    // Null stays Null, which is where + differs from &.
    struct Case {
        const char* expression;
        int row;
        const char* expected;  // nullptr: Null
    } cases[] = {
        {"'a' & Null", 1, "a"},
        {"Null & 'b'", 1, "b"},
        {"Null & Null", 1, nullptr},
        {"5 & 'x'", 1, "5x"},
        {"First & ' ' & Last", 1, "Ann "},
        {"Last & First", 1, "Ann"},
        {"First & Last", 2, nullptr},
        {"First & Last & Age", 2, nullptr},
        {"First & Last & 'z'", 2, "z"},
        {"'n' & Age + 1 & 'y'", 1, "n31y"},
        {"UCase(First & Last)", 1, "ANN"},
        {"'a' + Null", 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        // The alias R gives each expression the same field name to read back, and the WHERE picks
        // the one row it is worked out on.
        auto rs = db->OpenRecordset(std::string("SELECT ") + c.expression
                                    + " AS R FROM People WHERE ID = " + std::to_string(c.row));
        // Without a row there is no value to read, so the test ends here.
        ASSERT_FALSE(rs->Eof());
        dao::Value r = rs->Fields("R").GetValue();
        EXPECT_EQ(r.IsNull(), c.expected == nullptr);
        // A null pointer says that Null is expected, and there is then no text to compare.
        if (c.expected) {
            EXPECT_EQ(r.AsString(), c.expected);
        }
    }
    // Closed before the scratch folder goes out of scope, as the file lies in it.
    db->Close();
}

TEST(JetDate, ReadsLiteralsAndKeepsTheStoredForm) {
    // The month comes first when it can, so 2/1/2001 is 1 February. Two-digit years fall in either
    // century: 99 is 1999 and 22 is 2022. A time alone is put on 1899-12-30, the day with number
    // 0, and 12:05:09 AM is five past midnight, stored as 00:05:09. No date is given for a day the
    // month lacks, such as 29 February 2001, or when a part is missing, as in "1/2" and "Feb
    // 2022".
    struct Case {
        const char* literal;
        const char* stored;  // nullptr: no date
    } cases[] = {
        {"1/31/2001", "2001-01-31 00:00:00"},     {"12/24/99", "1999-12-24 00:00:00"},
        {"2/1/2001 10:30 PM", "2001-02-01 22:30:00"}, {"2/1/2001 12:05:09 AM", "2001-02-01 00:05:09"},
        {"2001-01-31 08:00:00", "2001-01-31 08:00:00"}, {"10:30:00", "1899-12-30 10:30:00"},
        {"2/29/2001", nullptr}, {"yesterday", nullptr}, {"1/2", nullptr},
        // The day first where the first number can be no month, as CDate reads it.
        {"13/1/2001", "2001-01-13 00:00:00"}, {"31/12/2020", "2020-12-31 00:00:00"}, {"13/13/2001", nullptr},
        // Months named in words, in full or by three letters, in any letter case.
        {"February 7, 2022", "2022-02-07 00:00:00"}, {"7-Feb-2022", "2022-02-07 00:00:00"},
        {"7 FEBRUARY 22", "2022-02-07 00:00:00"}, {"feb 7, 2022 10:30 PM", "2022-02-07 22:30:00"},
        {"2022 Feb 7", "2022-02-07 00:00:00"}, {"Feb 30, 2022", nullptr}, {"Feb 2022", nullptr},
        {"Febr 7, 2022", nullptr}, {"7 Feb Mar 2022", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.literal);
        auto date = dao::JetDate::FromLiteral(c.literal);
        // Ends the test on a mismatch, so below this line a date that was read has a stored form
        // to be compared with.
        ASSERT_EQ(date.has_value(), c.stored != nullptr);
        if (date) {
            EXPECT_EQ(dao::JetDate::ToStorage(*date), c.stored);
        }
    }
    // A date at midnight is shown without a time, and in the next check a time on day 0 is shown
    // without a date.
    EXPECT_EQ(dao::JetDate::GeneralDate(dao::JetDate::FromParts(2001, 1, 31)), "1/31/2001");
    EXPECT_EQ(dao::JetDate::GeneralDate(dao::JetDate::FromParts(1899, 12, 30, 13, 5, 0)), "1:05:00 PM");
    // Dates are numbers of days counted from 1899-12-30: 31 December 1899 is 1, so 1 January 1900
    // is 2. Whole days are exact in a double, so a plain comparison is enough.
    EXPECT_EQ(dao::JetDate::FromParts(1900, 1, 1), 2.0);
}

}  // namespace
