#pragma once
// The relationships of an SQLite file, kept as Jet keeps them whatever writes a row (INSERT,
// UPDATE, INSERT ... SELECT, a recordset, another program using the file): a row whose foreign
// fields all hold a value has a row of the referenced table with the same values (3201), and
// a referenced row that has such rows is neither deleted nor given other values (3200). The
// rules are triggers on both tables, named after the relationship's index ("table.name"); what
// the relationship joins is described in the table qv_jet_relationships, which DAO's Indexes
// and the provider's schema read.
#include <string>
#include <utility>
#include <vector>

#include "platform/dao/JetTableKeys.h"
#include "platform/dao/SqliteKeyCheck.h"

struct sqlite3;

namespace dao {

class SqliteRelationships {
public:
    explicit SqliteRelationships(sqlite3* db) : db_(db) {}

    // Makes `key`, whose names are the tables' and fields' stored ones and whose referenced
    // fields are given; 3201 when a row already there has no referenced row.
    void Make(const ForeignKey& key);
    // Refuses rows of `table` whose `field` now breaks a relationship it joins (after the field
    // took a new type): 3201 when a row of the foreign table has lost its referenced row, 3200
    // when a referenced row has lost the foreign table's rows that match it.
    void RequireKept(const std::string& table, const std::string& field);
    // The relationships whose foreign table is `table`.
    std::vector<ForeignKey> Of(const std::string& table);
    // The relationships whose foreign or referenced table is `table`.
    std::vector<ForeignKey> Joining(const std::string& table);
    // Every relationship of the file.
    std::vector<ForeignKey> All();
    // The connection's own checks of `key` (SqliteTextKeys), which compare text as the engine
    // does: on the foreign table after an insert and an update, on the referenced table after a
    // delete and an update.
    std::vector<SqliteKeyCheck> EngineChecks(const ForeignKey& key);
    // The names of the stored triggers of `key`.
    static std::vector<std::string> StoredTriggerNames(const ForeignKey& key);
    // Makes the stored triggers of `key` again in the current form, under the same names.
    void RemakeStoredTriggers(const ForeignKey& key);
    // Whether `table` is the foreign or the referenced table of a relationship; `field`, when
    // given, one of the fields it joins.
    bool Involves(const std::string& table, const std::string& field = {});
    // Drops the relationship `name` of the foreign table `table` (not its index); false when
    // there is none.
    bool Drop(const std::string& table, const std::string& name);

private:
    // The checks of the stored triggers of `key` (in the order of StoredTriggerNames), or with
    // `engineChecks` the connection's own.
    std::vector<SqliteKeyCheck> Checks(const ForeignKey& key, bool engineChecks);
    enum class Reading { Foreign, Joining, All };
    // The relationships whose foreign table is `table`, that join `table` either side, or every one.
    std::vector<ForeignKey> Read(const std::string& table, Reading reading);
    void MakeStoredTriggers(const ForeignKey& key);
    // Whether a row of `key`'s foreign table, its fields all holding a value, has no referenced row.
    bool HasRowWithoutReferencedRow(const ForeignKey& key);
    void Run(const std::string& sql);
    bool HasDescription();

    sqlite3* db_;
};

}  // namespace dao
