// The operators and functions of Jet's expression service give Jet's answers inside a saved
// query and a query text, opened through DAO and through the Jet provider; + joins texts.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/DataTypeEnum.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Recordset.h"

namespace {

using Strings = std::vector<std::string>;

// A case's position in the table is also its column in the saved query: SaveAll names column i "C"
// plus i, and both tests that walk the table look it up by that name. Cases can be added or
// reordered freely as long as the building and the reading go over the same array.
struct ExpressionCase {
    // Put unchanged between "SELECT " and " AS ...", so it must be one complete Jet expression.
    // Its texts stand in single quotes, and Jet's integer division sign is written as a doubled
    // backslash because this is a C++ literal.
    const char* expression;
    const char* expected;  // as VB writes the value; "<Null>" for Null
};

// Row 1 of Sample: ID 1, Name 'Ann', Price 2.5, Missing Null, Sold #1/31/2001 6:00 PM#.
const ExpressionCase kExpressionCases[] = {
    // Operators, bound as VBA binds them.
    {"7 Mod 3", "1"}, {"-7 Mod 3", "-1"}, {"7.5 Mod 2", "0"}, {"6.5 Mod 4", "2"},
    {"10 - 7 Mod 4", "7"}, {"10 Mod 3 * 2", "4"}, {"Price Mod 2", "0"},
    {"7 \\ 2", "3"}, {"-7 \\ 2", "-3"}, {"2.5 \\ 1", "2"}, {"3.5 \\ 1", "4"}, {"7 \\ 2 * 3", "1"},
    {"2 ^ 10", "1024"}, {"2 * 3 ^ 2", "18"}, {"2 ^ -1", "0.5"}, {"2 ^ 3 ^ 2", "64"},
    {"7 / 2", "3.5"}, {"Missing Mod 2", "<Null>"}, {"'x' & 7 \\ 2", "x3"},
    // Numbers.
    {"Int(2.7)", "2"}, {"Int(-2.5)", "-3"}, {"Fix(-2.5)", "-2"}, {"Int(-Price)", "-3"},
    {"Sgn(-7)", "-1"}, {"Sgn(0)", "0"}, {"Sgn(Price)", "1"},
    {"CLng(2.5)", "2"}, {"CLng(3.5)", "4"}, {"CLng(-2.5)", "-2"}, {"CLng('12')", "12"},
    {"CDbl('1.5') * 2", "3"}, {"CStr(12) & '|'", "12|"}, {"CStr(Price)", "2.5"},
    {"CStr(Sold)", "1/31/2001 6:00:00 PM"},
    // Dates.
    {"CDate('1/31/2001')", "1/31/2001"},
    {"DateAdd('m', 1, #1/31/2001#)", "2/28/2001"}, {"DateAdd('yyyy', 1, #2/29/2000#)", "2/28/2001"},
    {"DateAdd('d', -1, #3/1/2000#)", "2/29/2000"}, {"DateAdd('h', 36, #1/1/2001#)", "1/2/2001 12:00:00 PM"},
    {"DateAdd('q', 1, Sold)", "4/30/2001 6:00:00 PM"}, {"DateAdd('ww', -1, #1/3/2001#)", "12/27/2000"},
    {"DateDiff('yyyy', #12/31/2000#, #1/1/2001#)", "1"}, {"DateDiff('m', #1/31/2001#, #2/1/2001#)", "1"},
    {"DateDiff('d', #1/1/2001 11:00 PM#, #1/2/2001 1:00 AM#)", "1"},
    {"DateDiff('d', #1/2/2001#, #1/1/2001#)", "-1"},
    {"DateDiff('h', #1/1/2001 10:59 AM#, #1/1/2001 11:00 AM#)", "1"},
    {"DateDiff('ww', #1/6/2001#, #1/7/2001#)", "1"}, {"DateDiff('w', #1/6/2001#, #1/12/2001#)", "0"},
    {"DateDiff('q', #3/31/2001#, #4/1/2001#)", "1"}, {"DateDiff('n', Sold, #2/1/2001#)", "360"},
    {"DatePart('q', #8/15/2001#)", "3"}, {"DatePart('ww', #1/7/2001#)", "2"}, {"DatePart('y', #12/31/2000#)", "366"},
    {"DatePart('w', #1/7/2001#)", "1"}, {"DatePart('h', Sold)", "18"},
    {"DateSerial(2001, 14, 1)", "2/1/2002"}, {"DateSerial(2001, 3, 0)", "2/28/2001"},
    {"DateSerial(99, 1, 1)", "1/1/1999"}, {"TimeSerial(14, 90, 0)", "3:30:00 PM"},
    {"Weekday(#1/7/2001#)", "1"}, {"Weekday(#1/6/2001#)", "7"}, {"Weekday(#1/7/2001#, 2)", "7"},
    // Choices and text.
    {"Switch(ID > 5, 'big', ID > 0, 'small')", "small"}, {"Switch(ID = 2, 'two')", "<Null>"},
    {"Choose(2, 'a', 'b', 'c')", "b"}, {"Choose(4, 'a', 'b')", "<Null>"},
    {"Space(3) & '|'", "   |"}, {"String(3, 'xy')", "xxx"}, {"String(2, 65)", "AA"},
    {"StrComp('abc', 'abd')", "-1"}, {"StrComp('a', 'A', 1)", "0"}, {"StrComp('a', 'A', 0)", "1"},
    {"StrComp('a ', 'A', 1)", "1"}, {"StrComp('A', 'a  ', 2)", "-1"}, {"StrComp('A ', 'a ', 1)", "0"},
    {"StrComp(Missing, 'a')", "<Null>"},
    {"IsNull(Missing)", "True"}, {"IsNull(Name)", "False"}, {"IIf(IsNull(Missing), 'none', 'some')", "none"},
    // Searching and replacing: letter case aside unless the compare argument is 0.
    {"InStr('Northwind', 'wind')", "6"}, {"InStr('Northwind', 'WIND')", "6"}, {"InStr(Name, 'N')", "2"},
    {"InStr(1, 'Northwind', 'WIND', 0)", "0"}, {"InStr(4, 'abcabc', 'abc')", "4"}, {"InStr(Missing, 'a')", "<Null>"},
    {"InStrRev('a-b-c', '-')", "4"}, {"InStrRev('a-b-c', '-', 3)", "2"}, {"InStrRev('aXa', 'x', -1, 1)", "2"},
    {"Replace('a-b-c', '-', '+')", "a+b+c"}, {"Replace('Aa', 'a', 'x')", "xx"}, {"Replace('Aa', 'a', 'x', 1, -1, 0)", "Ax"},
    {"Replace('abcabc', 'b', '', 2, 1)", "cabc"}, {"Replace(Missing, 'a', 'b')", "<Null>"},
    // Text.
    {"LTrim('  a ') & '|'", "a |"}, {"RTrim(' a  ') & '|'", " a|"}, {"Trim$(' a ') & '|'", "a|"},
    {"Asc('A')", "65"}, {"Chr(66)", "B"}, {"Chr$(67) & Left$('xyz', 2) & Right$(Name, 1)", "Cxyn"},
    {"Mid$(Name, 2)", "nn"}, {"UCase$(Name)", "ANN"}, {"LCase$(Missing)", "<Null>"},
    {"Str(5) & '|'", " 5|"}, {"Str(-2.5)", "-2.5"}, {"Str$(Price)", " 2.5"},
    {"Hex(255)", "FF"}, {"Hex(-1)", "FFFFFFFF"}, {"Hex$(4096)", "1000"}, {"Oct(8)", "10"},
    // Format, with patterns and named formats of dates and numbers.
    {"Format(Sold, 'yyyy-mm-dd')", "2001-01-31"}, {"Format$(Sold, 'Long Date')", "Wednesday, January 31, 2001"},
    {"Format(Sold, 'mmm yyyy')", "Jan 2001"}, {"Format(Sold, 'Short Time')", "18:00"},
    {"Format(Sold, 'Medium Date')", "31-Jan-01"}, {"Format(Sold, 'Short Date')", "1/31/2001"},
    {"Format(#8/15/2001#, '\\Qq yyyy')", "Q3 2001"}, {"Format(Sold)", "1/31/2001 6:00:00 PM"},
    {"Format(1234.5, 'Currency')", "$1,234.50"}, {"Format(-1234.5, 'Currency')", "($1,234.50)"},
    {"Format(Price, '0.00')", "2.50"}, {"Format(0.256, 'Percent')", "25.60%"}, {"Format(Price, 'Fixed')", "2.50"},
    {"Format(1234567, '#,##0')", "1,234,567"}, {"Format(1234.5, 'Standard')", "1,234.50"},
    {"Format(-5, '0;(0)')", "(5)"}, {"Format(ID, 'Yes/No')", "Yes"}, {"Format('12.5', '0.00')", "12.50"},
    {"Format(Name)", "Ann"}, {"Format(Price)", "2.5"}, {"Format(Missing, '0')", "<Null>"},
    {"Format('12345', '@@@-@@')", "123-45"}, {"Format('abc', '>')", "ABC"}, {"Format(Name, '<')", "ann"},
    {"Format('ab', '@@@@') & '|'", "  ab|"}, {"Format(Name, '!@@@@') & '|'", "Ann |"}, {"Format('007', '&&&&')", "007"},
    {"Format(ID, '@@@')", "  1"}, {"Format(Price, '>@@@@')", " 2.5"}, {"Format(Missing, '@')", "<Null>"},
    // Conversions and numbers.
    {"CBool(5)", "True"}, {"CBool(0)", "False"}, {"CBool('True')", "True"}, {"CBool(Missing)", "<Null>"},
    {"CByte(2.5)", "2"}, {"CByte('200')", "200"}, {"CSng(Price) * 2", "5"},
    {"Abs(-3)", "3"}, {"Abs(-Price)", "2.5"}, {"Abs(Missing)", "<Null>"},
    {"Round(2.5)", "2"}, {"Round(3.5)", "4"}, {"Round(-2.5)", "-2"}, {"Round(0.125, 2)", "0.12"},
    {"Round(2.675, 2)", "2.68"}, {"Round(Price)", "2"}, {"Round(7)", "7"}, {"Round(Missing, 1)", "<Null>"},
    {"Sqr(16)", "4"}, {"Sqr(Price * 10)", "5"},
    {"IsNumeric('12.5')", "True"}, {"IsNumeric('abc')", "False"}, {"IsNumeric(Price)", "True"},
    {"IsNumeric(Sold)", "False"}, {"IsNumeric(Missing)", "False"},
    {"IsDate('1/31/2001')", "True"}, {"IsDate(Sold)", "True"}, {"IsDate('abc')", "False"},
    {"IsDate(Missing)", "False"}, {"IsDate(5)", "False"},
    // Dates and their names.
    {"DateValue(Sold)", "1/31/2001"}, {"DateValue('2/1/2001')", "2/1/2001"}, {"TimeValue(Sold)", "6:00:00 PM"},
    {"DateValue(Missing)", "<Null>"}, {"DateValue(Time())", "12:00:00 AM"},
    {"MonthName(2)", "February"}, {"MonthName(Month(Sold), True)", "Jan"},
    {"WeekdayName(1)", "Sunday"}, {"WeekdayName(Weekday(Sold), True)", "Wed"}, {"WeekdayName(1, False, 2)", "Monday"},
};

// Puts the whole table of cases into one saved query, which starts "SELECT 7 Mod 3 AS C0, -7 Mod 3
// AS C1". Since they share one statement, a single expression that Jet could not parse or work out
// would spoil the query for the others too, so failing expressions have their own test and run one
// at a time.
std::string SaveAll(dao::Database& db) {
    std::string sql = "SELECT ";
    // The separator goes before each item but the first, so the list has no trailing comma ahead
    // of FROM.
    for (size_t i = 0; i < std::size(kExpressionCases); ++i)
        sql += (i ? ", " : "") + std::string(kExpressionCases[i].expression) + " AS C" + std::to_string(i);
    sql += " FROM Sample WHERE ID = 1";
    db.CreateQueryDef("qryEveryFunction", sql);
    return sql;
}

// Holds a database with one row and the saved query of all the cases. Googletest builds a new
// fixture object for each test, so what one test adds, such as qryTyped or the Sales table, does
// not reach the next.
class JetExpressions : public testing::Test {
protected:
    void SetUp() override {
        path = folder.File("expressions.mdb");
        auto db = dao::DBEngine().CreateDatabase(path);
        db->Execute("CREATE TABLE Sample (ID LONG, Name TEXT(20), Price DOUBLE, Missing LONG, Sold DATETIME)");
        // Expected values depend on this row. Sold carries a time of day, 6:00 PM, which the cases
        // about hours and minutes need: DateDiff('n', Sold, #2/1/2001#) is the six hours to
        // midnight, 360 minutes. Missing is Null to show which functions pass Null on and which,
        // like IsNull and IsNumeric, answer False or True.
        db->Execute("INSERT INTO Sample VALUES (1, 'Ann', 2.5, Null, #1/31/2001 6:00 PM#)");
        SaveAll(*db);
        // The file is closed here because each test opens it again by its path, through DAO or
        // through the provider, and so reads the saved query back from the file.
        db->Close();
    }

    // Null gets a visible mark, so a Null result cannot be mistaken for an empty text. The
    // overload below uses the same mark for ADO, which lets both tests share one column of
    // expected values.
    static std::string Text(const dao::Value& value) { return value.IsNull() ? "<Null>" : value.Text(); }
    static std::string Text(const ado::Variant& value) { return value.IsNull() ? "<Null>" : value.ToString(); }

    daotest::ScratchFolder folder;
    std::string path;
};

// Each expression is checked twice: as a column of the big saved query, and alone in a query text.
// A difference between the two points at how the query is stored or how its columns affect one
// another, not at the function itself.
TEST_F(JetExpressions, GiveJetsAnswersThroughDao) {
    auto db = dao::DBEngine().OpenDatabase(path);
    // Opened once before the loop and kept on its only row; the loop moves across its columns, not
    // down its rows.
    auto saved = db->OpenRecordset("qryEveryFunction");
    for (size_t i = 0; i < std::size(kExpressionCases); ++i) {
        // Without the trace a failure would show only two values, and with this many cases in one
        // loop the expression could not be told from them.
        SCOPED_TRACE(kExpressionCases[i].expression);
        EXPECT_EQ(Text(saved->Fields("C" + std::to_string(i)).GetValue()), kExpressionCases[i].expected);
        auto rs = db->OpenRecordset(std::string("SELECT ") + kExpressionCases[i].expression + " AS R FROM Sample WHERE ID = 1");
        EXPECT_EQ(Text(rs->Fields("R").GetValue()), kExpressionCases[i].expected);
    }
}

// The same table and the same two checks as the DAO test, so an answer that differs between the
// two libraries fails in just one of them.
TEST_F(JetExpressions, GiveJetsAnswersThroughTheJetProvider) {
    auto connection = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
    ASSERT_TRUE(connection);
    auto saved = ado::Recordset::Create();
    // adCmdTable makes the provider take the text as a name to select from, so the saved query is
    // opened as if it were a table. The crosstab test opens its query with adCmdStoredProc
    // instead.
    saved->Open("qryEveryFunction", connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdTable);
    for (size_t i = 0; i < std::size(kExpressionCases); ++i) {
        SCOPED_TRACE(kExpressionCases[i].expression);
        EXPECT_EQ(Text(saved->Fields()("C" + std::to_string(i)).Value()), kExpressionCases[i].expected);
        auto rs = ado::Recordset::Create();
        // No cursor, lock or command type is given here, so the provider must recognise the text
        // as SQL by itself.
        rs->Open(std::string("SELECT ") + kExpressionCases[i].expression + " AS R FROM Sample WHERE ID = 1", connection);
        EXPECT_EQ(Text(rs->Fields()("R").Value()), kExpressionCases[i].expected);
    }
}

// A saved query's column computed by a function has the type the function gives in VB, the
// "$" form's as the other's.
TEST_F(JetExpressions, ColumnsOfFunctionsHaveTheirTypes) {
    auto db = dao::DBEngine().OpenDatabase(path);
    // A local table, because these cases check the reported type and not the value. Time() can
    // stand here for that reason: its type is fixed while its value changes from run to run.
    struct Case {
        const char* expression;
        int type;
    } cases[] = {
        {"InStr(Name, 'n')", dao::dbLong}, {"InStrRev(Name, 'n')", dao::dbLong}, {"Format$(Sold, 'yyyy')", dao::dbText},
        {"Format(Price, 'Currency')", dao::dbText}, {"Replace(Name, 'n', 'm')", dao::dbText}, {"Mid$(Name, 2)", dao::dbText},
        {"Hex(ID)", dao::dbText}, {"MonthName(1)", dao::dbText}, {"Asc(Name)", dao::dbInteger},
        {"CByte(ID)", dao::dbByte}, {"CSng(Price)", dao::dbSingle}, {"CBool(ID)", dao::dbBoolean},
        {"IsNumeric(Name)", dao::dbBoolean}, {"IsDate(Name)", dao::dbBoolean}, {"Round(Price, 1)", dao::dbDouble},
        {"Abs(ID)", dao::dbLong}, {"Sqr(Price)", dao::dbDouble}, {"DateValue(Sold)", dao::dbDate},
        {"TimeValue(Sold)", dao::dbDate}, {"Time()", dao::dbDate},
    };
    std::string sql = "SELECT ";
    for (size_t i = 0; i < std::size(cases); ++i)
        sql += (i ? ", " : "") + std::string(cases[i].expression) + " AS C" + std::to_string(i);
    // The text ends in a semicolon, unlike the one SaveAll builds, so reading the columns has to
    // cope with a terminated statement as well.
    db->CreateQueryDef("qryTyped", sql + " FROM Sample;");
    dao::QueryDef& typed = db->QueryDefs()("qryTyped");
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(typed.Fields()("C" + std::to_string(i)).Type(), cases[i].type) << cases[i].expression;
}

// What Jet refuses to work out fails the query with VB's error, never a wrong value.
TEST_F(JetExpressions, ImpossibleValuesFailWithVbsErrors) {
    auto db = dao::DBEngine().OpenDatabase(path);
    // The error is the number VB raises: 5 for an invalid call or argument, 6 for overflow, 11 for
    // division by zero and 13 for a type mismatch. CByte shows the line between two of them: 256
    // is a number but out of a Byte's range, so 6, while a word given to CLng is no number at all,
    // so 13.
    struct Case {
        const char* expression;
        long error;
    } cases[] = {
        {"7 \\ 0", 11}, {"7 Mod 0", 11}, {"CLng('seven')", 13}, {"CLng(3000000000)", 6},
        {"(-8) ^ 0.5", 5}, {"DateAdd('x', 1, Sold)", 5}, {"DateAdd('yyyy', 9000, Sold)", 5},
        {"Sqr(-1)", 5}, {"CByte(256)", 6}, {"CByte(-1)", 6}, {"Asc('')", 5}, {"CBool('maybe')", 13},
        {"MonthName(13)", 5}, {"WeekdayName(8)", 5}, {"Round(Price, -1)", 5}, {"InStr(0, Name, 'a')", 5},
        {"DateValue('soon')", 13}, {"Format(Price, '0.0E+00')", 5}, {"Format(Price, 'Scientific')", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        // Opening the recordset and reading the value are both inside the lambda, so the case
        // passes whether the error is raised when the query opens or only when the field is read.
        // Each expression needs its own query, since the first error would hide the others.
        EXPECT_EQ(daotest::ErrorOf([&] {
                      db->OpenRecordset(std::string("SELECT ") + c.expression + " AS R FROM Sample")->Fields("R").GetValue();
                  }),
                  c.error);
    }
}

// Jet's numeric functions and operators give VB's value, or fail with VB's error and write
// nothing, wherever an expression stands (the list, WHERE, ORDER BY, GROUP BY, HAVING, a derived
// table, UPDATE SET, INSERT VALUES), through DAO SQL, a saved query and the Jet provider, text
// and saved; a function only the engine underneath has is unknown to Jet (3085).
struct PlacedCase {
    // Replaces {e} in each place's SQL, twice in GROUP BY, so it has to give the same value each
    // time it is worked out and must bind correctly when "= value" follows it.
    const char* expression;
    // It also replaces {v}, where Jet reads it as a number in the SQL, so it must be a plain
    // numeric literal. Inexact results are rounded inside the expression for this reason:
    // Round(Log(100), 4) can be compared for equality with 4.6052, which Log(100) could not.
    const char* value;  // as VB writes it; nullptr when the expression fails
    // Read only when value is nullptr; cases that succeed carry 0.
    long error;
};

// The one row of Sample: ID 1, Name 'Ann', Price 2.5, Missing Null, Digits '-2.5'.
const PlacedCase kPlacedCases[] = {
    {"Log(Exp(2))", "2", 0}, {"Round(Log(100), 4)", "4.6052", 0}, {"Log(1)", "0", 0}, {"Exp(0)", "1", 0},
    {"Round(Exp(Price), 3)", "12.182", 0}, {"Sin(0)", "0", 0}, {"Cos(0)", "1", 0}, {"Tan(0)", "0", 0},
    {"Round(Atn(1) * 4, 4)", "3.1416", 0}, {"Round(Sin(Price), 4)", "0.5985", 0},
    {"Int(Digits)", "-3", 0}, {"Fix(Digits)", "-2", 0}, {"Abs(Digits)", "2.5", 0}, {"Round(Digits)", "-2", 0},
    {"Int('7.9')", "7", 0}, {"Abs('-3') * 2", "6", 0}, {"Abs(True)", "1", 0}, {"Int(ID = 1)", "-1", 0},
    {"Round(False)", "0", 0}, {"CLng(Price > 1)", "-1", 0}, {"Abs(ID = 1) + Sgn(ID = 1)", "0", 0},
    {"Fix(Price > 1 And ID = 1) * 2", "-2", 0},
    {"7 / 2", "3.5", 0}, {"Price / 2", "1.25", 0}, {"Price / ID / 2", "1.25", 0}, {"'7' / '2'", "3.5", 0},
    {"Price / 0.5", "5", 0}, {"Price / -2", "-1.25", 0}, {"Price / (1 + 1)", "1.25", 0},
    {"1 / 0", nullptr, 11}, {"Price / 0", nullptr, 11}, {"-Price / (ID - 1)", nullptr, 11},
    {"0 / 0", nullptr, 6}, {"(Price - 2.5) / (ID - 1)", nullptr, 6}, {"1E+308 / 1E-10", nullptr, 6},
    {"Log(0)", nullptr, 5}, {"Log(-Price)", nullptr, 5}, {"Exp(710)", nullptr, 6}, {"Sin(Name)", nullptr, 13},
    {"Substr(Name, 1, 1)", nullptr, 3085}, {"Length(Name)", nullptr, 3085}, {"Coalesce(Missing, 1)", nullptr, 3085},
    {"Ifnull(Missing, 1)", nullptr, 3085}, {"Pi()", nullptr, 3085}, {"Floor(Price)", nullptr, 3085},
    {"Sqrt(Price)", nullptr, 3085}, {"Power(Price, 2)", nullptr, 3085}, {"Lower(Name)", nullptr, 3085},
    {"Typeof(Price)", nullptr, 3085}, {"Printf('%d', ID)", nullptr, 3085}, {"Char(65)", nullptr, 3085},
};

// One position in a statement where an expression can stand. The test crosses each place with the
// placed cases, so one new entry here adds a run for nearly every case.
struct Place {
    // Not only a label: the test compares it with "INSERT VALUES" to leave out expressions that
    // name a field, so renaming that entry would let them through.
    const char* what;
    // The first word matters: a text that starts with SELECT is read for its column R, and any
    // other is run as an action query and judged by what it leaves in Result.
    const char* sql;  // {e}: the expression; {v}: its value (0 for a failing one)
    const char* expected;  // the value of R in the first row; nullptr: the value itself
};

// The selecting places must name their column R, since Outcomes reads that name. The writing
// places must put the expression into Result, and the inserting ones use ID 2, because Outcomes
// clears up by deleting the rows whose ID is not 1.
const Place kPlaces[] = {
    {"the list", "SELECT {e} AS R FROM Sample", nullptr},
    {"WHERE", "SELECT ID AS R FROM Sample WHERE {e} = {v}", "1"},
    {"ORDER BY", "SELECT ID AS R FROM Sample ORDER BY {e}, ID", "1"},
    {"GROUP BY", "SELECT {e} AS R FROM Sample GROUP BY {e}", nullptr},
    {"HAVING", "SELECT ID AS R FROM Sample GROUP BY ID HAVING Max({e}) = {v}", "1"},
    {"a derived table", "SELECT D.R FROM (SELECT ID, {e} AS R FROM Sample) AS D WHERE D.ID = 1", nullptr},
    {"UPDATE SET", "UPDATE Sample SET Result = {e} WHERE ID = 1", nullptr},
    {"INSERT VALUES", "INSERT INTO Sample (ID, Result) VALUES (2, {e})", nullptr},
    {"INSERT SELECT", "INSERT INTO Sample (ID, Result) SELECT 2, {e} FROM Sample WHERE ID = 1", nullptr},
};

// VALUES names no field of a table (Jet asks for a parameter of that name).
bool NamesAField(const std::string& expression) {
    // A plain, case-sensitive search for the name anywhere in the text. It would also hit a name
    // inside a longer word or a quoted text, and the cost is then one skipped run. A field added
    // to Sample and used by the cases must be added here, or its INSERT VALUES run would ask for a
    // parameter.
    for (const char* field : {"ID", "Name", "Price", "Missing", "Digits"})
        if (expression.find(field) != std::string::npos) return true;
    return false;
}

// Keeps a DAO database and a provider connection open on the same file for the whole test.
// Outcomes resets the table and reads results through DAO while two of its four roads run through
// the provider, so each side has to see what the other has written.
class JetPlacedExpressions : public testing::Test {
protected:
    void SetUp() override {
        path = folder.File("placed.mdb");
        db = dao::DBEngine().CreateDatabase(path);
        // Result is a DOUBLE, which is why the placed cases give numbers only: the value written
        // by UPDATE or INSERT is read back from this column and compared as text.
        db->Execute("CREATE TABLE Sample (ID LONG, Name TEXT(20), Price DOUBLE, Missing LONG, Digits TEXT(10), "
                    "Result DOUBLE)");
        // Missing and Result are not listed, so they start as Null.
        db->Execute("INSERT INTO Sample (ID, Name, Price, Digits) VALUES (1, 'Ann', 2.5, '-2.5')");
        provider = daotest::OpenJetProvider(path);
    }

    static std::string Shown(const dao::Value& value) { return value.IsNull() ? "<Null>" : value.Text(); }

    // What `sql` gives as R (its first row, or, for an action query, the Result it wrote),
    // or the number of the error it fails with, through DAO SQL, a saved query, the provider's
    // text and the provider's stored procedure.
    std::vector<std::string> Outcomes(const std::string& sql, bool action) {
        // The counter gives each call a name of its own, so a query left behind by a call that
        // ended early cannot clash with the next one.
        const std::string saved = "qryPlaced" + std::to_string(++queries);
        // The query must exist before the roads run, since two of them call it by name. The call
        // stands outside the error capture, so even an expression that must fail, such as 1 / 0 or
        // Pi(), has to be accepted when saved and may fail only when run.
        db->CreateQueryDef(saved, sql);
        // The four ways to run the same statement, in the order the outcomes are returned. For an
        // action each gives an empty text, because its result is looked up in the table
        // afterwards. The lambdas capture locals by reference and must not outlive this call.
        std::vector<std::function<std::string()>> roads = {
            [&] { return action ? (db->Execute(sql), std::string()) : Shown(db->OpenRecordset(sql)->Fields("R").GetValue()); },
            [&] {
                if (!action) return Shown(db->OpenRecordset(saved)->Fields("R").GetValue());
                db->QueryDefs()(saved).Execute();
                return std::string();
            },
            [&] { return action ? (provider->Execute(sql), std::string()) : provider->Execute(sql)->Fields()("R").Value().ToString(); },
            [&] {
                // The second argument is the place for the count of affected rows, not wanted
                // here; the third makes the provider take the text as the name of a stored query.
                auto rs = provider->Execute(saved, nullptr, ado::adCmdStoredProc);
                return action ? std::string() : rs->Fields()("R").Value().ToString();
            },
        };
        std::vector<std::string> outcomes;
        for (const auto& road : roads) {
            // Put back before each road, not once a call: without this a value written by the
            // first road would still be there for the second, which could then write nothing and
            // seem right.
            if (action) {
                db->Execute("DELETE FROM Sample WHERE ID <> 1");
                db->Execute("UPDATE Sample SET Result = Null");
            }
            std::string value;
            // When a road fails, the assignment never happens and value stays empty, so the error
            // text replaces nothing. Zero means that no error was raised.
            const long error = daotest::EngineErrorOf([&] { value = road(); }, provider);
            if (error) value = "error " + std::to_string(error);
            // An action query's outcome is what it wrote: the rows' Result, nothing when it failed.
            if (action) {
                auto rows = db->OpenRecordset("SELECT Result FROM Sample WHERE Result IS NOT NULL");
                // Joins the error and the stored value into one text. A successful 7 / 2 gives
                // "3.5", and a clean failure of 1 / 0 gives "error 11". A failure that still
                // changed the table would give "error 11 and wrote" with the value, which matches
                // no expected text, so partial writes are caught.
                value += rows->Eof() ? "" : (value.empty() ? "" : " and wrote ") + Shown(rows->Fields("Result").GetValue());
            }
            outcomes.push_back(value);
        }
        // Takes away the row the last road may have inserted, because the selecting places expect
        // Sample to hold only row 1.
        if (action) db->Execute("DELETE FROM Sample WHERE ID <> 1");
        db->DeleteQueryDef(saved);
        return outcomes;
    }

    daotest::ScratchFolder folder;
    std::string path;
    std::shared_ptr<dao::Database> db;
    std::shared_ptr<ado::Connection> provider;
    int queries = 0;
};

// Runs each case in each place by four roads. All four outcomes are compared at once, so a failure
// shows which roads differ.
TEST_F(JetPlacedExpressions, GiveVbsValueOrVbsErrorInEveryPlaceAndRoad) {
    for (const PlacedCase& c : kPlacedCases) {
        for (const Place& place : kPlaces) {
            if (std::string(place.what) == "INSERT VALUES" && NamesAField(c.expression)) continue;
            // The expression goes in first, then the value. For 7 / 2 the WHERE place becomes
            // "SELECT ID AS R FROM Sample WHERE 7 / 2 = 3.5", which finds row 1. A failing case
            // gets 0 for {v} just to keep the SQL complete.
            const std::string sql = daotest::Replaced(daotest::Replaced(place.sql, "{e}", c.expression), "{v}",
                                                      c.value ? c.value : "0");
            SCOPED_TRACE(sql);
            // The order of the choices matters. An expression that fails must fail in each place,
            // so the error comes before the place's own answer: 1 / 0 in WHERE expects "error 11",
            // not "1". Only then does a fixed answer of the place win over the value of the
            // expression.
            const std::string expected = !c.value       ? "error " + std::to_string(c.error)
                                         : place.expected ? place.expected
                                                          : c.value;
            // True unless the text begins with SELECT. Looking only at position 0 keeps INSERT ...
            // SELECT among the actions.
            const bool action = sql.rfind("SELECT", 0) != 0;
            EXPECT_EQ(Outcomes(sql, action), std::vector<std::string>(4, expected));
        }
    }
}

// The columns of a crosstab without a list of headings are the values the data gives, sorted.
TEST_F(JetExpressions, ACrosstabWithoutHeadingsTakesThemFromTheData) {
    {
        auto db = dao::DBEngine().OpenDatabase(path);
        db->Execute("CREATE TABLE Sales (Region TEXT(10), Quarter TEXT(5), Amount CURRENCY)");
        // North has two Q1 rows, to be added up, and none for Q2, and Q3 is inserted before Q1, so
        // headings taken in the order of the data would come out wrong.
        for (const char* row : {"'North', 'Q3', 5", "'North', 'Q1', 7", "'South', 'Q2', 1", "'North', 'Q1', 3"})
            db->Execute(std::string("INSERT INTO Sales VALUES (") + row + ")");
        db->CreateQueryDef("qrySalesByQuarter", "TRANSFORM Sum(Amount) AS Total SELECT Region FROM Sales "
                                                "GROUP BY Region PIVOT Quarter");
        auto rs = db->OpenRecordset("qrySalesByQuarter");
        Strings names;
        for (long i = 0; i < rs->Fields().Count(); ++i) names.push_back(rs->Fields(i).Name());
        // Region comes first as the row heading, then one column for each quarter found in any
        // region.
        EXPECT_EQ(names, (Strings{"Region", "Q1", "Q2", "Q3"}));
        // The sum of North's two Q1 rows, 7 and 3.
        EXPECT_EQ(Text(rs->Fields("Q1").GetValue()), "10");
        // North sold nothing in Q2, which only South's row brings in as a column. A cell without
        // rows is Null, not 0.
        EXPECT_EQ(Text(rs->Fields("Q2").GetValue()), "<Null>");
        // Closed before the provider opens the file, so the crosstab is read there from what was
        // saved.
        db->Close();
    }
    auto connection = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
    ASSERT_TRUE(connection);
    auto rs = ado::Recordset::Create();
    rs->Open("qrySalesByQuarter", connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdStoredProc);
    Strings names;
    for (long i = 0; i < rs->Fields().Count(); ++i) names.push_back(rs->Fields()(i).Name());
    EXPECT_EQ(names, (Strings{"Region", "Q1", "Q2", "Q3"}));
    // Rows come in order of Region, so the first is North and this moves on to South.
    rs->MoveNext();
    EXPECT_EQ(Text(rs->Fields()("Region").Value()), "South");
    EXPECT_EQ(Text(rs->Fields()("Q2").Value()), "1");
}

// + as Jet reads it, as VBA does: two texts are joined (Null when either is Null), a number or a
// date is added to; and a computed column's type holds every value it gives.
std::string Shown(const dao::Value& value) { return value.IsNull() ? "<Null>" : value.Text(); }
// Uses the same mark for Null as the DAO overload, so Values can compare the texts of both
// libraries directly.
std::string Shown(const ado::Variant& value) { return value.IsNull() ? "<Null>" : value.ToString(); }

// Staff with texts, a Null surname, Integer quantities and dates.
class JetPlus : public testing::Test {
protected:
    void SetUp() override {
        path = folder.File("staff.mdb");
        db = dao::DBEngine().CreateDatabase(path);
        // Code is a text that holds digits, so the cases can tell joining from adding: Code + '3'
        // is "123" in row 1 while Code + 3 is 15. Qty is a SHORT so that results wider than an
        // Integer can be seen.
        db->Execute("CREATE TABLE Staff (ID LONG, FirstName TEXT(20), LastName TEXT(20), Dept TEXT(20), "
                    "Code TEXT(10), Notes TEXT(60), Qty SHORT, Hired DATETIME)");
        db->Execute("INSERT INTO Staff VALUES (1, 'Ann', 'Smith', 'Sales', '12', 'keep', 16, #1/31/2001#)");
        // The Null surname shows the difference between a join by + and an ordinary value: any +
        // with LastName must give Null in this row.
        db->Execute("INSERT INTO Staff VALUES (2, 'Bob', Null, 'Stock', '7', 'keep', 11, #2/28/2001#)");
        provider = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use the
        // provider without checking it again.
        ASSERT_TRUE(provider);
    }

    // The values of `column` that `sql` gives through DAO SQL, a saved query and the provider:
    // all must agree.
    Strings Values(const std::string& sql, const std::string& column) {
        // The DAO result serves as the reference for the other two, and the caller compares it
        // with the expected values. Disagreement is reported here without stopping, so a call can
        // show both that the roads differ and which answer is wrong. Row order counts, so
        // statements that give several rows need an ORDER BY.
        SCOPED_TRACE(sql);
        Strings bySql;
        for (auto rs = db->OpenRecordset(sql, dao::dbOpenSnapshot); !rs->Eof(); rs->MoveNext())
            bySql.push_back(Shown(rs->Fields(column).GetValue()));
        // These queries stay in the database, so the name has to be new on each call.
        // ComputedColumnsHaveTypesThatHoldTheirValues draws on the same counter under another
        // prefix.
        const std::string saved = "Saved" + std::to_string(++queries);
        db->CreateQueryDef(saved, sql);
        Strings bySaved;
        for (auto rs = db->OpenRecordset(saved, dao::dbOpenSnapshot); !rs->Eof(); rs->MoveNext())
            bySaved.push_back(Shown(rs->Fields(column).GetValue()));
        EXPECT_EQ(bySaved, bySql) << "saved query";
        Strings byProvider;
        for (auto rs = provider->Execute(sql); !rs->Eof(); rs->MoveNext())
            byProvider.push_back(Shown(rs->Fields()(column).Value()));
        EXPECT_EQ(byProvider, bySql) << "Jet provider";
        return bySql;
    }

    daotest::ScratchFolder folder;
    std::string path;
    std::shared_ptr<dao::Database> db;
    std::shared_ptr<ado::Connection> provider;
    int queries = 0;
};

TEST_F(JetPlus, JoinsTextsAndAddsNumbersAndDates) {
    struct Case {
        const char* expression;
        // The values in order of ID. Row 2 matters where + meets Null: FirstName + ' ' + LastName
        // is Null for Bob, although two of its three parts are texts.
        Strings expected;  // rows 1 and 2
    } cases[] = {
        {"FirstName + ' ' + LastName", {"Ann Smith", "<Null>"}},
        {"'a' + 'b'", {"ab", "ab"}},
        {"Code + Dept", {"12Sales", "7Stock"}},
        {"Code + '3'", {"123", "73"}},  // two texts, whatever they hold
        {"Code + 3", {"15", "10"}},     // a number: added
        {"Qty + Code", {"28", "18"}},
        {"Qty + 1", {"17", "12"}},
        {"'x' & Qty + 1", {"x17", "x12"}},
        {"Hired + 1", {"2/1/2001", "3/1/2001"}},
        {"1 + Hired + '1'", {"2/2/2001", "3/2/2001"}},
        {"#12/31/2000# + ID", {"1/1/2001", "1/2/2001"}},
        {"Hired - 1", {"1/30/2001", "2/27/2001"}},
        {"Hired - #1/1/2001#", {"30", "58"}},
        {"DateSerial(2001, 3, 1) - Hired", {"29", "1"}},
        {"UCase(FirstName + LastName)", {"ANNSMITH", "<Null>"}},
        {"IIf(IsNull(LastName), FirstName, FirstName + ' ' + LastName)", {"Ann Smith", "Bob"}},
        {"(FirstName + '-') + (Dept + '!')", {"Ann-Sales!", "Bob-Stock!"}},
    };
    // The operands' types decide, not what the texts look like. Hired + 1 moves a date by a day,
    // so 2/28/2001 becomes 3/1/2001, while a date less a date is a number of days: 2/28/2001 less
    // 1/1/2001 is 58.
    for (const auto& c : cases)
        EXPECT_EQ(Values(std::string("SELECT ") + c.expression + " AS R FROM Staff ORDER BY ID", "R"), c.expected)
            << c.expression;
}

TEST_F(JetPlus, JoinedTextsFindTheirRowsAndAreStored) {
    // Letter case does not count in the comparison. Bob's row joins to Null, which equals nothing,
    // so it is left out rather than failing the query.
    EXPECT_EQ(Values("SELECT ID FROM Staff WHERE FirstName + LastName = 'annsmith'", "ID"), Strings{"1"});
    // The trailing space in the literal must be ignored as well as the letter case, for a joined
    // text just as for a stored one.
    EXPECT_EQ(Values("SELECT ID FROM Staff WHERE Code + Dept = '7STOCK ' ORDER BY ID", "ID"), Strings{"2"});
    EXPECT_EQ(Values("SELECT ID FROM Staff WHERE FirstName + ' ' + LastName LIKE 'ann smith'", "ID"), Strings{"1"});
    // Here + adds, giving 15 and 10, so only row 1 passes. Joined as texts they would be 123 and
    // 73, and both rows would.
    EXPECT_EQ(Values("SELECT ID FROM Staff WHERE Code + 3 > 12 ORDER BY ID", "ID"), Strings{"1"});
    EXPECT_EQ(Values("SELECT FirstName + Dept AS R FROM Staff ORDER BY FirstName + Dept DESC", "R"),
              (Strings{"BobStock", "AnnSales"}));

    db->Execute("UPDATE Staff SET Notes = FirstName + ' (' + Dept + ')' WHERE ID = 1");
    long affected = 0;
    // Row 2 is written through the provider and row 1 through DAO, and the check below reads both
    // rows by each road, so each library must see the other's change.
    provider->Execute("UPDATE Staff SET Notes = Dept + ' ' + Code WHERE ID = 2", &affected);
    EXPECT_EQ(affected, 1);
    EXPECT_EQ(Values("SELECT Notes FROM Staff ORDER BY ID", "Notes"), (Strings{"Ann (Sales)", "Stock 7"}));
    // With no WHERE both rows are written, and Bob's Null must replace the text stored just
    // before, not leave it as it was.
    db->Execute("UPDATE Staff SET Notes = FirstName + LastName");
    EXPECT_EQ(Values("SELECT Notes FROM Staff ORDER BY ID", "Notes"), (Strings{"AnnSmith", "<Null>"}));

    db->CreateQueryDef("qryRename", "PARAMETERS Suffix Text; UPDATE Staff SET Notes = FirstName + Suffix");
    dao::QueryDef& rename = db->QueryDefs()("qryRename");
    // The parameter has to be given its value before Execute, which uses it in the join. Declared
    // as Text, it makes + join here.
    rename.Parameters()("Suffix") = dao::Value("!");
    rename.Execute();
    EXPECT_EQ(Values("SELECT Notes FROM Staff ORDER BY ID", "Notes"), (Strings{"Ann!", "Bob!"}));
}

// A text that is no number, added to a number or a date, is VB's Type mismatch, not 0.
TEST_F(JetPlus, TextThatIsNoNumberAddedToANumberFails) {
    for (const char* expression : {"FirstName + 1", "Hired + FirstName"}) {
        SCOPED_TRACE(expression);
        // The first row is enough to fail: 'Ann' cannot be turned into a number, whether it stands
        // to the left of a number or to the right of a date.
        EXPECT_EQ(daotest::ErrorOf([&] {
                      db->OpenRecordset(std::string("SELECT ") + expression + " AS R FROM Staff")->Fields("R").GetValue();
                  }),
                  13);
    }
}

// A computed column is reported with a type that holds each of its values: Integer times
// Integer gives a Long (16 * 3000 is 48000), Long times Long and a Sum of Longs a Double, + of
// texts a text, + of a date a date.
TEST_F(JetPlus, ComputedColumnsHaveTypesThatHoldTheirValues) {
    struct Case {
        const char* expression;
        int type;
        // What VarType gives for the value itself, checked apart from the column's type, since a
        // column could be reported as a Long and still hand out a Double. In the table 3 goes with
        // dbLong, 5 with dbDouble, 7 with dbDate and 8 with dbText.
        int varType;
    } cases[] = {
        {"Qty * 3000", dao::dbLong, 3}, {"Qty + Qty", dao::dbLong, 3}, {"Sum(Qty * 3000)", dao::dbDouble, 5},
        {"Qty - 32767", dao::dbLong, 3}, {"CInt(Qty) * 2", dao::dbLong, 3}, {"Qty * 1.5", dao::dbDouble, 5},
        {"FirstName + LastName", dao::dbText, 8}, {"Hired + 1", dao::dbDate, 7}, {"Qty \\ 2", dao::dbLong, 3},
        {"Hired - 1", dao::dbDate, 7}, {"Hired - Hired", dao::dbDouble, 5},
        {"ID * ID", dao::dbDouble, 5}, {"ID * 100000 * 100000", dao::dbDouble, 5}, {"Qty * ID", dao::dbLong, 3}, {"Sum(Qty)", dao::dbLong, 3},
        {"Sum(ID)", dao::dbDouble, 5}, {"ID + Qty", dao::dbLong, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        auto rs = db->OpenRecordset(std::string("SELECT ") + c.expression + " AS R FROM Staff WHERE ID = 1");
        EXPECT_EQ(rs->Fields("R").Type(), c.type);
        EXPECT_EQ(dao::VarType(rs->Fields("R").GetValue()), c.varType);
        // The counter goes up here and is only read two lines below, so both name the same query.
        db->CreateQueryDef("qryTyped" + std::to_string(++queries),
                           std::string("SELECT ") + c.expression + " AS R FROM Staff WHERE ID = 1");
        // The saved definition must report the same type as the open recordset did, though it is
        // asked without reading a row.
        EXPECT_EQ(db->QueryDefs()("qryTyped" + std::to_string(queries)).Fields()("R").Type(), c.type);
    }
    auto rs = provider->Execute("SELECT Qty * 3000 AS Big FROM Staff WHERE ID = 1");
    EXPECT_EQ(rs->Fields()("Big").Type(), ado::adInteger);
    // 16 * 3000 is past 32767, the largest Integer, so a column typed after its operands would
    // have to cut it.
    EXPECT_EQ(rs->Fields()("Big").Value().ToString(), "48000");
    rs = provider->Execute("SELECT ID * 100000 * 100000 AS Big FROM Staff WHERE ID = 1");
    // 1 * 100000 * 100000 is ten thousand million, past the largest Long, 2147483647, so the
    // column has to be a Double.
    EXPECT_EQ(rs->Fields()("Big").Type(), ado::adDouble);
    EXPECT_EQ(rs->Fields()("Big").Value().ToString(), "10000000000");
}

// A whole number past the range of the type its column is reported as (a Long sum past 2^31, a
// value another program stored in a SHORT column) is read whole, widened, never cut to the
// type's bits.
TEST_F(JetPlus, WholeNumbersPastTheirTypesRangeAreReadWhole) {
    // 2147483647 is the largest Long, so adding ID 1 already goes one past it. Cut to 32 bits, the
    // sum would come back negative.
    EXPECT_EQ(Values("SELECT ID + 2147483647 AS R FROM Staff ORDER BY ID", "R"), (Strings{"2147483648", "2147483649"}));
    // DAO lets go of the file before it is changed from outside and opens it anew afterwards. The
    // provider's connection stays open throughout, so the last check also needs it to see a change
    // made by another connection.
    db->Close();
    sqlite3* plain = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &plain), SQLITE_OK);
    // SQLite does not hold a column to the range of its declared type, so 100000 is stored in the
    // SHORT column as it is. This makes a value that the column's type could not hold, without
    // going through DAO or the provider.
    ASSERT_EQ(sqlite3_exec(plain, "UPDATE Staff SET Qty = 100000 WHERE ID = 1", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(plain);
    db = dao::DBEngine().OpenDatabase(path);
    EXPECT_EQ(Values("SELECT Qty FROM Staff ORDER BY ID", "Qty"), (Strings{"100000", "11"}));
}

}  // namespace
