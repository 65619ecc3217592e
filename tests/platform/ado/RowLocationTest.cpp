// Update and Delete through a recordset change the current row and no other, through the SQLite
// provider, the Jet provider and the SQLite ODBC driver, on tables that other programs made: a
// column named rowid (integer or text), two identical rows without a key, a row changed by another
// program. A write that would reach more or fewer rows than one is refused and changes nothing.
// A value the source computes is no column to find the row by: the providers find it by the
// table's own values the source shows, and the ODBC driver reads such a source read-only.
#include <gtest/gtest.h>

#include "AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/vb/Error.h"

namespace {

constexpr long kRowNotLocated = -2147217864;

// Changes the current row's Name to 'changed' (or deletes the row); the refusal's text, empty
// when the write went through. A refused change is cancelled.
std::string WriteCurrentRow(ado::Recordset& rs, bool edit) {
    try {
        if (edit) {
            rs.Fields()("Name").SetValue("changed");
            rs.Update();
        } else {
            rs.Delete();
        }
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), kRowNotLocated);
        rs.CancelUpdate();
        return e.Description();
    }
    return "";
}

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
    std::string Names() { return daotest::NamesOfItems(path); }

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
    const std::string error = WriteCurrentRow(*rs, c.edit);
    EXPECT_EQ(error, c.error);
    rs->Close();
    connection->Close();
    EXPECT_EQ(Names(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Tables, AdoRowLocation,
                         ::testing::Combine(::testing::Values("Quorvanta.SQLite", "Microsoft.Jet.OLEDB.4.0", "MSDASQL"),
                                            ::testing::ValuesIn(kAdoRowCases)));

// A source that shows values of its own (an expression, a constant) beside the table's, and not
// the table's key: the row written is the one the table's values shown pick out.
struct ComputedCase {
    const char* title;
    const char* source;
    bool edit;          // Update the row named 'first' to 'changed'; else Delete it
    const char* error;  // the start of the refusal's text, empty when the write goes through
    const char* after;  // Name of every row afterwards, sorted
};

const ComputedCase kComputedCases[] = {
    {"an expression, updated", "SELECT Name, Qty * 2 AS Twice FROM Items WHERE Name <> 'same' ORDER BY Name", true, "",
     "changed,same,same,second"},
    {"an expression, deleted", "SELECT Name, Qty * 2 AS Twice FROM Items WHERE Name <> 'same' ORDER BY Name", false, "",
     "same,same,second"},
    {"an expression of a table named by an alias, updated",
     "SELECT i.Name, i.Qty + 1 AS Next FROM Items AS i WHERE i.Name <> 'same' ORDER BY i.Name", true, "",
     "changed,same,same,second"},
    {"a constant, updated", "SELECT 'x' AS Tag, Name FROM Items WHERE Name <> 'same' ORDER BY Name", true, "",
     "changed,same,same,second"},
    {"an expression beside values two rows share, updated",
     "SELECT Name, Qty * 2 AS Twice FROM Items WHERE Name = 'same'", true,
     "Key column information is insufficient or incorrect. Too many rows were affected by update.",
     "first,same,same,second"},
};

class AdoComputedRowLocation : public ::testing::TestWithParam<std::tuple<const char*, ComputedCase>> {
protected:
    adotest::TempFolder folder;
    std::string path = folder.File("Shop.sqlite");
};

TEST_P(AdoComputedRowLocation, WritesTheRowTheTablesValuesPickOut) {
    const auto& [provider, c] = GetParam();
    daotest::RunOnFile(path, "CREATE TABLE Items (id INTEGER PRIMARY KEY, Name VARCHAR(20), Qty INTEGER);"
                             "INSERT INTO Items VALUES (1, 'first', 1); INSERT INTO Items VALUES (2, 'second', 2);"
                             "INSERT INTO Items VALUES (3, 'same', 3); INSERT INTO Items VALUES (4, 'same', 4);");
    const bool odbc = std::string(provider) == "MSDASQL";
    if (odbc && adotest::SqliteOdbcDriver().empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
    auto connection = adotest::OpenOrFail(odbc ? "Driver=" + adotest::SqliteOdbcDriver() + ";Database=" + path
                                               : std::string("Provider=") + provider + ";Data Source=" + path);
    ASSERT_TRUE(connection);
    auto rs = ado::Recordset::Create();
    rs->Open(c.source, connection, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdText);
    ASSERT_EQ(rs->Supports(ado::adUpdate), !odbc);
    if (!odbc) {
        EXPECT_EQ(WriteCurrentRow(*rs, c.edit), c.error);
    }
    rs->Close();
    connection->Close();
    EXPECT_EQ(daotest::NamesOfItems(path), odbc ? "first,same,same,second" : c.after);
}

INSTANTIATE_TEST_SUITE_P(Sources, AdoComputedRowLocation,
                         ::testing::Combine(::testing::Values("Quorvanta.SQLite", "Microsoft.Jet.OLEDB.4.0", "MSDASQL"),
                                            ::testing::ValuesIn(kComputedCases)));

}  // namespace
