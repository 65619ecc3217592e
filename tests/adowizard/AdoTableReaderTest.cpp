// Reading a table's columns and indexes and probing updatability, on the sample schema in a real
// SQLite file and a real Jet file.
#include "adowizard/AdoTableReader.h"
#include "adowizard/FieldRecords.h"

#include <gtest/gtest.h>

#include "datasource/DataSourceFixture.h"
#include "naming/clsField.h"
#include "naming/clsRecordset.h"
#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Connection.h"

namespace qv {
namespace {

using Strings = std::vector<std::string>;

class AdoTableReaderTest : public qvtest::NamingFixture {
protected:
    // The folder belongs to the base fixture, so it exists before this constructor runs. The
    // schema must be in the file before the connection opens it.
    AdoTableReaderTest() {
        adotest::CreateSampleSqlite(folder.File("Sample.db"));
        connection = adotest::OpenOrFail("Provider=Quorvanta.SQLite;Data Source=" + folder.File("Sample.db"));
    }
    static std::shared_ptr<clsRecordset> Record(const std::string& name, int kind = 0) {
        auto rs = std::make_shared<clsRecordset>();
        rs->sName(name);
        rs->iType(kind);
        return rs;
    }
    // Joins name and ordinal, as in "Order ID@1", so one comparison of lists covers names,
    // numbering and order.
    static Strings Columns(const clsRecordset& rs) {
        Strings names;
        for (const auto& field : rs.Fields) names.push_back(field->sName() + "@" + std::to_string(field->Ordinal()));
        return names;
    }

    std::shared_ptr<ado::Connection> connection;
};

// A space always brings brackets, while a "$" brings them just when the flag is set: "Sheet1$"
// stays bare without it, but "A B$" is bracketed for its space.
TEST_F(AdoTableReaderTest, SourceNamesInBrackets) {
    struct Case {
        const char* name;
        bool dollar;
        const char* source;
    };
    for (const Case& c : {Case{"Orders", true, "Orders"}, Case{"Order Lines", true, "[Order Lines]"},
                          Case{"Sheet1$", true, "[Sheet1$]"}, Case{"Sheet1$", false, "Sheet1$"},
                          Case{"A B$", false, "[A B$]"}})
        EXPECT_EQ(AdoTableReader::SourceName(c.name, c.dollar), c.source) << c.name;
}

TEST_F(AdoTableReaderTest, ColumnsNumberedFromOneAndReadOnce) {
    auto rs = Record("Order Lines");
    ASSERT_TRUE(AdoTableReader::ReadFields(connection, *rs));
    const Strings first = Columns(*rs);
    ASSERT_FALSE(first.empty());
    // Compares the last two characters, "@1", whatever the column is called. The fatal check above
    // is needed because front() on an empty list is undefined.
    EXPECT_EQ(first.front().substr(first.front().size() - 2), "@1");
    for (const auto& field : rs->Fields) EXPECT_EQ(field->Library(), "ADODB");
    ASSERT_TRUE(AdoTableReader::ReadFields(connection, *rs));
    EXPECT_EQ(Columns(*rs), first) << "a second read changes nothing";
    EXPECT_TRUE(reports.empty());
}

// ReadFields tries to open the table and then turns to the catalog. The failure of the first try
// stays silent, as it is normal for some sources; just the second one is reported, and then the
// result is False.
TEST_F(AdoTableReaderTest, AMissingTableFailsBothReadersWithOneReport) {
    auto rs = Record("Nowhere");
    EXPECT_FALSE(AdoTableReader::ReadFields(connection, *rs));
    EXPECT_EQ(rs->Fields.Count(), 0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].procedure, "ADOTableReadFieldsADOX");
}

TEST_F(AdoTableReaderTest, ANameAlreadyAKeyIsAddedWithoutOne) {
    clsRecordset rs;
    // Keys ignore case, so "name" meets the key of "Name" and goes in without one instead of being
    // lost or raising an error. All four fields are counted, but those without a key can be
    // reached just by position.
    for (const char* name : {"Name", "name", "", "Other"}) FieldRecords::AddKeyed(rs.Fields, FieldRecords::New(202, name, 0));
    EXPECT_EQ(rs.Fields.Count(), 4);
    EXPECT_TRUE(rs.Fields.Exists("Name"));
    EXPECT_TRUE(rs.Fields.Exists("Other"));
}

TEST_F(AdoTableReaderTest, IndexesOfATableAndViewsNotUpdatableOnSqlite) {
    auto rs = Record("Order Lines");
    AdoTableReader::ReadIndexes(connection, *rs);
    Strings indexes;
    for (const auto& name : rs->Indexes) indexes.push_back(name);
    EXPECT_NE(std::find(indexes.begin(), indexes.end(), "By Name And Qty"), indexes.end());

    auto view = Record("Big Lines", 1);
    // Supports needs the fields read first; the record further down skips this step and therefore
    // ends with both flags False.
    ASSERT_TRUE(AdoTableReader::ReadFields(connection, *view));
    AdoTableReader::Supports(connection, *view);
    EXPECT_TRUE(view->ReturnsRecords);
    EXPECT_FALSE(view->Updatable);
    auto empty = Record("Nothing", 2);
    AdoTableReader::Supports(connection, *empty);
    EXPECT_FALSE(empty->ReturnsRecords);
    EXPECT_FALSE(empty->Updatable);
}

}  // namespace
}  // namespace qv
