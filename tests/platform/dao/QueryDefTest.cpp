#include "platform/dao/QueryDef.h"

#include <gtest/gtest.h>

#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/JetError.h"
#include "platform/vb/Clock.h"

using daotest::ErrorOf;

namespace {

class QueryDefTest : public ::testing::Test {
protected:
    void SetUp() override {
        vb::SetClock(&clock);
        path = folder.File("Customers.mdb");
        db = daotest::MakeCustomers(path);
    }
    void TearDown() override {
        if (!db->Closed()) db->Close();
        vb::SetClock(nullptr);
    }
    vb::ManualClock clock;
    daotest::ScratchFolder folder;
    std::string path;
    std::shared_ptr<dao::Database> db;
};

TEST_F(QueryDefTest, SavedQueriesKeepTheirSqlTypeAndParameters) {
    const std::string select =
        "PARAMETERS [Start Date] DateTime, MinBalance Currency;\r\n"
        "SELECT [Company Name], Balance FROM Customers WHERE Since >= [Start Date] "
        "AND Balance >= MinBalance ORDER BY [Company Name];";
    db->CreateQueryDef("qryRecent", select);
    db->CreateQueryDef("qryArchive", "DELETE FROM Customers WHERE Active = False");
    db->CreateQueryDef("qryBoth", "SELECT [Company Name] FROM Customers UNION "
                                  "SELECT Notes FROM Customers");
    EXPECT_EQ(ErrorOf([&] { db->CreateQueryDef("QRYRECENT", "SELECT 1"); }), dao::err::AlreadyExists);
    db->Close();

    db = dao::DBEngine().OpenDatabase(path);
    auto& queries = db->QueryDefs();
    ASSERT_EQ(queries.Count(), 3);
    dao::QueryDef& q = queries("qryrecent");
    EXPECT_EQ(q.SQL(), select);
    EXPECT_EQ(q.Type(), dao::dbQSelect);
    EXPECT_EQ(queries("qryArchive").Type(), dao::dbQDelete);
    EXPECT_EQ(queries("qryBoth").Type(), dao::dbQSetOperation);
    ASSERT_EQ(q.Parameters().Count(), 2);
    EXPECT_EQ(q.Parameters()(0L).Name(), "Start Date");
    EXPECT_EQ(q.Parameters()(0L).Type(), dao::dbDate);
    EXPECT_EQ(q.Parameters()(1L).Type(), dao::dbCurrency);
    ASSERT_EQ(q.Fields().Count(), 2);
    EXPECT_EQ(q.Fields()(0L).Name(), "Company Name");
    EXPECT_EQ(q.Fields()(0L).Type(), dao::dbText);
    EXPECT_EQ(q.Fields()(1L).Type(), dao::dbCurrency);
    EXPECT_EQ(q.LastUpdated(), dao::JetDate::FromTimePoint(clock.Now()));

    EXPECT_EQ(ErrorOf([&] { q.OpenRecordset(); }), dao::err::TooFewParameters);
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset("qryRecent"); }), dao::err::TooFewParameters);
    q.Parameters()("start date") = dao::Value::Date(dao::JetDate::FromParts(2000, 1, 1));
    q.Parameters()("MinBalance") = dao::Value("O'Brien' OR 1=1");  // a value, never SQL
    EXPECT_TRUE(q.OpenRecordset()->Eof());
    q.Parameters()("MinBalance") = 5;
    auto rs = q.OpenRecordset();
    EXPECT_TRUE(rs->Updatable());
    EXPECT_EQ(rs->Fields(0L).GetValue().AsString(), "Alfreds");
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
}

TEST_F(QueryDefTest, ChangingTheSqlMovesLastUpdatedOnAndKeepsDateCreated) {
    auto q = db->CreateQueryDef("qryNames", "SELECT [Company Name] FROM Customers");
    double created = q->DateCreated();
    clock.Advance(std::chrono::minutes(5));
    q->SetSQL("SELECT [Company Name] AS Name FROM Customers ORDER BY 1");
    EXPECT_EQ(q->DateCreated(), created);
    EXPECT_GT(q->LastUpdated(), created);
    EXPECT_EQ(db->QueryDefs()("qryNames").SQL(), "SELECT [Company Name] AS Name FROM Customers ORDER BY 1");
    EXPECT_EQ(q->Fields()(0L).Name(), "Name");
    db->DeleteQueryDef("qryNames");
    EXPECT_EQ(db->QueryDefs().Count(), 0);
}

TEST_F(QueryDefTest, ATemporaryQueryIsNotSavedAndActionQueriesExecute) {
    auto temp = db->CreateQueryDef("", "UPDATE Customers SET Balance = Balance + 1 WHERE Active = True");
    EXPECT_EQ(temp->Type(), dao::dbQUpdate);
    EXPECT_EQ(temp->Execute(), 2);
    EXPECT_EQ(db->QueryDefs().Count(), 0);
    EXPECT_EQ(ErrorOf([&] { temp->OpenRecordset(); }), dao::err::InvalidOperation);
}

TEST_F(QueryDefTest, JetSqlNamesSavedQueriesAsItNamesTables) {
    db->CreateQueryDef("qryActive", "SELECT * FROM Customers WHERE Active = Yes");
    db->CreateQueryDef("qryActiveNames", "SELECT [Company Name] FROM qryActive ORDER BY 1 DESC");
    auto rs = db->OpenRecordset("qryActiveNames");
    EXPECT_EQ(rs->Fields(0L).GetValue().AsString(), "Zeta");
    // A change to the inner query shows at once.
    db->QueryDefs()("qryActive").SetSQL("SELECT * FROM Customers WHERE Active = No");
    rs = db->OpenRecordset("SELECT Count(*) AS N FROM qryActive");
    EXPECT_EQ(rs->Fields("N").GetValue().AsLong(), 1);
    db->Close();
    // Opening read-only still sees them, and the file gains nothing.
    std::string before = daotest::ReadAll(path);
    db = dao::DBEngine().OpenDatabase(path, false, true);
    EXPECT_EQ(db->OpenRecordset("qryActiveNames")->Fields(0L).GetValue().AsString(), "O'Brien & Sons");
    db->Close();
    EXPECT_EQ(daotest::ReadAll(path), before);
}

TEST_F(QueryDefTest, ADynasetOverAJoinOrAggregateIsNotUpdatable) {
    db->CreateQueryDef("qryCount", "SELECT Count(*) AS N FROM Customers");
    auto rs = db->OpenRecordset("qryCount");
    EXPECT_FALSE(rs->Updatable());
    EXPECT_EQ(rs->Fields("N").GetValue().AsLong(), 3);
}

}  // namespace
