// A write to an SQLite file refused because another program holds the file's lock (a half-read
// recordset, a read inside its transaction), through every road the program writes by: ADO over
// our own provider, ADO over the SQLite ODBC driver, DAO. Each case is a program of its own (a
// forked process) that makes one step of a write while a real `sqlite3` process holds the lock,
// then goes on as a user would: retries the step once the lock is gone, writes something else,
// lets another program read the file, or just ends. The file afterwards holds every write the
// program was told was done and nothing it was told was refused; the refusal came once the
// connection's busy bound had passed, not before, and said what happened. (How long past the
// bound each road waits is measured by bench/SqliteBusyWaitsBench, not asserted here: a loaded
// machine stretches any wait.)
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Command.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Error.h"

namespace {

enum class WriteStep { Update, AddNew, Delete, Execute, CommitTrans };
enum class AfterRefusal { Retry, OtherWrite, OtherRead, Exit };
// The ODBC driver as the connection asks it (stepping through rows), told to read each result
// whole (StepAPI=0), and reached through a data source of odbc.ini that sets its Timeout.
enum class WriteRoad { OwnProvider, OdbcDriver, OdbcDriverReadingWhole, OdbcDataSource, Dao };

const char* const kInitialLabels[] = {"one", "two", "three"};

// What a step of a write does to the labels of table Items when it is stored.
void ApplyStep(WriteStep step, std::vector<std::string>& labels) {
    auto replace = [&](const std::string& from, const std::string& to) {
        std::replace(labels.begin(), labels.end(), from, to);
    };
    switch (step) {
    case WriteStep::Update: replace("one", "updated"); break;
    case WriteStep::AddNew: labels.push_back("added"); break;
    case WriteStep::Delete: labels.erase(std::find(labels.begin(), labels.end(), "two")); break;
    case WriteStep::Execute: replace("three", "executed"); break;
    case WriteStep::CommitTrans: replace("three", "committed"); break;
    }
}

// A program writing the file through one road. Prepare does what comes before the step (opening a
// recordset, an edit, a transaction's write); Act is the step the lock refuses.
class RoadWriter {
public:
    virtual ~RoadWriter() = default;
    virtual void Prepare(WriteStep step) = 0;
    virtual void Act(WriteStep step) = 0;
    virtual void OtherWrite() = 0;
    virtual void Close() = 0;
};

class AdoWriter : public RoadWriter {
public:
    explicit AdoWriter(const std::string& connectionString) : connection_(adotest::OpenOrFail(connectionString)) {}

    void Prepare(WriteStep step) override {
        switch (step) {
        case WriteStep::Update:
            Open("SELECT * FROM Items WHERE ItemID = 1");
            recordset_->Fields()("Label").SetValue("updated");
            break;
        case WriteStep::AddNew:
            Open("SELECT * FROM Items");
            recordset_->AddNew();
            recordset_->Fields()("Label").SetValue("added");
            break;
        case WriteStep::Delete: Open("SELECT * FROM Items WHERE ItemID = 2"); break;
        case WriteStep::Execute: break;
        case WriteStep::CommitTrans:
            connection_->BeginTrans();
            connection_->Execute("UPDATE Items SET Label = 'committed' WHERE ItemID = 3");
            break;
        }
    }

    void Act(WriteStep step) override {
        switch (step) {
        case WriteStep::Update:
        case WriteStep::AddNew: recordset_->Update(); break;
        case WriteStep::Delete: recordset_->Delete(); break;
        case WriteStep::Execute: connection_->Execute("UPDATE Items SET Label = 'executed' WHERE ItemID = 3"); break;
        case WriteStep::CommitTrans: connection_->CommitTrans(); break;
        }
    }

    void OtherWrite() override { connection_->Execute("INSERT INTO Items (Label) VALUES ('other')"); }

    void Close() override {
        recordset_.reset();
        connection_->Close();
    }

private:
    void Open(const std::string& source) {
        recordset_ = ado::Recordset::Create();
        recordset_->Open(source, connection_, ado::adOpenKeyset, ado::adLockOptimistic);
    }

    std::shared_ptr<ado::Connection> connection_;
    std::shared_ptr<ado::Recordset> recordset_;
};

class DaoWriter : public RoadWriter {
public:
    explicit DaoWriter(const std::string& path) : db_(dao::DBEngine().OpenDatabase(path)) {}

    void Prepare(WriteStep step) override {
        switch (step) {
        case WriteStep::Update:
            recordset_ = db_->OpenRecordset("SELECT * FROM Items WHERE ItemID = 1", dao::dbOpenDynaset);
            recordset_->Edit();
            recordset_->Fields("Label") = dao::Value("updated");
            break;
        case WriteStep::AddNew: recordset_ = db_->OpenRecordset("SELECT * FROM Items", dao::dbOpenDynaset); break;
        case WriteStep::Delete:
            recordset_ = db_->OpenRecordset("SELECT * FROM Items WHERE ItemID = 2", dao::dbOpenDynaset);
            break;
        case WriteStep::Execute: break;
        case WriteStep::CommitTrans:
            db_->BeginTrans();
            db_->Execute("UPDATE Items SET Label = 'committed' WHERE ItemID = 3");
            break;
        }
    }

    void Act(WriteStep step) override {
        switch (step) {
        case WriteStep::Update: recordset_->Update(); break;
        case WriteStep::AddNew:
            // AddNew hands out the row's number at once, writing the file: the step is both.
            if (recordset_->EditMode() != dao::dbEditAdd) {
                recordset_->AddNew();
                recordset_->Fields("Label") = dao::Value("added");
            }
            recordset_->Update();
            break;
        case WriteStep::Delete: recordset_->Delete(); break;
        case WriteStep::Execute: db_->Execute("UPDATE Items SET Label = 'executed' WHERE ItemID = 3"); break;
        case WriteStep::CommitTrans: db_->CommitTrans(); break;
        }
    }

    void OtherWrite() override { db_->Execute("INSERT INTO Items (Label) VALUES ('other')"); }

    void Close() override {
        recordset_.reset();
        db_->Close();
    }

private:
    std::shared_ptr<dao::Database> db_;
    std::shared_ptr<dao::Recordset> recordset_;
};

// Another program reading the file inside its transaction: `sqlite3` holding the read lock until
// it is let go, as a half-read recordset of another program holds it; or, begun `exclusive`,
// holding the lock a writer holds while it commits, which keeps readers out too.
class ReadingProgram {
public:
    explicit ReadingProgram(const std::string& path, const std::string& begin = "BEGIN;") {
        int input[2], output[2];
        if (::pipe(input) != 0 || ::pipe(output) != 0) return;
        // Spawned rather than forked: a fork of this large process would copy its page tables
        // only for `exec` to drop them.
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        ::posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        ::posix_spawn_file_actions_addclose(&actions, input[1]);
        ::posix_spawn_file_actions_addclose(&actions, output[0]);
        std::string program = "sqlite3", batch = "-batch", file = path;
        char* const argv[] = {program.data(), batch.data(), file.data(), nullptr};
        if (::posix_spawnp(&pid_, "sqlite3", &actions, nullptr, argv, environ) != 0) pid_ = -1;
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        if (pid_ <= 0) {
            ::close(input[1]);
            ::close(output[0]);
            return;
        }
        input_ = input[1];
        output_ = output[0];
        Say(begin + " SELECT count(*) FROM Items; SELECT 'held';\n");
        std::string heard;
        char c = 0;
        while (heard.find("held\n") == std::string::npos && ::read(output_, &c, 1) == 1) heard += c;
        held_ = heard.find("held\n") != std::string::npos;
    }
    ~ReadingProgram() { LetGo(); }

    bool Held() const { return held_; }

    void LetGo() {
        if (pid_ <= 0) return;
        Say("COMMIT;\n.quit\n");
        ::close(input_);
        ::close(output_);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    void Say(const std::string& text) { (void)!::write(input_, text.data(), text.size()); }

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    bool held_ = false;
};

// What `sqlite3` (another program, waiting for no lock) reads: the labels in order, or its error.
std::string ReadByAnotherProgram(const std::string& path) {
    const std::string command = "sqlite3 -batch '" + path +
                                "' \"SELECT group_concat(Label, ' ') FROM (SELECT Label FROM Items ORDER BY Label)\" 2>&1";
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
        ::pclose(pipe);
    }
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

std::string SortedLabels(std::vector<std::string> labels) {
    std::sort(labels.begin(), labels.end());
    std::string text;
    for (const std::string& label : labels) text += (text.empty() ? "" : " ") + label;
    return text;
}

// A step refused for a lock held longer than its bound was not refused before the bound was out
// (load only lengthens a wait, so this holds on any machine; a wait that never ends is the test
// run's own time limit to catch).
void ExpectWaitedOutBound(double waited, double bound, const std::string& told) {
    EXPECT_GE(waited, bound) << "refused before its wait was over: " << told;
}

// What the program was told, one line a call: "done" or "refused <seconds> <number> <text>".
std::string TellOutcome(const std::function<void()>& call) {
    const auto start = std::chrono::steady_clock::now();
    try {
        call();
        return "done";
    } catch (const vb::Error& e) {
        const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - start;
        std::ostringstream line;
        line << "refused " << waited.count() << " " << e.Number() << " " << e.Description();
        return line.str();
    }
}

struct RefusedWriteCase {
    WriteRoad road;
    WriteStep step;
    AfterRefusal after;
};

std::string WriteRoadName(WriteRoad road) {
    switch (road) {
    case WriteRoad::OwnProvider: return "OwnProvider";
    case WriteRoad::OdbcDriver: return "OdbcDriver";
    case WriteRoad::OdbcDriverReadingWhole: return "OdbcDriverReadingWhole";
    case WriteRoad::OdbcDataSource: return "OdbcDataSource";
    case WriteRoad::Dao: return "Dao";
    }
    return {};
}

std::string RefusedWriteName(const testing::TestParamInfo<RefusedWriteCase>& info) {
    static const char* const steps[] = {"Update", "AddNew", "Delete", "Execute", "CommitTrans"};
    static const char* const afters[] = {"Retry", "OtherWrite", "OtherRead", "Exit"};
    return WriteRoadName(info.param.road) + "_" + steps[static_cast<int>(info.param.step)] + "_" +
           afters[static_cast<int>(info.param.after)];
}

std::vector<RefusedWriteCase> EveryRefusedWrite() {
    std::vector<RefusedWriteCase> cases;
    for (WriteRoad road : {WriteRoad::OwnProvider, WriteRoad::OdbcDriver, WriteRoad::OdbcDriverReadingWhole, WriteRoad::Dao})
        for (WriteStep step : {WriteStep::Update, WriteStep::AddNew, WriteStep::Delete, WriteStep::Execute, WriteStep::CommitTrans})
            for (AfterRefusal after : {AfterRefusal::Retry, AfterRefusal::OtherWrite, AfterRefusal::OtherRead, AfterRefusal::Exit})
                cases.push_back({road, step, after});
    return cases;
}

// The busy bound the ODBC roads are given (by the connection string, or by the data source's
// entry in odbc.ini), in milliseconds; the default is 5,000.
constexpr int kOdbcBoundMs = 500;
// A bound no wait of a test comes near, for a read meant to outwait another program's commit.
constexpr int kLongOdbcBoundMs = 30000;

// The connection's busy bound on each road: the ODBC driver's is set by the connection string
// or the data source.
double BusyBoundSeconds(WriteRoad road) {
    switch (road) {
    case WriteRoad::OwnProvider: return 5.0;
    case WriteRoad::OdbcDriver:
    case WriteRoad::OdbcDriverReadingWhole:
    case WriteRoad::OdbcDataSource: return kOdbcBoundMs / 1000.0;
    case WriteRoad::Dao: return 2.0;
    }
    return 0;
}

bool ThroughOdbc(WriteRoad road) { return road != WriteRoad::OwnProvider && road != WriteRoad::Dao; }

// The data source of odbc.ini (the one the test writes) of the file at `path` whose Timeout is
// `boundMs`: named after the file's folder, since the driver manager may keep what it read of an
// earlier test's odbc.ini.
std::string DataSourceName(const std::string& path, int boundMs) {
    return "QvShared-" + std::filesystem::path(path).parent_path().filename().string() + "-" + std::to_string(boundMs);
}

// The ADO connection string of `road` to the file at `path`, an ODBC road's busy bound `boundMs`.
std::string AdoConnectionString(WriteRoad road, const std::string& path, int boundMs = kOdbcBoundMs) {
    const std::string driver = "Driver=" + adotest::SqliteOdbcDriver() + ";Database=" + path;
    switch (road) {
    case WriteRoad::OdbcDriver: return driver + ";Timeout=" + std::to_string(boundMs);
    case WriteRoad::OdbcDriverReadingWhole: return driver + ";Timeout=" + std::to_string(boundMs) + ";StepAPI=0";
    case WriteRoad::OdbcDataSource: return "DSN=" + DataSourceName(path, boundMs);
    default: return "Provider=Quorvanta.SQLite;Data Source=" + path;
    }
}

// An odbc.ini of the user's (ODBCINI) naming the file at `path` under a data source for each busy
// bound the tests use, set for the rest of the test.
class DataSources {
public:
    DataSources(const std::string& ini, const std::string& path) {
        std::ofstream out(ini);
        for (int bound : {kOdbcBoundMs, kLongOdbcBoundMs})
            out << "[" << DataSourceName(path, bound) << "]\nDriver=SQLite3\nDatabase=" << path << "\nTimeout=" << bound
                << "\n\n";
        const char* old = std::getenv("ODBCINI");
        if (old) old_ = old;
        hadOld_ = old != nullptr;
        ::setenv("ODBCINI", ini.c_str(), 1);
    }
    ~DataSources() {
        if (hadOld_) ::setenv("ODBCINI", old_.c_str(), 1);
        else ::unsetenv("ODBCINI");
    }
    DataSources(const DataSources&) = delete;
    DataSources& operator=(const DataSources&) = delete;

private:
    std::string old_;
    bool hadOld_ = false;
};

void MakeItems(const std::string& path) {
    const std::string make = "sqlite3 -batch '" + path +
                             "' \"CREATE TABLE Items (ItemID INTEGER PRIMARY KEY, Label TEXT(20)); "
                             "INSERT INTO Items (Label) VALUES ('one'), ('two'), ('three');\"";
    ASSERT_EQ(std::system(make.c_str()), 0);
}

// A copy at `path` of the file with table Items, made once for every case.
void CopyItems(const std::string& path) {
    static const daotest::ScratchFolder made;
    const std::string items = made.File("Items.db");
    if (!std::filesystem::exists(items)) MakeItems(items);
    std::filesystem::copy_file(items, path);
}

// A case on the file at `path`, a new copy of the file with table Items, skipped where its road's
// driver is not installed.
template <typename Case>
class SharedFileTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        if (ThroughOdbc(this->GetParam().road) && adotest::SqliteOdbcDriver().empty())
            GTEST_SKIP() << "the SQLite ODBC driver is not installed";
        path = folder.File("Shared.db");
        CopyItems(path);
        if (this->GetParam().road == WriteRoad::OdbcDataSource)
            dataSources = std::make_unique<DataSources>(folder.File("odbc.ini"), path);
    }

    daotest::ScratchFolder folder;
    std::string path;
    std::unique_ptr<DataSources> dataSources;
};

class RefusedSqliteWrite : public SharedFileTest<RefusedWriteCase> {
protected:

    std::unique_ptr<RoadWriter> MakeWriter() const {
        if (GetParam().road == WriteRoad::Dao) return std::make_unique<DaoWriter>(path);
        return std::make_unique<AdoWriter>(AdoConnectionString(GetParam().road, path));
    }

    // The program of this case, run as a process of its own; returns what it was told, a line
    // a call: the refused step, then what came after.
    std::vector<std::string> RunProgram() {
        int report[2];
        EXPECT_EQ(::pipe(report), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(report[0]);
            std::string lines = Program();
            (void)!::write(report[1], lines.data(), lines.size());
            ::_exit(0);  // the program ends as a killed one would: no Close, nothing undone
        }
        ::close(report[1]);
        std::string text;
        char buffer[512];
        for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
        ::close(report[0]);
        int status = -1;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status)) << "the program did not end by itself";
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::string Program() {
        const RefusedWriteCase& c = GetParam();
        std::string lines;
        try {
            auto writer = MakeWriter();
            writer->Prepare(c.step);
            ReadingProgram reader(path);
            if (!reader.Held()) return "the reading program did not start\n";
            lines += TellOutcome([&] { writer->Act(c.step); }) + "\n";
            reader.LetGo();
            switch (c.after) {
            case AfterRefusal::Retry:
                lines += TellOutcome([&] {
                    if (c.step == WriteStep::CommitTrans) writer->Prepare(c.step);  // the refusal ended the transaction
                    writer->Act(c.step);
                }) + "\n";
                break;
            case AfterRefusal::OtherWrite: lines += TellOutcome([&] { writer->OtherWrite(); }) + "\n"; break;
            case AfterRefusal::OtherRead: lines += "read " + ReadByAnotherProgram(path) + "\n"; break;
            case AfterRefusal::Exit:
                (void)writer.release();  // ended without closing anything
                return lines;
            }
            writer->Close();
        } catch (const vb::Error& e) {
            lines += "failed " + std::to_string(e.Number()) + " " + e.Description() + "\n";
        }
        return lines;
    }

};

TEST_P(RefusedSqliteWrite, IsRefusedInTimeAndLeavesEveryLaterWriteStoredOrRefused) {
    const RefusedWriteCase& c = GetParam();
    const std::vector<std::string> told = RunProgram();
    ASSERT_FALSE(told.empty());
    std::vector<std::string> initial(std::begin(kInitialLabels), std::end(kInitialLabels));
    std::vector<std::string> expected = initial;

    // The step itself: refused (the other program held its read), once its bound had passed.
    std::istringstream refusal(told[0]);
    std::string word;
    double waited = 0;
    refusal >> word >> waited;
    ASSERT_EQ(word, "refused") << told[0];
    ExpectWaitedOutBound(waited, BusyBoundSeconds(c.road), told[0]);

    // What came after: told the truth, and the file holds exactly what was told done.
    switch (c.after) {
    case AfterRefusal::Retry:
        ASSERT_EQ(told.size(), 2u);
        EXPECT_EQ(told[1], "done") << "the retry of the same step, the lock gone, is stored";
        if (told[1] == "done") ApplyStep(c.step, expected);
        break;
    case AfterRefusal::OtherWrite:
        ASSERT_EQ(told.size(), 2u);
        EXPECT_EQ(told[1], "done");
        if (told[1] == "done") expected.push_back("other");
        break;
    case AfterRefusal::OtherRead:
        ASSERT_EQ(told.size(), 2u);
        EXPECT_EQ(told[1], "read " + SortedLabels(initial)) << "another program reads the file as it was";
        break;
    case AfterRefusal::Exit: EXPECT_EQ(told.size(), 1u); break;
    }
    EXPECT_EQ(ReadByAnotherProgram(path), SortedLabels(expected)) << "what the program was told: " << told.back();
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, RefusedSqliteWrite, ::testing::ValuesIn(EveryRefusedWrite()), RefusedWriteName);

// A read while another program commits (holding the lock that keeps readers out) waits for it,
// within its bound, and reads every row, whichever cursor reads it, a recordset's or a Command's
// with a parameter; once the bound has passed it is refused. A data source's own Timeout is the
// bound where the connection string names none: a commit held longer than the default bound is
// waited for.
struct BlockedReadCase {
    WriteRoad road;
    long cursorType;
    long lockType;
    bool command = false;
    int commitMs = 300;  // how long the other program's commit holds the lock
};

// The rows of Items in order, read as case `c` reads them.
std::shared_ptr<ado::Recordset> OpenItems(const BlockedReadCase& c, const std::shared_ptr<ado::Connection>& connection) {
    if (c.command) {
        auto command = ado::Command::Create();
        command->SetActiveConnection(connection);
        command->SetCommandText("SELECT Label FROM Items WHERE ItemID > ? ORDER BY ItemID");
        return command->Execute(nullptr, {ado::Variant(0LL)});
    }
    auto recordset = ado::Recordset::Create();
    recordset->Open("SELECT Label FROM Items ORDER BY ItemID", connection, c.cursorType, c.lockType);
    return recordset;
}

class ReadBesideACommit : public SharedFileTest<BlockedReadCase> {
protected:
    // A connection of the case's road, its busy bound `boundMs` where it is an ODBC road's.
    std::shared_ptr<ado::Connection> Connect(int boundMs) {
        return adotest::OpenOrFail(AdoConnectionString(GetParam().road, path, boundMs));
    }

    // The labels the case's read gives, in order, or "failed" and the error.
    std::string ReadLabels(const std::shared_ptr<ado::Connection>& connection) {
        std::string labels;
        try {
            auto recordset = OpenItems(GetParam(), connection);
            for (; !recordset->Eof(); recordset->MoveNext())
                labels += (labels.empty() ? "" : " ") + recordset->Fields()("Label").Value().ToString();
        } catch (const vb::Error& e) {
            labels = "failed " + e.Description();
        }
        return labels;
    }
};

TEST_P(ReadBesideACommit, WaitsForTheLockAndReadsEveryRow) {
    const auto connection = Connect(kLongOdbcBoundMs);
    ASSERT_TRUE(connection);
    ReadingProgram committing(path, "BEGIN EXCLUSIVE;");
    ASSERT_TRUE(committing.Held());
    std::thread letGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(GetParam().commitMs));
        committing.LetGo();
    });
    const std::string labels = ReadLabels(connection);
    letGo.join();
    EXPECT_EQ(labels, "one two three");
}

TEST_P(ReadBesideACommit, IsRefusedOnceItsBoundHasPassedWhenTheCommitOutlastsIt) {
    const auto connection = Connect(kOdbcBoundMs);
    ASSERT_TRUE(connection);
    ReadingProgram committing(path, "BEGIN EXCLUSIVE;");
    ASSERT_TRUE(committing.Held());
    const auto start = std::chrono::steady_clock::now();
    const std::string labels = ReadLabels(connection);
    const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(labels.starts_with("failed ")) << labels;
    ExpectWaitedOutBound(waited.count(), BusyBoundSeconds(GetParam().road), labels);
}

// The connection string an open connection through the SQLite ODBC driver reports gives the
// Timeout it was asked for (the connection string's, else its data source's), though the driver
// is told to wait for no lock itself; and a connection opened while another program commits opens.
TEST(SqliteDriverConnection, ReportsTheTimeoutItWasAskedForAndOpensBesideACommit) {
    if (adotest::SqliteOdbcDriver().empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
    daotest::ScratchFolder folder;
    const std::string path = folder.File("Shared.db");
    MakeItems(path);
    const DataSources sources(folder.File("odbc.ini"), path);
    const std::string driver = "Driver=" + adotest::SqliteOdbcDriver() + ";Database=" + path;
    const std::pair<std::string, std::string> cases[] = {
        {driver + ";Timeout=1500", "Timeout=1500;"},
        {driver, "Timeout=;"},
        {"DSN=" + DataSourceName(path, kLongOdbcBoundMs), "Timeout=" + std::to_string(kLongOdbcBoundMs) + ";"},
    };
    for (const auto& [connectionString, timeout] : cases) {
        auto connection = adotest::OpenOrFail(connectionString);
        ASSERT_TRUE(connection) << connectionString;
        const std::string reported = connection->ConnectionString();
        EXPECT_NE(reported.find(timeout), std::string::npos) << reported;
        EXPECT_EQ(reported.find("Timeout=1;"), std::string::npos) << reported;
    }
    ReadingProgram committing(path, "BEGIN EXCLUSIVE;");
    ASSERT_TRUE(committing.Held());
    for (const auto& [connectionString, timeout] : cases) {
        auto connection = ado::Connection::Create();
        EXPECT_NO_THROW(connection->Open(connectionString)) << connectionString;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryCursor, ReadBesideACommit,
    ::testing::ValuesIn(std::vector<BlockedReadCase>{
        {WriteRoad::OdbcDriver, ado::adOpenForwardOnly, ado::adLockReadOnly},
        {WriteRoad::OdbcDriver, ado::adOpenStatic, ado::adLockReadOnly},
        {WriteRoad::OdbcDriver, ado::adOpenKeyset, ado::adLockOptimistic},
        {WriteRoad::OdbcDriver, ado::adOpenForwardOnly, ado::adLockReadOnly, true},
        {WriteRoad::OdbcDriverReadingWhole, ado::adOpenForwardOnly, ado::adLockReadOnly},
        {WriteRoad::OdbcDataSource, ado::adOpenForwardOnly, ado::adLockReadOnly, false, 5500},
        {WriteRoad::OdbcDataSource, ado::adOpenStatic, ado::adLockReadOnly},
        {WriteRoad::OwnProvider, ado::adOpenForwardOnly, ado::adLockReadOnly},
        {WriteRoad::OwnProvider, ado::adOpenKeyset, ado::adLockOptimistic},
        {WriteRoad::OwnProvider, ado::adOpenForwardOnly, ado::adLockReadOnly, true},
    }),
    [](const testing::TestParamInfo<BlockedReadCase>& info) {
        return WriteRoadName(info.param.road) + "_" + std::to_string(info.param.cursorType) + "_" +
               std::to_string(info.param.lockType) + (info.param.command ? "_Command" : "");
    });

}  // namespace
