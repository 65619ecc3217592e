// Rows as the engine gives them: text compared with numbers and dates, letter case and accents of
// the whole code page, blanks at the end, the text order, and the wildcards of each interface;
// through DAO SQL, saved queries, FindFirst, the Jet provider's SQL and Find, on a database the
// program makes and on Northwind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetError.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/CodePage.h"
#include "support/VbErrors.h"

namespace {

using Strings = std::vector<std::string>;

// One column of a DAO recordset, row by row.
Strings DaoColumn(const std::shared_ptr<dao::Recordset>& rs, const std::string& column) {
    Strings values;
    for (; !rs->Eof(); rs->MoveNext()) values.push_back(rs->Fields(column).GetValue().Text());
    return values;
}

// The description of the error `call` raised ("" when none).
std::string FailureOf(const std::function<void()>& call) { return qvtest::ErrorDescriptionOf(call); }

constexpr const char* kMismatch = "Data type mismatch in criteria expression.";

// A database the program makes, read by DAO SQL, by a saved query and by the Jet provider.
class JetComparison : public testing::Test {
protected:
    void SetUp() override {
        path = folder.File("sales.mdb");
        db = dao::DBEngine().CreateDatabase(path);
        db->Execute("CREATE TABLE Sales (ID LONG, d DATETIME, n LONG, x TEXT(20), v CURRENCY)");
        const char* rows[] = {"1, #12/15/2021#, 1, 'Invoice 1', 10", "2, #1/23/2022#, 2, 'Inv 2', 20",
                              "3, #1/30/2022 10:00#, 3, 'Invoice 3', 30", "4, #2/14/2022#, 4, 'Inv 4', 40",
                              "5, #12/5/2022#, 5, 'Invoice 5', 50"};
        for (const char* row : rows) db->Execute(std::string("INSERT INTO Sales VALUES (") + row + ")");
        // Letters beyond A-Z (Windows-1252 bytes), blanks, hyphens and apostrophes.
        db->Execute("CREATE TABLE Names (ID LONG, Surname TEXT(40))");
        const char* names[] = {"GARC\xCD" "A PE\xD1" "A", "Garc\xED" "a Pe\xF1" "a", "CUEVAS", "C\xC1RDENAS",
                               "Bottom-Dollar Markets", "B\xF3lido Comidas preparadas", "B's Beverages",
                               "ann smith"};
        for (size_t i = 0; i < std::size(names); ++i)
            db->Execute("INSERT INTO Names VALUES (" + std::to_string(i + 1) + ", \"" + names[i] + "\")");
        db->Execute("CREATE TABLE Staff (Name TEXT(40))");
        db->Execute("INSERT INTO Staff VALUES ('garc\xED" "a pe\xF1" "a')");
        db->Execute("CREATE TABLE Items (Name TEXT(20))");
        for (const char* item : {"item one", "item two", "item*", "itemx", "item#", "other"})
            db->Execute(std::string("INSERT INTO Items VALUES ('") + item + "')");
    }

    // The IDs `sql` gives through DAO SQL, a saved query of it and (unless its patterns are
    // DAO's) the Jet provider: all must agree.
    std::string Ids(const std::string& sql) {
        SCOPED_TRACE(sql);
        const Strings bySql = DaoColumn(db->OpenRecordset(sql, dao::dbOpenSnapshot), "ID");
        const std::string name = "Saved" + std::to_string(++saved);
        db->CreateQueryDef(name, sql);
        EXPECT_EQ(DaoColumn(db->OpenRecordset(name, dao::dbOpenSnapshot), "ID"), bySql) << "saved query";
        std::string providerSql = sql;  // a pattern's * at its end is the provider's %
        for (size_t at; (at = providerSql.find("*'")) != std::string::npos;) providerSql[at] = '%';
        EXPECT_EQ(adotest::Column(Provider()->Execute(providerSql), "ID"), bySql) << "Jet provider";
        std::string joined;
        for (const auto& id : bySql) joined += (joined.empty() ? "" : ",") + id;
        return joined;
    }

    std::shared_ptr<ado::Connection> Provider() {
        if (!connection) connection = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
        return connection;
    }

    vb::ScopedMachineCodePage page{1252};
    daotest::ScratchFolder folder;
    std::string path;
    std::shared_ptr<dao::Database> db;
    std::shared_ptr<ado::Connection> connection;
    int saved = 0;
};

// Text against a number or a date is read as a value of the other operand's type, whatever the
// operator and whatever gives the number or the date.
TEST_F(JetComparison, TextComparedWithANumberOrADateIsReadAsOne) {
    struct Case {
        const char* where;
        const char* ids;
    } cases[] = {
        {"Month(d) = '1' AND Year(d) = '2022'", "2,3"},
        {"Year(d) = '2022'", "2,3,4,5"},
        {"Month(d) IN ('1', '2')", "2,3,4"},
        {"Month(d) BETWEEN '1' AND '2'", "2,3,4"},
        {"Month(d) NOT BETWEEN '1' AND '2'", "1,5"},
        {"Len(x) = '9'", "1,3,5"},
        {"n * 1 = '1'", "1"},
        {"'3' < n", "4,5"},
        {"n = '2'", "2"},
        {"n <> '2' AND n NOT IN ('4', '5')", "1,3"},
        {"Format(d, 'yyyy') = 2022", "2,3,4,5"},
        {"d = '1/23/2022'", "2"},
        {"d >= '12/1/2022'", "5"},
        {"d < '1/1/2022'", "1"},
        {"d BETWEEN '1/1/2022' AND '1/31/2022'", "2,3"},
        {"IIf(n > '3', 'big', 'small') = 'BIG'", "4,5"},
        // Thousands separators and currency signs, and the date forms CDate reads.
        {"n * 1000 = '2,000'", "2"},
        {"v = '$20'", "2"},
        {"v IN ('$1,000', '30.00')", "3"},
        {"d = 'January 23, 2022'", "2"},
        {"d = '23-Jan-2022'", "2"},
        {"d = #23-Jan-2022#", "2"},
        {"d = '23 jan 22'", "2"},
        {"d = '2022-01-23'", "2"},
        {"d = '23/1/2022'", "2"},
        {"d > 'Dec 1, 2022'", "5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ids(std::string("SELECT ID FROM Sales WHERE ") + c.where + " ORDER BY ID"), c.ids) << c.where;

    // A total written as text with thousands separators, compared with a number.
    EXPECT_EQ(Ids("SELECT ID FROM Sales GROUP BY ID HAVING Format(Sum(v) * 100, 'Standard') > 2500 ORDER BY ID"),
              "3,4,5");

    // A month's total, as a saved query sums it.
    db->CreateQueryDef("Month Total", "SELECT Sum(v) AS Total FROM Sales WHERE Month(d) = '1' AND Year(d) = '2022'");
    EXPECT_EQ(DaoColumn(db->OpenRecordset("Month Total"), "Total"), Strings{"50"});
    // Action queries find their rows the same way.
    db->Execute("UPDATE Sales SET x = 'January' WHERE Month(d) = '1' AND d >= '1/1/2022'");
    EXPECT_EQ(Ids("SELECT ID FROM Sales WHERE x = 'january' ORDER BY ID"), "2,3");
}

// Text that reads as no value of the other operand's type is refused, never taken as no match.
TEST_F(JetComparison, TextThatReadsAsNoNumberOrDateIsRefused) {
    for (const char* where : {"Month(d) = 'January'", "d >= 'someday'", "n IN ('2', 'two')",
                              "Len(x) BETWEEN '1' AND 'nine'", "d = 'Feb 30, 2022'", "n = '1,,0'", "v = '5$'"}) {
        SCOPED_TRACE(where);
        const std::string sql = std::string("SELECT ID FROM Sales WHERE ") + where;
        EXPECT_EQ(daotest::ErrorOf([&] { DaoColumn(db->OpenRecordset(sql, dao::dbOpenSnapshot), "ID"); }),
                  dao::err::TypeMismatchInCriteria);
        EXPECT_NE(FailureOf([&] { adotest::Column(Provider()->Execute(sql), "ID"); }).find(kMismatch),
                  std::string::npos);
    }
    auto rs = db->OpenRecordset("Sales", dao::dbOpenDynaset);
    rs->FindFirst("d = '1/23/2022'");
    EXPECT_EQ(rs->Fields("ID").GetValue().Text(), "2");
    rs->FindFirst("n = '4'");
    EXPECT_EQ(rs->Fields("ID").GetValue().Text(), "4");
    EXPECT_EQ(daotest::ErrorOf([&] { rs->FindFirst("d = 'someday'"); }), dao::err::TypeMismatchInCriteria);
}

// Case never counts, for every letter of the code page; blanks at the end count for LIKE alone.
TEST_F(JetComparison, TextComparesWithoutCaseAndTrailingBlanks) {
    struct Case {
        const char* where;
        const char* ids;
    } cases[] = {
        {"Surname = 'garc\xED" "a pe\xF1" "a'", "1,2"},
        {"Surname <> 'garc\xED" "a pe\xF1" "a' AND Surname < 'c'", "5,6,7,8"},
        {"Surname IN ('garc\xED" "a pe\xF1" "a', 'cuevas')", "1,2,3"},
        {"Surname BETWEEN 'garc\xED" "a' AND 'garc\xED" "a pz'", "1,2"},
        {"Surname LIKE 'garc\xED" "a p*'", "1,2"},
        {"Surname >= 'c' AND Surname < 'cuevas'", "4"},
        {"Surname = 'ann smith '", "8"},
        {"Surname LIKE 'ann smith '", ""},
        {"Surname LIKE 'ann smith*'", "8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ids(std::string("SELECT ID FROM Names WHERE ") + c.where + " ORDER BY ID"), c.ids) << c.where;

    // Joins, groups and DISTINCT make one of the two spellings.
    EXPECT_EQ(Ids("SELECT Names.ID FROM Names INNER JOIN Staff ON Names.Surname = Staff.Name ORDER BY Names.ID"), "1,2");
    EXPECT_EQ(DaoColumn(db->OpenRecordset("SELECT Count(*) AS n FROM Names GROUP BY Surname HAVING Count(*) > 1"), "n"),
              Strings{"2"});
    EXPECT_EQ(DaoColumn(db->OpenRecordset("SELECT Count(*) AS n FROM (SELECT DISTINCT Surname FROM Names)"), "n"),
              Strings{"7"});

    // DAO FindFirst and the provider's Find.
    auto rs = db->OpenRecordset("SELECT * FROM Names ORDER BY ID", dao::dbOpenDynaset);
    rs->FindFirst("Surname = 'garc\xED" "a pe\xF1" "a'");
    EXPECT_EQ(rs->Fields("ID").GetValue().Text(), "1");
    rs->FindFirst("Surname = 'ann smith '");
    EXPECT_EQ(rs->Fields("ID").GetValue().Text(), "8");
    auto found = ado::Recordset::Create();
    found->Open("SELECT * FROM Names ORDER BY ID", Provider(), ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdText);
    found->Find("Surname = 'garc\xED" "a pe\xF1" "a'");
    ASSERT_FALSE(found->Eof());
    EXPECT_EQ(found->Fields()("ID").Value().ToString(), "1");
}

// ORDER BY sorts an accented letter with its base letter; hyphens and apostrophes are passed over.
TEST_F(JetComparison, OrderBySortsAccentedLettersWithTheirBaseLetter) {
    const Strings expected{"ann smith", "B\xF3lido Comidas preparadas", "Bottom-Dollar Markets", "B's Beverages", "C\xC1RDENAS",
                           "CUEVAS"};
    const std::string sql = "SELECT Surname FROM Names WHERE Surname < 'd' ORDER BY Surname";
    EXPECT_EQ(DaoColumn(db->OpenRecordset(sql), "Surname"), expected);
    EXPECT_EQ(adotest::Column(Provider()->Execute(sql), "Surname"), expected);
    const Strings descending(expected.rbegin(), expected.rend());
    EXPECT_EQ(DaoColumn(db->OpenRecordset("SELECT Surname FROM Names WHERE Surname < 'd' ORDER BY Surname DESC"), "Surname"),
              descending);
}

// DAO's patterns take * ? #; the provider's SQL takes % and _, where * ? # are plain; [...] in both.
TEST_F(JetComparison, EachInterfaceHasItsWildcards) {
    struct Case {
        const char* pattern;
        const char* dao;
        const char* provider;
    } cases[] = {
        {"item*", "item one|item two|item*|itemx|item#", "item*"},
        {"item%", "", "item one|item two|item*|itemx|item#"},
        {"item?", "item*|itemx|item#", ""},
        {"item_", "", "item*|itemx|item#"},
        {"item#", "", "item#"},
        {"item[x#]", "itemx|item#", "itemx|item#"},
        {"item[*]", "item*", "item*"},
        {"ITEM ?NE", "item one", ""},
    };
    auto joined = [](const Strings& values) {
        std::string out;
        for (const auto& v : values) out += (out.empty() ? "" : "|") + v;
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        const std::string sql = std::string("SELECT Name FROM Items WHERE Name LIKE '") + c.pattern + "'";
        EXPECT_EQ(joined(DaoColumn(db->OpenRecordset(sql), "Name")), c.dao);
        EXPECT_EQ(joined(adotest::Column(Provider()->Execute(sql), "Name")), c.provider);
    }
    // A pattern given as a parameter of a command follows the same rule.
    auto command = ado::Command::Create();
    command->SetActiveConnection(Provider());
    command->SetCommandText("SELECT Name FROM Items WHERE Name LIKE ? AND Name NOT LIKE '%two'");
    command->Parameters().Refresh();
    EXPECT_EQ(joined(adotest::Column(command->Execute(nullptr, {ado::Variant("item%")}), "Name")),
              "item one|item*|itemx|item#");
}

// A real Jet file: Northwind's orders of a month by text, its customers in the engine's order.
TEST(JetComparisonNorthwind, RealJetFileComparesAndSortsAsTheEngine) {
    QV_REQUIRE_SHARED("northwind.mdb");
    vb::ScopedMachineCodePage page(1252);
    auto db = dao::DBEngine().OpenDatabase(daotest::SharedJet("northwind.mdb"));
    auto provider = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + daotest::SharedJet("northwind.mdb"));
    ASSERT_TRUE(provider);
    struct Case {
        const char* byText;
        const char* byValue;
    } cases[] = {
        {"Month(OrderDate) = '7' AND Year(OrderDate) = '1996'", "Month(OrderDate) = 7 AND Year(OrderDate) = 1996"},
        {"OrderDate = '7/4/1996'", "OrderDate = #7/4/1996#"},
        {"OrderDate >= '5/1/1998'", "OrderDate >= #5/1/1998#"},
        {"EmployeeID IN ('1', '2')", "EmployeeID IN (1, 2)"},
        {"OrderDate = 'July 4, 1996'", "OrderDate = #7/4/1996#"},
        {"OrderDate = '4-Jul-1996'", "OrderDate = #7/4/1996#"},
        {"OrderDate = #4-Jul-1996#", "OrderDate = #7/4/1996#"},
        {"OrderDate = '1996-07-04'", "OrderDate = #7/4/1996#"},
        {"Freight > '$1,000'", "Freight > 1000"},
        {"Format(Freight, 'Standard') > 1000", "Freight > 1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byText);
        auto count = [&](const char* where) {
            return DaoColumn(db->OpenRecordset(std::string("SELECT Count(*) AS n FROM Orders WHERE ") + where), "n");
        };
        const Strings expected = count(c.byValue);
        ASSERT_EQ(expected.size(), 1u);
        EXPECT_NE(expected[0], "0");
        EXPECT_EQ(count(c.byText), expected);
        EXPECT_EQ(adotest::Column(provider->Execute(std::string("SELECT Count(*) AS n FROM Orders WHERE ") + c.byText), "n"),
                  expected);
    }
    const std::string sql = "SELECT CompanyName FROM Customers WHERE CompanyName LIKE 'B*' ORDER BY CompanyName";
    const Strings names = DaoColumn(db->OpenRecordset(sql), "CompanyName");
    auto at = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    EXPECT_LT(at("B\xF3lido Comidas preparadas"), at("Bottom-Dollar Markets"));
    EXPECT_LT(at("Bottom-Dollar Markets"), at("B's Beverages"));
    EXPECT_LT(at("B's Beverages"), static_cast<long>(names.size()));
    EXPECT_EQ(adotest::Column(provider->Execute("SELECT CompanyName FROM Customers WHERE CompanyName LIKE 'B%' "
                                                "ORDER BY CompanyName"),
                              "CompanyName"),
              names);
    EXPECT_EQ(DaoColumn(db->OpenRecordset("SELECT CustomerID FROM Customers WHERE CompanyName = "
                                          "'b\xF3lido comidas preparadas'"),
                        "CustomerID"),
              Strings{"BOLID"});
}

}  // namespace
