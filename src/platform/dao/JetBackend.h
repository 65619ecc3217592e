#pragma once
// The engine behind a Database: what DAO (and ADO's Jet provider) ask of a database file. Two
// implementations: SqliteBackend (read and write) and MdbBackend (real Jet files, read-only).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dao/Schema.h"

namespace dao {

class Criteria;

struct OpenOptions {
    bool exclusive = false;
    bool readOnly = false;
    std::string password;
    // For a file built under a temporary name and kept only when complete: its rollback journal
    // is kept in memory from the first write, so a build that dies leaves no journal beside it.
    bool journalInMemory = false;
    // LIKE's patterns take % and _ as wildcards, * ? and # as plain characters: the SQL given to
    // the Jet provider, saved queries it runs among them. DAO's * ? and # otherwise.
    bool percentWildcards = false;
};

class JetBackend {
public:
    virtual ~JetBackend() = default;

    // Opens the file at `path` with the engine its header names. Raises 3024 (missing file),
    // 3044 (missing folder), 3343 (neither SQLite nor Jet), 3031 (wrong password), 3045 (an
    // SQLite file another connection holds exclusively; a Jet file's .ldb refuses nothing).
    static std::unique_ptr<JetBackend> Open(const std::string& path, const OpenOptions& options);
    // Creates a new, empty SQLite database; raises 3204 when the file exists.
    static std::unique_ptr<JetBackend> Create(const std::string& path);

    virtual const std::string& Path() const = 0;
    // The database was opened read-only, or its file cannot be written: what Updatable reports.
    // A real Jet file opened read/write says false, as Jet would, though every write to it
    // raises 3027 here.
    virtual bool ReadOnly() const = 0;
    virtual std::string Version() const = 0;

    // Schema. Table names include the engine's own system tables (with dbSystemObject set in
    // their attributes) but never the hidden tables that keep our own metadata.
    virtual std::vector<std::string> TableNames() = 0;
    // Raises 3265 for an unknown table.
    virtual TableInfo Table(const std::string& name) = 0;
    // The table's name, attributes, description, connect string and source table, without its
    // fields, indexes and dates: what lists of tables ask, read at less cost where the engine can.
    virtual TableInfo TableSummary(const std::string& name) { return Table(name); }
    virtual std::vector<QueryInfo> Queries() = 0;
    // The fields a query statement returns (no rows are read).
    virtual std::vector<FieldInfo> QueryFields(const std::string& jetSql) = 0;
    // Every parameter a statement asks a value for: those its PARAMETERS clause declares, the
    // names it uses that are no column of its sources (Forms!Orders!OrderID), and those of the
    // saved queries it reads. ReadQuery and Execute raise 3061 while one has no value.
    virtual std::vector<ParameterInfo> QueryParameters(const std::string& jetSql) = 0;

    // Reading. Raises 3078 for an unknown table.
    virtual RowSet ReadTable(const std::string& name) = 0;
    virtual RowSet ReadQuery(const std::string& jetSql, const ParameterValues& parameters) = 0;
    // The keys of the rows of `table` that meet `criteria`, when the engine can answer by SQL.
    virtual std::optional<std::vector<std::int64_t>> MatchingKeys(const std::string& table,
                                                                  const Criteria& criteria) = 0;
    // A criteria expression of any form a WHERE takes, tested on one row at a time (JetCriteria).
    class RowTest {
    public:
        virtual ~RowTest() = default;
        // Whether `row`, a value for each field the test was made for, meets the criteria (Null
        // does not); raises what the expression raises (13, 3464).
        virtual bool Matches(const std::vector<Value>& row) = 0;
    };
    // The test of `criteria` over rows of `fields`. Raises 3077 for text that is no expression,
    // 3070 for a name that is no field.
    virtual std::unique_ptr<RowTest> CriteriaTest(const std::string& criteria, const std::vector<FieldInfo>& fields) = 0;

    // Writing; the read-only engine raises 3027.
    virtual long Execute(const std::string& jetSql, const ParameterValues& parameters) = 0;
    virtual std::int64_t ReserveAutoNumber(const std::string& table) = 0;
    // Inserts a row and returns its key.
    virtual std::int64_t InsertRow(const std::string& table, const std::vector<std::string>& names,
                                   const std::vector<Value>& values) = 0;
    virtual void UpdateRow(const std::string& table, std::int64_t key,
                           const std::vector<std::string>& names,
                           const std::vector<Value>& values) = 0;
    virtual void DeleteRow(const std::string& table, std::int64_t key) = 0;
    // A row's current values for `fields`; nullopt when it is gone.
    virtual std::optional<std::vector<Value>> ReadRow(const std::string& table, std::int64_t key,
                                                      const std::vector<FieldInfo>& fields) = 0;
    // Transactions nest; Rollback undoes the writes since the matching BeginTrans.
    virtual void BeginTrans() = 0;
    virtual void CommitTrans() = 0;
    virtual void Rollback() = 0;
    virtual void SaveQuery(const QueryInfo& query) = 0;
    virtual void DeleteQuery(const std::string& name) = 0;
    // A table of another database, known here by `name`: `attributes` dbAttachedTable (connect
    // ";DATABASE=path") or dbAttachedODBC. Raises 3010 when the name is taken.
    virtual void LinkTable(const std::string& name, long attributes, const std::string& connect,
                           const std::string& sourceTable) = 0;
    virtual void SetTableDescription(const std::string& table, const std::string& text) = 0;
    virtual void SetPassword(const std::string& oldPassword, const std::string& newPassword) = 0;
};

}  // namespace dao
