// A write through a recordset acts on the row that was read, found by the values exactly as the
// engine holds them: NUMERIC keys of more digits than a Double keeps or with a fraction, a text
// key the code page cannot hold beside a row whose key is literally its '?' form, a timestamp
// key with fractions of seconds, a REAL column of a table without a key; two rows a write cannot
// tell apart are both left as they were. Through PostgreSQL and SQLite over ODBC, and the SQLite
// provider.
#include <gtest/gtest.h>

#include "AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Error.h"

namespace {

using adotest::SampleSource;

// "Ελλάδα" as each engine's SQL writes it in code-page text.
constexpr const char* kGreekPostgres = "U&'\\0395\\03BB\\03BB\\03AC\\03B4\\03B1'";
constexpr const char* kGreekSqlite = "char(917, 955, 955, 940, 948, 945)";

struct KeyCase {
    const char* title;
    const char* create;  // a table items with a label column (names PostgreSQL keeps as written)
    const char* rows;    // two rows, the one acted on labelled 'mine', the other 'other'; {GREEK}
};

const KeyCase kKeyCases[] = {
    {"numeric(20,0) keys one apart beyond a Double's digits",
     "CREATE TABLE items (Id numeric(20,0) PRIMARY KEY, Label varchar(10))",
     "INSERT INTO items VALUES (9007199254740993, 'mine'); INSERT INTO items VALUES (9007199254740992, 'other')"},
    {"fractional numeric key", "CREATE TABLE items (Id numeric(10,2) PRIMARY KEY, Label varchar(10))",
     "INSERT INTO items VALUES (0.1, 'mine'); INSERT INTO items VALUES (0.2, 'other')"},
    {"text key outside the code page beside its '?' form",
     "CREATE TABLE items (Country varchar(20) PRIMARY KEY, Label varchar(10))",
     "INSERT INTO items VALUES ({GREEK}, 'mine'); INSERT INTO items VALUES ('\?\?\?\?\?\?', 'other')"},
    {"timestamp key with fractions of seconds", "CREATE TABLE items (Stamp timestamp PRIMARY KEY, Label varchar(10))",
     "INSERT INTO items VALUES ('2024-01-02 03:04:05.123', 'mine'); INSERT INTO items VALUES ('2024-01-02 03:04:05', 'other')"},
    {"real column of a table without a key", "CREATE TABLE items (Reading real, Label varchar(10))",
     "INSERT INTO items VALUES (0.1, 'mine'); INSERT INTO items VALUES (0.2, 'other')"},
};

// The labels of every row of items, in order.
std::vector<std::string> ItemLabels(const std::shared_ptr<ado::Connection>& connection) {
    auto rs = connection->Execute("SELECT label FROM items ORDER BY label");
    std::vector<std::string> labels;
    for (; !rs->Eof(); rs->MoveNext()) labels.push_back(rs->Fields()(0L).Value().ToString());
    return labels;
}

class AdoExactRow : public testing::TestWithParam<std::tuple<SampleSource::Kind, KeyCase>> {
protected:
    void SetUp() override {
        adotest::ConnectOrSkip(source, connection);
        if (!connection) return;
        const KeyCase& c = std::get<1>(GetParam());
        connection->Execute(c.create);
        std::string rows = c.rows;
        const std::string greek = kind() == SampleSource::Kind::OdbcPostgres ? kGreekPostgres : kGreekSqlite;
        if (size_t at = rows.find("{GREEK}"); at != std::string::npos) rows.replace(at, 7, greek);
        for (size_t start = 0; start < rows.size();) {
            size_t end = rows.find("; ", start);
            connection->Execute(rows.substr(start, end - start));
            start = end == std::string::npos ? rows.size() : end + 2;
        }
    }
    SampleSource::Kind kind() const { return std::get<0>(GetParam()); }

    // The recordset on Items, on the row labelled 'mine'.
    std::shared_ptr<ado::Recordset> Mine() {
        auto rs = ado::Recordset::Create();
        rs->Open("items", connection, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdTable);
        rs->Find("Label = 'mine'");
        EXPECT_FALSE(rs->Eof());
        return rs;
    }
    std::vector<std::string> Labels() { return ItemLabels(connection); }

    SampleSource source{kind()};
    std::shared_ptr<ado::Connection> connection;
};

TEST_P(AdoExactRow, UpdateChangesTheRowThatWasRead) {
    if (!connection) return;
    auto rs = Mine();
    rs->Fields()("Label").SetValue("changed");
    rs->Update();
    rs->Close();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"changed", "other"}));
}

TEST_P(AdoExactRow, DeleteRemovesTheRowThatWasRead) {
    if (!connection) return;
    auto rs = Mine();
    rs->Delete();
    rs->Close();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"other"}));
}

INSTANTIATE_TEST_SUITE_P(Keys, AdoExactRow,
                         testing::Combine(testing::Values(SampleSource::Kind::OdbcPostgres, SampleSource::Kind::OdbcSqlite,
                                                          SampleSource::Kind::Sqlite),
                                          testing::ValuesIn(kKeyCases)),
                         [](const auto& info) {
                             std::string name = std::string(adotest::KindName(std::get<0>(info.param))) + "_" +
                                                std::to_string(info.index % std::size(kKeyCases));
                             return name;
                         });

// Two rows the engine cannot tell apart, in a table without a key: a write that would reach both
// is refused and changes neither (the driver's own transaction undoes it).
class AdoTwinRows : public testing::TestWithParam<SampleSource::Kind> {
protected:
    void SetUp() override {
        adotest::ConnectOrSkip(source, connection);
        if (!connection) return;
        connection->Execute("CREATE TABLE items (reading real, label varchar(10))");
        connection->Execute("INSERT INTO items VALUES (0.1, 'same')");
        connection->Execute("INSERT INTO items VALUES (0.1, 'same')");
    }

    SampleSource source{GetParam()};
    std::shared_ptr<ado::Connection> connection;
};

TEST_P(AdoTwinRows, WriteThatWouldReachBothChangesNothing) {
    if (!connection) return;
    auto rs = ado::Recordset::Create();
    rs->Open("items", connection, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdTable);
    for (bool edit : {true, false}) {
        try {
            if (edit) {
                rs->Fields()("label").SetValue("changed");
                rs->Update();
            } else {
                rs->Delete();
            }
            ADD_FAILURE() << "a write reached two rows";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Description(), "Key column information is insufficient or incorrect. Too many rows were "
                                       "affected by update.");
            rs->CancelUpdate();
        }
    }
    // Inside a transaction of the program's own, only its savepoint is undone.
    connection->BeginTrans();
    EXPECT_THROW(rs->Delete(), vb::Error);
    connection->Execute("INSERT INTO items VALUES (0.2, 'kept')");
    connection->CommitTrans();
    rs->Close();
    EXPECT_EQ(ItemLabels(connection), (std::vector<std::string>{"kept", "same", "same"}));
}

INSTANTIATE_TEST_SUITE_P(Drivers, AdoTwinRows,
                         testing::Values(SampleSource::Kind::OdbcPostgres, SampleSource::Kind::OdbcSqlite),
                         [](const auto& info) { return std::string(adotest::KindName(info.param)); });

class AdoExactNumbers : public testing::Test {
protected:
    void SetUp() override { adotest::ConnectOrSkip(source, connection); }

    SampleSource source{SampleSource::Kind::OdbcPostgres};
    std::shared_ptr<ado::Connection> connection;
};

// NUMERIC values read as ADO's Decimal, exactly; one of more digits than a Decimal holds reads as
// the nearest Double, and its row is still found by its own digits.
TEST_F(AdoExactNumbers, NumericReadsAsDecimalAndWritesFindTheirRow) {
    if (!connection) return;
    connection->Execute("CREATE TABLE amounts (amount numeric PRIMARY KEY, label varchar(40))");
    struct Case {
        const char* stored;
        bool decimal;
        const char* read;
    };
    const Case cases[] = {
        {"12345678901234567890.123456789", true, "12345678901234567890.123456789"},
        {"-0.0000000000000000000000000001", true, "-0.0000000000000000000000000001"},
        {"79228162514264337593543950335", true, "79228162514264337593543950335"},
        {"1.50", true, "1.5"},
        {"123456789012345678901234567890123", false, "1.23456789012346E+32"},
        {"123456789012345678901234567890124", false, "1.23456789012346E+32"},
    };
    for (const Case& c : cases)
        connection->Execute(std::string("INSERT INTO amounts VALUES (") + c.stored + ", '" + c.stored + "')");
    auto rs = ado::Recordset::Create();
    rs->Open("amounts", connection, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdTable);
    EXPECT_EQ(rs->Fields()("Amount").Type(), ado::adNumeric);
    for (const Case& c : cases) {
        rs->MoveFirst();
        rs->Find(std::string("Label = '") + c.stored + "'");
        ASSERT_FALSE(rs->Eof()) << c.stored;
        const ado::Variant value = rs->Fields()("Amount").Value();
        EXPECT_EQ(value.IsDecimal(), c.decimal) << c.stored;
        EXPECT_EQ(value.ToString(), c.read);
        rs->Fields()("Label").SetValue("seen");
        rs->Update();
    }
    rs->Close();
    auto seen = connection->Execute("SELECT count(*) FROM amounts WHERE label = 'seen'");
    EXPECT_EQ(seen->Fields()(0L).Value().ToLong(), static_cast<long long>(std::size(cases)));
}

// A value assigned to a NUMERIC field is written exactly: a Decimal read from another row, a text
// of digits, a whole number of 19 digits; a Double as the 15 digits it shows.
TEST_F(AdoExactNumbers, AssignedNumericIsWrittenExactly) {
    if (!connection) return;
    connection->Execute("CREATE TABLE ledger (id integer PRIMARY KEY, amount numeric(40,12))");
    connection->Execute("INSERT INTO ledger VALUES (1, 12345678901234567890.123456789)");
    auto rs = ado::Recordset::Create();
    rs->Open("ledger", connection, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdTable);
    const ado::Variant read = rs->Fields()("Amount").Value();
    for (const auto& [id, value] : std::vector<std::pair<long, ado::Variant>>{
             {2, read}, {3, ado::Variant("-9007199254740993.25")}, {4, ado::Variant(9223372036854775807LL)},
             {5, ado::Variant(0.1)}, {6, ado::Variant(1.5e-7)}}) {
        rs->AddNew();
        rs->Fields()("Id").SetValue(id);
        rs->Fields()("Amount").SetValue(value);
        rs->Update();
    }
    // A Double beyond every Decimal overflows; the field keeps its value.
    rs->AddNew();
    rs->Fields()("Id").SetValue(7L);
    try {
        rs->Fields()("Amount").SetValue(1e30);
        ADD_FAILURE() << "1e30 taken";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::err::Overflow);
    }
    EXPECT_TRUE(rs->Fields()("Amount").Value().IsNull());
    rs->CancelUpdate();
    rs->Close();
    auto stored = connection->Execute("SELECT amount::text FROM ledger ORDER BY id");
    std::vector<std::string> texts;
    for (; !stored->Eof(); stored->MoveNext()) texts.push_back(stored->Fields()(0L).Value().ToString());
    EXPECT_EQ(texts, (std::vector<std::string>{"12345678901234567890.123456789000", "12345678901234567890.123456789000",
                                               "-9007199254740993.250000000000", "9223372036854775807.000000000000",
                                               "0.100000000000", "0.000000150000"}));
}

}  // namespace
