/*
 * Drives the DAO layer end to end through dao::DBEngine() against real .mdb files in a scratch
 * folder. GoogleTest builds a new fixture for every test, so each one starts from its own freshly
 * made Customers.mdb and may damage or lock it freely. Most tests act through a Database handle
 * and then judge the outcome by a raised error number, by the bytes on disk, or by closing and
 * reopening the file to see what was really stored. The order of Close calls matters throughout,
 * because an open handle can lock the file and its child objects end with it.
 */
#include "platform/dao/Database.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/JetError.h"
#include "platform/dao/Sha256.h"
#include "platform/dao/Workspace.h"
#include "platform/vb/CodePage.h"

using daotest::ErrorOf;

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = folder.File("Customers.mdb");
        // Closed at once, so that no handle from the setup shares the file when a test opens it
        // exclusively or counts open databases.
        daotest::MakeCustomers(path)->Close();
    }
    daotest::ScratchFolder folder;
    std::string path;
};

// Each case wraps its call in a lambda so that ErrorOf runs it and turns the raised error into a
// number to compare. The file contents are read before and after, so a refused call that had
// already written something would show.
TEST_F(DatabaseTest, BadInputRaisesItsErrorAndLeavesTheFileAsItWas) {
    std::string notDb = folder.File("notes.mdb");
    // The temporary stream is destroyed at the end of this statement, which flushes the text to
    // disk before ReadAll takes its copy below.
    std::ofstream(notDb) << "plain text, no database";
    std::string before = daotest::ReadAll(path);
    std::string notDbBefore = daotest::ReadAll(notDb);
    auto& ws = dao::DBEngine().Workspaces(0);
    struct Case {
        const char* what;
        std::function<void()> call;
        long error;
    } cases[] = {
        {"missing file", [&] { ws.OpenDatabase(folder.File("missing.mdb")); }, dao::err::FileNotFound},
        {"missing folder", [&] { ws.OpenDatabase(folder.File("no/such/x.mdb")); }, dao::err::InvalidPath},
        {"no database", [&] { ws.OpenDatabase(notDb); }, dao::err::UnrecognizedFormat},
        {"unknown table", [&] { ws.OpenDatabase(path)->OpenRecordset("Nowhere"); }, dao::err::TableNotFound},
        {"unknown table in SQL", [&] { ws.OpenDatabase(path)->OpenRecordset("SELECT * FROM Nowhere"); },
         dao::err::TableNotFound},
        {"unbalanced quote in SQL", [&] { ws.OpenDatabase(path)->OpenRecordset("SELECT * FROM Customers WHERE City = 'Bern"); },
         dao::err::SyntaxInQueryExpression},
        {"unknown field", [&] { ws.OpenDatabase(path)->TableDefs()("Customers").Fields()("Nope"); },
         dao::err::ItemNotFound},
        {"unknown tabledef", [&] { ws.OpenDatabase(path)->TableDefs()("Nope"); }, dao::err::ItemNotFound},
        {"second workspace", [&] { dao::DBEngine().Workspaces(1); }, dao::err::ItemNotFound},
        {"read-only write", [&] { ws.OpenDatabase(path, false, true)->Execute("DELETE FROM Customers"); },
         dao::err::ReadOnly},
        {"select executed", [&] { ws.OpenDatabase(path)->Execute("SELECT * FROM Customers"); },
         dao::err::CannotExecuteSelect},
        {"two statements", [&] { ws.OpenDatabase(path)->Execute("DELETE FROM Customers; DROP TABLE Customers"); },
         dao::err::InvalidSqlStatement},
        {"create over a file", [&] { ws.CreateDatabase(path); }, dao::err::DatabaseExists},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorOf(c.call), c.error);
    }
    // Covers the refused writes above: the read-only DELETE, CreateDatabase over the existing
    // file, and the two-statement text, whose leading DELETE must not have run before the refusal.
    EXPECT_EQ(daotest::ReadAll(path), before);
    EXPECT_EQ(daotest::ReadAll(notDb), notDbBefore);
    // The lambdas never call Close; their handles are temporaries dropped as the error unwinds. A
    // count of 0 shows that a failed call leaves no database registered in the workspace.
    EXPECT_EQ(ws.DatabaseCount(), 0);
}

TEST_F(DatabaseTest, ErrorTextsNameTheObject) {
    try {
        dao::DBEngine().OpenDatabase(folder.File("missing.mdb"));
        // Reached only if the open raised nothing; without it the test would pass when no error
        // occurs.
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Description(), "Could not find file '" + folder.File("missing.mdb") + "'.");
    }
}

TEST_F(DatabaseTest, APasswordGuardsTheFileAndMayHoldSemicolons) {
    // Holds both ';' and '=', the characters that separate parts of a connect string, so a parser
    // that split on them would cut the password short.
    const std::string password = "se;cr=et";
    auto db = dao::DBEngine().OpenDatabase(path);
    db->NewPassword("", password);
    db->Close();
    auto& ws = dao::DBEngine().Workspaces(0);
    EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(path); }), dao::err::NotValidPassword);
    EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(path, false, false, ";pwd=wrong"); }),
              dao::err::NotValidPassword);
    // "se" is the part of the password before its first semicolon; a match on that part alone must
    // not open the file.
    EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(path, false, false, ";pwd=se"); }),
              dao::err::NotValidPassword);
    db = ws.OpenDatabase(path, false, false, ";pwd=" + password);
    EXPECT_EQ(db->OpenRecordset("Customers")->RecordCount(), 3);
    // The password is kept as a salted hash, never as written.
    EXPECT_EQ(daotest::ReadAll(path).find(password), std::string::npos);
    // NewPassword takes the old password, then the new one. An empty new password removes the
    // protection, after which the open below succeeds whatever pwd says.
    db->NewPassword(password, "");
    db->Close();
    ws.OpenDatabase(path, false, false, ";pwd=anything")->Close();
    // The key is matched in any case, and everything after "pwd=" belongs to the password,
    // semicolons included. In the next check "DSN=x" is passed over and the empty value gives "".
    EXPECT_EQ(dao::Workspace::PasswordOf(";PWD=a;b"), "a;b");
    EXPECT_EQ(dao::Workspace::PasswordOf("DSN=x;pwd="), "");
}

// As Jet 4 does, the file keeps the password's characters: typed on a machine of another code
// page, the same characters (other bytes) open it and the same bytes (other characters) do not.
// Control characters are characters like any other. A file that kept the bytes typed still opens
// with them.
TEST_F(DatabaseTest, APasswordIsKeptAsItsCharactersWhateverTheCodePage) {
    auto& ws = dao::DBEngine().Workspaces(0);
    {
        // The block ends this code page before the loop below sets one for each row.
        vb::ScopedMachineCodePage western(1252);
        auto db = ws.OpenDatabase(path);
        db->NewPassword("", "\x08\x0D\x1B\x80\x9C");  // ... € œ
        db->Close();
    }
    // An error of 0 means the open succeeds. Byte 0x80 is the euro sign in 1252 but a Cyrillic
    // letter in 1251, where the euro is 0x88. So row two types the right euro but has only '?' for
    // the last character, row three repeats the bytes and gets other characters, and row four
    // drops the last character.
    struct Typed {
        int page;
        const char* bytes;
        long error;
    } typings[] = {
        {1252, "\x08\x0D\x1B\x80\x9C", 0},
        {1251, "\x08\x0D\x1B\x88?", dao::err::NotValidPassword},  // no œ in Cyrillic
        {1251, "\x08\x0D\x1B\x80\x9C", dao::err::NotValidPassword},
        {1252, "\x08\x0D\x1B\x80", dao::err::NotValidPassword},
    };
    for (const Typed& t : typings) {
        SCOPED_TRACE(std::to_string(t.page) + " " + t.bytes);
        vb::ScopedMachineCodePage machine(t.page);
        EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(path, false, false, std::string(";pwd=") + t.bytes)->Close(); }), t.error);
    }
    {
        vb::ScopedMachineCodePage western(1252);
        auto db = ws.OpenDatabase(path, false, false, ";pwd=\x08\x0D\x1B\x80\x9C");
        // The new password is the euro sign alone, which both code pages have, so it can be typed
        // in full on the Cyrillic machine: 0x80 here, 0x88 there.
        db->NewPassword("\x08\x0D\x1B\x80\x9C", "\x80");
        db->Close();
    }
    vb::ScopedMachineCodePage cyrillic(1251);
    ws.OpenDatabase(path, false, false, ";pwd=\x88")->Close();
    auto db = ws.OpenDatabase(path, false, false, ";pwd=\x88");
    // Replaces the stored value with the byte form: the salt, a colon, then the hash of the salt
    // followed by the password bytes as typed in 1251. The reopen below must accept it.
    db->Execute("UPDATE qv_jet_database SET [Value] = 'salt:" + dao::Sha256::Hex("salt\x88") + "' WHERE [Key] = 'PasswordHash'");
    db->Close();
    ws.OpenDatabase(path, false, false, ";pwd=\x88")->Close();
}

TEST_F(DatabaseTest, AnExclusiveOpenLocksOthersOutUntilItCloses) {
    auto first = dao::DBEngine().OpenDatabase(path);
    auto second = dao::DBEngine().OpenDatabase(path);  // shared opens live side by side
    // Written through one handle and read through the other without reopening, so shared opens
    // must see each other's changes.
    second->Execute("UPDATE Customers SET Notes = 'seen' WHERE CustomerID = 1");
    EXPECT_EQ(first->OpenRecordset("SELECT Notes FROM Customers WHERE CustomerID = 1")
                  ->Fields(0L).GetValue().AsString(),
              "seen");
    first->Close();
    second->Close();

    // The second argument asks for exclusive use, the third for read-only. Both shared handles are
    // closed first, leaving this one alone on the file.
    auto exclusive = dao::DBEngine().OpenDatabase(path, true);
    std::string before = daotest::ReadAll(path);
    EXPECT_EQ(ErrorOf([&] { dao::DBEngine().OpenDatabase(path); }), dao::err::FileInUse);
    // Reading only is no exception: the exclusive open keeps out read-only opens too.
    EXPECT_EQ(ErrorOf([&] { dao::DBEngine().OpenDatabase(path, false, true); }), dao::err::FileInUse);
    exclusive->Close();
    EXPECT_EQ(daotest::ReadAll(path), before);
    // The exclusive variable is still in scope here, so it is Close, not the end of the handle's
    // life, that releases the lock.
    dao::DBEngine().OpenDatabase(path)->Close();
}

TEST_F(DatabaseTest, ClosingTheDatabaseClosesItsRecordsets) {
    auto db = dao::DBEngine().OpenDatabase(path);
    auto rs = db->OpenRecordset("Customers");
    db->Close();
    // The test still holds rs and db after the close, so both must remain usable as objects: rs
    // reports itself closed, and db raises ObjectInvalid.
    EXPECT_TRUE(rs->Closed());
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset("Customers"); }), dao::err::ObjectInvalid);
}

TEST_F(DatabaseTest, ExecuteRunsJetSqlAndCountsRows) {
    auto db = dao::DBEngine().OpenDatabase(path);
    db->Execute("CREATE TABLE Archive (ID LONG, Company TEXT(40), Active YESNO)");
    db->Execute("INSERT INTO Archive (ID, Company, Active) SELECT CustomerID, [Company Name], "
                "Active FROM Customers WHERE Active = True");
    EXPECT_EQ(db->RecordsAffected(), 2);
    // The lower-case pattern has to match "Zeta", so LIKE ignores case here, and '*' stands for
    // any run of characters. One row changes, and "Zeta!" then sorts first in the descending query
    // below.
    db->Execute("UPDATE Archive SET Company = Company & '!' WHERE Company LIKE 'z*'");
    EXPECT_EQ(db->RecordsAffected(), 1);
    auto rs = db->OpenRecordset("SELECT DISTINCTROW TOP 1 Company FROM Archive ORDER BY Company DESC");
    EXPECT_EQ(rs->Fields("Company").GetValue().AsString(), "Zeta!");
    // Text columns made through Jet SQL compare without regard to case.
    rs = db->OpenRecordset("SELECT * FROM Archive WHERE Company = 'ALFREDS'");
    EXPECT_FALSE(rs->Eof());
    EXPECT_EQ(db->TableDefs()("Archive").Fields()("Company").Size(), 40);
    db->Close();
}

TEST_F(DatabaseTest, TableDefsShowFieldsIndexesAndDescriptions) {
    auto db = dao::DBEngine().OpenDatabase(path);
    auto& tables = db->TableDefs();
    ASSERT_EQ(tables.Count(), 1);  // the engine's own bookkeeping tables stay hidden
    dao::TableDef& t = tables(0L);
    EXPECT_EQ(t.Name(), "Customers");
    struct Expected {
        const char* name;
        int type;
        long size;
    } expected[] = {{"CustomerID", dao::dbLong, 4},  {"Company Name", dao::dbText, 40},
                    {"Active", dao::dbBoolean, 1},   {"Since", dao::dbDate, 8},
                    {"Balance", dao::dbCurrency, 8}, {"Notes", dao::dbMemo, 0}};
    // ASSERT stops the test here on a wrong count, since the loop below indexes exactly six
    // fields.
    ASSERT_EQ(t.Fields().Count(), 6);
    for (long i = 0; i < 6; ++i) {
        EXPECT_EQ(t.Fields()(i).Name(), expected[i].name);
        EXPECT_EQ(t.Fields()(i).Type(), expected[i].type) << expected[i].name;
        EXPECT_EQ(t.Fields()(i).Size(), expected[i].size) << expected[i].name;
    }
    EXPECT_TRUE(t.Fields()("CustomerID").Attributes() & dao::dbAutoIncrField);
    EXPECT_TRUE(t.Fields()("Company Name").Required());
    ASSERT_EQ(t.Indexes().Count(), 2);
    EXPECT_EQ(t.Indexes()(0L).Name(), "PrimaryKey");
    EXPECT_TRUE(t.Indexes()(0L).Primary());
    EXPECT_EQ(t.Indexes()(1L).Name(), "CompanyName");
    EXPECT_EQ(t.Indexes()(1L).Fields()(0L).Name(), "Company Name");
    // Description does not exist until it is set; reading it before then raises an error instead
    // of giving an empty text.
    EXPECT_EQ(ErrorOf([&] { t.Properties("Description"); }), dao::err::PropertyNotFound);
    t.SetDescription("People who buy");
    db->Close();
    // Reopened so that the description must come from the file, not from the object it was set on.
    // The lower-case name shows that table lookup ignores case.
    db = dao::DBEngine().OpenDatabase(path);
    EXPECT_EQ(db->TableDefs()("customers").Properties("Description").AsString(), "People who buy");
    EXPECT_EQ(db->TableDefs()("customers").Attributes(), 0);
}

}  // namespace

namespace {

TEST_F(DatabaseTest, ALinkedTableListsAsAttachedAndReadsTheOtherFile) {
    std::string other = folder.File("Other.mdb");
    {
        // Made and closed in a block of its own, so the link below reads a finished file that
        // nothing here still holds open.
        auto source = dao::DBEngine().CreateDatabase(other);
        source->Execute("CREATE TABLE Prices (Item TEXT(20), Price CURRENCY)");
        source->Execute("INSERT INTO Prices VALUES ('Tea', 2.5)");
        source->Close();
    }
    auto db = dao::DBEngine().OpenDatabase(path);
    auto link = db->CreateTableDef("LinkedPrices");
    link->SetConnect(";DATABASE=" + other);
    link->SetSourceTableName("Prices");
    // CreateTableDef only builds the definition; appending it stores it in the database. A link
    // may come without fields, as they are taken from the source table, whereas "Local" has
    // neither fields nor a connect string and is refused.
    db->AppendTableDef(*link);
    EXPECT_EQ(ErrorOf([&] { db->AppendTableDef(*db->CreateTableDef("Local")); }),
              dao::err::NoFieldDefined);
    auto odbc = db->CreateTableDef("Remote", 0, "dbo.Orders", "ODBC;DSN=Sales");
    // Appending an ODBC link succeeds without a server to reach; the connection fails only when
    // the recordset is opened further down.
    db->AppendTableDef(*odbc);
    db->Close();

    db = dao::DBEngine().OpenDatabase(path);
    // Customers plus the two links: the refused "Local" left nothing behind.
    ASSERT_EQ(db->TableDefs().Count(), 3);
    dao::TableDef& t = db->TableDefs()("linkedprices");
    EXPECT_EQ(t.Attributes(), dao::dbAttachedTable);
    EXPECT_EQ(t.SourceTableName(), "Prices");
    EXPECT_EQ(t.Fields()("Price").Type(), dao::dbCurrency);
    EXPECT_EQ(db->TableDefs()("Remote").Attributes(), dao::dbAttachedODBC);
    auto rs = db->OpenRecordset("LinkedPrices");
    // With no type given, a linked table opens as a dynaset, and here one that cannot be updated.
    // Asking for dbOpenTable on it is an error, checked below.
    EXPECT_EQ(rs->Type(), dao::dbOpenDynaset);
    EXPECT_EQ(rs->Fields("Item").GetValue().AsString(), "Tea");
    EXPECT_FALSE(rs->Updatable());
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset("Remote"); }), dao::err::OdbcConnectionFailed);
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset("LinkedPrices", dao::dbOpenTable); }),
              dao::err::InvalidArgument);
    db->Close();
}

}  // namespace
