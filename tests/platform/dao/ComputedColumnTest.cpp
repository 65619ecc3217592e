// A computed column of a saved query or of a derived table has the type of its expression, so
// that comparing it with a quoted number reads the text as the number, as Jet does: through DAO
// SQL, saved queries over saved queries and the Jet provider, on a database the program makes
// and on Northwind.
#include <gtest/gtest.h>

#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetError.h"
#include "platform/dao/Recordset.h"

using daotest::ErrorOf;

namespace {

using Strings = std::vector<std::string>;

// The values of `rs`'s first column, row by row.
Strings FirstColumn(const std::shared_ptr<dao::Recordset>& rs) {
    Strings values;
    for (; !rs->Eof(); rs->MoveNext()) values.push_back(rs->Fields(0L).GetValue().Text());
    return values;
}

// Each statement of the cases gives the rows its numbers give, through DAO and the provider.
struct Case {
    const char* byText;
    const char* byNumber;
};

// Each case's statement by text gives the rows, not none, that its statement by number gives.
template <size_t N>
void ExpectRowsOfTheNumbers(dao::Database& db, const Case (&cases)[N]) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byText);
        const Strings expected = FirstColumn(db.OpenRecordset(c.byNumber));
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(FirstColumn(db.OpenRecordset(c.byText)), expected);
    }
}

TEST(ComputedColumn, ComparedWithAQuotedNumberReadsItAsTheNumber) {
    daotest::ScratchFolder folder;
    const std::string path = folder.File("ledger.mdb");
    auto db = dao::DBEngine().CreateDatabase(path);
    db->Execute("CREATE TABLE Ledger (ID LONG, Credit CURRENCY, Debit CURRENCY, n LONG, Note TEXT(10))");
    for (const char* row : {"1, 10, 5, 3, 'a'", "2, 20, 5, 12, 'b'", "3, 7.5, 2.5, 100, 'c'"})
        db->Execute(std::string("INSERT INTO Ledger VALUES (") + row + ")");
    db->CreateQueryDef("qryBalance", "SELECT ID, [Credit]-[Debit] AS Balance, n + 0 AS k, Note & '' AS Tag FROM Ledger");
    db->CreateQueryDef("qryTwice", "SELECT qryBalance.ID, Balance * 2 AS Twice, k FROM qryBalance");
    const Case cases[] = {
        {"SELECT ID FROM qryBalance WHERE Balance = '5' ORDER BY ID", "SELECT ID FROM qryBalance WHERE Balance = 5 ORDER BY ID"},
        {"SELECT ID FROM qryBalance WHERE k > '20'", "SELECT ID FROM qryBalance WHERE k > 20"},
        {"SELECT ID FROM qryBalance WHERE k IN ('3', '100') ORDER BY ID", "SELECT ID FROM qryBalance WHERE k IN (3, 100) ORDER BY ID"},
        {"SELECT ID FROM qryTwice WHERE Twice = '30'", "SELECT ID FROM qryTwice WHERE Twice = 30"},
        {"SELECT ID FROM qryTwice WHERE k BETWEEN '4' AND '50'", "SELECT ID FROM qryTwice WHERE k BETWEEN 4 AND 50"},
        {"SELECT ID FROM (SELECT ID, n + 0 AS k FROM Ledger) AS d WHERE k = '12'",
         "SELECT ID FROM (SELECT ID, n + 0 AS k FROM Ledger) AS d WHERE k = 12"},
        {"SELECT d.ID FROM (SELECT ID, [Credit]-[Debit] AS Balance FROM Ledger) AS d WHERE d.Balance < '6' ORDER BY d.ID",
         "SELECT d.ID FROM (SELECT ID, [Credit]-[Debit] AS Balance FROM Ledger) AS d WHERE d.Balance < 6 ORDER BY d.ID"},
        {"SELECT e.ID FROM (SELECT * FROM (SELECT ID, n * 1 AS m FROM Ledger) AS d) AS e WHERE e.m = '100'",
         "SELECT e.ID FROM (SELECT * FROM (SELECT ID, n * 1 AS m FROM Ledger) AS d) AS e WHERE e.m = 100"},
    };
    ExpectRowsOfTheNumbers(*db, cases);
    // A text column stays text, and a quoted value that is no number is refused as Jet does.
    EXPECT_EQ(FirstColumn(db->OpenRecordset("SELECT ID FROM qryBalance WHERE Tag = 'B'")), Strings{"2"});
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset("SELECT ID FROM qryBalance WHERE Balance = 'abc'")->MoveLast(); }),
              dao::err::TypeMismatchInCriteria);
    db->Close();
    auto provider = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
    ASSERT_TRUE(provider);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byText);
        EXPECT_EQ(adotest::Column(provider->Execute(c.byText), "ID"), adotest::Column(provider->Execute(c.byNumber), "ID"));
    }
}

TEST(ComputedColumn, NorthwindsComputedColumnsCompareAsNumbers) {
    QV_REQUIRE_SHARED("northwind.mdb");
    auto db = dao::DBEngine().OpenDatabase(daotest::SharedJet("northwind.mdb"));
    const Case cases[] = {
        {"SELECT OrderID FROM [Order Details Extended] WHERE ExtendedPrice = '168' ORDER BY OrderID",
         "SELECT OrderID FROM [Order Details Extended] WHERE ExtendedPrice = 168 ORDER BY OrderID"},
        {"SELECT OrderID FROM (SELECT OrderID, Quantity + 0 AS q FROM [Order Details]) AS d WHERE q = '130'",
         "SELECT OrderID FROM (SELECT OrderID, Quantity + 0 AS q FROM [Order Details]) AS d WHERE q = 130"},
    };
    ExpectRowsOfTheNumbers(*db, cases);
}

}  // namespace
