/*
 * Drives recordsets over a three-row Customers table, checking the values read, the position after
 * each move and the error number raised by each misuse. Googletest builds a new fixture object for
 * each test, so SetUp makes the database again and one test's edits never reach the next. Rows are
 * mostly identified by company name through Name, which reads whatever row is current. The usual
 * path is to open a recordset, move or find, write between AddNew or Edit and Update, then read
 * back, sometimes through a second recordset or plain SQLite. The expected literals all depend on
 * the rows MakeCustomers supplies.
 */
#include "platform/dao/Recordset.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/JetError.h"
#include "platform/dao/QueryDef.h"

using daotest::ErrorOf;

namespace {

class RecordsetTest : public ::testing::Test {
protected:
    void SetUp() override { db = daotest::MakeCustomers(folder.File("Customers.mdb")); }
    void TearDown() override {
        // A test may have closed the database itself, so Close runs only on one that is still
        // open.
        if (!db->Closed()) db->Close();
    }
    // Needs a current row and a column called Company Name in the source, so a query used with it
    // has to select that column.
    std::string Name(dao::Recordset& rs) { return rs.Fields("Company Name").GetValue().AsString(); }

    // Declared before db so that, with members destroyed in reverse order, the database pointer is
    // released before the folder goes.
    daotest::ScratchFolder folder;
    std::shared_ptr<dao::Database> db;
};

TEST_F(RecordsetTest, WalksTheRowsAndReadsTypedValues) {
    auto rs = db->OpenRecordset("Customers");
    EXPECT_EQ(rs->Type(), dao::dbOpenTable);
    EXPECT_FALSE(rs->Bof());
    // A table-type recordset knows its full count on opening; the dynaset and join tests below see
    // only the rows reached so far.
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(Name(*rs), "Alfreds");
    // Field names match without regard to case: the column is spelled CustomerID elsewhere.
    EXPECT_EQ(rs->Fields("customerid").GetValue().AsLong(), 1);
    EXPECT_EQ(rs->Fields("Active").GetValue().GetKind(), dao::Value::Kind::Boolean);
    // True reads as -1 when taken as a number, the VB convention, so comparing with 1 would fail.
    EXPECT_EQ(rs->Fields("Active").GetValue().AsLong(), -1);
    EXPECT_EQ(rs->Fields("Since").GetValue().AsDate(), dao::JetDate::FromParts(2001, 1, 31));
    // Currency is held as an integer scaled by 10,000, so 105000 stands for 10.5.
    EXPECT_EQ(rs->Fields("Balance").GetValue().CurrencyScaledValue(), 105000);
    EXPECT_TRUE(rs->Fields("Notes").GetValue().IsNull());
    rs->MoveNext();
    EXPECT_EQ(Name(*rs), "O'Brien & Sons");
    EXPECT_EQ(rs->Fields("Active").GetValue().AsBoolean(), false);
    EXPECT_EQ(rs->Fields("Since").GetValue().AsString(), "2/1/2001 10:30:00 PM");
    rs->MoveLast();
    // Ordinals count from zero: 5 is the sixth and last column, which is why 6 raises ItemNotFound
    // below.
    EXPECT_EQ(rs->Fields(5L).GetValue().AsString(), "long text");
    // Stepping off the last row is allowed and only sets Eof; the error comes from the second
    // MoveNext, made when already there.
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(ErrorOf([&] { rs->MoveNext(); }), dao::err::NoCurrentRecord);
    EXPECT_EQ(ErrorOf([&] { rs->Fields("Notes").GetValue(); }), dao::err::NoCurrentRecord);
    // Looking up an unknown field fails with ItemNotFound even at Eof, so the name is checked
    // before the lack of a current row matters.
    EXPECT_EQ(ErrorOf([&] { rs->Fields("Nope"); }), dao::err::ItemNotFound);
    EXPECT_EQ(ErrorOf([&] { rs->Fields(6L); }), dao::err::ItemNotFound);
    rs->Close();
    EXPECT_EQ(ErrorOf([&] { rs->MoveFirst(); }), dao::err::ObjectInvalid);
}

TEST_F(RecordsetTest, AnEmptyRecordsetIsAtBothEndsAndMoveFirstRaises3021) {
    auto rs = db->OpenRecordset("SELECT * FROM Customers WHERE CustomerID > 100");
    EXPECT_TRUE(rs->Bof());
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(rs->RecordCount(), 0);
    // Unlike MoveNext off the last row, MoveFirst has no row to land on here and so raises instead
    // of just leaving Eof set.
    EXPECT_EQ(ErrorOf([&] { rs->MoveFirst(); }), dao::err::NoCurrentRecord);
}

TEST_F(RecordsetTest, AddNewGivesTheAutoNumberBeforeUpdateAndNeverReusesIt) {
    auto rs = db->OpenRecordset("Customers", dao::dbOpenDynaset);
    rs->AddNew();
    // The number is drawn by AddNew, not by Update: rows 1 to 3 exist, so 4 is readable while the
    // record is still pending.
    long id = static_cast<long>(rs->Fields("CustomerID").GetValue().AsLong());
    EXPECT_EQ(id, 4);
    rs->Fields("Company Name") = "Delta";
    rs->Fields("Active") = true;
    rs->Update();
    rs->Close();

    // Removing the highest number shows that the next one does not come from the largest
    // CustomerID left, which would give 4 again instead of 5.
    db->Execute("DELETE FROM Customers WHERE CustomerID = 4");
    rs = db->OpenRecordset("Customers", dao::dbOpenDynaset);
    rs->AddNew();
    EXPECT_EQ(rs->Fields("CustomerID").GetValue().AsLong(), 5);
    rs->CancelUpdate();
    rs->AddNew();  // a cancelled number is gone too
    EXPECT_EQ(rs->Fields("CustomerID").GetValue().AsLong(), 6);
    rs->Fields("Company Name") = "Echo";
    rs->Update();
    EXPECT_EQ(rs->RecordCount(), 2);  // the first row reached and the one added
    rs->Close();

    // An INSERT run as SQL draws from the same counter: Echo took 6, so Foxtrot gets 7, and the
    // descending order puts it first.
    db->Execute("INSERT INTO Customers ([Company Name]) VALUES ('Foxtrot')");
    rs = db->OpenRecordset("SELECT CustomerID FROM Customers ORDER BY CustomerID DESC");
    EXPECT_EQ(rs->Fields(0L).GetValue().AsLong(), 7);
}

TEST_F(RecordsetTest, EditUpdateAndDeleteWriteThroughAndShowInTheRecordset) {
    // Descending by name gives Zeta, O'Brien & Sons, Alfreds, the order that the moves below rely
    // on.
    auto rs = db->OpenRecordset("SELECT * FROM Customers ORDER BY [Company Name] DESC",
                                dao::dbOpenDynaset);
    EXPECT_TRUE(rs->Updatable());
    EXPECT_EQ(Name(*rs), "Zeta");
    // Assigning to a field outside Edit or AddNew raises at the assignment itself, before any
    // Update.
    EXPECT_EQ(ErrorOf([&] { rs->Fields("Notes") = "x"; }), dao::err::UpdateWithoutEdit);
    rs->Edit();
    rs->Fields("Notes") = "changed";
    rs->Fields("Balance") = 1.25;
    EXPECT_EQ(rs->EditMode(), dao::dbEditInProgress);
    rs->Update();
    EXPECT_EQ(rs->Fields("Notes").GetValue().AsString(), "changed");
    rs->MoveNext();
    // Delete does not move on. The position stays on the deleted row, where reads raise
    // RecordIsDeleted, until MoveNext leaves it for Alfreds.
    rs->Delete();
    EXPECT_EQ(ErrorOf([&] { rs->Fields("Notes").GetValue(); }), dao::err::RecordIsDeleted);
    rs->MoveNext();
    EXPECT_EQ(Name(*rs), "Alfreds");
    rs->AddNew();
    rs->Fields("Company Name") = "Bravo";
    rs->Update();
    EXPECT_EQ(Name(*rs), "Alfreds");  // the record current before AddNew
    // LastModified holds the bookmark of the row just added; setting it is what makes that row
    // current, since Update went back to Alfreds.
    rs->SetBookmark(rs->LastModified());
    EXPECT_EQ(Name(*rs), "Bravo");
    rs->Close();

    // A second recordset reads the table afresh, so these checks cover what was written and not
    // what the first one kept. By CustomerID the rows are 1, 3 and 4, as O'Brien & Sons was number
    // 2.
    auto check = db->OpenRecordset("SELECT [Company Name], Notes, Balance FROM Customers "
                                   "ORDER BY CustomerID");
    std::vector<std::string> names;
    for (; !check->Eof(); check->MoveNext()) names.push_back(Name(*check));
    EXPECT_EQ(names, (std::vector<std::string>{"Alfreds", "Zeta", "Bravo"}));
    // The loop left the position at Eof; Move counts from the current row, so going to the first
    // row and then one on reaches Zeta.
    check->MoveFirst();
    check->Move(1);
    EXPECT_EQ(check->Fields("Notes").GetValue().AsString(), "changed");
    // The 1.25 assigned above, times 10,000.
    EXPECT_EQ(check->Fields("Balance").GetValue().CurrencyScaledValue(), 12500);
}

TEST_F(RecordsetTest, WritesAreCheckedAgainstTheField) {
    auto rs = db->OpenRecordset("Customers", dao::dbOpenDynaset);
    rs->AddNew();
    // Each refused assignment leaves the AddNew pending, so one pending record serves all the
    // checks up to CancelUpdate.
    EXPECT_EQ(ErrorOf([&] { rs->Fields("CustomerID") = 99; }), dao::err::FieldNotUpdatable);
    EXPECT_EQ(ErrorOf([&] { rs->Fields("Company Name") = std::string(41, 'x'); }),
              dao::err::FieldTooSmall);
    EXPECT_EQ(ErrorOf([&] { rs->Fields("Since") = "not a date"; }), 3421);  // "Data type conversion error."
    // The 41-character name was refused and not cut to fit, so the required field is still Null
    // when Update checks it.
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), dao::err::RequiredNull);  // no company name
    rs->CancelUpdate();
    auto snapshot = db->OpenRecordset("Customers", dao::dbOpenSnapshot);
    EXPECT_FALSE(snapshot->Updatable());
    EXPECT_EQ(ErrorOf([&] { snapshot->Edit(); }), dao::err::ReadOnly);
    // Joining the three rows to themselves without a condition gives 3 x 3 = 9 rows, and a
    // recordset over two sources cannot be updated.
    auto joined = db->OpenRecordset("SELECT a.CustomerID FROM Customers AS a, Customers AS b");
    EXPECT_FALSE(joined->Updatable());
    EXPECT_EQ(joined->RecordCount(), 1);  // rows visited so far
    joined->MoveLast();
    EXPECT_EQ(joined->RecordCount(), 9);
}

struct FindCase {
    const char* criteria;
    std::vector<std::string> expected;  // FindFirst then FindNext until NoMatch
};

// WithParamInterface adds GetParam to the existing fixture; TestWithParam would bring in a second
// Test base.
class FindTest : public RecordsetTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindTest, FindsRowsTheWayTheEngineCompares) {
    // A dynaset over the table answers by SQL, one over an expression query in memory: both
    // must agree.
    for (const char* source : {"Customers", "SELECT *, 1 AS One FROM Customers AS c"}) {
        SCOPED_TRACE(source);
        auto rs = db->OpenRecordset(source, dao::dbOpenDynaset);
        std::vector<std::string> found;
        // FindFirst searches from the start and FindNext from after the current row, so each match
        // is collected once, in recordset order, and the loop ends when a find sets NoMatch. With
        // no match at all the list stays empty, as the last case expects.
        rs->FindFirst(GetParam().criteria);
        while (!rs->NoMatch()) {
            found.push_back(Name(*rs));
            rs->FindNext(GetParam().criteria);
        }
        EXPECT_EQ(found, GetParam().expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Criteria, FindTest,
    ::testing::Values(
        FindCase{"[Company Name] = 'alfreds'", {"Alfreds"}},
        FindCase{"[Company Name]=\"ZETA\"", {"Zeta"}},
        FindCase{"[Company Name] = 'O''Brien & Sons'", {"O'Brien & Sons"}},
        FindCase{"Active = True", {"Alfreds", "Zeta"}},
        FindCase{"Active = False AND Balance = 0", {"O'Brien & Sons"}},
        FindCase{"Since < #1/1/2001#", {"Zeta"}},
        FindCase{"Since >= #2/1/2001 10:30 PM#", {"O'Brien & Sons"}},
        FindCase{"(CustomerID = 1 OR CustomerID = 3) AND NOT Active = False", {"Alfreds", "Zeta"}},
        FindCase{"Notes IS NULL", {"Alfreds", "O'Brien & Sons"}},
        FindCase{"[Company Name] LIKE 'o*'", {"O'Brien & Sons"}},
        FindCase{"Balance BETWEEN 10 AND 100", {"Alfreds", "Zeta"}},
        FindCase{"CustomerID IN (2, 3)", {"O'Brien & Sons", "Zeta"}},
        FindCase{"Notes = 'x' OR [Company Name] = 'nobody'", {}}),
    [](const ::testing::TestParamInfo<FindCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(RecordsetTest, TextIsStoredAsUtf8AndFoundWithoutRegardToAccentedCase) {
    auto rs = db->OpenRecordset("Customers", dao::dbOpenDynaset);
    rs->AddNew();
    // The text is passed in as Windows-1252 bytes. A hex escape takes in every hex digit that
    // follows it, so a letter from a to f straight after one would need the literal to be split.
    rs->Fields("Company Name") = "C\xF4te \xE9t\xE9";  // "Côte été" in Windows-1252
    rs->Update();
    // The bytes SQLite holds, read past the engine (whose Hex is VB's, of a number).
    sqlite3* raw = nullptr;
    // Opened read-only and beside the recordset, which is still open, so the row must already be
    // in the file once Update returns.
    ASSERT_EQ(sqlite3_open_v2(folder.File("Customers.mdb").c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* hex = nullptr;
    sqlite3_prepare_v2(raw, "SELECT hex(\"Company Name\") FROM Customers WHERE CustomerID = 4", -1, &hex, nullptr);
    ASSERT_EQ(sqlite3_step(hex), SQLITE_ROW);
    // Each accented letter takes two bytes in UTF-8: ô is C3B4 and é is C3A9, while C, t, e and
    // the space keep their single ASCII bytes.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(hex, 0)), "43C3B4746520C3A974C3A9");
    sqlite3_finalize(hex);
    sqlite3_close(raw);
    for (const char* source : {"Customers", "SELECT *, 1 AS One FROM Customers"}) {
        SCOPED_TRACE(source);
        auto set = db->OpenRecordset(source, dao::dbOpenDynaset);
        // The same name in capitals, \xD4 for Ô and \xC9 for É. SQLite's built-in NOCASE folds
        // only ASCII letters, so the match needs wider case folding, in both the table and the
        // expression query.
        set->FindFirst("[Company Name] = 'C\xD4TE \xC9T\xC9'");
        ASSERT_FALSE(set->NoMatch());
        EXPECT_EQ(Name(*set), "C\xF4te \xE9t\xE9");
    }
}

TEST_F(RecordsetTest, JetFunctionsRunInSqlAndQualifiedStarQueriesStayUpdatable) {
    auto rs = db->OpenRecordset("SELECT UCase([Company Name]) AS U, Nz(Notes, 'none') AS N, "
                                "Year(Since) AS Y, Left([Company Name], 3) & Mid('abc', 2) AS L "
                                "FROM Customers WHERE CustomerID = 1");
    EXPECT_EQ(rs->Fields("U").GetValue().AsString(), "ALFREDS");
    EXPECT_EQ(rs->Fields("N").GetValue().AsString(), "none");
    EXPECT_EQ(rs->Fields("Y").GetValue().AsLong(), 2001);
    // Left gives "Alf" and Mid from position 2 gives "bc", joined to "Alfbc".
    EXPECT_EQ(rs->Fields("L").GetValue().AsString(), "Alfbc");
    rs->Edit();  // a calculated column cannot be written; the row's own columns could
    EXPECT_EQ(ErrorOf([&] { rs->Fields("U") = "x"; }), dao::err::FieldNotUpdatable);
    rs->CancelUpdate();
    // Written with a qualified star, nested parentheses and a closing semicolon, the way Access
    // saves a query; none of these may make the recordset read-only.
    auto star = db->OpenRecordset("SELECT Customers.* FROM Customers WHERE "
                                  "(((Customers.CustomerID)=2)) ORDER BY Customers.Since;");
    EXPECT_TRUE(star->Updatable());
    star->Edit();
    star->Fields("Notes") = "via star";
    star->Update();
    EXPECT_EQ(star->Fields("Notes").GetValue().AsString(), "via star");
}

TEST_F(RecordsetTest, AForwardOnlyRecordsetOnlyMovesOn) {
    auto rs = db->OpenRecordset("SELECT [Company Name] FROM Customers", dao::dbOpenForwardOnly);
    EXPECT_FALSE(rs->Updatable());
    rs->MoveNext();
    EXPECT_EQ(Name(*rs), "O'Brien & Sons");
    EXPECT_EQ(ErrorOf([&] { rs->MovePrevious(); }), dao::err::InvalidOperation);
    EXPECT_EQ(ErrorOf([&] { rs->MoveFirst(); }), dao::err::InvalidOperation);
    // Finds are refused with a different number from backward moves: the object has no find at
    // all, whereas moving is supported in one direction.
    EXPECT_EQ(ErrorOf([&] { rs->FindFirst("[Company Name] = 'Zeta'"); }),
              dao::err::NotSupportedForObject);
}

TEST_F(RecordsetTest, ADuplicateInAUniqueIndexRaises3022AndChangesNothing) {
    db->Execute("CREATE UNIQUE INDEX UniqueName ON Customers ([Company Name])");
    auto rs = db->OpenRecordset("Customers", dao::dbOpenDynaset);
    rs->AddNew();
    rs->Fields("Company Name") = "ZETA";  // equal without regard to case
    // The index refuses the row at Update, not when the name is assigned, and the new record stays
    // pending until CancelUpdate drops it.
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), dao::err::DuplicateValues);
    rs->CancelUpdate();
    rs->MoveLast();
    EXPECT_EQ(Name(*rs), "Zeta");
    EXPECT_EQ(db->OpenRecordset("SELECT Count(*) FROM Customers")->Fields(0L).GetValue().AsLong(), 3);
}

TEST_F(RecordsetTest, FindLastAndFindPreviousGoBackwards) {
    auto rs = db->OpenRecordset("Customers", dao::dbOpenDynaset);
    rs->FindLast("Active = True");
    EXPECT_EQ(Name(*rs), "Zeta");
    // Searches back from before the current row, passing O'Brien & Sons, which is inactive.
    rs->FindPrevious("Active = True");
    EXPECT_EQ(Name(*rs), "Alfreds");
    rs->FindPrevious("Active = True");
    EXPECT_TRUE(rs->NoMatch());
    EXPECT_EQ(Name(*rs), "Alfreds");  // a failed find leaves the current record
}

TEST_F(RecordsetTest, BadCriteriaRaiseAndLeaveThePosition) {
    auto rs = db->OpenRecordset("Customers", dao::dbOpenDynaset);
    // Parks on the last row so that a failed find that moved the position would show up in the
    // check for Zeta further down.
    rs->MoveLast();
    for (const char* bad : {"[Company Name] = 'open", "CustomerID = = 1", "Active =", "",
                            "(CustomerID = 1", "[Company Name] = 'a' AND"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(ErrorOf([&] { rs->FindFirst(bad); }), dao::err::SyntaxInCriteria);
    }
    // A well-formed criterion naming a missing column has its own number, distinct from a syntax
    // error.
    EXPECT_EQ(ErrorOf([&] { rs->FindFirst("Missing = 1"); }), dao::err::UnknownFieldName);
    // Text against a number or a date is read as one; text that reads as none is refused.
    EXPECT_EQ(ErrorOf([&] { rs->FindFirst("CustomerID = 'two'"); }), dao::err::TypeMismatchInCriteria);
    // The word 'yes' does not read as a Boolean, and one such item in the list is enough to refuse
    // the whole criterion.
    EXPECT_EQ(ErrorOf([&] { rs->FindFirst("Active IN (True, 'yes')"); }),
              dao::err::TypeMismatchInCriteria);
    EXPECT_EQ(ErrorOf([&] { rs->FindFirst("Since > 'soon'"); }), dao::err::TypeMismatchInCriteria);
    EXPECT_EQ(Name(*rs), "Zeta");
    // Here '2' reads as the number 2, so the find succeeds and moves, unlike 'two' above.
    rs->FindFirst("CustomerID = '2'");
    EXPECT_EQ(Name(*rs), "O'Brien & Sons");
    rs->FindFirst("Since > '1/1/2001'");
    EXPECT_EQ(Name(*rs), "Alfreds");
    rs->MoveLast();
    // Text that looks like SQL is only ever a value.
    rs->FindFirst("[Company Name] = 'x'' OR 1=1 --'");
    // The doubled quote is one quote inside the text, so the whole string is compared as a name
    // that no row has. Had OR 1=1 been run as SQL, every row would have matched.
    EXPECT_TRUE(rs->NoMatch());
    // Without a type argument a table name opens as a table-type recordset, which has no finds;
    // Seek, tested next, is its way to search.
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset("Customers")->FindFirst("CustomerID = 1"); }),
              dao::err::NotSupportedForObject);
}

TEST_F(RecordsetTest, SeekFindsByTheCurrentIndexWithoutRegardToCase) {
    auto rs = db->OpenRecordset("Customers");
    // Seek compares against the keys of the chosen index, so it raises until SetIndex has named
    // one.
    EXPECT_EQ(ErrorOf([&] { rs->Seek("=", {dao::Value("zeta")}); }), dao::err::NoCurrentIndex);
    EXPECT_EQ(ErrorOf([&] { rs->SetIndex("NoSuchIndex"); }), dao::err::ItemNotFound);
    // Choosing an index also sets the row order and goes to its first row, so MoveFirst is not
    // needed before reading Alfreds.
    rs->SetIndex("CompanyName");
    EXPECT_EQ(Name(*rs), "Alfreds");
    rs->MoveLast();
    EXPECT_EQ(Name(*rs), "Zeta");
    rs->Seek("=", {dao::Value("o'brien & SONS")});
    EXPECT_FALSE(rs->NoMatch());
    EXPECT_EQ(Name(*rs), "O'Brien & Sons");
    // Lands on the first key after "P" in index order; "O'Brien & Sons" sorts before it, leaving
    // Zeta.
    rs->Seek(">", {dao::Value("P")});
    EXPECT_EQ(Name(*rs), "Zeta");
    rs->Seek("=", {dao::Value("Nobody")});
    EXPECT_TRUE(rs->NoMatch());
    // Changing the index changes what the key means: from here Seek takes a CustomerID and no
    // longer a name.
    rs->SetIndex("PrimaryKey");
    rs->Seek("=", {dao::Value(2)});
    EXPECT_EQ(Name(*rs), "O'Brien & Sons");
}

}  // namespace
