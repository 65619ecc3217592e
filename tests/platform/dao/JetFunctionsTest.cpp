// The operators and functions of Jet's expression service give Jet's answers inside a saved
// query and a query text, opened through DAO and through the Jet provider.
#include <gtest/gtest.h>

#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/QueryDef.h"

namespace {

using Strings = std::vector<std::string>;

struct ExpressionCase {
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
    {"StrComp(Missing, 'a')", "<Null>"},
    {"IsNull(Missing)", "True"}, {"IsNull(Name)", "False"}, {"IIf(IsNull(Missing), 'none', 'some')", "none"},
};

std::string SaveAll(dao::Database& db) {
    std::string sql = "SELECT ";
    for (size_t i = 0; i < std::size(kExpressionCases); ++i)
        sql += (i ? ", " : "") + std::string(kExpressionCases[i].expression) + " AS C" + std::to_string(i);
    sql += " FROM Sample WHERE ID = 1";
    db.CreateQueryDef("qryEveryFunction", sql);
    return sql;
}

class JetExpressions : public testing::Test {
protected:
    void SetUp() override {
        path = folder.File("expressions.mdb");
        auto db = dao::DBEngine().CreateDatabase(path);
        db->Execute("CREATE TABLE Sample (ID LONG, Name TEXT(20), Price DOUBLE, Missing LONG, Sold DATETIME)");
        db->Execute("INSERT INTO Sample VALUES (1, 'Ann', 2.5, Null, #1/31/2001 6:00 PM#)");
        SaveAll(*db);
        db->Close();
    }

    static std::string Text(const dao::Value& value) { return value.IsNull() ? "<Null>" : value.Text(); }
    static std::string Text(const ado::Variant& value) { return value.IsNull() ? "<Null>" : value.ToString(); }

    daotest::ScratchFolder folder;
    std::string path;
};

TEST_F(JetExpressions, GiveJetsAnswersThroughDao) {
    auto db = dao::DBEngine().OpenDatabase(path);
    auto saved = db->OpenRecordset("qryEveryFunction");
    for (size_t i = 0; i < std::size(kExpressionCases); ++i) {
        SCOPED_TRACE(kExpressionCases[i].expression);
        EXPECT_EQ(Text(saved->Fields("C" + std::to_string(i)).GetValue()), kExpressionCases[i].expected);
        auto rs = db->OpenRecordset(std::string("SELECT ") + kExpressionCases[i].expression + " AS R FROM Sample WHERE ID = 1");
        EXPECT_EQ(Text(rs->Fields("R").GetValue()), kExpressionCases[i].expected);
    }
}

TEST_F(JetExpressions, GiveJetsAnswersThroughTheJetProvider) {
    auto connection = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
    ASSERT_TRUE(connection);
    auto saved = ado::Recordset::Create();
    saved->Open("qryEveryFunction", connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdTable);
    for (size_t i = 0; i < std::size(kExpressionCases); ++i) {
        SCOPED_TRACE(kExpressionCases[i].expression);
        EXPECT_EQ(Text(saved->Fields()("C" + std::to_string(i)).Value()), kExpressionCases[i].expected);
        auto rs = ado::Recordset::Create();
        rs->Open(std::string("SELECT ") + kExpressionCases[i].expression + " AS R FROM Sample WHERE ID = 1", connection);
        EXPECT_EQ(Text(rs->Fields()("R").Value()), kExpressionCases[i].expected);
    }
}

// What Jet refuses to work out fails the query with VB's error, never a wrong value.
TEST_F(JetExpressions, ImpossibleValuesFailWithVbsErrors) {
    auto db = dao::DBEngine().OpenDatabase(path);
    struct Case {
        const char* expression;
        long error;
    } cases[] = {
        {"7 \\ 0", 11}, {"7 Mod 0", 11}, {"CLng('seven')", 13}, {"CLng(3000000000)", 6},
        {"(-8) ^ 0.5", 5}, {"DateAdd('x', 1, Sold)", 5}, {"DateAdd('yyyy', 9000, Sold)", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(daotest::ErrorOf([&] {
                      db->OpenRecordset(std::string("SELECT ") + c.expression + " AS R FROM Sample")->Fields("R").GetValue();
                  }),
                  c.error);
    }
}

// The columns of a crosstab without a list of headings are the values the data gives, sorted.
TEST_F(JetExpressions, ACrosstabWithoutHeadingsTakesThemFromTheData) {
    {
        auto db = dao::DBEngine().OpenDatabase(path);
        db->Execute("CREATE TABLE Sales (Region TEXT(10), Quarter TEXT(5), Amount CURRENCY)");
        for (const char* row : {"'North', 'Q3', 5", "'North', 'Q1', 7", "'South', 'Q2', 1", "'North', 'Q1', 3"})
            db->Execute(std::string("INSERT INTO Sales VALUES (") + row + ")");
        db->CreateQueryDef("qrySalesByQuarter", "TRANSFORM Sum(Amount) AS Total SELECT Region FROM Sales "
                                                "GROUP BY Region PIVOT Quarter");
        auto rs = db->OpenRecordset("qrySalesByQuarter");
        Strings names;
        for (long i = 0; i < rs->Fields().Count(); ++i) names.push_back(rs->Fields(i).Name());
        EXPECT_EQ(names, (Strings{"Region", "Q1", "Q2", "Q3"}));
        EXPECT_EQ(Text(rs->Fields("Q1").GetValue()), "10");
        EXPECT_EQ(Text(rs->Fields("Q2").GetValue()), "<Null>");
        db->Close();
    }
    auto connection = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
    ASSERT_TRUE(connection);
    auto rs = ado::Recordset::Create();
    rs->Open("qrySalesByQuarter", connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdStoredProc);
    Strings names;
    for (long i = 0; i < rs->Fields().Count(); ++i) names.push_back(rs->Fields()(i).Name());
    EXPECT_EQ(names, (Strings{"Region", "Q1", "Q2", "Q3"}));
    rs->MoveNext();
    EXPECT_EQ(Text(rs->Fields()("Region").Value()), "South");
    EXPECT_EQ(Text(rs->Fields()("Q2").Value()), "1");
}

}  // namespace
