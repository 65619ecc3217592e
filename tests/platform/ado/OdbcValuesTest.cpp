// Values and lookups over real servers (PostgreSQL and SQLite through their ODBC drivers): money
// read as its amount, keys a driver gives alike (a repeated daylight-saving hour, an era), Find on
// whole and NUMERIC keys compared exactly, a new key read back after AddNew, and rows fetched as
// they are read; and the row each write finds after them.
#include <gtest/gtest.h>

#include "AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/CurrencyText.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Error.h"

namespace {

using adotest::SampleSource;

// Every value of the first column of a query, as text ("<Null>" for Null).
std::vector<std::string> Texts(const std::shared_ptr<ado::Connection>& connection, const std::string& query) {
    auto rs = connection->Execute(query);
    std::vector<std::string> texts;
    for (; !rs->Eof(); rs->MoveNext()) {
        const ado::Variant value = rs->Fields()(0L).Value();
        texts.push_back(value.IsNull() ? "<Null>" : value.ToString());
    }
    return texts;
}

TEST(CurrencyText, ReadsTheAmountOfEveryForm) {
    const std::pair<const char*, const char*> cases[] = {
        {"$1,234.56", "1234.56"},       {"-$1,234.56", "-1234.56"},   {"($1,234.56)", "-1234.56"},
        {"$-0.01", "-0.01"},            {"1.234,56 €", "1234.56"},    {"1 234 567,89 EUR", "1234567.89"},
        {"1234,56-", "-1234.56"},       {"$92,233,720,368,547,758.07", "92233720368547758.07"},
        {"$0.00", "0.00"},              {"$1,234", "1234"},           {"$.50", "0.50"},
        {"CHF 1'234.50", "1234.50"},
    };
    for (const auto& [text, digits] : cases) {
        const auto read = ado::CurrencyText::Digits(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(*read, digits) << text;
    }
    for (const char* text : {"", "$", "abc", "1-2", "12 $ 3.5", "$1,2$3"})
        EXPECT_FALSE(ado::CurrencyText::Digits(text)) << text;
}

class AdoPostgresValues : public testing::Test {
protected:
    void SetUp() override { adotest::ConnectOrSkip(source, connection); }

    SampleSource source{SampleSource::Kind::OdbcPostgres};
    std::shared_ptr<ado::Connection> connection;
};

// The driver gives money as a FLOAT written for people ("-$1,234.56"): each reads as its amount,
// and a write through a table without a key (every column finds the row) lands on its row.
TEST_F(AdoPostgresValues, MoneyReadsItsAmountAndFindsItsRow) {
    if (!connection) return;
    connection->Execute("CREATE TABLE till (amount money, label varchar(10))");
    connection->Execute("INSERT INTO till VALUES ('-1234.56', 'negative'), ('1234567.89', 'large'), "
                        "('0.5', 'half'), (NULL, 'none'), ('-92233720368547758.08', 'smallest')");
    auto rs = ado::Recordset::Create();
    rs->Open("SELECT amount, label FROM till", connection, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdText);
    const std::pair<const char*, double> expected[] = {
        {"negative", -1234.56}, {"large", 1234567.89}, {"half", 0.5}, {"smallest", -92233720368547758.08}};
    for (const auto& [label, amount] : expected) {
        rs->MoveFirst();
        rs->Find(std::string("label = '") + label + "'");
        ASSERT_FALSE(rs->Eof()) << label;
        EXPECT_DOUBLE_EQ(rs->Fields()("amount").Value().ToDouble(), amount) << label;
    }
    rs->MoveFirst();
    rs->Find("amount = -1234.56");
    ASSERT_FALSE(rs->Eof());
    rs->Fields()("label").SetValue("changed");
    rs->Update();
    rs->MoveFirst();
    rs->Find("label = 'none'");
    EXPECT_TRUE(rs->Fields()("amount").Value().IsNull());
    rs->Close();
    EXPECT_EQ(Texts(connection, "SELECT label FROM till WHERE amount = '-1234.56'::money"),
              (std::vector<std::string>{"changed"}));
}

// Two keys a driver gives alike: the instants of the hour repeated when daylight saving time ends
// (both read as the session's local 01:30), and a date of the same day before and after the common
// era; also instants of one day before and after it. An edit, then a delete, of the first row acts
// on it, not on the other: through the table and through SQL text of every kind the wizard's
// code and hand-written code open (an ORDER BY, a select list, a WHERE, a table's alias). Also
// keys that differ by a microsecond, in zones of offsets in minutes and (before standard time)
// in seconds, whose server text is up to 32 characters long and beyond; years past 9999, and
// infinities, which the driver shows as zeros or as ordinary dates; and a session whose DateStyle
// writes zone abbreviations the server reads as other zones ("IST").
TEST_F(AdoPostgresValues, KeysReadAlikeAreWrittenByWhatTheServerHolds) {
    if (!connection) return;
    struct Case {
        const char* session;  // the session's time zone, and its DateStyle where it is not ISO
        const char* type;
        const char* first;
        const char* second;
        const char* firstShows;
        const char* secondShows;
    };
    const char* newYork = "SET TIME ZONE 'America/New_York'";
    const char* kolkata = "SET TIME ZONE 'Asia/Kolkata'";
    const char* german = "SET TIME ZONE 'Asia/Kolkata'; SET DateStyle = 'German'";
    const Case cases[] = {
        {newYork, "timestamptz", "2024-11-03 05:30:00+00", "2024-11-03 06:30:00+00", "2024-11-03 01:30:00",
         "2024-11-03 01:30:00"},
        {newYork, "date", "2000-01-01 BC", "2000-01-01", "2000-01-01 BC", "2000-01-01"},
        {newYork, "date", "0044-03-15 BC", "0044-03-15", "0044-03-15 BC", "0044-03-15"},
        {newYork, "timestamptz", "2000-01-01 05:30:00+00 BC", "2000-01-01 05:30:00+00", "2000-01-01 00:33:58 BC",
         "2000-01-01 00:30:00"},
        {newYork, "timestamptz", "2024-11-03 05:30:00.123456+00", "2024-11-03 06:30:00.123456+00",
         "2024-11-03 01:30:00.123456", "2024-11-03 01:30:00.123456"},
        {newYork, "timestamptz", "1850-06-01 12:00:00.123456+00", "1850-06-01 12:00:00.123457+00",
         "1850-06-01 07:03:58.123456", "1850-06-01 07:03:58.123457"},
        {kolkata, "timestamptz", "2021-03-01 00:00:37.623456+00", "2021-03-01 00:00:37.623457+00",
         "2021-03-01 05:30:37.623456", "2021-03-01 05:30:37.623457"},
        {kolkata, "timestamptz", "2000-01-01 05:30:00.5+00 BC", "2000-01-01 05:30:00.25+00 BC",
         "2000-01-01 11:23:28.5 BC", "2000-01-01 11:23:28.25 BC"},
        {"SET TIME ZONE 'UTC'", "timestamptz", "2021-03-01 00:00:37.5+00", "2021-03-01 00:00:37.25+00",
         "2021-03-01 00:00:37.5", "2021-03-01 00:00:37.25"},
        {newYork, "timestamptz", "10000-01-02 00:00:00+00", "10001-01-02 00:00:00+00", "10000-01-01 19:00:00",
         "10001-01-01 19:00:00"},
        {newYork, "timestamptz", "infinity", "-infinity", "9999-12-31 23:59:59", "9999-01-01 00:00:00 BC"},
        {newYork, "date", "10000-01-01", "10001-01-01", "10000-01-01", "10001-01-01"},
        {newYork, "date", "infinity", "-infinity", "infinity", "-infinity"},
        {german, "timestamptz", "2021-03-01 00:00:37.623456+00", "2021-03-01 00:00:37.623457+00",
         "2021-03-01 05:30:37.623456", "2021-03-01 05:30:37.623457"},
        {german, "date", "2000-01-01 BC", "2000-01-01", "2000-01-01 BC", "2000-01-01"},
    };
    const std::pair<const char*, long> sources[] = {
        {"keyed", ado::adCmdTable},
        {"SELECT * FROM keyed ORDER BY at", ado::adCmdText},
        {"SELECT label, at FROM keyed WHERE label <> 'none;' ORDER BY label DESC", ado::adCmdText},
        {"SELECT k.at, k.label FROM public.keyed AS k", ado::adCmdText},
    };
    for (const Case& c : cases) {
        // The driver's own DateStyle, then the case's settings.
        connection->Execute(std::string("SET DateStyle = 'ISO'; ") + c.session);
        for (const auto& [text, kind] : sources) {
            SCOPED_TRACE(std::string(c.type) + " " + c.first + " after " + c.session + " through " + text);
            connection->Execute("DROP TABLE IF EXISTS keyed");
            connection->Execute(std::string("CREATE TABLE keyed (at ") + c.type + " PRIMARY KEY, label varchar(10))");
            connection->Execute(std::string("INSERT INTO keyed VALUES ('") + c.first + "', 'first'), ('" + c.second +
                                "', 'second')");
            auto rs = ado::Recordset::Create();
            rs->Open(text, connection, ado::adOpenKeyset, ado::adLockOptimistic, kind);
            ASSERT_EQ(rs->Fields().Count(), 2);
            EXPECT_EQ(rs->Fields()("at").Type(), std::string(c.type) == "date" ? ado::adDBDate : ado::adDBTimeStamp);
            rs->Find("label = 'second'");
            ASSERT_FALSE(rs->Eof());
            EXPECT_EQ(rs->Fields()("at").Value().ToString(), c.secondShows);
            rs->MoveFirst();
            rs->Find("label = 'first'");
            ASSERT_FALSE(rs->Eof());
            EXPECT_EQ(rs->Fields()("at").Value().ToString(), c.firstShows);
            rs->Fields()("label").SetValue("edited");
            rs->Update();
            EXPECT_EQ(Texts(connection, std::string("SELECT label FROM keyed WHERE at = '") + c.first + "'"),
                      (std::vector<std::string>{"edited"}));
            rs->Delete();
            rs->Close();
            EXPECT_EQ(Texts(connection, "SELECT label FROM keyed"), (std::vector<std::string>{"second"}));
        }
    }
    // Text that is not one SELECT is read as the driver gives it: a row is not found by such a
    // key, so nothing is written through it.
    auto rs = ado::Recordset::Create();
    rs->Open("SELECT * FROM keyed ORDER BY at; SELECT 1", connection, ado::adOpenKeyset, ado::adLockOptimistic,
             ado::adCmdText);
    EXPECT_FALSE(rs->Supports(ado::adUpdate));
    rs->Close();
}

// Find "id = 9007199254740993" on a whole or NUMERIC key lands on that row, not on
// 9007199254740992 (which a Double cannot tell from it), and a Delete after it removes it.
class AdoExactFind : public testing::TestWithParam<std::tuple<SampleSource::Kind, const char*>> {
protected:
    void SetUp() override { adotest::ConnectOrSkip(source, connection); }

    SampleSource source{std::get<0>(GetParam())};
    std::shared_ptr<ado::Connection> connection;
};

TEST_P(AdoExactFind, FindsTheKeyAsWrittenAndDeletesThatRow) {
    if (!connection) return;
    connection->Execute(std::string("CREATE TABLE items (id ") + std::get<1>(GetParam()) +
                        " PRIMARY KEY, label varchar(10))");
    connection->Execute("INSERT INTO items VALUES (9007199254740992, 'even')");
    connection->Execute("INSERT INTO items VALUES (9007199254740993, 'odd')");
    connection->Execute("INSERT INTO items VALUES (9007199254740994, 'next')");
    auto rs = ado::Recordset::Create();
    rs->Open("SELECT id, label FROM items ORDER BY label", connection, ado::adOpenKeyset, ado::adLockOptimistic,
             ado::adCmdText);
    const std::pair<const char*, const char*> finds[] = {
        {"id = 9007199254740993", "odd"},   {"id = 9007199254740993.0", "odd"}, {"id > 9007199254740993", "next"},
        {"id < 9007199254740993", "even"}, {"id >= 9007199254740993", "next"}, {"id <> 9007199254740993", "even"}};
    for (const auto& [criteria, label] : finds) {
        rs->MoveFirst();
        rs->Find(criteria);
        ASSERT_FALSE(rs->Eof()) << criteria;
        EXPECT_EQ(rs->Fields()("label").Value().ToString(), label) << criteria;
    }
    rs->MoveFirst();
    rs->Find("id = 9007199254740995");
    EXPECT_TRUE(rs->Eof());
    rs->MoveFirst();
    rs->Find("id = 9007199254740993");
    rs->Delete();
    rs->Close();
    EXPECT_EQ(Texts(connection, "SELECT label FROM items ORDER BY label"), (std::vector<std::string>{"even", "next"}));
}

INSTANTIATE_TEST_SUITE_P(Keys, AdoExactFind,
                         testing::Combine(testing::Values(SampleSource::Kind::OdbcPostgres,
                                                          SampleSource::Kind::OdbcSqlite, SampleSource::Kind::Sqlite),
                                          testing::Values("bigint", "numeric(20,0)")),
                         [](const auto& info) {
                             return std::string(adotest::KindName(std::get<0>(info.param))) +
                                    (std::string(std::get<1>(info.param)) == "bigint" ? "_bigint" : "_numeric");
                         });

// After AddNew and Update on a key the server numbers, the key field holds the new number, and an
// edit and a delete of that row in the same recordset find it.
class AdoNewKey : public testing::TestWithParam<SampleSource::Kind> {
protected:
    void SetUp() override { adotest::ConnectOrSkip(source, connection); }

    SampleSource source{GetParam()};
    std::shared_ptr<ado::Connection> connection;
};

TEST_P(AdoNewKey, KeyIsReadBackAndItsRowCanBeEditedAndDeleted) {
    if (!connection) return;
    const bool postgres = GetParam() == SampleSource::Kind::OdbcPostgres;
    connection->Execute(postgres ? "CREATE TABLE items (id integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY, "
                                   "label varchar(10), made varchar(10) DEFAULT 'server')"
                                 : "CREATE TABLE items (id INTEGER PRIMARY KEY, label varchar(10), "
                                   "made varchar(10) DEFAULT 'server')");
    connection->Execute("INSERT INTO items (label) VALUES ('old')");
    auto rs = ado::Recordset::Create();
    rs->Open("SELECT id, label, made FROM items", connection, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdText);
    std::vector<long long> keys;
    for (const char* label : {"first", "second"}) {
        rs->AddNew();
        rs->Fields()("label").SetValue(label);
        rs->Update();
        const ado::Variant key = rs->Fields()("id").Value();
        ASSERT_FALSE(key.IsNull()) << label;
        keys.push_back(key.ToLong());
        EXPECT_EQ(rs->Fields()("made").Value().ToString(), "server");
    }
    EXPECT_EQ(keys, (std::vector<long long>{2, 3}));
    rs->MovePrevious();
    EXPECT_EQ(rs->Fields()("label").Value().ToString(), "first");
    rs->Fields()("label").SetValue("edited");
    rs->Update();
    rs->MoveLast();
    rs->Delete();
    rs->Close();
    EXPECT_EQ(Texts(connection, "SELECT label FROM items ORDER BY id"), (std::vector<std::string>{"old", "edited"}));
}

// A row added through an updatable view has the key the server gave it, so that the same
// recordset edits and deletes it.
TEST_P(AdoNewKey, KeyOfARowAddedThroughAViewIsReadBack) {
    if (!connection || GetParam() != SampleSource::Kind::OdbcPostgres) return;
    connection->Execute("CREATE TABLE items (id serial PRIMARY KEY, label varchar(10))");
    connection->Execute("CREATE VIEW shown AS SELECT id, label FROM items");
    connection->Execute("INSERT INTO items (label) VALUES ('old')");
    auto rs = ado::Recordset::Create();
    rs->Open("shown", connection, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdTable);
    rs->AddNew();
    rs->Fields()("label").SetValue("new");
    rs->Update();
    ASSERT_FALSE(rs->Fields()("id").Value().IsNull());
    EXPECT_EQ(rs->Fields()("id").Value().ToLong(), 2);
    rs->Fields()("label").SetValue("edited");
    rs->Update();
    EXPECT_EQ(Texts(connection, "SELECT label FROM items ORDER BY id"), (std::vector<std::string>{"old", "edited"}));
    rs->Delete();
    rs->Close();
    EXPECT_EQ(Texts(connection, "SELECT label FROM items ORDER BY id"), (std::vector<std::string>{"old"}));
}

INSTANTIATE_TEST_SUITE_P(Drivers, AdoNewKey,
                         testing::Values(SampleSource::Kind::OdbcPostgres, SampleSource::Kind::OdbcSqlite),
                         [](const auto& info) { return std::string(adotest::KindName(info.param)); });

// An insert a BEFORE INSERT trigger cancels wrote no row: Update says so, as it does for a
// cancelled change, the new row is not among the recordset's and the addition stays pending
// until it is cancelled or corrected. Through a table and through SQL text, on each engine.
class AdoCancelledInsert : public testing::TestWithParam<SampleSource::Kind> {
protected:
    void SetUp() override {
        adotest::ConnectOrSkip(source, connection);
        if (!connection) return;
        connection->Execute("CREATE TABLE guarded (id integer PRIMARY KEY, label varchar(10))");
        connection->Execute("INSERT INTO guarded VALUES (1, 'old')");
        if (GetParam() == SampleSource::Kind::OdbcPostgres) {
            connection->Execute("CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                "IF NEW.label = 'refused' THEN RETURN NULL; END IF; RETURN NEW; END $$");
            connection->Execute("CREATE TRIGGER refusing BEFORE INSERT ON guarded FOR EACH ROW EXECUTE FUNCTION refuse()");
        } else {
            connection->Execute("CREATE TRIGGER refusing BEFORE INSERT ON guarded WHEN NEW.label = 'refused' "
                                "BEGIN SELECT RAISE(IGNORE); END");
        }
    }

    SampleSource source{GetParam()};
    std::shared_ptr<ado::Connection> connection;
};

TEST_P(AdoCancelledInsert, UpdateSaysNoRowWasWritten) {
    if (!connection) return;
    for (const auto& [text, kind] : {std::pair<const char*, long>{"guarded", ado::adCmdTable},
                                     {"SELECT id, label FROM guarded ORDER BY id", ado::adCmdText}}) {
        auto rs = ado::Recordset::Create();
        rs->Open(text, connection, ado::adOpenKeyset, ado::adLockOptimistic, kind);
        rs->AddNew();
        rs->Fields()("id").SetValue(2L);
        rs->Fields()("label").SetValue("refused");
        try {
            rs->Update();
            ADD_FAILURE() << text << ": a cancelled insert was reported written";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), -2147217864L) << text;
        }
        EXPECT_EQ(rs->EditMode(), ado::adEditAdd) << text;
        rs->Fields()("label").SetValue("kept");
        rs->Update();
        EXPECT_EQ(rs->RecordCount(), 2) << text;
        rs->Delete();
        rs->AddNew();
        rs->Fields()("id").SetValue(3L);
        rs->Fields()("label").SetValue("refused");
        EXPECT_THROW(rs->Update(), vb::Error) << text;
        rs->CancelUpdate();
        EXPECT_EQ(rs->RecordCount(), 1) << text;
        rs->Close();
        EXPECT_EQ(Texts(connection, "SELECT label FROM guarded ORDER BY id"), (std::vector<std::string>{"old"})) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, AdoCancelledInsert,
                         testing::Values(SampleSource::Kind::OdbcPostgres, SampleSource::Kind::OdbcSqlite,
                                         SampleSource::Kind::Sqlite),
                         [](const auto& info) { return std::string(adotest::KindName(info.param)); });

// Rows are fetched as they are read; what the recordset shows is still what the source held when
// it opened: a write, a transaction's end or the connection's close meanwhile reads the rest
// first, and RecordCount, MoveLast, Find and a write of the last row see every row.
class AdoRowsAsRead : public testing::TestWithParam<SampleSource::Kind> {
protected:
    void SetUp() override {
        adotest::ConnectOrSkip(source, connection);
        if (!connection) return;
        connection->Execute("CREATE TABLE items (id integer PRIMARY KEY, label varchar(20))");
        connection->BeginTrans();
        for (int i = 1; i <= kRows; ++i)
            connection->Execute("INSERT INTO items VALUES (" + std::to_string(i) + ", 'row " + std::to_string(i) + "')");
        connection->CommitTrans();
    }
    std::shared_ptr<ado::Recordset> OpenItems() {
        auto rs = ado::Recordset::Create();
        rs->Open("SELECT id, label FROM items ORDER BY id", connection, ado::adOpenKeyset, ado::adLockOptimistic,
                 ado::adCmdText);
        return rs;
    }

    static constexpr int kRows = 450;
    SampleSource source{GetParam()};
    std::shared_ptr<ado::Connection> connection;
};

TEST_P(AdoRowsAsRead, RecordsetKeepsTheRowsOfItsOpening) {
    if (!connection) return;
    auto rs = OpenItems();
    auto other = OpenItems();
    connection->Execute("DELETE FROM items WHERE id > 10");
    EXPECT_EQ(rs->RecordCount(), kRows);
    rs->MoveLast();
    EXPECT_EQ(rs->Fields()("label").Value().ToString(), "row 450");
    rs->Close();
    int seen = 0;
    for (; !other->Eof(); other->MoveNext()) ++seen;
    EXPECT_EQ(seen, kRows);
    other->Close();
    auto after = OpenItems();
    EXPECT_EQ(after->RecordCount(), 10);
    after->Close();
}

TEST_P(AdoRowsAsRead, FindAndWritesReachRowsNotYetRead) {
    if (!connection) return;
    auto rs = OpenItems();
    rs->Find("label = 'row 400'");
    ASSERT_FALSE(rs->Eof());
    rs->Fields()("label").SetValue("changed");
    rs->Update();
    rs->MoveNext();
    rs->Delete();
    auto unread = OpenItems();
    connection->Close();  // the open recordset keeps every row it had
    int seen = 0;
    for (; !unread->Eof(); unread->MoveNext()) ++seen;
    EXPECT_EQ(seen, kRows - 1);
    rs->MoveLast();
    EXPECT_EQ(rs->Fields()("id").Value().ToLong(), kRows);
    EXPECT_EQ(rs->RecordCount(), kRows - 1);
}

TEST_P(AdoRowsAsRead, FailingQueryFailsAtOpen) {
    if (!connection) return;
    auto rs = ado::Recordset::Create();
    EXPECT_THROW(rs->Open("SELECT nothing FROM items", connection, ado::adOpenKeyset, ado::adLockOptimistic,
                          ado::adCmdText),
                 vb::Error);
    EXPECT_EQ(rs->State(), ado::adStateClosed);
}

INSTANTIATE_TEST_SUITE_P(Drivers, AdoRowsAsRead,
                         testing::Values(SampleSource::Kind::OdbcPostgres, SampleSource::Kind::OdbcSqlite),
                         [](const auto& info) { return std::string(adotest::KindName(info.param)); });

}  // namespace
