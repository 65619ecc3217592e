/*
 * Exercises stored and temporary DAO queries against a small three-row Customers database built
 * afresh for each test. The tests write queries through one Database object, then read back their
 * SQL, type, columns, parameters and rows, sometimes after closing and reopening the file or
 * through a second connection to it. Parameter values are set on a QueryDef before it is opened,
 * and opening without them must give TooFewParameters. Time comes from a manual clock shared by
 * the whole fixture, so date stamps move only when a test advances it.
 */
#include "platform/dao/QueryDef.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/JetError.h"
#include "platform/vb/Clock.h"

using daotest::ErrorOf;

namespace {

using Strings = std::vector<std::string>;

// Members are destroyed in reverse order, so db is released before the folder that holds its file
// and before the clock.
class QueryDefTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before the database is made, so that dates stamped from here on come from the
        // manual clock.
        vb::SetClock(&clock);
        path = folder.File("Customers.mdb");
        db = daotest::MakeCustomers(path);
    }
    void TearDown() override {
        // A test may end with the database already closed, as the read-only one does. Closing
        // comes before the real clock is put back, while the manual clock is still installed.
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
    // Query names are compared without regard to case, so this collides with qryRecent and the
    // count below stays at 3.
    EXPECT_EQ(ErrorOf([&] { db->CreateQueryDef("QRYRECENT", "SELECT 1"); }), dao::err::AlreadyExists);
    db->Close();

    // Reopening makes the checks below read what the file holds and not what the first connection
    // remembered.
    db = dao::DBEngine().OpenDatabase(path);
    auto& queries = db->QueryDefs();
    ASSERT_EQ(queries.Count(), 3);
    dao::QueryDef& q = queries("qryrecent");
    // The text comes back exactly as given, with its PARAMETERS clause, line break and closing
    // semicolon.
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
    // The clock has not been advanced in this test, so its present time is still the moment the
    // query was saved.
    EXPECT_EQ(q.LastUpdated(), dao::JetDate::FromTimePoint(clock.Now()));

    EXPECT_EQ(ErrorOf([&] { q.OpenRecordset(); }), dao::err::TooFewParameters);
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset("qryRecent"); }), dao::err::TooFewParameters);
    q.Parameters()("start date") = dao::Value::Date(dao::JetDate::FromParts(2000, 1, 1));
    // A value, never SQL: text that reads as no amount is refused, as text against a number is.
    q.Parameters()("MinBalance") = dao::Value("O'Brien' OR 1=1");
    // Eof is inside the lambda so that the mismatch is caught whether it arises on opening or on
    // reading the first row.
    EXPECT_EQ(ErrorOf([&] { q.OpenRecordset()->Eof(); }), dao::err::TypeMismatchInCriteria);
    // The same QueryDef is usable after the failure. The start date set above is kept, and only
    // the balance is replaced.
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
    // Without this step both stamps would be equal and the greater-than check below would fail.
    clock.Advance(std::chrono::minutes(5));
    q->SetSQL("SELECT [Company Name] AS Name FROM Customers ORDER BY 1");
    EXPECT_EQ(q->DateCreated(), created);
    EXPECT_GT(q->LastUpdated(), created);
    // Looked up again through the collection, to show that the change reached the stored query and
    // not just the object in hand.
    EXPECT_EQ(db->QueryDefs()("qryNames").SQL(), "SELECT [Company Name] AS Name FROM Customers ORDER BY 1");
    EXPECT_EQ(q->Fields()(0L).Name(), "Name");
    db->DeleteQueryDef("qryNames");
    EXPECT_EQ(db->QueryDefs().Count(), 0);
}

TEST_F(QueryDefTest, ATemporaryQueryIsNotSavedAndActionQueriesExecute) {
    auto temp = db->CreateQueryDef("", "UPDATE Customers SET Balance = Balance + 1 WHERE Active = True");
    EXPECT_EQ(temp->Type(), dao::dbQUpdate);
    // Execute gives the number of rows changed: two of the three customers are active.
    EXPECT_EQ(temp->Execute(), 2);
    // An empty name keeps the query out of the collection, though it can still be run.
    EXPECT_EQ(db->QueryDefs().Count(), 0);
    EXPECT_EQ(ErrorOf([&] { temp->OpenRecordset(); }), dao::err::InvalidOperation);
}

TEST_F(QueryDefTest, JetSqlNamesSavedQueriesAsItNamesTables) {
    db->CreateQueryDef("qryActive", "SELECT * FROM Customers WHERE Active = Yes");
    db->CreateQueryDef("qryActiveNames", "SELECT [Company Name] FROM qryActive ORDER BY 1 DESC");
    auto rs = db->OpenRecordset("qryActiveNames");
    // Two customers are active, and the descending order puts Zeta before Alfreds.
    EXPECT_EQ(rs->Fields(0L).GetValue().AsString(), "Zeta");
    // A change to the inner query shows at once.
    db->QueryDefs()("qryActive").SetSQL("SELECT * FROM Customers WHERE Active = No");
    rs = db->OpenRecordset("SELECT Count(*) AS N FROM qryActive");
    EXPECT_EQ(rs->Fields("N").GetValue().AsLong(), 1);
    db->Close();
    // Opening read-only still sees them, and the file gains nothing.
    std::string before = daotest::ReadAll(path);
    // The second argument is exclusive access and the third is read-only.
    db = dao::DBEngine().OpenDatabase(path, false, true);
    EXPECT_EQ(db->OpenRecordset("qryActiveNames")->Fields(0L).GetValue().AsString(), "O'Brien & Sons");
    db->Close();
    // The earlier copy was taken after closing, so any difference in the bytes would come from the
    // read-only session.
    EXPECT_EQ(daotest::ReadAll(path), before);
}

// A query's columns and parameters, as a query reading it through another one sees them after
// each change that alters them: made through this connection or through another one.
TEST_F(QueryDefTest, ColumnsAndParametersAreReadAgainAfterAChange) {
    db->CreateQueryDef("qryInner", "SELECT * FROM Customers WHERE Balance >= [Least]");
    // Opened before any of the changes, so both connections are live when either one alters the
    // file.
    auto other = dao::DBEngine().OpenDatabase(path);
    // The cases build on each other and must run in this order: Region, added in the third, is
    // still expected in the fourth, and Phone must exist before the last one selects it.
    struct Case {
        const char* change;
        std::function<void()> make;
        Strings fields, parameters;
    } cases[] = {
        {"nothing yet", [] {},
         {"CustomerID", "Company Name", "Active", "Since", "Balance", "Notes"}, {"Least"}},
        {"the inner query changed here",
         [&] { db->QueryDefs()("qryInner").SetSQL("SELECT [Company Name], Since FROM Customers WHERE Since > [After]"); },
         {"Company Name", "Since"}, {"After"}},
        {"a column added here",
         [&] {
             // Puts back the star query that the previous case replaced, since only a star picks
             // up the new column.
             db->QueryDefs()("qryInner").SetSQL("SELECT * FROM Customers WHERE Balance >= [Least]");
             db->CreateQueryDef("", "SELECT * FROM qryInner")->Fields();  // the views made before
             db->Execute("ALTER TABLE Customers ADD COLUMN Region TEXT(20)");
         },
         {"CustomerID", "Company Name", "Active", "Since", "Balance", "Notes", "Region"}, {"Least"}},
        {"a column added by another connection",
         [&] { other->Execute("ALTER TABLE Customers ADD COLUMN Phone TEXT(24)"); },
         {"CustomerID", "Company Name", "Active", "Since", "Balance", "Notes", "Region", "Phone"}, {"Least"}},
        {"the inner query changed by another connection",
         [&] { other->QueryDefs()("qryInner").SetSQL("SELECT CustomerID, Phone FROM Customers WHERE Phone = [Number]"); },
         {"CustomerID", "Phone"}, {"Number"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.make();
        for (int read = 0; read < 2; ++read) {  // the second read is the kept one
            // A new temporary query for each read, so anything kept between the two reads lives
            // outside this object.
            auto outer = db->CreateQueryDef("", "SELECT * FROM qryInner");
            Strings fields, parameters;
            for (const auto& f : outer->Fields()) fields.push_back(f->Name());
            for (const auto& p : outer->Parameters()) parameters.push_back(p->Name());
            EXPECT_EQ(fields, c.fields);
            EXPECT_EQ(parameters, c.parameters);
        }
    }
    // Closed here because TearDown closes only db.
    other->Close();
}

// A query that declares no parameters but reads a parameter query, directly or through other
// queries, asks for the inner query's parameters as its own: listed, 3061 without values, and
// run with them. The reading query's own parameters come first.
TEST_F(QueryDefTest, ParametersOfQueriesReadAtAnyDepthAreAskedFor) {
    db->CreateQueryDef("qryFrom", "PARAMETERS [Start Date] DateTime; SELECT * FROM Customers WHERE Since >= [Start Date]");
    db->CreateQueryDef("qryNames", "SELECT [Company Name], Balance FROM qryFrom");
    db->CreateQueryDef("qryRich", "SELECT * FROM qryNames WHERE Balance > 1");
    db->CreateQueryDef("qryRichCount", "SELECT Count(*) AS N FROM qryRich");
    // Named before the queries it reads: the order the file lists them in does not matter.
    db->CreateQueryDef("AAqryJoined", "SELECT C.CustomerID, R.Balance FROM Customers AS C INNER JOIN qryRich AS R "
                                      "ON C.[Company Name] = R.[Company Name]");
    db->CreateQueryDef("qryUnder", "PARAMETERS Most Currency; SELECT * FROM qryRich WHERE Balance < Most");
    db->CreateQueryDef("qryInList", "SELECT [Company Name] FROM Customers WHERE CustomerID IN "
                                    "(SELECT CustomerID FROM qryFrom)");
    db->CreateQueryDef("qryBoth", "SELECT [Company Name] FROM qryRich UNION SELECT [Company Name] FROM Customers");
    // Two customers pass the date. Of those, one has a balance above 1, so qryRich gives one row.
    // The count query gives one row whatever it counts, and qryBoth gives 3 and not 4 because
    // UNION drops the repeated name.
    const struct {
        const char* query;
        Strings parameters;
        long rows;
    } cases[] = {
        {"qryNames", {"Start Date"}, 2},
        {"qryRich", {"Start Date"}, 1},
        {"qryRichCount", {"Start Date"}, 1},
        {"AAqryJoined", {"Start Date"}, 1},
        {"qryUnder", {"Most", "Start Date"}, 1},
        {"qryInList", {"Start Date"}, 2},
        {"qryBoth", {"Start Date"}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        dao::QueryDef& q = db->QueryDefs()(c.query);
        Strings parameters;
        for (const auto& p : q.Parameters()) parameters.push_back(p->Name());
        EXPECT_EQ(parameters, c.parameters);
        // Values belong to the QueryDef they are set on: those given to one case's query do not
        // serve the next, which is refused here until it has its own.
        EXPECT_EQ(ErrorOf([&] { q.OpenRecordset(); }), dao::err::TooFewParameters);
        q.Parameters()("Start Date") = dao::Value::Date(dao::JetDate::FromParts(2000, 1, 1));
        // Only qryUnder has a second parameter. With 15 for Most it keeps balances above 1 and
        // below 15, which is one row.
        if (q.Parameters().Count() > 1) q.Parameters()("Most") = 15;
        auto rs = q.OpenRecordset(dao::dbOpenSnapshot);
        long rows = 0;
        // Rows are counted by walking them, as DAO's RecordCount covers only the records visited
        // so far.
        for (; !rs->Eof(); rs->MoveNext()) ++rows;
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(QueryDefTest, ADynasetOverAJoinOrAggregateIsNotUpdatable) {
    db->CreateQueryDef("qryCount", "SELECT Count(*) AS N FROM Customers");
    auto rs = db->OpenRecordset("qryCount");
    // The single row is computed from three customers, so there is no one record an edit could go
    // to.
    EXPECT_FALSE(rs->Updatable());
    EXPECT_EQ(rs->Fields("N").GetValue().AsLong(), 3);
}

}  // namespace
