// A field added with NOT NULL (ALTER TABLE ... ADD [COLUMN] f type NOT NULL) to a table with and
// without rows, through DAO and through the Jet provider: the field is added with Null in the rows
// already there and its Required property True; from then on a row added without a value, or
// changed (in any of its fields, by SQL or by a recordset) while it keeps Null there, is refused
// with 3314 and nothing is written. With a DEFAULT the rows take the default. The table's rows,
// key, index, relationship and saved query stay as they were.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ado/Connection.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetError.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"

namespace add_required_field_test {

using daotest::ErrorOf;
using Strings = std::vector<std::string>;

constexpr long kRequired = dao::err::RequiredNull;
constexpr long kRecordRequired = 3201;  // a relationship's referenced row missing

// A form of the statement: what follows "ALTER TABLE T ", a value of the field's type (Jet SQL),
// and what the rows already there hold afterwards ("<Null>", or the default as DAO reads it).
struct AddForm {
    const char* added;
    const char* value;
    const char* held;
};

const AddForm kForms[] = {
    {"ADD COLUMN f TEXT(10) NOT NULL", "'v'", "<Null>"},
    {"ADD f TEXT(10) NOT NULL", "'v'", "<Null>"},
    {"ADD COLUMN f TEXT(10) CONSTRAINT fnn NOT NULL", "'v'", "<Null>"},
    {"ADD COLUMN [f] CHAR(5) NOT NULL", "'v'", "<Null>"},
    {"ADD COLUMN f MEMO NOT NULL", "'v'", "<Null>"},
    {"ADD COLUMN f LONG NOT NULL", "7", "<Null>"},
    {"ADD f SHORT NOT NULL", "7", "<Null>"},
    {"ADD COLUMN f BYTE NOT NULL", "7", "<Null>"},
    {"ADD COLUMN f DOUBLE NOT NULL", "7.5", "<Null>"},
    {"ADD COLUMN f SINGLE NOT NULL", "7.5", "<Null>"},
    {"ADD COLUMN f CURRENCY NOT NULL", "7.5", "<Null>"},
    {"ADD COLUMN f DECIMAL(10,2) NOT NULL", "7.5", "<Null>"},
    {"ADD COLUMN f DATETIME NOT NULL", "#1/2/2003#", "<Null>"},
    {"ADD COLUMN f TEXT(10) NOT NULL DEFAULT 'd'", "'v'", "d"},
    {"ADD COLUMN f LONG NOT NULL DEFAULT 3", "7", "3"},
};

// The table T (a key, an index, a relationship to P) with two rows or none, and a saved query.
class AddRequiredField : public testing::Test {
protected:
    void Make(bool withRows) {
        path = folder.File("t" + std::to_string(++made) + ".mdb");
        db = dao::DBEngine().CreateDatabase(path);
        for (const char* sql : {"CREATE TABLE P (code TEXT(10) CONSTRAINT ppk PRIMARY KEY)",
                                "CREATE TABLE T (id LONG CONSTRAINT pk PRIMARY KEY, code TEXT(10) CONSTRAINT tp "
                                "REFERENCES P (code), qty LONG)",
                                "CREATE INDEX byQty ON T (qty)", "INSERT INTO P VALUES ('a')"})
            db->Execute(sql, dao::dbFailOnError);
        if (withRows)
            for (const char* sql : {"INSERT INTO T VALUES (1, 'a', 5)", "INSERT INTO T VALUES (2, Null, 7)"})
                db->Execute(sql, dao::dbFailOnError);
        db->CreateQueryDef("qT", "SELECT id, code, qty FROM T ORDER BY id");
    }

    // Runs the DDL through DAO or, the database closed, through the Jet provider; then opens the
    // file anew through DAO.
    long Add(const std::string& sql, bool provider) {
        long error = 0;
        if (provider) {
            db->Close();
            auto connection = daotest::OpenJetProvider(path);
            error = daotest::EngineErrorOf([&] { connection->Execute(sql); }, connection);
            connection->Close();
        } else {
            error = ErrorOf([&] { db->Execute(sql, dao::dbFailOnError); });
            db->Close();
        }
        db = dao::DBEngine().OpenDatabase(path);
        return error;
    }

    Strings Indexes() {
        Strings names;
        for (const auto& index : db->TableDefs()("T").Indexes()) names.push_back(index->Name());
        return names;
    }

    Strings Read(const std::string& sql) { return daotest::Rows(*db, sql); }

    long Run(const std::string& sql) {
        return ErrorOf([&] { db->Execute(sql, dao::dbFailOnError); });
    }

    // Edits row `id` through a recordset, giving qty a new value and f `value` unless empty.
    long Edit(int id, const dao::Value& value) {
        return ErrorOf([&] {
            auto rs = db->OpenRecordset("SELECT * FROM T WHERE id = " + std::to_string(id), dao::dbOpenDynaset);
            rs->Edit();
            rs->Fields("qty").SetValue(dao::Value(99L));
            if (!value.IsEmpty()) rs->Fields("f").SetValue(value);
            rs->Update();
        });
    }

    daotest::ScratchFolder folder;
    std::string path;
    std::shared_ptr<dao::Database> db;
    int made = 0;
};

// Every form x a table with and without rows x DAO and the Jet provider.
TEST_F(AddRequiredField, TheFieldIsAddedAndEveryLaterWriteGivesItAValue) {
    for (const AddForm& form : kForms) {
        for (bool withRows : {true, false}) {
            for (bool provider : {false, true}) {
                SCOPED_TRACE(std::string(form.added) + (withRows ? ", with rows" : ", empty")
                             + (provider ? ", Jet provider" : ", DAO"));
                Make(withRows);
                const Strings indexes = Indexes();
                ASSERT_EQ(Add(std::string("ALTER TABLE T ") + form.added, provider), 0);
                const bool hasDefault = std::string(form.held) != "<Null>";
                EXPECT_TRUE(db->TableDefs()("T").Fields()("f").Required());
                // The rows, the key, the index, the relationship and the saved query stay.
                EXPECT_EQ(Indexes(), indexes);
                const std::string held = form.held;
                EXPECT_EQ(Read("SELECT id, code, qty, f FROM T ORDER BY id"),
                          withRows ? (Strings{"1|a|5|" + held, "2|<Null>|7|" + held}) : Strings{});
                EXPECT_EQ(Read("SELECT * FROM qT").size(), withRows ? 2u : 0u);
                EXPECT_EQ(Run("INSERT INTO T (id, code, f) VALUES (1, 'a', " + std::string(form.value) + ")"),
                          withRows ? dao::err::DuplicateValues : 0);
                EXPECT_EQ(Run("INSERT INTO T (id, code, f) VALUES (3, 'zz', " + std::string(form.value) + ")"),
                          kRecordRequired);
                // A row added without a value: refused, or given the default.
                EXPECT_EQ(Run("INSERT INTO T (id, qty) VALUES (4, 1)"), hasDefault ? 0 : kRequired);
                EXPECT_EQ(Read("SELECT Count(*) FROM T WHERE id = 4"), Strings{hasDefault ? "1" : "0"});
                EXPECT_EQ(Run("INSERT INTO T (id, qty, f) VALUES (5, 1, Null)"), kRequired);
                EXPECT_EQ(Run("INSERT INTO T (id, qty) SELECT 6, 1 FROM P"), hasDefault ? 0 : kRequired);
                if (!withRows) continue;
                // A row that keeps Null in the field is refused whichever field a write changes.
                EXPECT_EQ(Run("UPDATE T SET qty = 8 WHERE id = 1"), hasDefault ? 0 : kRequired);
                EXPECT_EQ(Edit(2, dao::Value()), hasDefault ? 0 : kRequired);
                EXPECT_EQ(Run("UPDATE T SET f = Null WHERE id = 1"), kRequired);
                EXPECT_EQ(Read("SELECT qty FROM T WHERE id = 2"), Strings{hasDefault ? "99" : "7"});
                // Given a value, it is written.
                EXPECT_EQ(Run("UPDATE T SET qty = 9, f = " + std::string(form.value) + " WHERE id = 1"), 0);
                EXPECT_EQ(Read("SELECT qty FROM T WHERE id = 1 AND f Is Not Null"), Strings{"9"});
                EXPECT_EQ(Edit(2, dao::Value(7L)), 0);
                EXPECT_EQ(Read("SELECT Count(*) FROM T WHERE f Is Null"), Strings{"0"});
                db->Close();
            }
        }
    }
}

// The field's rule goes with it, and with a new definition (ALTER COLUMN), which says itself
// whether the field takes Null; the table's other fields are changed with the rule kept.
TEST_F(AddRequiredField, TheRuleGoesWithTheField) {
    Make(true);
    db->Execute("ALTER TABLE T ADD COLUMN f TEXT(10) NOT NULL", dao::dbFailOnError);
    db->Execute("ALTER TABLE T ALTER COLUMN qty DOUBLE", dao::dbFailOnError);
    EXPECT_TRUE(db->TableDefs()("T").Fields()("f").Required());
    EXPECT_EQ(Run("INSERT INTO T (id) VALUES (3)"), kRequired);
    db->Execute("ALTER TABLE T ALTER COLUMN f TEXT(20)", dao::dbFailOnError);
    EXPECT_FALSE(db->TableDefs()("T").Fields()("f").Required());
    EXPECT_EQ(Run("INSERT INTO T (id) VALUES (3)"), 0);
    // Given NOT NULL again, the rows that hold Null refuse it, and nothing changes.
    EXPECT_EQ(Run("ALTER TABLE T ALTER COLUMN f TEXT(30) NOT NULL"), kRequired);
    EXPECT_EQ(db->TableDefs()("T").Fields()("f").Size(), 20);
    db->Execute("ALTER TABLE T ADD COLUMN g LONG NOT NULL", dao::dbFailOnError);
    db->Execute("ALTER TABLE T DROP COLUMN g", dao::dbFailOnError);
    EXPECT_EQ(Run("INSERT INTO T (id) VALUES (4)"), 0);
    EXPECT_EQ(Read("SELECT id, code, qty, f FROM T ORDER BY id"),
              (Strings{"1|a|5|<Null>", "2|<Null>|7|<Null>", "3|<Null>|<Null>|<Null>", "4|<Null>|<Null>|<Null>"}));
    // Another program's write is held to the rule as well.
    db->Execute("ALTER TABLE T ADD COLUMN h TEXT(5) NOT NULL", dao::dbFailOnError);
    db->Close();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    EXPECT_NE(sqlite3_exec(other, "UPDATE T SET qty = 1 WHERE id = 1", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "UPDATE T SET h = 'x' WHERE id = 1", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
}

}  // namespace add_required_field_test
