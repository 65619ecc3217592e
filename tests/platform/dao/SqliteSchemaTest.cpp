// An SQLite file through DAO as Jet would describe it: the row id key an AutoNumber, a NUMERIC
// column a Decimal with its precision and scale, the primary-key index on every table, and
// queries updatable by Jet's rules.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetError.h"

using daotest::ErrorOf;

namespace {

std::string Chinook() { return std::string(QV_SHARED_DATA) + "/chinook/chinook.sqlite"; }

TEST(SqliteSchema, ChinookKeysAreAutoNumbersWithAPrimaryIndexAndNumericIsDecimal) {
    if (!std::filesystem::exists(Chinook())) GTEST_SKIP() << "no Chinook sample under " << QV_SHARED_DATA;
    auto db = dao::DBEngine().OpenDatabase(Chinook(), false, true);
    long tables = 0;
    for (const auto& table : db->TableDefs()) {
        if (table->Attributes() & dao::dbSystemObject) continue;
        SCOPED_TRACE(table->Name());
        ++tables;
        long primary = 0;
        for (const auto& index : table->Indexes()) primary += index->Primary();
        EXPECT_EQ(primary, 1);
    }
    EXPECT_EQ(tables, 11);
    dao::TableDef& track = db->TableDefs()("Track");
    EXPECT_TRUE(track.Fields()("TrackId").Attributes() & dao::dbAutoIncrField);
    EXPECT_FALSE(track.Fields()("AlbumId").Attributes() & dao::dbAutoIncrField);
    const dao::Field& price = track.Fields()("UnitPrice");
    EXPECT_EQ(price.Type(), dao::dbDecimal);
    EXPECT_EQ(price.Info().precision, 10);
    EXPECT_EQ(price.Info().scale, 2);
    // Two key fields: no AutoNumber.
    EXPECT_FALSE(db->TableDefs()("PlaylistTrack").Fields()("TrackId").Attributes() & dao::dbAutoIncrField);
    auto rs = db->OpenRecordset("SELECT UnitPrice FROM Track WHERE TrackId = 1");
    EXPECT_DOUBLE_EQ(rs->Fields(0L).GetValue().AsDouble(), 0.99);
}

TEST(SqliteSchema, AnIntegerKeyWithoutAutoincrementNumbersNewRows) {
    daotest::ScratchFolder folder;
    auto db = dao::DBEngine().CreateDatabase(folder.File("plain.db"));
    db->Close();
    {
        // A table made by another tool, with no AUTOINCREMENT anywhere in the file. (Jet's DDL
        // would make Id a Long key that refuses Null.)
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(folder.File("plain.db").c_str(), &raw), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(raw, "CREATE TABLE Items (Id INTEGER PRIMARY KEY, Name TEXT(20))", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    db = dao::DBEngine().OpenDatabase(folder.File("plain.db"));
    auto rs = db->OpenRecordset("Items", dao::dbOpenDynaset);
    for (const char* name : {"a", "b"}) {
        rs->AddNew();
        rs->Fields("Name").SetValue(dao::Value(name));
        rs->Update();
    }
    auto check = db->OpenRecordset("SELECT Id FROM Items ORDER BY Id");
    EXPECT_EQ(check->Fields(0L).GetValue().AsLong(), 1);
    check->MoveNext();
    EXPECT_EQ(check->Fields(0L).GetValue().AsLong(), 2);
}

// A table another tool made is described from its definition, whatever the letter case it is
// named in: an INTEGER PRIMARY KEY is the row number, an AutoNumber, only in a table that has
// row numbers; a table made WITHOUT ROWID has none to find its rows by, so they are read only.
TEST(SqliteSchema, AnIntegerKeyIsAnAutoNumberOnlyWhereTheTableHasRowNumbers) {
    struct Case {
        const char* definition;
        bool autoNumber;
    };
    const Case cases[] = {
        {"CREATE TABLE Items (Id INTEGER PRIMARY KEY, Name TEXT(20))", true},
        {"CREATE TABLE Items (Id INTEGER PRIMARY KEY, Name TEXT(20)) WITHOUT ROWID", false},
        {"CREATE TABLE Items (Id INTEGER PRIMARY KEY, Name TEXT(20)) without rowid", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.definition);
        daotest::ScratchFolder folder;
        dao::DBEngine().CreateDatabase(folder.File("made.db"))->Close();
        daotest::RunOnFile(folder.File("made.db"), std::string(c.definition) + "; INSERT INTO Items VALUES (7, 'a')");
        auto db = dao::DBEngine().OpenDatabase(folder.File("made.db"));
        EXPECT_EQ((db->TableDefs()("ITEMS").Fields()("Id").Attributes() & dao::dbAutoIncrField) != 0, c.autoNumber);
        auto rs = db->OpenRecordset("items", dao::dbOpenDynaset);
        EXPECT_EQ(rs->Fields("Name").GetValue().AsString(), "a");
        EXPECT_EQ(ErrorOf([&] { rs->Edit(); }), c.autoNumber ? 0 : dao::err::ReadOnly);
    }
}

TEST(SqliteSchema, ACounterKeyedByATableConstraintIsAnAutoNumberUnderTheConstraintsName) {
    daotest::ScratchFolder folder;
    auto db = dao::DBEngine().CreateDatabase(folder.File("made.db"));
    db->Execute("CREATE TABLE t (id COUNTER, code TEXT(10), CONSTRAINT pk PRIMARY KEY (id))");
    // A constraint of another kind leaves the counter its own key.
    db->Execute("CREATE TABLE u (id COUNTER, code TEXT(10), CONSTRAINT uk UNIQUE (code))");
    db->Execute("INSERT INTO t (code) VALUES ('a')");
    auto rs = db->OpenRecordset("t", dao::dbOpenDynaset);
    rs->AddNew();
    const long reserved = rs->Fields("id").GetValue().AsLong();
    rs->Fields("code").SetValue(dao::Value("b"));
    rs->Update();
    EXPECT_EQ(reserved, 2);
    db->Execute("DELETE FROM t WHERE id = 2");
    db->Execute("INSERT INTO t (code) VALUES ('c')");
    auto ids = db->OpenRecordset("SELECT id FROM t ORDER BY id");
    ids->MoveLast();
    EXPECT_EQ(ids->Fields(0L).GetValue().AsLong(), 3);  // an AutoNumber is never given again
    dao::TableDef& table = db->TableDefs()("t");
    EXPECT_TRUE(table.Fields()("id").Attributes() & dao::dbAutoIncrField);
    ASSERT_EQ(table.Indexes().Count(), 1);
    EXPECT_EQ(table.Indexes()(0L).Name(), "pk");
    EXPECT_TRUE(table.Indexes()(0L).Primary());
    EXPECT_EQ(db->TableDefs()("u").Indexes()("uk").Fields()(0L).Name(), "code");
}

TEST(SqliteSchema, QueriesAreUpdatableByJetsRules) {
    daotest::ScratchFolder folder;
    auto db = daotest::MakeCustomers(folder.File("shop.db"));
    db->Execute("CREATE TABLE Orders (OrderID COUNTER, CustomerID LONG, Amount CURRENCY)");
    db->Execute("INSERT INTO Orders (CustomerID, Amount) VALUES (1, 5)");
    db->CreateQueryDef("qryJoin", "SELECT Customers.[Company Name], Orders.Amount FROM Customers "
                                  "INNER JOIN Orders ON Customers.CustomerID = Orders.CustomerID");
    db->CreateQueryDef("qryTop", "SELECT TOP 2 * FROM Customers ORDER BY [Company Name]");
    db->CreateQueryDef("qryGrouped", "SELECT Active, Count(*) AS N FROM Customers GROUP BY Active");
    db->CreateQueryDef("qryOverGrouped", "SELECT * FROM qryGrouped");
    struct Case { const char* source; bool updatable; bool writes; } cases[] = {
        {"Customers", true, true},
        {"qryJoin", true, true},
        // Over a saved query's view no record stands behind a row: said up front.
        {"SELECT * FROM qryJoin", false, false},
        {"qryTop", true, true},
        {"qryGrouped", false, false},
        {"qryOverGrouped", false, false},
        {"SELECT * FROM Customers", true, true},
        {"SELECT DISTINCT Active FROM Customers", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        auto rs = db->OpenRecordset(c.source, dao::dbOpenDynaset);
        EXPECT_EQ(rs->Updatable(), c.updatable);
        EXPECT_EQ(ErrorOf([&] { rs->Edit(); }), c.writes ? 0 : dao::err::ReadOnly);
    }
    auto top = db->OpenRecordset("qryTop", dao::dbOpenDynaset);
    top->Edit();
    top->Fields("Balance").SetValue(dao::Value(1.25));
    top->Update();
    EXPECT_DOUBLE_EQ(db->OpenRecordset("SELECT Balance FROM Customers WHERE [Company Name] = 'Alfreds'")
                         ->Fields(0L).GetValue().AsDouble(),
                     1.25);
}

// Each table's indexes as DAO shows them (name, primary, unique, required, foreign, fields), one
// line each, with the error a second primary key on the table meets.
std::string Described(dao::Database& db) {
    std::string text;
    for (const auto& table : db.TableDefs()) {
        if (table->Attributes() & dao::dbSystemObject) continue;
        text += table->Name() + ":\n";
        for (const auto& index : table->Indexes()) {
            text += "  " + index->Name() + (index->Primary() ? " P" : "") + (index->Unique() ? " U" : "")
                    + (index->Required() ? " R" : "") + (index->Foreign() ? " F" : "");
            for (const auto& field : index->Fields()) text += " " + field->Name();
            text += "\n";
        }
    }
    return text;
}

// Every statement that makes a key's index and its triggers, a relationship's, or an index alone:
// right after it, the connection that ran it describes the file, and refuses a second primary
// key, exactly as a connection opened afresh on the file does; so too after a transaction
// holding such statements is taken back or committed, and after an index is dropped.
TEST(SqliteSchema, TheConnectionThatMadeKeysDescribesThemAsTheFileHoldsThem) {
    daotest::ScratchFolder folder;
    const std::string path = folder.File("keys.mdb");
    auto db = dao::DBEngine().CreateDatabase(path);
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"a table with a primary key",
         [&] { db->Execute("CREATE TABLE P (pid TEXT(10) CONSTRAINT pk PRIMARY KEY, n TEXT(10), m LONG)"); }},
        {"the file's first relationship",
         [&] { db->Execute("CREATE TABLE C (cid LONG, pid TEXT(10), CONSTRAINT toP FOREIGN KEY (pid) REFERENCES P (pid))"); }},
        {"a second relationship, in a table with a unique key",
         [&] {
             db->Execute("CREATE TABLE D (did LONG CONSTRAINT dk UNIQUE, pid TEXT(10), CONSTRAINT toP FOREIGN KEY (pid) "
                         "REFERENCES P)");
         }},
        {"CREATE UNIQUE INDEX", [&] { db->Execute("CREATE UNIQUE INDEX byN ON P (n)"); }},
        {"CREATE INDEX", [&] { db->Execute("CREATE INDEX byM ON P (m)"); }},
        {"CREATE INDEX WITH DISALLOW NULL", [&] { db->Execute("CREATE INDEX nn ON p (m) WITH DISALLOW NULL"); }},
        {"CREATE INDEX WITH PRIMARY", [&] { db->Execute("CREATE UNIQUE INDEX ck ON C (cid) WITH PRIMARY"); }},
        {"ADD CONSTRAINT PRIMARY KEY", [&] { db->Execute("ALTER TABLE D ADD CONSTRAINT pk PRIMARY KEY (did)"); }},
        {"ADD CONSTRAINT UNIQUE", [&] { db->Execute("ALTER TABLE d ADD CONSTRAINT one UNIQUE (pid)"); }},
        {"ADD CONSTRAINT FOREIGN KEY", [&] { db->Execute("ALTER TABLE C ADD CONSTRAINT toD FOREIGN KEY (cid) REFERENCES D"); }},
        {"ADD COLUMN with a key", [&] { db->Execute("ALTER TABLE P ADD COLUMN q LONG CONSTRAINT qk UNIQUE"); }},
        {"accented names, the table named in another case",
         [&] {
             db->Execute("CREATE TABLE [A\xe7\xe3o] ([C\xf3" "digo] TEXT(10) CONSTRAINT [Chave A\xe7\xe3o] PRIMARY KEY, "
                         "pid TEXT(10), CONSTRAINT [Rela\xe7\xe3o] FOREIGN KEY (pid) REFERENCES P)");
             db->Execute("CREATE UNIQUE INDEX [\xcdndice] ON [A\xe7\xe3O] (pid) WITH DISALLOW NULL");
         }},
        {"keys made in a transaction taken back",
         [&] {
             db->BeginTrans();
             db->Execute("CREATE TABLE E (eid TEXT(10) CONSTRAINT ek PRIMARY KEY, pid TEXT(10) CONSTRAINT toPe REFERENCES P)");
             db->Execute("CREATE UNIQUE INDEX byE ON P (n, m)");
             db->Rollback();
         }},
        {"keys made in a transaction committed",
         [&] {
             db->BeginTrans();
             db->Execute("CREATE TABLE F (fid TEXT(10) CONSTRAINT fk PRIMARY KEY, pid TEXT(10) REFERENCES P)");
             db->Execute("CREATE UNIQUE INDEX byF ON P (n, m)");
             db->CommitTrans();
         }},
        {"DROP INDEX", [&] { db->Execute("DROP INDEX byN ON P"); }},
        {"DROP CONSTRAINT of a primary key", [&] { db->Execute("ALTER TABLE D DROP CONSTRAINT pk"); }},
    };
    for (const auto& [what, step] : steps) {
        SCOPED_TRACE(what);
        step();
        auto afresh = dao::DBEngine().OpenDatabase(path);
        EXPECT_EQ(Described(*db), Described(*afresh));
        for (const auto& table : afresh->TableDefs()) {
            bool primary = false;
            for (const auto& index : table->Indexes()) primary = primary || index->Primary();
            if (!primary || (table->Attributes() & dao::dbSystemObject)) continue;
            const std::string second = "ALTER TABLE [" + table->Name() + "] ADD CONSTRAINT second PRIMARY KEY (["
                                       + table->Fields()(0L).Name() + "])";
            EXPECT_EQ(ErrorOf([&] { db->Execute(second); }), 3283) << table->Name();
        }
    }
    const std::string made = Described(*db);
    for (const char* expected : {"  pk P U R pid\n", "  toP F pid\n", "  ck P U R cid\n", "  nn R m\n", "  dk U did\n",
                                 "  one U pid\n", "  toD F cid\n", "  qk U q\n", "  \xcdndice U R pid\n"})
        EXPECT_NE(made.find(expected), std::string::npos) << expected << " in\n" << made;
}

}  // namespace
