// Names that are patterns to ODBC's catalog functions ("_" and "%" match any character there)
// are found exactly, whatever the driver makes of the escape.
#include <gtest/gtest.h>

#include "AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"

namespace {

using Strings = std::vector<std::string>;

// Creates tables whose names overlap when read as patterns, then asks the schema for each by name
// and expects that table alone.
TEST(OdbcNames, UnderscoresAndPercentSignsAreNoWildcards) {
    if (adotest::SqliteOdbcDriver().empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
    // Declared before the connection, so it is destroyed after it.
    adotest::TempFolder folder;
    std::string path = folder.File("names.db");
    auto odbc = adotest::OpenOrFail("Driver=" + adotest::SqliteOdbcDriver() + ";Database=" + path);
    ASSERT_TRUE(odbc);
    // As a pattern my_table also matches myXtable, whose column z would then join a_b and c.
    for (const char* statement : {"CREATE TABLE my_table (a_b INTEGER, c INTEGER)", "CREATE TABLE myXtable (z INTEGER)",
                                  "CREATE TABLE \"100%\" (p INTEGER)"})
        odbc->Execute(statement);
    struct Case { const char* table; Strings columns; };
    for (const Case& c : {Case{"my_table", {"a_b", "c"}}, Case{"myXtable", {"z"}}, Case{"100%", {"p"}}}) {
        // The criteria go by position: catalog, schema, table name, the first two left empty.
        auto rows = odbc->OpenSchema(ado::adSchemaColumns, {{}, {}, c.table});
        EXPECT_EQ(adotest::Column(rows, "COLUMN_NAME"), c.columns) << c.table;
        // An unescaped my_table would list two tables here.
        auto tables = odbc->OpenSchema(ado::adSchemaTables, {{}, {}, c.table});
        EXPECT_EQ(adotest::Column(tables, "TABLE_NAME"), Strings{c.table});
    }
}

}  // namespace
