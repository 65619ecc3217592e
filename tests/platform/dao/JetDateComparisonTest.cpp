// A date is a Double of days since 30 Dec 1899, its fraction the time of day (before that day
// too: -1.25 is 29 Dec 1899 6:00). A date compared with a number compares as that Double, and
// with a date or a date's text as the date; arithmetic and Sum, Avg, Var read it as that Double; the same rows through DAO SQL, a saved query, a
// derived table, FindFirst on a table and on a query's rows, the Jet provider's SQL and its Find,
// at the dates the format allows: 1 Jan 100, 31 Dec 9999 23:59:59, times alone (day 0), days
// before 1900 and before 30 Dec 1899.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace {

using Strings = std::vector<std::string>;

std::string IdList(const Strings& ids) {
    std::string joined;
    for (const auto& id : ids) joined += (joined.empty() ? "" : ",") + id;
    return joined;
}

class JetDateComparison : public testing::Test {
protected:
    void SetUp() override {
        path = folder.File("moments.mdb");
        db = dao::DBEngine().CreateDatabase(path);
        db->Execute("CREATE TABLE Moments (ID LONG, d DATETIME)");
        db->Execute("CREATE INDEX Moment ON Moments (d)");
        const char* moments[] = {"#1/1/100#",          "#12/31/9999 23:59:59#", "#10:30:00#",
                                 "#12/29/1899 6:00#",  "#12/29/1899 18:00#",    "#1/1/1800 3:00 PM#",
                                 "#12/30/1899#",       "#7/14/2004 10:30#"};
        for (size_t i = 0; i < std::size(moments); ++i)
            db->Execute("INSERT INTO Moments VALUES (" + std::to_string(i + 1) + ", " + moments[i] + ")");
        provider = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
    }

    // The IDs FindFirst and FindNext reach on `rs`, in ID order.
    static std::string Found(const std::shared_ptr<dao::Recordset>& rs, const std::string& criteria) {
        Strings ids;
        for (rs->FindFirst(criteria); !rs->NoMatch(); rs->FindNext(criteria)) ids.push_back(rs->Fields("ID").GetValue().Text());
        return IdList(ids);
    }

    // The IDs the provider's Find reaches from the first row on.
    std::string ProviderFound(const std::string& criteria) {
        auto rs = ado::Recordset::Create();
        rs->Open("SELECT ID, d FROM Moments ORDER BY ID", provider, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdText);
        Strings ids;
        for (rs->Find(criteria); !rs->Eof(); rs->Find(criteria, 1)) ids.push_back(rs->Fields()("ID").Value().ToString());
        return IdList(ids);
    }

    daotest::ScratchFolder folder;
    std::string path;
    std::shared_ptr<dao::Database> db;
    std::shared_ptr<ado::Connection> provider;
    int saved = 0;
};

// Rows: 1 1/1/100 (-657434), 2 12/31/9999 23:59:59, 3 10:30 (0.4375), 4 12/29/1899 6:00 (-1.25),
// 5 12/29/1899 18:00 (-1.75), 6 1/1/1800 15:00 (-36522.625), 7 12/30/1899 (0), 8 7/14/2004 10:30
// (38182.4375).
TEST_F(JetDateComparison, ADateComparesWithANumberAsItsDaysAndWithADateAsTheDate) {
    struct Case {
        const char* where;
        const char* ids;
        bool find;  // one comparison of d with a value, which the provider's Find reads too
    } cases[] = {
        {"d = -1.25", "4", true},
        {"d = 0.4375", "3", true},
        {"d = 0", "7", true},
        {"d < 0", "1,4,5,6", true},
        {"d < -1.5", "1,5,6", true},  // -1.75 (6 PM) is below -1.5, -1.25 (6 AM) is not
        {"d > 38182", "2,8", true},
        {"d >= -657434", "1,2,3,4,5,6,7,8", true},
        {"d < 1E10", "1,2,3,4,5,6,7,8", true},
        {"d <> 0", "1,2,3,4,5,6,8", true},
        {"d > 2958465", "2", true},
        {"d BETWEEN -2 AND 0.5", "3,4,5,7", false},
        {"d BETWEEN #12/29/1899# AND 0", "7", false},  // from -1: the hours of 29 Dec 1899 lie below it
        {"d IN (-1.25, 0.4375)", "3,4", false},
        {"d IN (-1.75, #10:30#)", "3,5", false},
        {"d NOT IN (-1.25, 0)", "1,2,3,5,6,8", false},
        {"-1.25 = d", "4", false},
        {"0 > d", "1,4,5,6", false},
        {"'12/29/1899 6:00 PM' = d", "5", false},
        {"d + 0 = -1.75", "5", false},
        {"Int(d) = 38182", "8", false},
        {"Int(d) = -2", "4,5", false},
        {"d = #12/29/1899 6:00#", "4", true},
        {"d = '12/29/1899 6:00 PM'", "5", true},
        {"d = #10:30:00#", "3", true},
        {"d = #12/30/1899#", "7", true},
        {"d > #12/31/9999 23:59:58#", "2", true},
        {"d <= #1/1/100#", "1", true},
        {"d = #1/1/1800 15:00#", "6", true},
        {"d LIKE '12/29/1899 6:00:00 PM'", "5", false},
        {"d LIKE '10:30:00 AM'", "3", false},
    };
    auto table = db->OpenRecordset("Moments", dao::dbOpenDynaset);
    auto queried = db->OpenRecordset("SELECT * FROM (SELECT ID, d FROM Moments) AS q ORDER BY ID", dao::dbOpenDynaset);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const std::string sql = std::string("SELECT ID FROM Moments WHERE ") + c.where + " ORDER BY ID";
        EXPECT_EQ(IdList(daotest::Rows(*db, sql)), c.ids) << "DAO SQL";
        const std::string name = "Saved" + std::to_string(++saved);
        db->CreateQueryDef(name, sql);
        EXPECT_EQ(IdList(daotest::Rows(*db, name)), c.ids) << "saved query";
        EXPECT_EQ(IdList(daotest::Rows(*db, std::string("SELECT ID FROM (SELECT * FROM Moments) AS q WHERE ") + c.where
                                                + " ORDER BY ID")),
                  c.ids)
            << "derived table";
        EXPECT_EQ(adotest::Column(provider->Execute(sql), "ID"), Strings(daotest::Rows(*db, sql))) << "Jet provider";
        EXPECT_EQ(Found(table, c.where), c.ids) << "FindFirst on the table";
        EXPECT_EQ(Found(queried, c.where), c.ids) << "FindFirst on a query's rows";
        if (c.find) {
            EXPECT_EQ(ProviderFound(c.where), c.ids) << "the provider's Find";
        }
    }
}

// Arithmetic and the numeric aggregates read a date as the Double of its days, never as the
// year its stored text starts with: * and / give Doubles, a sign the date of the days negated;
// Format shows a date by a number's pattern as its days, and days by a date's pattern as a date;
// a function of text and LIKE read a date as the text CStr writes, never the stored text.
TEST_F(JetDateComparison, ExpressionsReadADateAsVbaReadsIt) {
    struct Case {
        const char* expression;
        const char* ids;
        const char* value;  // as DAO's Value gives it, and the provider
    } cases[] = {
        {"d * 2", "5", "-3.5"},
        {"2 * d", "5", "-3.5"},
        {"d / 2", "5", "-0.875"},
        {"d * 24", "3", "10.5"},
        {"d / 1", "8", "38182.4375"},
        {"-d", "5", "12/31/1899 6:00:00 PM"},
        {"-d + 1", "5", "1/1/1900 6:00:00 PM"},
        {"d * 1 = -1.75", "5", "True"},
        {"Sum(d)", "4,5", "12/27/1899"},
        {"Sum(d) * 1", "4,5", "-3"},
        {"Avg(d)", "4,5", "-1.5"},
        {"Avg(d)", "3,7", "0.21875"},
        {"Var(d)", "4,5", "0.125"},
        {"Format(d, '0.00')", "5", "-1.75"},
        {"Format(d - #7/14/2004#, 'hh:nn')", "8", "10:30"},
        {"Format(d * 1, 'yyyy-mm-dd hh:nn')", "5", "1899-12-29 18:00"},
        {"Len(d)", "5", "21"},
        {"Left(d, 5)", "5", "12/29"},
        {"Val(d)", "5", "12"},
        {"InStr(1, d, 'PM')", "5", "20"},
        {"Replace(d, '/', '-')", "3", "10:30:00 AM"},
        {"StrComp(d, '12/29/1899 6:00:00 PM')", "5", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        const std::string rest = std::string(" WHERE ID IN (") + c.ids + ")";
        const std::string sql = std::string("SELECT ") + c.expression + " AS v FROM Moments" + rest;
        EXPECT_EQ(IdList(daotest::Rows(*db, sql)), c.value) << "DAO SQL";
        const std::string name = "Saved" + std::to_string(++saved);
        db->CreateQueryDef(name, sql);
        EXPECT_EQ(IdList(daotest::Rows(*db, name)), c.value) << "saved query";
        EXPECT_EQ(IdList(daotest::Rows(*db, std::string("SELECT ") + c.expression + " AS v FROM (SELECT * FROM Moments) AS q" + rest)),
                  c.value)
            << "derived table";
        EXPECT_EQ(IdList(adotest::Column(provider->Execute(sql), "v")), c.value) << "Jet provider";
    }
}

}  // namespace
