// Edit and Delete through a recordset change the current row and no other, on SQLite tables that
// other programs made: a column named rowid (or oid, _rowid_), text in it, two identical rows
// without a key. A row that cannot be located to exactly one changes nothing.
#include <gtest/gtest.h>

#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/JetError.h"
#include "platform/dao/Recordset.h"

using daotest::ErrorOf;

namespace {

struct RowCase {
    const char* title;
    const char* create;
    const char* rows;   // INSERT statements
    bool edit;          // Edit the first row's Name to 'changed'; else Delete it
    long error;         // the number raised, 0 when the write goes through
    const char* after;  // Name of every row afterwards, in rowid order
};

class DaoRowLocation : public ::testing::TestWithParam<RowCase> {
protected:
    void Exec(const std::string& sql) { daotest::RunOnFile(path, sql); }
    // The names left in the table, read past the DAO layer.
    std::string Names() { return daotest::NamesOfItems(path); }

    daotest::ScratchFolder folder;
    std::string path = folder.File("Shop.sqlite");
};

TEST_P(DaoRowLocation, ChangesExactlyTheCurrentRowOrNothing) {
    const RowCase& c = GetParam();
    Exec(std::string(c.create) + ";" + c.rows);
    for (int type : {dao::dbOpenTable, dao::dbOpenDynaset}) {
        SCOPED_TRACE(type == dao::dbOpenTable ? "table" : "dynaset");
        auto db = dao::DBEngine().OpenDatabase(path);
        auto rs = type == dao::dbOpenTable ? db->OpenRecordset("Items", type)
                                           : db->OpenRecordset("SELECT * FROM Items", type);
        long error = ErrorOf([&] {
            if (c.edit) {
                rs->Edit();
                rs->Fields("Name") = dao::Value("changed");
                rs->Update();
            } else {
                rs->Delete();
            }
        });
        EXPECT_EQ(error, c.error);
        rs->Close();
        db->Close();
        EXPECT_EQ(Names(), c.after);
        // The next round starts from the rows the case began with.
        Exec(std::string("DELETE FROM Items;") + c.rows);
    }
}

const RowCase kRowCases[] = {
    {"an integer rowid column holding one value twice", "CREATE TABLE Items (rowid INTEGER, Name TEXT)",
     "INSERT INTO Items VALUES (7, 'first'); INSERT INTO Items VALUES (7, 'second');", false, 0, "second"},
    {"a text rowid column, edited", "CREATE TABLE Items (rowid TEXT, Name TEXT)",
     "INSERT INTO Items VALUES ('A-1', 'first'); INSERT INTO Items VALUES ('A-1', 'second');", true, 0,
     "changed,second"},
    {"a text rowid column, deleted", "CREATE TABLE Items (rowid TEXT, Name TEXT)",
     "INSERT INTO Items VALUES ('A-1', 'first'); INSERT INTO Items VALUES ('B-2', 'second');", false, 0, "second"},
    {"two identical rows without a key, edited", "CREATE TABLE Items (Name TEXT, Qty INTEGER)",
     "INSERT INTO Items VALUES ('same', 1); INSERT INTO Items VALUES ('same', 1);", true, 0, "changed,same"},
    {"two identical rows without a key, deleted", "CREATE TABLE Items (Name TEXT, Qty INTEGER)",
     "INSERT INTO Items VALUES ('same', 1); INSERT INTO Items VALUES ('same', 1);", false, 0, "same"},
    {"rowid, oid and _rowid_ all columns, with an INTEGER PRIMARY KEY",
     "CREATE TABLE Items (Id INTEGER PRIMARY KEY, rowid INTEGER, oid INTEGER, _rowid_ INTEGER, Name TEXT)",
     "INSERT INTO Items VALUES (1, 5, 5, 5, 'first'); INSERT INTO Items VALUES (2, 5, 5, 5, 'second');", false, 0,
     "second"},
    {"rowid, oid and _rowid_ all columns, no key: read-only",
     "CREATE TABLE Items (rowid INTEGER, oid INTEGER, _rowid_ INTEGER, Name TEXT)",
     "INSERT INTO Items VALUES (5, 5, 5, 'first'); INSERT INTO Items VALUES (5, 5, 5, 'second');", false,
     dao::err::ReadOnly, "first,second"},
};

INSTANTIATE_TEST_SUITE_P(Tables, DaoRowLocation, ::testing::ValuesIn(kRowCases));

}  // namespace
