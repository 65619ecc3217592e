#pragma once
// The read-only engine for real Jet 3 and Jet 4 files, read through mdbtools: tables with their
// fields, indexes and properties, linked tables, saved queries put back together as Jet SQL, the
// rows of a table, and Jet SQL run over a copy of the tables in an in-memory SQLite database.
// A statement's tables are copied when a statement first reads them, each once for the life of
// the backend: the copy holds the tables the statement names and those the saved queries it
// names read, not every row of the file. A table's rows are copied only when a statement that
// reads it is run: its definition alone tells a statement's columns and parameters (save for a
// crosstab whose headings come from its rows), and a recordset over a query is run when its
// first row is asked for, not when it is opened. Any write raises 3027. A lock file (.ldb)
// beside the file refuses no opening: Jet opens a shared file whatever lock file lies beside it
// (one left by a crash or shipped with a copy is common), and nothing here writes the file, so
// no user of it is disturbed.
#include <map>
#include <memory>
#include <set>

#include "platform/dao/JetBackend.h"
#include "platform/dao/SavedQueryText.h"

typedef struct S_MdbTableDef MdbTableDef;

namespace dao {

class SqliteBackend;

class MdbBackend : public JetBackend {
public:
    MdbBackend(const std::string& path, const OpenOptions& options);
    ~MdbBackend() override;

    const std::string& Path() const override { return path_; }
    bool ReadOnly() const override { return openedReadOnly_; }
    std::string Version() const override { return jet4_ ? "4.0" : "3.0"; }

    std::vector<std::string> TableNames() override;
    TableInfo Table(const std::string& name) override;
    std::vector<QueryInfo> Queries() override;
    std::vector<FieldInfo> QueryFields(const std::string& jetSql) override;
    std::vector<ParameterInfo> QueryParameters(const std::string& jetSql) override;

    RowSet ReadTable(const std::string& name) override;
    RowSet ReadQuery(const std::string& jetSql, const ParameterValues& parameters) override;
    std::optional<std::vector<std::int64_t>> MatchingKeys(const std::string&,
                                                          const Criteria&) override {
        return std::nullopt;
    }
    // Tested on the copy of the tables (the criteria's subqueries read the file's rows there).
    std::unique_ptr<RowTest> CriteriaTest(const std::string& criteria, const std::vector<FieldInfo>& fields) override;

    long Execute(const std::string& jetSql, const ParameterValues& parameters) override;
    std::int64_t ReserveAutoNumber(const std::string& table) override;
    std::int64_t InsertRow(const std::string& table, const std::vector<std::string>& names,
                           const std::vector<Value>& values) override;
    void UpdateRow(const std::string& table, std::int64_t key, const std::vector<std::string>& names,
                   const std::vector<Value>& values) override;
    void DeleteRow(const std::string& table, std::int64_t key) override;
    std::optional<std::vector<Value>> ReadRow(const std::string& table, std::int64_t key,
                                              const std::vector<FieldInfo>& fields) override;
    void BeginTrans() override;
    void CommitTrans() override;
    void Rollback() override;
    void SaveQuery(const QueryInfo& query) override;
    void DeleteQuery(const std::string& name) override;
    void LinkTable(const std::string& name, long attributes, const std::string& connect,
                   const std::string& sourceTable) override;
    void SetTableDescription(const std::string& table, const std::string& text) override;
    void SetPassword(const std::string& oldPassword, const std::string& newPassword) override;

private:
    struct Object {
        long id = 0;
        std::string name;
        int type = 0;
        double created = 0, updated = 0;
        long flags = 0;
        std::string database, connect, foreignName;
    };

    // A relationship between two tables (table MSysRelationships): the index of the foreign
    // key on the referring table is named after it.
    struct Relationship {
        std::string name, table, referencedTable;
        std::vector<std::string> fields, referencedFields;  // in key order
    };

    // Probe::First reads the whole file in a child process before reading it here (see
    // JetFileProbe); the child's own backend is made with Probe::None.
    enum class Probe { First, None };
    MdbBackend(const std::string& path, const OpenOptions& options, Probe probe);
    // Reads every table's definition and rows, the saved queries and the relationships.
    void ReadAll();

    [[noreturn]] void ReadOnlyError() const;
    void LoadObjects();
    std::vector<Object> ReadObjects();
    std::vector<QueryInfo> ReadQueries();
    const std::vector<Relationship>& Relationships();
    void DescribeForeignKey(const std::string& table, IndexInfo& index);
    const Object* FindObject(const std::string& name, bool tablesOnly);
    // Reads the file's catalog, which tells where each table is, the first time it is wanted.
    void ReadCatalog();
    MdbTableDef* OpenTable(const std::string& storedName);
    TableInfo Describe(MdbTableDef* table, const Object& object);
    // The rows of a table of the file, and in `described` the table as Table gives it.
    RowSet ReadTable(const Object& object, TableInfo& described);
    // The rows of `table` with a value for each of `fields` (its columns in order); when `only`
    // names columns, the others are left unread (Null): a system table's large binary columns
    // cost much to read and tell nothing wanted here.
    RowSet ReadRows(MdbTableDef* table, const std::vector<FieldInfo>& fields,
                    const std::vector<std::string>& only = {});
    RowSet ReadSystemTable(const std::string& name, const std::vector<std::string>& columns);
    // What the copy must hold of the tables a statement reads: their definitions, to describe it,
    // or their rows too, to run it.
    enum class Copy { Definitions, Rows };
    // The copy of the tables, holding every table `jetSql` reads and every saved query it names,
    // directly or through those queries; with their rows when `copy` asks for them or when a
    // crosstab whose headings come from its rows is among them. `rowsCopied`, when given, is set
    // to whether every table `jetSql` reads has its rows in the copy.
    SqliteBackend& Mirror(const std::string& jetSql, Copy copy, bool* rowsCopied = nullptr);
    // Every saved query and the definitions of the tables they read put in the copy at once, the
    // first time a statement is described: the copy makes its views of the saved queries again
    // each time tables or queries are added to it, which, one query described after another, would
    // make them again for every query of the file.
    void MirrorEverySavedQuery();
    // `jetSql` run over the copy, its tables' rows copied first.
    RowSet RunQuery(const std::string& jetSql, const ParameterValues& parameters);
    // Rows the copy `mirror` read for `jetSql`, as this file's: not keyed, updatable as Jet says.
    static RowSet AsJetSays(RowSet rows, SqliteBackend& mirror, const std::string& jetSql);
    class RowsWhenAsked;
    // Adds to `tables` and `queries` those `jetSql` names, and those the named queries name in
    // turn: every word or [name] of the statement that is a table's or a query's name (a column
    // of the same name costs at most a table copied for nothing).
    void SourcesOf(const std::string& jetSql, std::vector<const Object*>& tables,
                   std::vector<const QueryInfo*>& queries);

    std::string path_;
    bool jet4_ = false;
    bool openedReadOnly_ = false;
    bool percentWildcards_ = false;  // OpenOptions::percentWildcards, for the copy
    void* mdb_ = nullptr;  // MdbHandle*
    bool catalogRead_ = false;
    std::vector<Object> objects_;
    bool objectsLoaded_ = false;
    std::optional<std::vector<QueryInfo>> queries_;
    std::optional<std::vector<Relationship>> relationships_;
    std::unique_ptr<SqliteBackend> mirror_;
    // The names of the tables and saved queries in the copy, in any letter case.
    struct NoCaseLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    std::set<std::string, NoCaseLess> mirrored_;
    // The tables in the copy whose rows are not copied yet.
    std::set<std::string, NoCaseLess> rowsLeft_;
    // The objects by name (their places in objects_, in the file's order) and the saved queries by
    // name: each statement described or run looks up every word of it, and a file may hold
    // hundreds of objects.
    std::map<std::string, std::vector<std::size_t>, NoCaseLess> objectsByName_;
    std::map<std::string, const QueryInfo*, NoCaseLess> queriesByName_;
    // What reading the file taught, shared by every backend of the process on the same version
    // of the file (JetFileVersion): the file is read-only here, so the answers hold while it is
    // unchanged. A wizard opens a file several times over (to test it, to list its objects, on a
    // new connection), and each opening after the first starts from what the others learnt
    // instead of reading the catalog and deriving every saved query's columns and parameters again.
    struct Learnt {
        std::optional<std::vector<Object>> objects;
        std::optional<std::vector<QueryInfo>> queries;
        // Each table's definition by its stored name.
        std::map<std::string, TableInfo> tables;
        // What each statement was found to return and to ask for.
        std::map<std::string, std::vector<FieldInfo>> fieldsOf;
        std::map<std::string, std::vector<ParameterInfo>> parametersOf;
    };
    // The store for the file at `nativePath` as it is now; one of its own when the file cannot be
    // looked at.
    static std::shared_ptr<Learnt> LearntOf(const std::string& nativePath);
    std::shared_ptr<Learnt> learnt_;
    bool everyQueryMirrored_ = false;
};

}  // namespace dao
