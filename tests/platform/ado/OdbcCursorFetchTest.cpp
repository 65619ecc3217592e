// Large results read as far as they are asked: PostgreSQL's driver fetches a recordset's rows from
// a server cursor a batch at a time, and writes, failed writes and transactions meanwhile leave
// that cursor open (the rows not yet read stay in the server) while every row still arrives, once
// and right; a forward-only recordset moves through more rows than it keeps, over every engine.
#include <gtest/gtest.h>

#include "AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Error.h"

namespace {

using adotest::SampleSource;

// More rows than the driver fetches in one batch, and than a forward-only cursor keeps.
constexpr int kBigRows = 3500;

void MakeBigTable(ado::Connection& connection) {
    connection.Execute("CREATE TABLE big (id integer PRIMARY KEY, label varchar(20))");
    connection.Execute("INSERT INTO big WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < " +
                       std::to_string(kBigRows) + ") SELECT i, 'row ' || i FROM s");
}

std::shared_ptr<ado::Recordset> OpenBig(const std::shared_ptr<ado::Connection>& connection, long cursorType) {
    auto rs = ado::Recordset::Create();
    rs->Open("SELECT id, label FROM big ORDER BY id", connection, cursorType, ado::adLockOptimistic, ado::adCmdText);
    return rs;
}

// Reads the recordset on from its current row to the end, checking that the rows come in order
// from `firstId`, each with its label (or `changedLabel` for `changedId`); the number read.
int ReadOn(ado::Recordset& rs, int firstId, int changedId = 0, const std::string& changedLabel = {}) {
    int id = firstId, read = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++id, ++read) {
        EXPECT_EQ(rs.Fields()("id").Value().ToLong(), id);
        EXPECT_EQ(rs.Fields()("label").Value().ToString(),
                  id == changedId ? changedLabel : "row " + std::to_string(id));
        if (rs.Fields()("id").Value().ToLong() != id) break;
    }
    return read;
}

class AdoCursorFetch : public testing::Test {
protected:
    void SetUp() override {
        adotest::ConnectOrSkip(source, connection);
        if (connection) MakeBigTable(*connection);
    }
    // The cursors the server holds open for this connection (but the one that asks).
    long OpenCursors() {
        return connection->Execute("SELECT count(*) FROM pg_cursors WHERE statement NOT LIKE '%pg_cursors%'")
            ->Fields()(0L).Value().ToLong();
    }
    std::string LabelOf(int id) {
        return connection->Execute("SELECT label FROM big WHERE id = " + std::to_string(id))->Fields()(0L).Value().ToString();
    }

    SampleSource source{SampleSource::Kind::OdbcPostgres};
    std::shared_ptr<ado::Connection> connection;
};

TEST_F(AdoCursorFetch, RowsArriveFromACursorBeforeTheTableIsReadWhole) {
    if (!connection) return;
    for (long cursorType : {ado::adOpenForwardOnly, ado::adOpenKeyset}) {
        auto rs = OpenBig(connection, cursorType);
        EXPECT_EQ(rs->Fields()("label").Value().ToString(), "row 1");
        EXPECT_EQ(OpenCursors(), 1) << "rows are fetched from a cursor as they are read";
        EXPECT_EQ(ReadOn(*rs, 1), kBigRows);
        EXPECT_EQ(OpenCursors(), 0) << "the cursor is closed once its rows are read";
        rs->Close();
    }
    // A table opened by its name, and a command's rows, arrive alike.
    auto table = ado::Recordset::Create();
    table->Open("big", connection, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdTable);
    EXPECT_EQ(OpenCursors(), 1);
    EXPECT_EQ(table->RecordCount(), kBigRows);
    auto executed = connection->Execute("SELECT id, label FROM big ORDER BY id");
    EXPECT_EQ(OpenCursors(), 1);
    EXPECT_EQ(ReadOn(*executed, 1), kBigRows);
}

TEST_F(AdoCursorFetch, EditsAndDeletesLeaveTheRestInTheServer) {
    if (!connection) return;
    auto rs = OpenBig(connection, ado::adOpenKeyset);
    rs->Fields()("label").SetValue(ado::Variant(std::string("edited")));
    rs->Update();
    EXPECT_EQ(LabelOf(1), "edited");
    EXPECT_EQ(OpenCursors(), 1) << "the edit read none of the rows after the first";
    rs->MoveNext();
    rs->Delete();
    EXPECT_EQ(connection->Execute("SELECT count(*) FROM big")->Fields()(0L).Value().ToLong(), kBigRows - 1);
    EXPECT_EQ(OpenCursors(), 1);
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields()("label").Value().ToString(), "edited");
    rs->MoveNext();
    EXPECT_EQ(ReadOn(*rs, 3), kBigRows - 2);
    EXPECT_EQ(rs->RecordCount(), kBigRows - 1);
}

TEST_F(AdoCursorFetch, FailedWritesAndRollbacksKeepTheRowsNotYetRead) {
    if (!connection) return;
    auto rs = OpenBig(connection, ado::adOpenKeyset);
    // A write the server refuses, while the cursor is open.
    EXPECT_THROW(connection->Execute("INSERT INTO big VALUES (1, 'twice')"), vb::Error);
    // An edit of a row another connection deleted finds no row and is rolled back.
    auto other = adotest::OpenOrFail(adotest::PostgresConnectionString(connection->DefaultDatabase()));
    other->Execute("DELETE FROM big WHERE id = 1");
    rs->Fields()("label").SetValue(ado::Variant(std::string("mine")));
    EXPECT_THROW(rs->Update(), vb::Error);
    rs->CancelUpdate();
    // A transaction rolled back while the recordset is open.
    connection->BeginTrans();
    connection->Execute("UPDATE big SET label = 'undone' WHERE id = 2");
    connection->RollbackTrans();
    EXPECT_EQ(LabelOf(2), "row 2");
    EXPECT_EQ(OpenCursors(), 1);
    rs->MoveNext();
    EXPECT_EQ(ReadOn(*rs, 2), kBigRows - 1) << "every row not yet read still arrives";
}

TEST_F(AdoCursorFetch, RecordsetOpenedInATransactionKeepsItsRowsPastItsEnd) {
    if (!connection) return;
    for (bool commit : {true, false}) {
        connection->BeginTrans();
        auto rs = OpenBig(connection, ado::adOpenForwardOnly);
        if (commit) connection->CommitTrans();
        else connection->RollbackTrans();
        EXPECT_EQ(ReadOn(*rs, 1), kBigRows) << (commit ? "commit" : "rollback");
    }
}

// A forward-only recordset over every engine: it moves through rows it no longer keeps, and says
// where it is as before.
class AdoForwardOnlyRows : public testing::TestWithParam<SampleSource::Kind> {
protected:
    void SetUp() override {
        adotest::ConnectOrSkip(source, connection);
        if (connection) MakeBigTable(*connection);
    }
    SampleSource source{GetParam()};
    std::shared_ptr<ado::Connection> connection;
};

TEST_P(AdoForwardOnlyRows, MovesThroughEveryRowOnce) {
    if (!connection) return;
    auto rs = OpenBig(connection, ado::adOpenForwardOnly);
    rs->Move(1000);
    EXPECT_EQ(rs->AbsolutePosition(), 1001);
    EXPECT_EQ(rs->Fields()("id").Value().ToLong(), 1001);
    EXPECT_FALSE(rs->Bof());
    EXPECT_THROW(rs->MoveFirst(), vb::Error);
    rs->Find("label = 'row 3000'");
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->AbsolutePosition(), 3000);
    EXPECT_EQ(ReadOn(*rs, 3000), kBigRows - 2999);
    EXPECT_TRUE(rs->Eof());
    EXPECT_FALSE(rs->Bof());
    EXPECT_EQ(rs->RecordCount(), -1);

    auto executed = connection->Execute("SELECT id, label FROM big ORDER BY id");
    EXPECT_EQ(ReadOn(*executed, 1), kBigRows);
    executed = connection->Execute("SELECT id, label FROM big ORDER BY id");
    executed->Find("label = 'no such row'");
    EXPECT_TRUE(executed->Eof());
}

TEST_P(AdoForwardOnlyRows, WritesThroughAForwardOnlyRecordsetFindTheirRows) {
    if (!connection) return;
    auto rs = OpenBig(connection, ado::adOpenForwardOnly);
    rs->Move(2000);
    rs->Fields()("label").SetValue(ado::Variant(std::string("far")));
    rs->Update();
    rs->MoveNext();
    rs->Delete();
    rs->MoveNext();
    EXPECT_EQ(rs->Fields()("id").Value().ToLong(), 2003);
    auto check = connection->Execute("SELECT label FROM big WHERE id = 2001");
    EXPECT_EQ(check->Fields()(0L).Value().ToString(), "far");
    EXPECT_EQ(connection->Execute("SELECT count(*) FROM big")->Fields()(0L).Value().ToLong(), kBigRows - 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, AdoForwardOnlyRows,
                         testing::Values(SampleSource::Kind::OdbcPostgres, SampleSource::Kind::OdbcSqlite,
                                         SampleSource::Kind::Sqlite),
                         [](const auto& info) { return std::string(adotest::KindName(info.param)); });

}  // namespace
