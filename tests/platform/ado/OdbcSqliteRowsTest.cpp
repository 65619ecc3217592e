// Results of the SQLite ODBC driver read as far as they are asked: the driver steps through the
// rows as they are fetched rather than reading each result whole when it runs, so a row that
// fails is met only when it is reached, and a read-only recordset whose rows are never asked for
// fetches none. Columns and values come out as the driver gives them reading a result whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AdoTestSupport.h"
#include "adowizard/AdoTableReader.h"
#include "datasource/DataSourceFixture.h"
#include "naming/clsField.h"
#include "naming/clsRecordset.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Error.h"

namespace {

constexpr int kRows = 3500;

// A SQLite file with table big (id, label) of kRows rows and views whose rows fail to be read
// from row `failingAt` on (SQLite's integer overflow): failing (every column a table's),
// failing_twice (with a computed column).
std::string OdbcString(const std::string& path, const std::string& more = {}) {
    return "Driver=" + adotest::SqliteOdbcDriver() + ";Database=" + path + ";" + more;
}

std::string MakeFile(const std::string& path, int failingAt) {
    auto connection = adotest::OpenOrFail(OdbcString(path));
    connection->Execute("CREATE TABLE big (id integer PRIMARY KEY, label varchar(20))");
    connection->Execute("INSERT INTO big WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < " +
                        std::to_string(kRows) + ") SELECT i, 'row ' || i FROM s");
    const std::string failing = "WHERE CASE WHEN id >= " + std::to_string(failingAt) +
                                " THEN abs(-9223372036854775807 - 1) ELSE 1 END ORDER BY id";
    connection->Execute("CREATE VIEW failing AS SELECT id, label FROM big " + failing);
    connection->Execute("CREATE VIEW failing_twice AS SELECT id, id * 2 AS twice, label FROM big " + failing);
    connection->Close();
    return path;
}

// Reads on from the recordset's first row, counting the rows read before the end or a failure;
// the failure's text, if one came.
int ReadUntilFailure(ado::Recordset& rs, std::string& failure) {
    int read = 0;
    try {
        for (; !rs.Eof(); rs.MoveNext()) {
            EXPECT_EQ(rs.Fields()("id").Value().ToLong(), read + 1);
            ++read;
        }
    } catch (const vb::Error& e) {
        failure = e.Description();
    }
    return read;
}

class OdbcSqliteRows : public testing::Test {
protected:
    void SetUp() override {
        if (adotest::SqliteOdbcDriver().empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
    }
    adotest::TempFolder folder;
};

TEST_F(OdbcSqliteRows, ARowThatFailsIsMetOnlyWhenReached) {
    const std::string path = MakeFile(folder.File("rows.db"), 2000);
    auto connection = adotest::OpenOrFail(OdbcString(path));
    ASSERT_TRUE(connection);
    struct Way {
        const char* name;
        std::function<std::shared_ptr<ado::Recordset>()> open;
    };
    auto opened = [&](long cursorType, long lockType) {
        auto rs = ado::Recordset::Create();
        rs->Open("failing", connection, cursorType, lockType, ado::adCmdTable);
        return rs;
    };
    const std::vector<Way> ways = {
        {"keyset", [&] { return opened(ado::adOpenKeyset, ado::adLockOptimistic); }},
        {"static read-only", [&] { return opened(ado::adOpenStatic, ado::adLockReadOnly); }},
        {"forward-only", [&] { return opened(ado::adOpenForwardOnly, ado::adLockReadOnly); }},
        {"Connection.Execute", [&] { return connection->Execute("SELECT id, label FROM failing"); }},
    };
    for (const Way& way : ways) {
        std::shared_ptr<ado::Recordset> rs;
        ASSERT_NO_THROW(rs = way.open()) << way.name << ": the open reads none of the rows after the first ones";
        std::string failure;
        EXPECT_EQ(ReadUntilFailure(*rs, failure), 1999) << way.name;
        EXPECT_NE(failure.find("integer overflow"), std::string::npos) << way.name << ": " << failure;
        rs->Close();
    }
    // The connection goes on working after each failure.
    EXPECT_EQ(connection->Execute("SELECT count(*) FROM big")->Fields()(0L).Value().ToLong(), kRows);
}

TEST_F(OdbcSqliteRows, AReadOnlyRecordsetFetchesNoRowUntilOneIsAskedFor) {
    const std::string path = MakeFile(folder.File("rows.db"), kRows + 1);
    auto connection = adotest::OpenOrFail(OdbcString(path));
    auto other = adotest::OpenOrFail("Provider=Quorvanta.SQLite;Data Source=" + path);
    ASSERT_TRUE(connection && other);
    auto opened = [&](long cursorType) {
        auto rs = ado::Recordset::Create();
        rs->Open("big", connection, cursorType, ado::adLockReadOnly, ado::adCmdTable);
        return rs;
    };
    const std::vector<std::pair<const char*, std::function<std::shared_ptr<ado::Recordset>()>>> ways = {
        {"static", [&] { return opened(ado::adOpenStatic); }},
        {"forward-only", [&] { return opened(ado::adOpenForwardOnly); }},
        {"Connection.Execute", [&] { return connection->Execute("SELECT id, label FROM big ORDER BY id"); }},
    };
    for (const auto& [way, open] : ways) {
        auto rs = open();
        EXPECT_EQ(rs->Fields().Count(), 2) << way;
        // Another program writes the first row after the open: nothing of the file is held, and
        // the recordset reads the row as it now is.
        const std::string label = std::string("written after the open, ") + way;
        ASSERT_NO_THROW(other->Execute("UPDATE big SET label = '" + label + "' WHERE id = 1")) << way;
        EXPECT_EQ(rs->Fields()("label").Value().ToString(), label) << way;
        rs->Close();
    }
}

// Reads `count` rows on from the current row of a recordset over big, checking that they come in
// order from `firstId` with their labels (or `changedLabel` for `changedId`).
void ReadRowsOn(ado::Recordset& rs, int firstId, int count, int changedId = 0, const std::string& changedLabel = {}) {
    for (int id = firstId; id < firstId + count; ++id, rs.MoveNext()) {
        ASSERT_FALSE(rs.Eof()) << id;
        ASSERT_EQ(rs.Fields()("id").Value().ToLong(), id);
        EXPECT_EQ(rs.Fields()("label").Value().ToString(), id == changedId ? changedLabel : "row " + std::to_string(id));
    }
}

TEST_F(OdbcSqliteRows, RowsStillToComeArriveOnceAndRightWhateverTheConnectionDoesMeanwhile) {
    const std::string path = MakeFile(folder.File("rows.db"), kRows + 1);
    auto connection = adotest::OpenOrFail(OdbcString(path));
    ASSERT_TRUE(connection);
    auto open = [&](long cursorType) {
        auto rs = ado::Recordset::Create();
        rs->Open("SELECT id, label FROM big ORDER BY id", connection, cursorType, ado::adLockOptimistic, ado::adCmdText);
        return rs;
    };
    auto first = open(ado::adOpenForwardOnly);
    ReadRowsOn(*first, 1, 150);
    // A second recordset read whole while the first is half-read.
    auto second = open(ado::adOpenKeyset);
    ReadRowsOn(*second, 1, kRows);
    EXPECT_TRUE(second->Eof());
    ReadRowsOn(*first, 151, 150);
    // A write through the first recordset and one through the connection, a transaction rolled
    // back: the first recordset's rows are those of its opening.
    first->Fields()("label").SetValue(ado::Variant(std::string("edited")));
    first->Update();
    connection->Execute("UPDATE big SET label = 'later' WHERE id = 2000");
    connection->BeginTrans();
    connection->Execute("DELETE FROM big WHERE id > 3000");
    connection->RollbackTrans();
    EXPECT_EQ(first->Fields()("label").Value().ToString(), "edited");
    first->MoveNext();
    ReadRowsOn(*first, 302, kRows - 301);
    EXPECT_TRUE(first->Eof());
    auto written = connection->Execute("SELECT label FROM big WHERE id IN (301, 2000) ORDER BY id");
    EXPECT_EQ(written->Fields()(0L).Value().ToString(), "edited");
    written->MoveNext();
    EXPECT_EQ(written->Fields()(0L).Value().ToString(), "later");
    EXPECT_EQ(connection->Execute("SELECT count(*) FROM big")->Fields()(0L).Value().ToLong(), kRows);
}

// What a statement gives: each field's description, then each row's values with their kinds.
std::vector<std::string> Outcome(const std::shared_ptr<ado::Connection>& connection, const std::string& text) {
    std::vector<std::string> lines;
    auto rs = ado::Recordset::Create();
    try {
        rs->Open(text, connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdText);
    } catch (const vb::Error& e) {
        return {"error " + e.Description()};
    }
    for (long i = 0; i < rs->Fields().Count(); ++i) {
        const auto& field = rs->Fields()(i);
        lines.push_back(field.Name() + " type " + std::to_string(field.Type()) + " size " +
                        std::to_string(field.DefinedSize()) + " attributes " + std::to_string(field.Attributes()) +
                        " precision " + std::to_string(field.Precision()) + " scale " +
                        std::to_string(field.NumericScale()));
    }
    for (; !rs->Eof(); rs->MoveNext()) {
        std::string row;
        for (long i = 0; i < rs->Fields().Count(); ++i) {
            const ado::Variant value = rs->Fields()(i).Value();
            const char* kind = value.IsNull()      ? "null"
                               : value.IsInteger() ? "integer"
                               : value.IsDouble()  ? "double"
                               : value.IsDecimal() ? "decimal"
                               : value.IsBoolean() ? "boolean"
                               : value.IsBytes()   ? "bytes"
                                                   : "text";
            row += std::string(kind) + ":" + (value.IsNull() || value.IsBytes() ? "" : value.ToString()) + " | ";
        }
        lines.push_back(row);
    }
    return lines;
}

TEST_F(OdbcSqliteRows, ColumnsAndValuesAreThoseOfAResultReadWhole) {
    const std::string path = folder.File("types.db");
    auto maker = adotest::OpenOrFail(OdbcString(path));
    for (const char* statement :
         {"CREATE TABLE kinds (a INTEGER PRIMARY KEY, b varchar(20), c numeric(10,2), d datetime, e real, f blob, "
          "g boolean, h text, i decimal(18,4), j date, k bigint, l char(5), m smallint, n double, o time)",
          "INSERT INTO kinds VALUES (1, 'x', 1.25, '2020-01-02 03:04:05', 1.5, x'00ff', 1, 'long text', 2.5, "
          "'2020-01-02', 5000000000, 'abc', 7, 0.1, '10:11:12')",
          "INSERT INTO kinds VALUES (2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
          "NULL)",
          "INSERT INTO kinds (a, b) VALUES (3, '42')", "CREATE TABLE empty (a integer, b varchar(9))",
          "CREATE VIEW computed AS SELECT a, a * 2 AS twice, b || 'y' AS joined, count(*) AS n, max(d) AS latest "
          "FROM kinds GROUP BY a, b"})
        maker->Execute(statement);
    maker->Close();
    auto stepping = adotest::OpenOrFail(OdbcString(path));
    auto whole = adotest::OpenOrFail(OdbcString(path, "StepAPI=0"));
    ASSERT_TRUE(stepping && whole);
    for (const char* text : {
             "SELECT * FROM kinds ORDER BY a",
             "SELECT * FROM computed",
             "SELECT a, a * 2 AS twice, 1.5 AS literal, 'text' AS word, x'0102' AS bin, NULL AS nothing, a / 2.0 AS half "
             "FROM kinds ORDER BY a",
             "SELECT b + 0 AS number FROM kinds ORDER BY a DESC",
             "SELECT a, a FROM kinds ORDER BY a;",
             "SELECT count(*) AS n, max(a) AS top, sum(e) AS total FROM empty",
             "SELECT a + 1 AS next FROM empty",
             "WITH t(x) AS (SELECT a * 3 FROM kinds) SELECT x, x * 1.5 AS y FROM t ORDER BY x",
             "SELECT k, k + 1 AS more, typeof(k) AS kind FROM kinds ORDER BY a",
             "SELECT no_such_column FROM kinds",
         })
        EXPECT_EQ(Outcome(stepping, text), Outcome(whole, text)) << text;
}

class OdbcSqliteWizardFields : public qvtest::NamingFixture {};

TEST_F(OdbcSqliteWizardFields, FieldsAreReadWithoutReadingRows) {
    if (adotest::SqliteOdbcDriver().empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
    // From the second row on, no row of the view can be read.
    const std::string path = MakeFile(folder.File("rows.db"), 2);
    auto connection = adotest::OpenOrFail(OdbcString(path));
    ASSERT_TRUE(connection);
    qv::clsRecordset rs;
    rs.sName("failing_twice");
    ASSERT_TRUE(qv::AdoTableReader::ReadFields(connection, rs));
    std::vector<std::string> fields;
    for (const auto& field : rs.Fields)
        fields.push_back(field->sName() + " " + std::to_string(field->Ordinal()) + " " + std::to_string(field->iType()) +
                         " " + std::to_string(field->Size()));
    EXPECT_EQ(fields, (std::vector<std::string>{"id 1 3 4", "twice 2 3 4", "label 3 200 20"}));
    EXPECT_TRUE(reports.empty());
}

}  // namespace
