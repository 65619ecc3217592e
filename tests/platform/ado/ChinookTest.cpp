// The Chinook sample database read through the SQLite provider, the SQLite ODBC driver and
// PostgreSQL's: the same tables with the same columns and the same number of rows. The two
// engines name things differently ("AlbumId" against "album_id"); names are compared without
// case and underscores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include "AdoTestSupport.h"
#include "platform/ado/Catalog.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"

namespace {

using Strings = std::vector<std::string>;

// "AlbumId" and "album_id" both become "albumid", so the names of the two engines can serve as the
// same map key. The character goes through unsigned char because std::tolower is undefined for
// negative values, which a plain char above 127 can have.
std::string Plain(const std::string& name) {
    std::string out;
    for (char c : name)
        if (c != '_') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string ChinookFile() { return std::string(QV_SHARED_DATA) + "/chinook/chinook.sqlite"; }

// Table (plain name) -> its columns (plain names, in order) and its row count.
struct Shape {
    // The map sorts by table name, so the order in which a catalog lists its tables doesn't matter
    // when two shapes are compared. The column lists are vectors, so a difference in column order
    // does count.
    std::map<std::string, Strings> columns;
    std::map<std::string, long> rows;
};

// Takes the columns from the catalog and the row count from a recordset opened on the table
// itself. Catalog entries whose type is not "TABLE" are left out of both maps.
Shape Read(const std::shared_ptr<ado::Connection>& connection) {
    Shape shape;
    ado::Catalog catalog;
    catalog.SetActiveConnection(connection);
    for (const auto& table : catalog.Tables()) {
        if (table->Type() != "TABLE") continue;
        std::string name = Plain(table->Name());
        for (const auto& column : table->Columns()) shape.columns[name].push_back(Plain(column->Name()));
        auto count = ado::Recordset::Create();
        // The table is opened by its real name, since the plain one is only for comparing. A
        // static cursor knows its number of rows; a forward-only one would report -1 as
        // RecordCount.
        count->Open(table->Name(), connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdTable);
        shape.rows[name] = count->RecordCount();
    }
    return shape;
}

// The tables of a connection that have no index marked as the primary key.
Strings TablesWithoutPrimaryIndex(const std::shared_ptr<ado::Connection>& connection) {
    ado::Catalog catalog;
    catalog.SetActiveConnection(connection);
    Strings missing;
    for (const auto& table : catalog.Tables()) {
        if (table->Type() != "TABLE") continue;
        bool primary = false;
        // An index marked as primary but listing no columns does not count. Once a usable one is
        // found, the flag stays true whatever indexes follow.
        for (const auto& index : table->Indexes()) primary = primary || (index->PrimaryKey() && index->Columns().Count() > 0);
        if (!primary) missing.push_back(table->Name());
    }
    return missing;
}

class Chinook : public testing::Test {
protected:
    void SetUp() override {
        // A skip raised in SetUp also keeps the test body from running, so the tests may take the
        // file as present.
        if (!std::filesystem::exists(ChinookFile())) GTEST_SKIP() << "no Chinook sample under " << QV_SHARED_DATA;
    }
};

TEST_F(Chinook, SqliteDirectlyAndThroughOdbcReadTheSame) {
    if (adotest::SqliteOdbcDriver().empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
    auto direct = adotest::OpenOrFail("Provider=Quorvanta.SQLite;Mode=Read;Data Source=" + ChinookFile());
    auto odbc = adotest::OpenOrFail("Driver=" + adotest::SqliteOdbcDriver() + ";Database=" + ChinookFile() + ";ReadOnly=1");
    // Both pointers are checked before Read uses them; ASSERT leaves the test when either is null.
    ASSERT_TRUE(direct && odbc);
    Shape a = Read(direct), b = Read(odbc);
    // Fixed numbers here and for the tracks keep two empty or equally short readings from passing
    // merely because they agree.
    EXPECT_EQ(a.columns.size(), 11u);
    EXPECT_EQ(a.columns, b.columns);
    EXPECT_EQ(a.rows, b.rows);
    EXPECT_EQ(a.rows["track"], 3503);

    // Restrictions go by position: catalog, schema, table. The two empty ones leave catalog and
    // schema open, so only the columns of Invoice come back.
    auto directTypes = direct->OpenSchema(ado::adSchemaColumns, {{}, {}, "Invoice"});
    auto odbcTypes = odbc->OpenSchema(ado::adSchemaColumns, {{}, {}, "Invoice"});
    EXPECT_EQ(adotest::Column(directTypes, "CHARACTER_MAXIMUM_LENGTH"), adotest::Column(odbcTypes, "CHARACTER_MAXIMUM_LENGTH"));
}

TEST_F(Chinook, EveryTableHasItsPrimaryKeyIndexThroughEveryProvider) {
    auto direct = adotest::OpenOrFail("Provider=Quorvanta.SQLite;Mode=Read;Data Source=" + ChinookFile());
    ASSERT_TRUE(direct);
    EXPECT_EQ(TablesWithoutPrimaryIndex(direct), Strings{});
    // SQLite's own name for a two-column key is not shown; Jet's is.
    auto indexes = direct->OpenSchema(ado::adSchemaIndexes, {{}, {}, {}, {}, "PlaylistTrack"});
    Strings names = adotest::Column(indexes, "INDEX_NAME");
    // The schema gives one row for each column of an index, so the two-column key of PlaylistTrack
    // shows the same index name twice.
    EXPECT_EQ(std::count(names.begin(), names.end(), "PrimaryKey"), 2);
    // With a start position of 0, rfind can match only at the beginning of the name, so npos means
    // the name lacks this prefix.
    for (const auto& name : names) EXPECT_EQ(name.rfind("sqlite_", 0), std::string::npos) << name;
    // For indexes the third restriction is the index name and the fifth the table name.
    auto track = direct->OpenSchema(ado::adSchemaIndexes, {{}, {}, "PrimaryKey", {}, "Track"});
    EXPECT_EQ(adotest::Column(track, "COLUMN_NAME"), Strings{"TrackId"});

    // A missing driver leaves out this part without skipping the test, whose checks on the direct
    // provider have already run. The PostgreSQL part below does the same.
    if (!adotest::SqliteOdbcDriver().empty()) {
        auto odbc = adotest::OpenOrFail("Driver=" + adotest::SqliteOdbcDriver() + ";Database=" + ChinookFile() + ";ReadOnly=1");
        ASSERT_TRUE(odbc);
        EXPECT_EQ(TablesWithoutPrimaryIndex(odbc), Strings{});
    }
    std::string why;
    if (adotest::PostgresAvailable(why)) {
        auto postgres = adotest::OpenOrFail(adotest::PostgresConnectionString("chinook"));
        ASSERT_TRUE(postgres);
        EXPECT_EQ(TablesWithoutPrimaryIndex(postgres), Strings{});
    }
}

TEST_F(Chinook, SqliteAndPostgresReadTheSame) {
    std::string why;
    if (!adotest::PostgresAvailable(why)) {
        // On the build server a missing PostgreSQL is a failure, elsewhere a skip. The variable is
        // tested for null first, since a std::string must not be built from a null pointer.
        if (std::getenv("CI") && std::string(std::getenv("CI")) == "true") FAIL() << why;
        GTEST_SKIP() << why;
    }
    auto sqlite = adotest::OpenOrFail("Provider=Quorvanta.SQLite;Mode=Read;Data Source=" + ChinookFile());
    auto postgres = adotest::OpenOrFail(adotest::PostgresConnectionString("chinook"));
    ASSERT_TRUE(sqlite && postgres);
    Shape a = Read(sqlite), b = Read(postgres);
    EXPECT_EQ(a.columns, b.columns);
    EXPECT_EQ(a.rows, b.rows);

    // Text with accents arrives the same through both, as ANSI.
    auto one = sqlite->Execute("SELECT Name FROM Artist WHERE ArtistId = 6");
    auto two = postgres->Execute("SELECT name FROM artist WHERE artist_id = 6");
    // The byte F4 is "ô" in the Western Windows code page. Text left as UTF-8 would hold the two
    // bytes C3 B4 there and not match.
    EXPECT_EQ(one->Fields()(0).Value().ToString(), "Ant\xF4nio Carlos Jobim");
    EXPECT_EQ(two->Fields()(0).Value().ToString(), "Ant\xF4nio Carlos Jobim");
}

}  // namespace
