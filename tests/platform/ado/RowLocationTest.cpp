// Update and Delete through a recordset change the current row and no other, through the SQLite
// provider, the Jet provider and the SQLite ODBC driver, on tables that other programs made: a
// column named rowid (integer or text), two identical rows without a key, a row changed by another
// program. A write that would reach more or fewer rows than one is refused and changes nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/vb/Error.h"

namespace {

constexpr long kRowNotLocated = -2147217864;

struct AdoRowCase {
    const char* title;
    const char* create;
    const char* rows;   // INSERT statements
    bool edit;          // Update the first row's Name to 'changed'; else Delete it
    const char* error;  // the start of the refusal's text, empty when the write goes through
    const char* after;  // Name of every row afterwards, sorted
};

const AdoRowCase kAdoRowCases[] = {
    {"integer rowid column, one value twice", "CREATE TABLE Items (rowid INTEGER, Name VARCHAR(20))",
     "INSERT INTO Items VALUES (7, 'first'); INSERT INTO Items VALUES (7, 'second');", false, "", "second"},
    {"text rowid column, updated", "CREATE TABLE Items (rowid TEXT, Name VARCHAR(20))",
     "INSERT INTO Items VALUES ('A-1', 'first'); INSERT INTO Items VALUES ('A-1', 'second');", true, "",
     "changed,second"},
    {"two identical rows without a key, updated", "CREATE TABLE Items (Name VARCHAR(20), Qty INTEGER)",
     "INSERT INTO Items VALUES ('same', 1); INSERT INTO Items VALUES ('same', 1);", true,
     "Key column information is insufficient or incorrect. Too many rows were affected by update.", "same,same"},
    {"two identical rows without a key, deleted", "CREATE TABLE Items (Name VARCHAR(20), Qty INTEGER)",
     "INSERT INTO Items VALUES ('same', 1); INSERT INTO Items VALUES ('same', 1);", false,
     "Key column information is insufficient or incorrect. Too many rows were affected by update.", "same,same"},
    {"a row another program changed meanwhile", "CREATE TABLE Items (Name VARCHAR(20), Qty INTEGER)",
     "INSERT INTO Items VALUES ('mine', 1); INSERT INTO Items VALUES ('other', 2);", true,
     "Row cannot be located for updating. Some values may have been changed since it was last read.",
     "moved,other"},
};

class AdoRowLocation : public ::testing::TestWithParam<std::tuple<const char*, AdoRowCase>> {
protected:
    void Exec(const std::string& sql) { daotest::RunOnFile(path, sql); }
    std::string Names() {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT group_concat(Name, ',') FROM (SELECT Name FROM Items ORDER BY Name)", -1, &stmt,
                           nullptr);
        std::string names;
        if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
            names = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return names;
    }

    adotest::TempFolder folder;
    std::string path = folder.File("Shop.sqlite");
};

TEST_P(AdoRowLocation, ChangesExactlyTheCurrentRowOrNothing) {
    const auto& [provider, c] = GetParam();
    Exec(std::string(c.create) + ";" + c.rows);
    std::string connectionString = std::string("Provider=") + provider + ";Data Source=" + path;
    if (std::string(provider) == "MSDASQL") {
        if (adotest::SqliteOdbcDriver().empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
        connectionString = "Driver=" + adotest::SqliteOdbcDriver() + ";Database=" + path;
    }
    auto connection = adotest::OpenOrFail(connectionString);
    ASSERT_TRUE(connection);
    auto rs = ado::Recordset::Create();
    rs->Open("Items", connection, ado::adOpenStatic, ado::adLockOptimistic, ado::adCmdTable);
    ASSERT_TRUE(rs->Supports(ado::adUpdate));
    if (std::string(c.title).find("meanwhile") != std::string::npos) Exec("UPDATE Items SET Name = 'moved' WHERE Qty = 1");
    std::string error;
    try {
        if (c.edit) {
            rs->Fields()("Name").SetValue("changed");
            rs->Update();
        } else {
            rs->Delete();
        }
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), kRowNotLocated);
        error = e.Description();
    }
    EXPECT_EQ(error, c.error);
    if (!error.empty()) rs->CancelUpdate();
    rs->Close();
    connection->Close();
    EXPECT_EQ(Names(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Tables, AdoRowLocation,
                         ::testing::Combine(::testing::Values("Quorvanta.SQLite", "Microsoft.Jet.OLEDB.4.0", "MSDASQL"),
                                            ::testing::ValuesIn(kAdoRowCases)));

}  // namespace
