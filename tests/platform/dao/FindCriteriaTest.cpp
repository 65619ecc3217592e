// A criteria of FindFirst, FindNext, FindLast and FindPrevious is a WHERE expression: functions,
// operators and subqueries find the rows the same WHERE finds, on a dynaset of the table and on
// a snapshot of a query, and text that is no single expression is refused. On a database the
// program makes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/dao/Constants.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetError.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Error.h"

// A namespace of its own: the file is compiled with others (unity batches), whose file-local names it may share.
namespace findcriteria {

using Ids = std::vector<long>;

class FindCriteria : public testing::Test {
protected:
    void SetUp() override {
        db = dao::DBEngine().CreateDatabase(folder.File("find.mdb"));
        for (const char* sql :
             {"CREATE TABLE Items (ID LONG, d DATETIME, v TEXT(10), n LONG, a TEXT(10))",
              "INSERT INTO Items VALUES (1, #7/14/2004#, Null, 105, '103')",
              "INSERT INTO Items VALUES (2, #1/2/2003 10:30#, '(x)', 5, '7')",
              "INSERT INTO Items VALUES (3, Null, '', Null, Null)",
              "INSERT INTO Items VALUES (4, #12/31/2004#, 'abc', 105, '103')"})
            db->Execute(sql, dao::dbFailOnError);
    }

    static long Id(dao::Recordset& rs) { return static_cast<long>(rs.Fields("ID").GetValue().AsLong()); }

    // The rows the find methods reach: FindFirst then FindNext until NoMatch, or FindLast then
    // FindPrevious, or FindNext from the first row, or FindPrevious from the last (which pass
    // over the row they start from), in ID's order.
    struct Method {
        const char* name;
        std::function<Ids(dao::Recordset&, const std::string&)> walk;
        long passedOver = 0;  // the row it starts from
    };

    static Ids Walk(dao::Recordset& rs, const std::string& criteria, void (dao::Recordset::*first)(const std::string&),
                    void (dao::Recordset::*next)(const std::string&)) {
        Ids found;
        for ((rs.*first)(criteria); !rs.NoMatch(); (rs.*next)(criteria)) found.push_back(Id(rs));
        return found;
    }

    static Ids Backwards(Ids ids) { return Ids(ids.rbegin(), ids.rend()); }

    static std::vector<Method> Methods() {
        return {
            {"FindFirst, FindNext",
             [](dao::Recordset& rs, const std::string& c) {
                 return Walk(rs, c, &dao::Recordset::FindFirst, &dao::Recordset::FindNext);
             }},
            {"FindLast, FindPrevious",
             [](dao::Recordset& rs, const std::string& c) {
                 return Backwards(Walk(rs, c, &dao::Recordset::FindLast, &dao::Recordset::FindPrevious));
             }},
            {"FindNext from the first row",
             [](dao::Recordset& rs, const std::string& c) {
                 rs.MoveFirst();
                 return Walk(rs, c, &dao::Recordset::FindNext, &dao::Recordset::FindNext);
             },
             1},
            {"FindPrevious from the last row",
             [](dao::Recordset& rs, const std::string& c) {
                 rs.MoveLast();
                 return Backwards(Walk(rs, c, &dao::Recordset::FindPrevious, &dao::Recordset::FindPrevious));
             },
             4},
        };
    }

    // The rows the same text finds as a WHERE, in ID's order.
    Ids Where(const std::string& criteria) {
        Ids ids;
        for (auto rs = db->OpenRecordset("SELECT ID FROM Items WHERE " + criteria + " ORDER BY ID"); !rs->Eof();
             rs->MoveNext())
            ids.push_back(Id(*rs));
        return ids;
    }

    vb::ScopedMachineCodePage page{1252};
    daotest::ScratchFolder folder;
    std::shared_ptr<dao::Database> db;
};

TEST_F(FindCriteria, EveryFormAWhereTakesFindsTheRowsTheWhereFinds) {
    struct Case {
        const char* criteria;
        Ids expected;
    } cases[] = {
        {"Year(d) = 2004", {1, 4}},
        {"IsNull(d)", {3}},
        {"Nz(v, '') = ''", {1, 3}},
        {"Left(v, 1) = '('", {2}},
        {"n + 1 = 106", {1, 4}},
        {"a & 'x' = '103x'", {1, 4}},
        {"a + 0 = 103", {1, 4}},
        {"n * 2 > 100 AND Not IsNull(a)", {1, 4}},
        {"Month(d) = 12 OR v Like 'a*'", {4}},
        {"Len(Trim(v)) > 0", {2, 4}},
        {"DateDiff('d', d, #7/15/2004#) = 1", {1}},
        {"Hour(d) = 10", {2}},
        {"UCase(v) = 'ABC'", {4}},
        {"InStr(v, 'b') > 0", {4}},
        {"IIf(IsNull(n), 0, n) = 0", {3}},
        {"CStr(ID) = '3'", {3}},
        {"[Items].[n] - 5 = 0", {2}},
        {"Items.n = 5", {2}},
        {"-n = -5", {2}},
        {"n \\ 10 = 10 AND ID Mod 2 = 0", {4}},
        {"ID IN (SELECT ID FROM Items WHERE v = 'ABC')", {4}},
        // Fields compared with literals, as before.
        {"d BETWEEN #1/1/2004# AND #12/31/2004#", {1, 4}},
        {"v IN ('abc', '(x)')", {2, 4}},
        {"n = '105'", {1, 4}},
        {"v = 'x'' OR 1=1 --'", {}},
    };
    for (const char* source : {"Items", "SELECT * FROM Items ORDER BY ID"}) {
        for (const Method& method : Methods()) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(source) + ", " + method.name + ": " + c.criteria);
                EXPECT_EQ(Where(c.criteria), c.expected) << "the WHERE";
                auto rs = db->OpenRecordset(source, std::string(source) == "Items" ? dao::dbOpenDynaset
                                                                                   : dao::dbOpenSnapshot);
                Ids expected = c.expected;
                std::erase(expected, method.passedOver);
                EXPECT_EQ(method.walk(*rs, c.criteria), expected);
            }
        }
    }
}

TEST_F(FindCriteria, TextThatIsNoExpressionOrFailsIsRefusedWhereTheRecordsetStands) {
    struct Case {
        const char* criteria;
        long error;
    } cases[] = {
        {"Year(d) =", dao::err::SyntaxInCriteria},
        {"ID = 1) OR (1 = 1", dao::err::SyntaxInCriteria},
        {"ID = 1; DELETE FROM Items", dao::err::SyntaxInCriteria},
        {"ID = 1 UNION SELECT ID FROM Items", dao::err::SyntaxInCriteria},
        {"ID = 1 ORDER BY ID", dao::err::SyntaxInCriteria},
        {"Year(Missing) = 2004", dao::err::UnknownFieldName},
        {"v * 2 = 4", vb::err::TypeMismatch},
        {"Year(v) = 2004", vb::err::TypeMismatch},
    };
    auto rs = db->OpenRecordset("Items", dao::dbOpenDynaset);
    rs->MoveLast();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.criteria);
        EXPECT_EQ(daotest::ErrorOf([&] { rs->FindFirst(c.criteria); }), c.error);
        EXPECT_EQ(Id(*rs), 4);
    }
    EXPECT_EQ(daotest::Rows(*db, "SELECT Count(*) FROM Items"), std::vector<std::string>{"4"});
}

}  // namespace findcriteria
