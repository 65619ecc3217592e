// A key removed leaves nothing of itself behind: its field can be dropped next, whatever the
// connection wrote or took back before (a write kept, a write refused by a key, a transaction
// taken back, in the key's table or in another), through DAO and through the Jet provider; a
// named constraint drops wherever it was declared. And the answers Jet gives to a field that
// ALTER TABLE cannot find or already has.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/Field.h"
#include "platform/dao/TableDef.h"
#include "platform/vb/CodePage.h"

namespace {

constexpr long kRemovalDuplicate = 3022;
constexpr long kRemovalOrphan = 3201;
constexpr long kRemovalCommandError = -2147217900;  // the provider's error in the command

// One road into the file: DAO's Database or the Jet provider's Connection, each raising the
// error its interface raises.
class RemovalRoad {
public:
    RemovalRoad(const std::string& path, bool provider) {
        if (provider) connection_ = adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
        else db_ = dao::DBEngine().OpenDatabase(path);
    }
    void Execute(const std::string& sql) {
        if (connection_) connection_->Execute(sql);
        else db_->Execute(sql, dao::dbFailOnError);
    }
    // The error number `sql` raised (0 when none).
    long Refusal(const std::string& sql) {
        return daotest::ErrorOf([&] { Execute(sql); });
    }
    void BeginTrans() { connection_ ? connection_->BeginTrans() : db_->BeginTrans(); }
    void Rollback() { connection_ ? connection_->RollbackTrans() : db_->Rollback(); }
    bool Provider() const { return connection_ != nullptr; }

private:
    std::shared_ptr<dao::Database> db_;
    std::shared_ptr<ado::Connection> connection_;
};

// A key on t's field z: how the file is made with it and how it is removed. P (z) is the
// parent a relationship refers to; O (z) another table with a key of its own.
struct RemovedKey {
    const char* what;
    std::vector<const char*> make;
    const char* remove;
    bool relationship;
};

const RemovedKey kRemovedKeys[] = {
    {"unique index", {"CREATE TABLE t (cod TEXT(10), z TEXT(5))", "CREATE UNIQUE INDEX k ON t (z)"},
     "DROP INDEX k ON t", false},
    {"unique constraint declared with the table",
     {"CREATE TABLE t (cod TEXT(10), z TEXT(5), CONSTRAINT k UNIQUE (z))"}, "ALTER TABLE t DROP CONSTRAINT k", false},
    {"unique constraint added", {"CREATE TABLE t (cod TEXT(10), z TEXT(5))", "ALTER TABLE t ADD CONSTRAINT k UNIQUE (z)"},
     "ALTER TABLE t DROP CONSTRAINT k", false},
    {"primary key declared with the table",
     {"CREATE TABLE t (cod TEXT(10), z TEXT(5), CONSTRAINT k PRIMARY KEY (z))"}, "ALTER TABLE t DROP CONSTRAINT k",
     false},
    {"primary key added", {"CREATE TABLE t (cod TEXT(10), z TEXT(5))", "CREATE INDEX k ON t (z) WITH PRIMARY"},
     "DROP INDEX k ON t", false},
    {"relationship declared with the table",
     {"CREATE TABLE t (cod TEXT(10), z TEXT(5), CONSTRAINT k FOREIGN KEY (z) REFERENCES P (z))"},
     "ALTER TABLE t DROP CONSTRAINT k", true},
    {"relationship added",
     {"CREATE TABLE t (cod TEXT(10), z TEXT(5))", "ALTER TABLE t ADD CONSTRAINT k FOREIGN KEY (z) REFERENCES P (z)"},
     "ALTER TABLE t DROP CONSTRAINT k", true},
};

// What the connection does before the key is removed.
struct WhatCameBefore {
    const char* what;
    std::function<void(RemovalRoad&, const RemovedKey&)> run;
};

void RefusedOnRoad(RemovalRoad& road, const std::string& sql, long daoNumber) {
    const long number = road.Refusal(sql);
    if (road.Provider()) EXPECT_NE(number, 0) << sql;
    else EXPECT_EQ(number, daoNumber) << sql;
}

const WhatCameBefore kWhatCameBefore[] = {
    {"nothing", [](RemovalRoad&, const RemovedKey&) {}},
    {"a kept write", [](RemovalRoad& road, const RemovedKey&) { road.Execute("INSERT INTO t VALUES ('c', 'b')"); }},
    {"a refused write",
     [](RemovalRoad& road, const RemovedKey& key) {
         if (key.relationship) return RefusedOnRoad(road, "INSERT INTO t VALUES ('c', 'none')", kRemovalOrphan);
         road.Execute("INSERT INTO t VALUES ('c', 'b')");
         RefusedOnRoad(road, "INSERT INTO t VALUES ('d', 'B')", kRemovalDuplicate);
     }},
    {"a kept write in another table", [](RemovalRoad& road, const RemovedKey&) { road.Execute("INSERT INTO O VALUES ('x')"); }},
    {"a refused write in another table",
     [](RemovalRoad& road, const RemovedKey&) { RefusedOnRoad(road, "INSERT INTO O VALUES ('A')", kRemovalDuplicate); }},
    {"a write taken back",
     [](RemovalRoad& road, const RemovedKey&) {
         road.BeginTrans();
         road.Execute("INSERT INTO t VALUES ('c', 'b')");
         road.Rollback();
     }},
};

// The file at `path` with `key` on t's field z, P holding the parent 'b' and O the key 'a'.
void MakeRemovalFile(const std::string& path, const RemovedKey& key) {
    auto made = dao::DBEngine().CreateDatabase(path);
    made->Execute("CREATE TABLE P (z TEXT(5) CONSTRAINT pk PRIMARY KEY)");
    made->Execute("INSERT INTO P VALUES ('b')");
    made->Execute("CREATE TABLE O (z TEXT(5) CONSTRAINT ok UNIQUE)");
    made->Execute("INSERT INTO O VALUES ('a')");
    for (const char* sql : key.make) made->Execute(sql, dao::dbFailOnError);
}

TEST(JetKeyRemoval, TheFieldOfARemovedKeyIsDroppedWhateverCameBefore) {
    vb::ScopedMachineCodePage page(1252);
    daotest::ScratchFolder folder;
    int files = 0;
    for (bool provider : {false, true})
        for (const RemovedKey& key : kRemovedKeys)
            for (const WhatCameBefore& before : kWhatCameBefore) {
                SCOPED_TRACE(std::string(provider ? "provider, " : "DAO, ") + key.what + ", after " + before.what);
                const std::string path = folder.File("keys" + std::to_string(++files) + ".mdb");
                MakeRemovalFile(path, key);
                RemovalRoad road(path, provider);
                before.run(road, key);
                ASSERT_EQ(road.Refusal(key.remove), 0) << key.remove;
                EXPECT_EQ(road.Refusal("ALTER TABLE t DROP COLUMN z"), 0);
                EXPECT_EQ(road.Refusal("INSERT INTO t (cod) VALUES ('e')"), 0);
                EXPECT_EQ(road.Refusal("ALTER TABLE t ADD COLUMN z TEXT(5)"), 0);
                EXPECT_EQ(road.Refusal("INSERT INTO t VALUES ('f', 'B')"), 0);
                auto db = dao::DBEngine().OpenDatabase(path);
                EXPECT_EQ(db->TableDefs()("t").Fields().Count(), 2);
            }
}

// A key another connection removes leaves nothing behind either: the connection that wrote the
// table under the key drops its field next.
TEST(JetKeyRemoval, AKeyAnotherConnectionRemovedLeavesNothingBehind) {
    vb::ScopedMachineCodePage page(1252);
    daotest::ScratchFolder folder;
    int files = 0;
    for (bool provider : {false, true})
        for (const RemovedKey& key : kRemovedKeys) {
            SCOPED_TRACE(std::string(provider ? "provider, " : "DAO, ") + key.what);
            const std::string path = folder.File("other" + std::to_string(++files) + ".mdb");
            MakeRemovalFile(path, key);
            RemovalRoad writer(path, provider);
            writer.Execute("INSERT INTO t VALUES ('c', 'b')");
            RemovalRoad(path, false).Execute(key.remove);
            EXPECT_EQ(writer.Refusal("ALTER TABLE t DROP COLUMN z"), 0);
            EXPECT_EQ(writer.Refusal("INSERT INTO t (cod) VALUES ('d')"), 0);
        }
}

// A field ALTER TABLE cannot find, or one the table already has, is refused as Jet refuses it,
// and the table stays as it was.
TEST(JetKeyRemoval, AFieldMissingOrPresentIsRefusedAsJetRefusesIt) {
    vb::ScopedMachineCodePage page(1252);
    daotest::ScratchFolder folder;
    const std::string path = folder.File("fields.mdb");
    dao::DBEngine().CreateDatabase(path)->Execute("CREATE TABLE t (cod TEXT(10), z TEXT(5))");
    struct Case {
        const char* sql;
        long dao, provider;
        const char* description;
    } cases[] = {
        {"ALTER TABLE t DROP COLUMN missing", 3265, kRemovalCommandError, "Item not found in this collection."},
        {"ALTER TABLE t DROP missing", 3265, kRemovalCommandError, "Item not found in this collection."},
        {"ALTER TABLE t ADD COLUMN z TEXT(5)", 3380, kRemovalCommandError, "Field 'z' already exists in table 't'."},
        {"ALTER TABLE t ADD COLUMN [Z] LONG", 3380, kRemovalCommandError, "Field 'Z' already exists in table 't'."},
        {"ALTER TABLE t ADD z TEXT(5)", 3380, kRemovalCommandError, "Field 'z' already exists in table 't'."},
    };
    for (bool provider : {false, true}) {
        RemovalRoad road(path, provider);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(provider ? "provider: " : "DAO: ") + c.sql);
            std::string description;
            long number = 0;
            try {
                road.Execute(c.sql);
            } catch (const vb::Error& e) {
                number = e.Number();
                description = e.Description();
            }
            EXPECT_EQ(number, provider ? c.provider : c.dao);
            EXPECT_EQ(description, c.description);
        }
        EXPECT_EQ(road.Refusal("ALTER TABLE t ADD COLUMN y TEXT(5)"), 0);
        EXPECT_EQ(road.Refusal("ALTER TABLE t DROP COLUMN y"), 0);
    }
    auto db = dao::DBEngine().OpenDatabase(path);
    EXPECT_EQ(db->TableDefs()("t").Fields().Count(), 2);
}

}  // namespace
