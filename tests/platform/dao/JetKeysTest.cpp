// Keys and relationships as Jet keeps them, however the DDL declares them and whatever road a row
// takes: a key's field refuses Null (3058), a relationship refuses a row without its referenced
// row (3201) and the deletion or change of a referenced row (3200); a declaration the file cannot
// keep is refused when made. And the DDL statements beside them: AutoNumbers, ADD COLUMN with a
// constraint, DROP COLUMN, CREATE VIEW, a SELECT run as an action.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetError.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"

namespace jet_keys_test {

using daotest::ErrorOf;
using Strings = std::vector<std::string>;

constexpr long kNullInKey = 3058;
constexpr long kRelatedRecords = 3200;
constexpr long kRecordRequired = 3201;
// 3173 answers a REFERENCES to a field that is no unique key of its table, even where the value
// itself is present.
constexpr long kNoUniqueIndex = 3173;
// Dropping a field gives 3280 when an index or key uses it, but 3303 when a relationship joins it,
// so the tests keep the two apart.
constexpr long kFieldInIndex = 3280;
constexpr long kTableInRelationship = 3281;
constexpr long kConstraintSyntax = 3289;
constexpr long kFieldInRelationship = 3303;

// A Count(*) without GROUP BY gives one row even when nothing matches, so front() has a row to
// read and the answer is then "0". The result is text, and callers compare it with strings.
std::string Count(dao::Database& db, const std::string& where) {
    return daotest::Rows(db, "SELECT Count(*) FROM K WHERE " + where).front();
}

// Every way the DDL declares a key that refuses Null on table K (id, v, oid). O (an AutoNumber
// table) is the one side of a join with K.
struct KeyForm {
    // More than a label: FormName builds the test's name from it, and TheKeyIsShownAsDeclared
    // looks for "DISALLOW" in it to know that no primary key is expected. Rewording it can change
    // what is checked.
    const char* what;
    // Run in order, so the CREATE TABLE comes before the index or constraint added to it.
    std::vector<const char*> ddl;
};

// Each form must give K the fields id, v and oid, with id the first field of the key, because the
// roads and checks below use these names whatever the form. The value 1 written to id suits both
// the text and the number forms.
const KeyForm kKeyForms[] = {
    {"column CONSTRAINT PRIMARY KEY", {"CREATE TABLE K (id TEXT(10) CONSTRAINT pk PRIMARY KEY, v TEXT(10), oid LONG)"}},
    {"column PRIMARY KEY, Long", {"CREATE TABLE K (id LONG PRIMARY KEY, v TEXT(10), oid LONG)"}},
    {"column PRIMARY KEY, Integer", {"CREATE TABLE K (id INTEGER PRIMARY KEY, v TEXT(10), oid LONG)"}},
    {"table CONSTRAINT PRIMARY KEY", {"CREATE TABLE K (id TEXT(10), v TEXT(10), oid LONG, CONSTRAINT pk PRIMARY KEY (id))"}},
    {"table PRIMARY KEY without a name", {"CREATE TABLE K (id TEXT(10), v TEXT(10), oid LONG, PRIMARY KEY (id))"}},
    {"composite key", {"CREATE TABLE K (id LONG, v TEXT(10), oid LONG, CONSTRAINT pk PRIMARY KEY (id, v))"}},
    {"key beside an AutoNumber",
     {"CREATE TABLE K (n COUNTER, id TEXT(10), v TEXT(10), oid LONG, CONSTRAINT pk PRIMARY KEY (id))"}},
    {"CREATE INDEX WITH PRIMARY",
     {"CREATE TABLE K (id TEXT(10), v TEXT(10), oid LONG)", "CREATE UNIQUE INDEX pk ON K (id) WITH PRIMARY"}},
    {"ADD CONSTRAINT PRIMARY KEY",
     {"CREATE TABLE K (id TEXT(10), v TEXT(10), oid LONG)", "ALTER TABLE K ADD CONSTRAINT pk PRIMARY KEY (id)"}},
    {"CREATE INDEX WITH DISALLOW NULL",
     {"CREATE TABLE K (id TEXT(10), v TEXT(10), oid LONG)", "CREATE INDEX nn ON K (id) WITH DISALLOW NULL"}},
};

// A form's description without its blanks and punctuation, as a test's name.
std::string FormName(const ::testing::TestParamInfo<KeyForm>& info) {
    // "column PRIMARY KEY, Long" becomes "columnPRIMARYKEYLong". GoogleTest wants names that are
    // unique within the suite, so two descriptions must differ in more than blanks and
    // punctuation.
    std::string name;
    // isalnum is undefined for a negative char, hence the cast to unsigned char.
    for (char c : std::string(info.param.what))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

// Each form gets a fresh file for each test, so a query saved or a row stored by one test is not
// there for the next.
class KeyRoads : public ::testing::TestWithParam<KeyForm> {
protected:
    void SetUp() override {
        path = folder.File("keys.mdb");
        db = dao::DBEngine().CreateDatabase(path);
        // The AutoNumber gives the row 'one' the oid 1, which is the oid of K's first row; the
        // join road depends on this match.
        db->Execute("CREATE TABLE O (oid COUNTER, name TEXT(10))", dao::dbFailOnError);
        for (const char* sql : GetParam().ddl) db->Execute(sql, dao::dbFailOnError);
        // K's one row gives the UPDATE and Edit roads something to change. Src's row leaves id
        // without a value, so INSERT SELECT carries a Null key into K.
        for (const char* sql : {"INSERT INTO O (name) VALUES ('one')", "INSERT INTO K (id, v, oid) VALUES (1, 'a', 1)",
                                "CREATE TABLE Src (id TEXT(10), v TEXT(10))", "INSERT INTO Src (v) VALUES ('s')"})
            db->Execute(sql, dao::dbFailOnError);
    }

    daotest::ScratchFolder folder;
    std::string path;
    std::shared_ptr<dao::Database> db;
};

// Every road tries to leave id Null in K and must end in 3058, whatever DDL declared the key. The
// roads run one after another on the same file, so each also relies on the earlier ones having
// changed nothing.
TEST_P(KeyRoads, NoRoadWritesANullKey) {
    const std::pair<const char*, std::function<void()>> roads[] = {
        {"INSERT VALUES", [&] { db->Execute("INSERT INTO K (id, v) VALUES (Null, 'b')", dao::dbFailOnError); }},
        {"INSERT without the key", [&] { db->Execute("INSERT INTO K (v) VALUES ('b')", dao::dbFailOnError); }},
        {"INSERT SELECT", [&] { db->Execute("INSERT INTO K (id, v) SELECT id, v FROM Src", dao::dbFailOnError); }},
        {"UPDATE SET", [&] { db->Execute("UPDATE K SET id = Null", dao::dbFailOnError); }},
        {"saved action query",
         [&] {
             db->CreateQueryDef("qAdd", "INSERT INTO K (v) VALUES ('q')");
             db->QueryDefs()("qAdd").Execute(dao::dbFailOnError);
         }},
        {"AddNew on the table",
         [&] {
             // Only v is set, so the new row comes to Update with no value in id.
             auto rs = db->OpenRecordset("K", dao::dbOpenTable);
             rs->AddNew();
             rs->Fields("v").SetValue(dao::Value("t"));
             rs->Update();
         }},
        {"Edit on a dynaset",
         [&] {
             // The dynaset opens on K's first row, which still has its key because the UPDATE
             // before it was refused; Edit then tries to take that key away.
             auto rs = db->OpenRecordset("SELECT * FROM K", dao::dbOpenDynaset);
             rs->Edit();
             rs->Fields("id").SetValue(dao::Value::Null());
             rs->Update();
         }},
        {"AddNew through a saved select",
         [&] {
             db->CreateQueryDef("qK", "SELECT id, v, oid FROM K");
             auto rs = db->QueryDefs()("qK").OpenRecordset(dao::dbOpenDynaset);
             rs->AddNew();
             rs->Fields("v").SetValue(dao::Value("d"));
             rs->Update();
         }},
        {"AddNew through a join",
         [&] {
             // O is the one side and K the many side. Setting oid to 1 ties the new row to O's
             // existing row 'one', which leaves the absent id as the reason to refuse it.
             auto rs = db->OpenRecordset("SELECT K.id, K.v, K.oid, O.name FROM O INNER JOIN K ON O.oid = K.oid",
                                         dao::dbOpenDynaset);
             rs->AddNew();
             rs->Fields("v").SetValue(dao::Value("j"));
             rs->Fields("oid").SetValue(dao::Value(1));
             rs->Update();
         }},
    };
    // ErrorOf covers the whole lambda, so a road passes wherever in its steps the 3058 is raised.
    for (const auto& [what, road] : roads) {
        SCOPED_TRACE(what);
        EXPECT_EQ(ErrorOf(road), kNullInKey);
    }
    EXPECT_EQ(Count(*db, "id Is Null"), "0");
    db->Close();
    auto connection = daotest::OpenJetProvider(path);
    // The provider reports errors under numbers of its own, so here it is enough that there is
    // one; the count that follows shows that no row was stored.
    EXPECT_NE(ErrorOf([&] { connection->Execute("INSERT INTO K (v) VALUES ('p')"); }), 0);
    EXPECT_EQ(connection->Execute("SELECT Count(*) FROM K WHERE id Is Null")->Fields()(0L).Value().ToString(), "0");
    connection->Close();
    db = dao::DBEngine().OpenDatabase(path);
    db->Execute("INSERT INTO K (id, v) VALUES (2, 'b')", dao::dbFailOnError);  // a key with a value is taken
    // Two rows are the first one and the one just added, so none of the refused roads left a row
    // behind, with or without a key.
    EXPECT_EQ(Count(*db, "True"), "2");
}

// DAO shows the key as declared: primary (or Required only, for DISALLOW NULL), on its fields.
TEST_P(KeyRoads, TheKeyIsShownAsDeclared) {
    // Searched by Required and not by Primary, because the DISALLOW NULL form makes an index that
    // refuses Null without being the primary key. The pointer does not own the index.
    const dao::Index* key = nullptr;
    for (const auto& index : db->TableDefs()("K").Indexes())
        if (index->Required()) key = index.get();
    ASSERT_NE(key, nullptr);
    const bool disallow = std::string(GetParam().what).find("DISALLOW") != std::string::npos;
    EXPECT_EQ(key->Primary(), !disallow);
    EXPECT_EQ(key->Fields()(0L).Name(), "id");
    // Counted over all the indexes, so a declaration that made a second primary index beside the
    // right one would fail here.
    long primary = 0;
    for (const auto& index : db->TableDefs()("K").Indexes()) primary += index->Primary() ? 1 : 0;
    EXPECT_EQ(primary, disallow ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Forms, KeyRoads, ::testing::ValuesIn(kKeyForms),
                         FormName);

// Every way the DDL declares a relationship of C (cid, pid) to P (pid, a text key).
const KeyForm kForeignForms[] = {
    {"column CONSTRAINT REFERENCES", {"CREATE TABLE C (cid LONG, pid TEXT(10) CONSTRAINT fk REFERENCES P (pid))"}},
    {"column REFERENCES the key", {"CREATE TABLE C (cid LONG, pid TEXT(10) REFERENCES P)"}},
    {"table CONSTRAINT FOREIGN KEY",
     {"CREATE TABLE C (cid LONG, pid TEXT(10), CONSTRAINT fk FOREIGN KEY (pid) REFERENCES P (pid))"}},
    {"table FOREIGN KEY ON DELETE NO ACTION",
     {"CREATE TABLE C (cid LONG, pid TEXT(10), FOREIGN KEY (pid) REFERENCES P (pid) ON DELETE NO ACTION)"}},
    {"ADD CONSTRAINT FOREIGN KEY",
     {"CREATE TABLE C (cid LONG, pid TEXT(10))", "ALTER TABLE C ADD CONSTRAINT fk FOREIGN KEY (pid) REFERENCES P (pid)"}},
};

// P exists with its rows before the form's DDL runs, since each form refers to it. Of its rows,
// 'A' gets a child here, 'B' gets one during the test, and 'C' stays without one so that it can be
// deleted.
class ForeignRoads : public ::testing::TestWithParam<KeyForm> {
protected:
    void SetUp() override {
        path = folder.File("related.mdb");
        db = dao::DBEngine().CreateDatabase(path);
        for (const char* sql : {"CREATE TABLE P (pid TEXT(10) CONSTRAINT ppk PRIMARY KEY, name TEXT(10))",
                                "INSERT INTO P VALUES ('A', 'one')", "INSERT INTO P VALUES ('B', 'two')",
                                "INSERT INTO P VALUES ('C', 'three')"})
            db->Execute(sql, dao::dbFailOnError);
        for (const char* sql : GetParam().ddl) db->Execute(sql, dao::dbFailOnError);
        db->Execute("INSERT INTO C VALUES (1, 'A')", dao::dbFailOnError);
    }

    Strings Children() { return daotest::Rows(*db, "SELECT cid, pid FROM C ORDER BY cid"); }

    daotest::ScratchFolder folder;
    std::string path;
    std::shared_ptr<dao::Database> db;
};

// The refused statements run first, while C holds only (1, 'A'), and the accepted ones then build
// the rows that the later checks expect. Moving a statement can change the answer to those after
// it.
TEST_P(ForeignRoads, EveryRoadKeepsTheRelationship) {
    const std::pair<const char*, long> statements[] = {
        {"INSERT INTO C VALUES (2, 'Z')", kRecordRequired},
        {"INSERT INTO C (cid, pid) SELECT 3, 'Q' FROM P WHERE pid = 'A'", kRecordRequired},
        {"UPDATE C SET pid = 'Z'", kRecordRequired},
        {"DELETE FROM P WHERE pid = 'A'", kRelatedRecords},
        {"UPDATE P SET pid = 'D' WHERE pid = 'A'", kRelatedRecords},
        {"INSERT INTO C (cid) VALUES (4)", 0},            // no value: nothing to refer to
        {"INSERT INTO C VALUES (5, 'b')", 0},             // the key compared as Jet compares text
        {"UPDATE P SET name = 'uno' WHERE pid = 'A'", 0},  // the key kept
        {"DELETE FROM P WHERE pid = 'C'", 0},             // no rows refer to it
    };
    // An error of 0 means the statement must go through, so the loop checks that the relationship
    // refuses no more than it should as well as no less.
    for (const auto& [sql, error] : statements) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(ErrorOf([&] { db->Execute(sql, dao::dbFailOnError); }), error);
    }
    // The same two rules are now tried through recordsets: a child added without its parent, then
    // a parent deleted while a child refers to it.
    auto child = db->OpenRecordset("C", dao::dbOpenTable);
    child->AddNew();
    child->Fields("cid").SetValue(dao::Value(6));
    child->Fields("pid").SetValue(dao::Value("Z"));
    EXPECT_EQ(ErrorOf([&] { child->Update(); }), kRecordRequired);
    // Gives up the refused row, so no pending edit is left on the recordset.
    child->CancelUpdate();
    auto parent = db->OpenRecordset("SELECT * FROM P WHERE pid = 'A'", dao::dbOpenDynaset);
    EXPECT_EQ(ErrorOf([&] { parent->Delete(); }), kRelatedRecords);
    // Rows 2, 3 and 6 were refused and are absent. Row 4 has no value to refer to, and row 5 keeps
    // 'b' as it was written although the parent's key is 'B'.
    EXPECT_EQ(Children(), (Strings{"1|A", "4|<Null>", "5|b"}));
    // 'C' went by the accepted DELETE, while 'A' outlasted the DELETE statement, the change of its
    // key to 'D' and the recordset's Delete.
    EXPECT_EQ(daotest::Rows(*db, "SELECT pid FROM P ORDER BY pid"), (Strings{"A", "B"}));
    // Neither table, nor a field the relationship joins, is dropped while it stands.
    EXPECT_EQ(ErrorOf([&] { db->Execute("DROP TABLE P"); }), kTableInRelationship);
    EXPECT_EQ(ErrorOf([&] { db->Execute("DROP TABLE C"); }), kTableInRelationship);
    // The field's own answer is 3303 and not the 3280 given for an ordinary index, although the
    // relationship is also shown as an index on C.
    EXPECT_EQ(ErrorOf([&] { db->Execute("ALTER TABLE C DROP COLUMN pid"); }), kFieldInRelationship);
    db->Close();
    auto connection = daotest::OpenJetProvider(path);
    EXPECT_NE(ErrorOf([&] { connection->Execute("INSERT INTO C VALUES (7, 'Z')"); }), 0);
    // With no WHERE clause this reaches both remaining parents, and each has a child: 'A' by row 1
    // and 'B' by row 5.
    EXPECT_NE(ErrorOf([&] { connection->Execute("DELETE FROM P"); }), 0);
    connection->Close();
    db = dao::DBEngine().OpenDatabase(path);
    // Read through a newly opened database, so it shows what the provider left in the file: row 7
    // is not there.
    EXPECT_EQ(Children(), (Strings{"1|A", "4|<Null>", "5|b"}));
}

// The relationship's index is shown as Foreign, and DROP CONSTRAINT ends the relationship.
TEST_P(ForeignRoads, TheRelationshipIsShownAndDropped) {
    const dao::Index* foreign = nullptr;
    for (const auto& index : db->TableDefs()("C").Indexes())
        if (index->Foreign()) foreign = index.get();
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(foreign->Fields()(0L).Name(), "pid");
    // The name is read from the index because two of the forms declare the relationship without
    // one. The brackets let the DROP CONSTRAINT below take the name whatever characters it holds.
    const std::string name = foreign->Name();
    db->Execute("ALTER TABLE C DROP CONSTRAINT [" + name + "]", dao::dbFailOnError);
    // With the relationship gone, three things it refuses must pass: a child without a parent, the
    // deletion of a parent that has a child, and the dropping of the parent table.
    db->Execute("INSERT INTO C VALUES (2, 'Z')", dao::dbFailOnError);
    db->Execute("DELETE FROM P WHERE pid = 'A'", dao::dbFailOnError);
    db->Execute("DROP TABLE P", dao::dbFailOnError);
}

INSTANTIATE_TEST_SUITE_P(Forms, ForeignRoads, ::testing::ValuesIn(kForeignForms),
                         FormName);

// What the file cannot keep is refused when declared, and nothing is made.
TEST(ForeignDeclarations, ARelationshipThatCannotBeKeptIsRefused) {
    // C starts with a row whose pid 'Z' has no parent in P. That row is what makes the last
    // refusal below, the ADD CONSTRAINT, answer 3201: existing rows are checked when the
    // relationship is declared.
    daotest::ScratchFolder folder;
    auto db = dao::DBEngine().CreateDatabase(folder.File("refused.mdb"));
    db->Execute("CREATE TABLE P (pid TEXT(10) CONSTRAINT ppk PRIMARY KEY, name TEXT(10))");
    db->Execute("CREATE TABLE C (cid LONG, pid TEXT(10), name TEXT(10))");
    db->Execute("INSERT INTO P VALUES ('A', 'one')");
    db->Execute("INSERT INTO C VALUES (1, 'Z', 'one')");
    // The third case refers to P.name, which holds values but has no unique index. The fourth
    // names a table that does not exist, so it gets the table's error and not one about keys.
    const std::pair<const char*, long> refusals[] = {
        {"CREATE TABLE D (pid TEXT(10) REFERENCES P (pid) ON DELETE CASCADE)", kConstraintSyntax},
        {"CREATE TABLE D (pid TEXT(10), FOREIGN KEY (pid) REFERENCES P ON UPDATE CASCADE)", kConstraintSyntax},
        {"CREATE TABLE D (name TEXT(10) REFERENCES P (name))", kNoUniqueIndex},
        {"CREATE TABLE D (pid TEXT(10) REFERENCES Nowhere)", dao::err::TableNotFound},
        {"ALTER TABLE C ADD CONSTRAINT fk FOREIGN KEY (pid) REFERENCES P (pid)", kRecordRequired},
    };
    for (const auto& [sql, error] : refusals) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(ErrorOf([&] { db->Execute(sql, dao::dbFailOnError); }), error);
    }
    // Four of the statements would have created D, so one lookup shows that none left a table
    // behind.
    EXPECT_EQ(ErrorOf([&] { db->TableDefs()("D"); }), dao::err::ItemNotFound);
    EXPECT_EQ(db->TableDefs()("C").Indexes().Count(), 0);
    // 'Y' has no parent either; that the row is accepted shows the refused ALTER TABLE left no
    // check on C.
    db->Execute("INSERT INTO C VALUES (2, 'Y', 'two')", dao::dbFailOnError);
}

// A relationship that cascades or sets Null is refused as a CONSTRAINT clause Jet cannot read,
// in each form that declares one, through DAO and the Jet provider alike; nothing is made.
TEST(ForeignDeclarations, CascadesAndSetNullAreRefusedOnEveryRoad) {
    daotest::ScratchFolder folder;
    const std::string path = folder.File("cascades.mdb");
    auto db = dao::DBEngine().CreateDatabase(path);
    db->Execute("CREATE TABLE P (pid TEXT(10) CONSTRAINT ppk PRIMARY KEY)");
    // C stays empty, so ADD CONSTRAINT has no orphan row to object to and the refusal can only be
    // for the action clause.
    db->Execute("CREATE TABLE C (cid LONG, pid TEXT(10))");
    // Both connections stay open on the one file and take turns at each statement, so a refusal on
    // one must leave the other able to go on.
    auto provider = daotest::OpenJetProvider(path);
    for (const char* action : {"ON UPDATE CASCADE", "ON DELETE CASCADE", "ON DELETE SET NULL"}) {
        // The action goes at the end of a column's clause, of a table's clause and of an ADD
        // CONSTRAINT; with three actions this makes nine statements, each tried on both roads.
        const std::string forms[] = {
            "CREATE TABLE D (pid TEXT(10) REFERENCES P (pid) " + std::string(action) + ")",
            "CREATE TABLE D (pid TEXT(10), CONSTRAINT fk FOREIGN KEY (pid) REFERENCES P (pid) " + std::string(action) + ")",
            "ALTER TABLE C ADD CONSTRAINT fk FOREIGN KEY (pid) REFERENCES P (pid) " + std::string(action),
        };
        for (const std::string& sql : forms) {
            SCOPED_TRACE(sql);
            EXPECT_EQ(ErrorOf([&] { db->Execute(sql, dao::dbFailOnError); }), kConstraintSyntax);
            // Through the provider the number expected is the engine's own 3289, the same as DAO
            // raises, and not merely some error.
            EXPECT_EQ(daotest::EngineErrorOf([&] { provider->Execute(sql); }, provider), kConstraintSyntax);
        }
    }
    EXPECT_EQ(ErrorOf([&] { db->TableDefs()("D"); }), dao::err::ItemNotFound);
    EXPECT_EQ(db->TableDefs()("C").Indexes().Count(), 0);
}

// Every AutoNumber form makes its table; the numbers go on from the seed and are never reused.
struct CounterForm {
    const char* ddl;
    const char* key;  // the primary key's name and fields, "" for none
    // The number of the first row inserted, which is the seed: 100 for AUTOINCREMENT(100, 1), and
    // 1 where no seed is given.
    long first;
};

// A primary key declared without a name is expected to appear as PrimaryKey, and a named one under
// its own name. The last two forms put v in the key, so the rows inserted by the test need values
// of v that are present and distinct.
const CounterForm kCounterForms[] = {
    {"CREATE TABLE T (id COUNTER NOT NULL PRIMARY KEY, v TEXT(10))", "PrimaryKey(id)", 1},
    {"CREATE TABLE T (id AUTOINCREMENT NOT NULL PRIMARY KEY, v TEXT(10))", "PrimaryKey(id)", 1},
    {"CREATE TABLE T (id COUNTER NOT NULL CONSTRAINT pk PRIMARY KEY, v TEXT(10))", "pk(id)", 1},
    {"CREATE TABLE T (id COUNTER(1, 1) CONSTRAINT pk PRIMARY KEY, v TEXT(10))", "pk(id)", 1},
    {"CREATE TABLE T (id AUTOINCREMENT(100, 1), v TEXT(10), CONSTRAINT pk PRIMARY KEY (id))", "pk(id)", 100},
    {"CREATE TABLE T (id COUNTER, v TEXT(10) CONSTRAINT pk PRIMARY KEY)", "pk(v)", 1},
    {"CREATE TABLE T (id COUNTER(10, 1), v TEXT(10), CONSTRAINT pk PRIMARY KEY (id, v))", "pk(id,v)", 10},
};

// Each form numbers rows 'a' and 'b', loses 'b', and then takes 'c' through a recordset. With the
// seed 10 the numbers are 10, 11 and 12, so the rows left are "10|a" and "12|c".
TEST(CounterForms, EveryFormNumbersItsRows) {
    for (const CounterForm& form : kCounterForms) {
        SCOPED_TRACE(form.ddl);
        // Made anew for each form, since every one of them creates a table called T.
        daotest::ScratchFolder folder;
        auto db = dao::DBEngine().CreateDatabase(folder.File("counted.mdb"));
        db->Execute(form.ddl, dao::dbFailOnError);
        db->Execute("INSERT INTO T (v) VALUES ('a')", dao::dbFailOnError);
        db->Execute("INSERT INTO T (v) VALUES ('b')", dao::dbFailOnError);
        // Removes the row with the highest number. A counter that took the largest number present
        // plus one would give it out again, and 'c' would get first + 1 in place of first + 2.
        db->Execute("DELETE FROM T WHERE v = 'b'", dao::dbFailOnError);
        auto rs = db->OpenRecordset("T", dao::dbOpenDynaset);
        rs->AddNew();
        rs->Fields("v").SetValue(dao::Value("c"));
        rs->Update();
        EXPECT_EQ(daotest::Rows(*db, "SELECT id, v FROM T ORDER BY id"),
                  (Strings{std::to_string(form.first) + "|a", std::to_string(form.first + 2) + "|c"}));
        std::string key;
        for (const auto& index : db->TableDefs()("T").Indexes()) {
            if (!index->Primary()) continue;
            // Builds the key in the spelling of CounterForm::key: the fields id and v under the
            // name pk give "pk(id,v)". A table without a primary key would leave the string empty.
            key = index->Name() + "(";
            for (long f = 0; f < index->Fields().Count(); ++f) key += (f ? "," : "") + index->Fields()(f).Name();
            key += ")";
        }
        EXPECT_EQ(key, form.key);
    }
    daotest::ScratchFolder folder;
    auto db = dao::DBEngine().CreateDatabase(folder.File("stepped.mdb"));
    // A step other than 1 is refused, whereas the (seed, 1) forms above are taken.
    EXPECT_EQ(ErrorOf([&] { db->Execute("CREATE TABLE T (id COUNTER(1, 2), v TEXT(10))"); }), dao::err::InvalidArgument);
    // Two fields each declared PRIMARY KEY ask for two primary keys, which gives 3283, as does
    // adding a second one by ALTER TABLE further below.
    EXPECT_EQ(ErrorOf([&] { db->Execute("CREATE TABLE T (id COUNTER PRIMARY KEY, v TEXT(10) PRIMARY KEY)"); }), 3283);
}

// The DDL statements beside the keys, on a table with data, an index and a saved query.
class TableStatements : public ::testing::Test {
protected:
    // The values serve particular tests: code differs in case between 'a' and 'B', and note holds
    // 'x', which is no number, beside '3', which could be one. Changing them can take the point
    // out of a check further down.
    void SetUp() override {
        path = folder.File("ddl.mdb");
        db = dao::DBEngine().CreateDatabase(path);
        for (const char* sql : {"CREATE TABLE T (id LONG CONSTRAINT pk PRIMARY KEY, code TEXT(10), qty LONG, "
                                "note TEXT(20), d DATETIME, w TEXT(10) CONSTRAINT wu UNIQUE)",
                                "CREATE INDEX byCode ON T (code)", "INSERT INTO T VALUES (1, 'a', 5, 'x', #7/14/2004#, 'p')",
                                "INSERT INTO T VALUES (2, 'B', 7, '3', #1/2/2003#, 'q')"})
            db->Execute(sql, dao::dbFailOnError);
        // Saved over id and code so that tests which alter T can show the query still runs.
        db->CreateQueryDef("qT", "SELECT id, code FROM T ORDER BY id");
    }

    Strings Read(const std::string& sql) { return daotest::Rows(*db, sql); }

    daotest::ScratchFolder folder;
    std::string path;
    std::shared_ptr<dao::Database> db;
};

TEST_F(TableStatements, AddColumnWithAConstraintMakesItsIndex) {
    // Both existing rows get Null in the new field, and the unique index must accept that, since
    // Nulls do not count as duplicates of each other.
    db->Execute("ALTER TABLE T ADD COLUMN f TEXT(5) CONSTRAINT u UNIQUE", dao::dbFailOnError);
    EXPECT_TRUE(db->TableDefs()("T").Indexes()("u").Unique());
    db->Execute("UPDATE T SET f = 'k' WHERE id = 1", dao::dbFailOnError);
    EXPECT_EQ(ErrorOf([&] { db->Execute("UPDATE T SET f = 'k' WHERE id = 2", dao::dbFailOnError); }),
              dao::err::DuplicateValues);
    db->Execute("ALTER TABLE T ADD COLUMN g TEXT(5) UNIQUE", dao::dbFailOnError);
    // A constraint without a name gives its index the name of the field, here g.
    EXPECT_TRUE(db->TableDefs()("T").Indexes()("g").Unique());
    // A second primary key is refused, and the column is not added.
    EXPECT_EQ(ErrorOf([&] { db->Execute("ALTER TABLE T ADD COLUMN h LONG CONSTRAINT hk PRIMARY KEY"); }), 3283);
    EXPECT_EQ(ErrorOf([&] { db->TableDefs()("T").Fields()("h"); }), dao::err::ItemNotFound);
    db->Execute("CREATE TABLE P (code TEXT(10) CONSTRAINT ppk PRIMARY KEY)", dao::dbFailOnError);
    db->Execute("INSERT INTO P VALUES ('a')", dao::dbFailOnError);
    // The rows already in T have Null in the new field and so refer to nothing, which lets the
    // relationship be added to a table with data.
    db->Execute("ALTER TABLE T ADD COLUMN pc TEXT(10) CONSTRAINT pfk REFERENCES P (code)", dao::dbFailOnError);
    EXPECT_EQ(ErrorOf([&] { db->Execute("UPDATE T SET pc = 'z'", dao::dbFailOnError); }), kRecordRequired);
    // 'A' finds the parent 'a' because keys are compared without case, and the row keeps 'A' as
    // written.
    db->Execute("UPDATE T SET pc = 'A' WHERE id = 1", dao::dbFailOnError);
    EXPECT_EQ(Read("SELECT id, code, qty, f, pc FROM T ORDER BY id"), (Strings{"1|a|5|k|A", "2|B|7|<Null>|<Null>"}));
    // The saved query still gives its two fields after four columns were added to its table.
    EXPECT_EQ(Read("SELECT * FROM qT"), (Strings{"1|a", "2|B"}));
}

// An index made by CREATE INDEX or ADD CONSTRAINT keys a number or a date in its own order, so a
// lookup of the field by value is an index lookup (as another program planning on the file sees
// it too); a text field's index keeps comparing without case. Each index still refuses what its
// order calls a duplicate.
TEST_F(TableStatements, AnIndexOfEachTypeServesALookupOfItsValue) {
    struct IndexCase {
        const char* make;
        const char* lookup;     // the WHERE of a lookup the index must serve
        const char* duplicate;  // an UPDATE of row 2 its unique index refuses, or none
    };
    // The indexes pile up on the same table from case to case. The lookups are planned by SQLite
    // itself and not by Jet's SQL, so the date is written as a string and not between # signs.
    const IndexCase cases[] = {
        {"CREATE INDEX byQty ON T (qty)", "qty = 7", nullptr},
        {"CREATE UNIQUE INDEX byDay ON T (d)", "d = '2003-01-02 00:00:00'", "UPDATE T SET d = #7/14/2004# WHERE id = 2"},
        {"ALTER TABLE T ADD CONSTRAINT qu UNIQUE (qty, code)", "qty = 7 AND code = 'b'",
         "UPDATE T SET qty = 5, code = 'A' WHERE id = 2"},
        {"CREATE UNIQUE INDEX byNote ON T (note DESC)", "note = 'X'", "UPDATE T SET note = 'X' WHERE id = 2"},
    };
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(c.make);
        db->Execute(c.make, dao::dbFailOnError);
        // Each UPDATE gives row 2 the values of row 1: (5, 'A') collides with (5, 'a'), and note
        // 'X' with 'x'. As each is refused, row 2 keeps its values for the cases after it.
        if (c.duplicate) {
            EXPECT_EQ(ErrorOf([&] { db->Execute(c.duplicate, dao::dbFailOnError); }), dao::err::DuplicateValues);
        }
        // A plain SQLite connection knows just the built-in collations, so a plan made here shows
        // that the index also serves a program without this library's own comparisons.
        sqlite3* file = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &file, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* plan = nullptr;
        // EXPLAIN QUERY PLAN describes how the statement would be run without running it. SQLite
        // writes "USING COVERING INDEX" when the index alone holds the fields read, which the
        // search below would not match, so the SELECT must read a field outside the index.
        const std::string sql = std::string("EXPLAIN QUERY PLAN SELECT id FROM T WHERE ") + c.lookup;
        ASSERT_EQ(sqlite3_prepare_v2(file, sql.c_str(), -1, &plan, nullptr), SQLITE_OK) << sqlite3_errmsg(file);
        // Column 3 of each plan row is its description, in the manner of "SEARCH T USING INDEX
        // byQty (qty=?)"; a read of the whole table has no such index part.
        std::string steps;
        while (sqlite3_step(plan) == SQLITE_ROW) steps += reinterpret_cast<const char*>(sqlite3_column_text(plan, 3));
        // The statement must be finalized before the close, as sqlite3_close refuses a connection
        // that still has one. The handle is gone before the next case changes the table through
        // db.
        sqlite3_finalize(plan);
        sqlite3_close(file);
        EXPECT_NE(steps.find("USING INDEX"), std::string::npos) << steps;
    }
    EXPECT_EQ(Read("SELECT id FROM T WHERE qty = 7"), (Strings{"2"}));
}

// ALTER COLUMN gives a field each type in turn; the rows, the indexes, the key and the saved
// query stay. A field in an index (code) or with a unique key of its own (w) changes too.
TEST_F(TableStatements, AlterColumnKeepsTheTable) {
    // The order matters, since each type converts what the one before left: 5 and 7 fit in a BYTE,
    // and LONG comes again after MEMO to turn text back into numbers. In this DDL INTEGER means
    // dbLong, while SHORT is dbInteger.
    const std::pair<const char*, int> types[] = {
        {"TEXT(50)", dao::dbText},     {"LONG", dao::dbLong},       {"DOUBLE", dao::dbDouble},
        {"CURRENCY", dao::dbCurrency}, {"SHORT", dao::dbInteger},   {"BYTE", dao::dbByte},
        {"SINGLE", dao::dbSingle},     {"MEMO", dao::dbMemo},       {"LONG", dao::dbLong},
        {"DATETIME", dao::dbDate},     {"YESNO", dao::dbBoolean},   {"INTEGER", dao::dbLong},
    };
    for (const auto& [type, daoType] : types) {
        SCOPED_TRACE(type);
        db->Execute(std::string("ALTER TABLE T ALTER COLUMN qty ") + type, dao::dbFailOnError);
        EXPECT_EQ(db->TableDefs()("T").Fields()("qty").Type(), daoType);
        // Only the presence of a value in both rows is checked, because a step such as YESNO need
        // not keep the number itself.
        EXPECT_EQ(Read("SELECT Count(*) FROM T WHERE qty Is Not Null"), Strings{"2"});
    }
    db->Execute("ALTER TABLE T ALTER COLUMN code TEXT(30)", dao::dbFailOnError);
    EXPECT_EQ(db->TableDefs()("T").Fields()("code").Size(), 30);
    // Collected in the collection's order, which the comparison also checks. A primary key is
    // labelled first, so pk reads "(primary)" and is not also marked unique.
    Strings indexes;
    for (const auto& index : db->TableDefs()("T").Indexes())
        indexes.push_back(index->Name() + (index->Primary() ? "(primary)" : index->Unique() ? "(unique)" : ""));
    EXPECT_EQ(indexes, (Strings{"pk(primary)", "byCode", "wu(unique)"}));
    // The row gives no id, so 3058 shows the primary key still refuses Null after the changes; the
    // next statement offers 'P' against the stored 'p' to show that wu still works.
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO T (code) VALUES ('n')", dao::dbFailOnError); }), kNullInKey);
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO T (id, w) VALUES (9, 'P')", dao::dbFailOnError); }),
              dao::err::DuplicateValues);
    // 'b' must still find 'B', so the redefined code field keeps its comparison without case, also
    // through the saved query.
    EXPECT_EQ(Read("SELECT * FROM qT WHERE code = 'b'"), Strings{"2|B"});
    EXPECT_EQ(Read("SELECT id, note, d FROM T ORDER BY id"), (Strings{"1|x|7/14/2004", "2|3|1/2/2003"}));
    // A value the new type does not hold refuses the change, and nothing changes.
    EXPECT_NE(ErrorOf([&] { db->Execute("ALTER TABLE T ALTER COLUMN note LONG", dao::dbFailOnError); }), 0);
    // Row 2's '3' would convert to a Long but row 1's 'x' does not, and that one value is enough
    // to leave the field as text.
    EXPECT_EQ(db->TableDefs()("T").Fields()("note").Type(), dao::dbText);
    EXPECT_EQ(ErrorOf([&] { db->Execute("ALTER TABLE T ALTER COLUMN nowhere LONG"); }), dao::err::UnknownFieldName);
    // The unique key a field declared of itself stays through the field's new definition.
    db->Execute("ALTER TABLE T ALTER COLUMN w TEXT(20)", dao::dbFailOnError);
    EXPECT_EQ(db->TableDefs()("T").Fields()("w").Size(), 20);
    EXPECT_TRUE(db->TableDefs()("T").Indexes()("wu").Unique());
    // 'Q' repeats the 'q' of row 2, so this passes only if w still compares without case after its
    // own change of size.
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO T (id, w) VALUES (8, 'Q')", dao::dbFailOnError); }),
              dao::err::DuplicateValues);
    db->Close();
    auto connection = daotest::OpenJetProvider(path);
    connection->Execute("ALTER TABLE T ALTER COLUMN note TEXT(100)");
    EXPECT_EQ(connection->Execute("SELECT note FROM T WHERE id = 1")->Fields()(0L).Value().ToString(), "x");
}

TEST_F(TableStatements, DropColumnRefusesAnIndexedField) {
    // Each refused field belongs to a different kind of index: a plain one, the primary key and a
    // unique constraint. The third statement also leaves out the word COLUMN, which the DDL
    // allows.
    const std::pair<const char*, long> drops[] = {
        {"ALTER TABLE T DROP COLUMN code", kFieldInIndex},  // an index's
        {"ALTER TABLE T DROP COLUMN id", kFieldInIndex},    // the key's
        {"ALTER TABLE T DROP w", kFieldInIndex},            // a unique constraint's
        {"ALTER TABLE T DROP COLUMN note", 0},
    };
    for (const auto& [sql, error] : drops) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(ErrorOf([&] { db->Execute(sql, dao::dbFailOnError); }), error);
    }
    EXPECT_EQ(Read("SELECT id, code, qty FROM T ORDER BY id"), (Strings{"1|a|5", "2|B|7"}));
    // T began with six fields, so five means that note went and the three refused drops removed
    // nothing.
    EXPECT_EQ(db->TableDefs()("T").Fields().Count(), 5);
}

TEST_F(TableStatements, ASelectIsNoActionQuery) {
    // A UNION is held to the same rule as a simple SELECT: Execute refuses both, even without
    // dbFailOnError.
    EXPECT_EQ(ErrorOf([&] { db->Execute("SELECT * FROM T"); }), dao::err::CannotExecuteSelect);
    EXPECT_EQ(ErrorOf([&] { db->Execute("SELECT code FROM T UNION SELECT note FROM T"); }),
              dao::err::CannotExecuteSelect);
}

// A view is a saved query: read through DAO and the provider it gives the rows its SELECT gives,
// with Jet's rules (text +, UNION by Jet's comparison, dates as dates).
TEST_F(TableStatements, AViewReadsAsItsSelect) {
    // Code 'A' and note 'X' repeat row 1's 'a' and 'x' in another case, so the UNION has
    // duplicates that only a comparison without case removes.
    db->Execute("INSERT INTO T (id, code, qty, note, d) VALUES (3, 'A', 1, 'X', #3/3/2001#)", dao::dbFailOnError);
    // In row 2 note is '3', so note + note must give '33' and not 6. The order of the list is
    // relied on below: the views become v1, v2 and v3, with the UNION as v2.
    const char* selects[] = {
        "SELECT id, code + note AS joined, note + note AS twice, qty + 1 AS more FROM T ORDER BY id",
        "SELECT code FROM T UNION SELECT note FROM T",
        "SELECT id, d, DateAdd('d', 1, d) AS nextDay FROM T ORDER BY id",
    };
    int n = 0;
    for (const char* select : selects) {
        SCOPED_TRACE(select);
        const std::string view = "v" + std::to_string(++n);
        db->Execute("CREATE VIEW " + view + " AS " + select, dao::dbFailOnError);
        EXPECT_EQ(Read("SELECT * FROM " + view), Read(select));
        auto rs = db->OpenRecordset(view);
        // Equal text could hide a date or number that comes back as a string, so the type of each
        // field is compared with the direct SELECT's as well.
        for (long i = 0; i < rs->Fields().Count(); ++i)
            EXPECT_EQ(rs->Fields(i).Type(), db->OpenRecordset(select)->Fields(i).Type());
    }
    EXPECT_EQ(db->QueryDefs()("v2").SQL().find("UNION") != std::string::npos, true);
    // Views and tables share one set of names, so v1 is refused because a view has it and T
    // because a table has it.
    EXPECT_EQ(ErrorOf([&] { db->Execute("CREATE VIEW v1 AS SELECT * FROM T"); }), dao::err::TableAlreadyExists);
    EXPECT_EQ(ErrorOf([&] { db->Execute("CREATE VIEW T AS SELECT * FROM T"); }), dao::err::TableAlreadyExists);
    // Read while db is still open, to be compared with what the provider returns after the close.
    // The trailing underscore is there because union is a C++ keyword.
    const Strings union_ = Read(selects[1]);
    db->Execute("DROP VIEW v3", dao::dbFailOnError);
    EXPECT_EQ(ErrorOf([&] { db->QueryDefs()("v3"); }), dao::err::ItemNotFound);
    db->Close();
    auto connection = daotest::OpenJetProvider(path);
    connection->Execute("CREATE VIEW v4 AS SELECT code FROM T UNION SELECT note FROM T");
    Strings rows;
    // The rows are collected in the order they arrive, and the vectors are compared element by
    // element, so the provider must give the same values in the same order as DAO did.
    for (auto rs = connection->Execute("SELECT * FROM v4"); !rs->Eof(); rs->MoveNext())
        rows.push_back(rs->Fields()(0L).Value().ToString());
    EXPECT_EQ(rows, union_);
}

}  // namespace jet_keys_test
