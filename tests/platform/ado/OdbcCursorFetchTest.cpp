// Large results read as far as they are asked: PostgreSQL's driver fetches a recordset's rows from
// a server cursor a batch at a time, and writes (rows added too), failed writes and transactions
// meanwhile leave that cursor open (the rows not yet read stay in the server) while every row
// still arrives, once and right; over every engine, a forward-only recordset moves through more
// rows than it keeps, and rows added come after every row of the source.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "AdoTestSupport.h"
#include "platform/ado/Command.h"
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

// Adds row `id` labelled as the table's rows are ("row <id>") through `rs`.
void AddRow(ado::Recordset& rs, int id) {
    rs.AddNew();
    rs.Fields()("id").SetValue(ado::Variant(static_cast<long>(id)));
    rs.Fields()("label").SetValue(ado::Variant("row " + std::to_string(id)));
    rs.Update();
}

long CountOf(ado::Connection& connection) {
    return connection.Execute("SELECT count(*) FROM big")->Fields()(0L).Value().ToLong();
}

// Runs a command for the rows of table big with an id above `after` (all of them for a table).
using CommandRun = std::function<std::shared_ptr<ado::Recordset>(const std::shared_ptr<ado::Connection>&, int after)>;

std::shared_ptr<ado::Command> BigCommand(const std::shared_ptr<ado::Connection>& connection, const std::string& text) {
    auto command = ado::Command::Create();
    command->SetActiveConnection(connection);
    command->SetCommandText(text);
    return command;
}

// Each way a command is run.
const std::vector<std::pair<std::string, CommandRun>> kCommandRuns = {
    {"Command.Execute",
     [](const std::shared_ptr<ado::Connection>& connection, int after) {
         return BigCommand(connection, "SELECT id, label FROM big WHERE id > ? ORDER BY id")
             ->Execute(nullptr, {ado::Variant(static_cast<long>(after))});
     }},
    {"Recordset.Open of a command",
     [](const std::shared_ptr<ado::Connection>& connection, int after) {
         auto command = BigCommand(connection, "SELECT id, label FROM big WHERE id > ? ORDER BY id");
         command->Parameters().Append(command->CreateParameter("after", ado::adInteger, ado::adParamInput, 0,
                                                               ado::Variant(static_cast<long>(after))));
         auto rs = ado::Recordset::Create();
         rs->Open(command, ado::adOpenKeyset, ado::adLockReadOnly);
         return rs;
     }},
    {"a table's command",
     [](const std::shared_ptr<ado::Connection>& connection, int) {
         auto command = BigCommand(connection, "big");
         command->SetCommandType(ado::adCmdTable);
         return command->Execute();
     }},
};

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
    // The cursors the server holds open for this connection (but the one that asks), and those
    // the connection's readers hold (each in a transaction of its own, open while it is).
    long OpenCursors() {
        return connection
            ->Execute("SELECT (SELECT count(*) FROM pg_cursors WHERE statement NOT LIKE '%pg_cursors%') + "
                      "(SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                      "pid <> pg_backend_pid() AND state = 'idle in transaction')")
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

TEST_F(AdoCursorFetch, AddedRowsLeaveTheRestInTheServer) {
    if (!connection) return;
    auto rs = OpenBig(connection, ado::adOpenKeyset);
    AddRow(*rs, kBigRows + 1);
    EXPECT_EQ(rs->Fields()("id").Value().ToLong(), kBigRows + 1) << "the added row is the current one";
    AddRow(*rs, kBigRows + 2);
    rs->Fields()("label").SetValue(ado::Variant(std::string("edited")));
    rs->Update();
    AddRow(*rs, kBigRows + 3);
    rs->Delete();
    EXPECT_EQ(OpenCursors(), 1) << "adding, editing and deleting an added row read none of the rows after the first";
    EXPECT_EQ(CountOf(*connection), kBigRows + 2);
    EXPECT_EQ(LabelOf(kBigRows + 2), "edited");
    // The added rows come after every row of the source, each once.
    rs->MoveFirst();
    EXPECT_EQ(ReadOn(*rs, 1, kBigRows + 2, "edited"), kBigRows + 2);
    EXPECT_EQ(rs->RecordCount(), kBigRows + 2);
    rs->MoveLast();
    EXPECT_EQ(rs->Fields()("id").Value().ToLong(), kBigRows + 2);
    EXPECT_EQ(rs->AbsolutePosition(), kBigRows + 2);
}

TEST_F(AdoCursorFetch, RowsAddedInATransactionWhileACursorIsOpen) {
    if (!connection) return;
    // A recordset opened before the transaction and one opened in it; the transaction committed
    // and rolled back.
    for (bool openedInside : {false, true})
        for (bool commit : {true, false}) {
            const std::string what = std::string(openedInside ? "opened in" : "opened before") +
                                     (commit ? " a committed" : " a rolled-back") + " transaction";
            std::shared_ptr<ado::Recordset> rs;
            if (!openedInside) rs = OpenBig(connection, ado::adOpenKeyset);
            connection->BeginTrans();
            if (openedInside) rs = OpenBig(connection, ado::adOpenKeyset);
            AddRow(*rs, kBigRows + 1);
            rs->Fields()("label").SetValue(ado::Variant(std::string("edited")));
            rs->Update();
            EXPECT_EQ(OpenCursors(), 1) << what;
            EXPECT_EQ(CountOf(*connection), kBigRows + 1) << what;
            if (commit) connection->CommitTrans();
            else connection->RollbackTrans();
            EXPECT_EQ(CountOf(*connection), kBigRows + (commit ? 1 : 0)) << what;
            rs->MoveFirst();
            EXPECT_EQ(ReadOn(*rs, 1, kBigRows + 1, "edited"), kBigRows + 1) << what;
            rs->Close();
            connection->Execute("DELETE FROM big WHERE id > " + std::to_string(kBigRows));
        }
}

TEST_F(AdoCursorFetch, AnEditThatFindsNoRowInATransactionKeepsTheRowsNotYetRead) {
    if (!connection) return;
    auto other = adotest::OpenOrFail(adotest::PostgresConnectionString(connection->DefaultDatabase()));
    connection->BeginTrans();
    auto rs = OpenBig(connection, ado::adOpenKeyset);
    other->Execute("DELETE FROM big WHERE id = 1");
    rs->Fields()("label").SetValue(ado::Variant(std::string("mine")));
    EXPECT_THROW(rs->Update(), vb::Error);
    rs->CancelUpdate();
    EXPECT_EQ(OpenCursors(), 1) << "the write undone to its savepoint left the cursor open, its rows unread";
    rs->MoveNext();
    rs->Fields()("label").SetValue(ado::Variant(std::string("kept")));
    rs->Update();
    connection->CommitTrans();
    EXPECT_EQ(LabelOf(2), "kept");
    EXPECT_EQ(ReadOn(*rs, 2, 2, "kept"), kBigRows - 1);
}

TEST_F(AdoCursorFetch, CommandRowsArriveFromACursor) {
    if (!connection) return;
    for (const auto& [what, run] : kCommandRuns) {
        auto rs = run(connection, 0);
        EXPECT_EQ(rs->Fields()("label").Value().ToString(), "row 1") << what;
        EXPECT_EQ(OpenCursors(), 1) << what << ": rows are fetched from a cursor as they are read";
        EXPECT_EQ(ReadOn(*rs, 1), kBigRows) << what;
        EXPECT_EQ(OpenCursors(), 0) << what;
    }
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

// A recordset with MaxRecords reads that many rows, and the server computes no more: here the
// second row would fail. In and out of a transaction, and no cursor is left open.
TEST_F(AdoCursorFetch, MaxRecordsHasTheServerComputeNoMoreRows) {
    if (!connection) return;
    for (bool inTransaction : {false, true}) {
        const std::string what = inTransaction ? "in BeginTrans" : "outside BeginTrans";
        if (inTransaction) connection->BeginTrans();
        for (long cursorType : {ado::adOpenForwardOnly, ado::adOpenKeyset}) {
            auto rs = ado::Recordset::Create();
            rs->SetMaxRecords(1);
            rs->Open("SELECT id, 10 / (id - 2) AS ratio FROM big", connection, cursorType, ado::adLockOptimistic,
                     ado::adCmdText);
            int rows = 0;
            for (; !rs->Eof(); rs->MoveNext(), ++rows) EXPECT_EQ(rs->Fields()("ratio").Value().ToLong(), -10) << what;
            EXPECT_EQ(rows, 1) << what;
            rs->Close();
            EXPECT_EQ(OpenCursors(), 0) << what;
        }
        if (inTransaction) connection->CommitTrans();
    }
}

// A recordset opened in a transaction, forward-only or static, reads every row past its commit
// and past its rollback.
TEST_F(AdoCursorFetch, RecordsetOpenedInATransactionKeepsItsRowsPastItsEnd) {
    if (!connection) return;
    for (long cursorType : {ado::adOpenForwardOnly, ado::adOpenStatic})
        for (bool commit : {true, false}) {
            const std::string what = std::string(cursorType == ado::adOpenStatic ? "static, " : "forward-only, ") +
                                     (commit ? "commit" : "rollback");
            connection->BeginTrans();
            auto rs = OpenBig(connection, cursorType);
            if (commit) connection->CommitTrans();
            else connection->RollbackTrans();
            EXPECT_EQ(ReadOn(*rs, 1), kBigRows) << what;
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

TEST_P(AdoForwardOnlyRows, CommandsReadEveryRowOnce) {
    if (!connection) return;
    for (const auto& [what, run] : kCommandRuns) {
        const int first = what == "a table's command" ? 1 : 1001;
        EXPECT_EQ(ReadOn(*run(connection, 1000), first), kBigRows - first + 1) << what;
    }
}

// Rows added through a keyset recordset over every engine: each comes after every row of the
// source, read or not, and the recordset moves, counts and finds as it did before.
class AdoAddedRows : public AdoForwardOnlyRows {};

TEST_P(AdoAddedRows, ComeAfterEveryRowOfTheSource) {
    if (!connection) return;
    auto rs = OpenBig(connection, ado::adOpenKeyset);
    rs->Move(10);
    AddRow(*rs, kBigRows + 1);
    AddRow(*rs, kBigRows + 2);
    EXPECT_EQ(rs->Fields()("id").Value().ToLong(), kBigRows + 2);
    EXPECT_FALSE(rs->Bof());
    EXPECT_FALSE(rs->Eof());
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(rs->AbsolutePosition(), -1);
    rs->MovePrevious();
    rs->MovePrevious();
    EXPECT_EQ(rs->Fields()("id").Value().ToLong(), kBigRows + 1);
    rs->MovePrevious();
    EXPECT_EQ(rs->Fields()("id").Value().ToLong(), kBigRows);
    EXPECT_EQ(rs->RecordCount(), kBigRows + 2);

    // A row found among those added and deleted; the recordset moves on from it.
    rs = OpenBig(connection, ado::adOpenKeyset);
    const int held = kBigRows + 2;
    AddRow(*rs, held + 1);
    AddRow(*rs, held + 2);
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields()("id").Value().ToLong(), 1);
    rs->Find("id = " + std::to_string(held + 1));
    EXPECT_EQ(rs->AbsolutePosition(), held + 1);
    rs->Delete();
    rs->MoveNext();
    EXPECT_EQ(rs->Fields()("id").Value().ToLong(), held + 2);
    rs->MoveFirst();
    int id = 1, read = 0;
    for (; !rs->Eof(); rs->MoveNext(), ++read, ++id) {
        if (id == held + 1) ++id;  // the row deleted
        EXPECT_EQ(rs->Fields()("id").Value().ToLong(), id);
    }
    EXPECT_EQ(read, held + 1);
    EXPECT_EQ(CountOf(*connection), held + 1);
}

TEST_P(AdoAddedRows, AnAddedRowIsEditedAndDeletedBeforeTheRestIsRead) {
    if (!connection) return;
    auto rs = OpenBig(connection, ado::adOpenKeyset);
    AddRow(*rs, kBigRows + 1);
    AddRow(*rs, kBigRows + 2);
    rs->Fields()("label").SetValue(ado::Variant(std::string("edited")));
    rs->MoveNext();  // writes the edit, and moves past the last row
    EXPECT_TRUE(rs->Eof());
    AddRow(*rs, kBigRows + 3);
    rs->Delete();
    EXPECT_THROW(rs->Fields()("id").Value(), vb::Error) << "the deleted row is no longer current";
    EXPECT_THROW(rs->MoveNext(), vb::Error) << "nothing comes after the deleted last row";
    rs->MoveFirst();
    EXPECT_EQ(ReadOn(*rs, 1, kBigRows + 2, "edited"), kBigRows + 2);
    EXPECT_EQ(CountOf(*connection), kBigRows + 2);
    auto check = connection->Execute("SELECT label FROM big WHERE id = " + std::to_string(kBigRows + 2));
    EXPECT_EQ(check->Fields()(0L).Value().ToString(), "edited");
}

INSTANTIATE_TEST_SUITE_P(Engines, AdoForwardOnlyRows,
                         testing::Values(SampleSource::Kind::OdbcPostgres, SampleSource::Kind::OdbcSqlite,
                                         SampleSource::Kind::Sqlite),
                         [](const auto& info) { return std::string(adotest::KindName(info.param)); });
INSTANTIATE_TEST_SUITE_P(Engines, AdoAddedRows,
                         testing::Values(SampleSource::Kind::OdbcPostgres, SampleSource::Kind::OdbcSqlite,
                                         SampleSource::Kind::Sqlite),
                         [](const auto& info) { return std::string(adotest::KindName(info.param)); });

}  // namespace
