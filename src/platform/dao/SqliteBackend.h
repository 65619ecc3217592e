#pragma once
// The read/write engine: an SQLite file. What Jet knows and SQLite does not (saved queries with
// their Jet SQL, table descriptions and attributes, the database password) lives in tables named
// qv_jet_* inside the file, hidden from TableDefs; they are made on the first write that needs
// them, so opening and reading never change the file.
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/dao/JetBackend.h"
#include "platform/dao/JetInsertSelect.h"
#include "platform/dao/JetSelect.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/ParameterFunction.h"
#include "platform/dao/PendingReads.h"
#include "platform/dao/SqliteSavepoint.h"
#include "platform/dao/SqliteStatement.h"
#include "platform/dao/SqliteTextKeys.h"
#include "platform/vb/Error.h"

namespace dao {

class SqliteStatement;

class SqliteBackend : public JetBackend {
public:
    // `path` must exist and start with the SQLite header (JetBackend::Open checks).
    SqliteBackend(const std::string& path, const OpenOptions& options, bool create = false);
    ~SqliteBackend() override;

    const std::string& Path() const override { return path_; }
    bool ReadOnly() const override { return readOnly_; }
    // The tables whose key checks this connection looked at (SqliteTextKeys::TablesLookedAt).
    long KeyTablesLookedAt() const { return textKeys_->TablesLookedAt(); }
    std::string Version() const override { return "4.0"; }

    std::vector<std::string> TableNames() override;
    TableInfo Table(const std::string& name) override;
    TableInfo TableSummary(const std::string& name) override;
    std::vector<QueryInfo> Queries() override;
    std::vector<FieldInfo> QueryFields(const std::string& jetSql) override;
    std::vector<ParameterInfo> QueryParameters(const std::string& jetSql) override;

    RowSet ReadTable(const std::string& name) override;
    RowSet ReadQuery(const std::string& jetSql, const ParameterValues& parameters) override;
    std::optional<std::vector<std::int64_t>> MatchingKeys(const std::string& table,
                                                          const Criteria& criteria) override;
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

    // A copy of another engine's table, in two steps: CopyDefinition makes a table of the same
    // name with its fields' types, empty, which is enough to describe the statements that read it;
    // CopyRows puts `rows` in, then an index over the fields of each of the table's indexes, so
    // that joins and look-ups on the copy find rows as the table's own engine does. The indexes
    // are not unique: the rows are the other engine's, already checked there.
    void CopyDefinition(const TableInfo& table);
    // Whether Jet would update the rows of `jetSql` (its rules, and every saved query it reads
    // updatable too), whether or not they can be written back here.
    bool JetUpdatable(const std::string& jetSql) { return QueryUpdatable(jetSql, 0); }
    void CopyRows(const TableInfo& table, const std::vector<std::vector<Value>>& rows);

private:
    void Run(const std::string& sql, const std::vector<Value>& values = {});
    // A savepoint (SqliteSavepoint) opened after this connection's own reads are let go; one step
    // of the program (its waits share one bound) unless it is a transaction the program holds open.
    SqliteSavepoint Savepoint(const std::string& name, bool oneStep = true);
    // Raises 3027 on a file opened read-only. The key checks a write needs are made as its
    // statement is prepared (SqliteTextKeys).
    void RequireWritable() const;
    bool HasTable(const std::string& name);
    // A row of sqlite_master.
    struct MasterEntry {
        std::string name, type;
        // A table's or a view's definition as SQLite keeps it (UTF-8): Sql() gives it in the
        // code page, converted when asked for, not for every table of the copy. An index's or a
        // trigger's is not kept (empty): the copy holds every one of the file, and none is read.
        std::string storedSql;
        std::string Sql() const;
        bool WithoutRowid() const;  // a table made WITHOUT ROWID
        // A table's fields and their declared types, read once for the schema version
        // (DeclaredTypeOf): a statement is translated asking for each field it names.
        mutable std::optional<std::vector<std::pair<std::string, std::string>>> declared;
        size_t nameHash = 0;  // MasterNameHash of the name, which the copy asks for as it grows
    };
    // Hash and compare the rows by name as SQLite compares names (ASCII letters without regard
    // to case), a name being looked up as it is given: no upper-cased copy is made of it.
    struct MasterNameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const;
        size_t operator()(const MasterEntry& entry) const { return entry.nameHash; }
    };
    struct MasterNameEqual {
        using is_transparent = void;
        static bool Same(std::string_view a, std::string_view b);
        bool operator()(const MasterEntry& a, const MasterEntry& b) const { return Same(a.name, b.name); }
        bool operator()(std::string_view a, const MasterEntry& b) const { return Same(a, b.name); }
        bool operator()(const MasterEntry& a, std::string_view b) const { return Same(a.name, b); }
    };
    using MasterCopy = std::unordered_set<MasterEntry, MasterNameHash, MasterNameEqual>;
    // The rows of sqlite_master, from a copy made once per schema version.
    const MasterCopy& MasterRows();
    // The file's schema version, which every change to its schema moves on by one.
    std::int64_t SchemaVersion();
    // Notes in the copy of sqlite_master the indexes and triggers (`made`: name, type) this
    // connection made since the schema was at `version`, one change each: a statement that
    // defines keys makes an index and its triggers one after another, and the copy would be made
    // again for the lookups between them. Only when the copy was current at `version` and the
    // schema moved on by `made`'s changes alone; otherwise the copy is made again when next read.
    using MadeNames = std::vector<std::pair<std::string, const char*>>;
    void NoteMade(std::int64_t version, const MadeNames& made);
    // Adds a row to the copy of sqlite_master (`name` in the code page).
    void AddMasterRow(std::string name, std::string type, std::string storedSql);
    // The sqlite_master row named `name`, letter case aside (as SQLite's names compare); nullptr
    // when there is none. Read from MasterRows, so a lookup costs the same in a file of 20,000
    // tables as in one of 20.
    const MasterEntry* Master(const std::string& name);
    // The same, only when the stored name is spelt exactly as `name`.
    const MasterEntry* MasterExact(const std::string& name);
    // The stored name of a table or view (case-insensitive lookup); nullopt when none.
    std::optional<std::string> StoredName(const std::string& name, bool viewsToo,
                                          bool hiddenToo = false);
    // The stored name of a table of the file (3078 when none); `hiddenToo`: one of its own too.
    std::string RequireTable(const std::string& name, bool hiddenToo = false);
    void EnsureMetadata();
    struct Link {
        std::string name;
        long attributes = 0;
        std::string connect, sourceTable;
    };
    std::vector<Link> Links();
    std::optional<Link> FindLink(const std::string& name);
    // The database a Jet link names, opened read-only.
    std::unique_ptr<JetBackend> OpenLinked(const Link& link);
    static TableInfo LinkSummary(const Link& link);
    // A table of the file (not a link) without fields, indexes and dates; 3265 when it has none.
    TableInfo StoredTableSummary(const std::string& name);
    void CheckPassword(const std::string& password);
    static std::string PasswordDigest(const std::string& salt, const std::string& password);
    // Saved select queries without parameters become temporary views of this connection, so
    // that Jet SQL can name them as it names tables; the file is not changed.
    void EnsureQueryViews();
    void DropQueryViews();
    // A temporary view named `name` over the translated query; false when it cannot be made.
    bool CreateQueryView(const std::string& name, const std::string& jetSql,
                         const std::vector<std::string>& parameters);
    // The names of `jetSql` that SQLite finds no column for, taken as parameters besides
    // `known`. `probeSql` is what is prepared to find them (empty: the query's translation);
    // a probe of a view stops at the first name, since the view must be made again first.
    // `resolved`, when given, is set to whether the last probe read every name.
    std::vector<ParameterInfo> UnknownNames(const std::string& jetSql, const std::string& probeSql,
                                            const std::vector<ParameterInfo>& known, bool* resolved = nullptr);
    // Whether the view of a saved query of text `jetSql` was read with no name unknown besides
    // `declared`: reading the text itself then finds none either, and costs a translation and a
    // preparation a query.
    bool ReadAsView(const std::string& jetSql, const std::vector<ParameterInfo>& declared) const;
    // A view of the file (not a saved query's temporary view); its columns as SQLite describes
    // them; whether SQLite can write to it (it has an INSTEAD OF trigger).
    bool IsFileView(const std::string& name);
    std::vector<FieldInfo> ViewColumns(const std::string& view);
    bool ViewWritable(const std::string& view);
    // Whether Jet would update the rows of `jetSql` (JetSql::Updatable, and every saved query
    // it reads updatable too).
    bool QueryUpdatable(const std::string& jetSql, int depth);
    // `values`, each in the type the query declares its parameter of (a PARAMETERS clause, its
    // own or a saved query's it reads), as the engine takes a value when it binds it
    // (JetTextConversion::ToParameter). Raises 3061 with the number of the query's parameters
    // that `values` leaves without one.
    ParameterValues DeclaredValues(const std::string& jetSql, const ParameterValues& values);
    void HoldExclusive();
    void ProbeLock();
    std::vector<FieldInfo> Columns(const std::string& table);
    // The expression that names one row of `table` and that no column can shadow: the first of
    // rowid, oid and _rowid_ that is no column's name, else its INTEGER PRIMARY KEY column (the
    // rowid under a name of its own); nullopt for a view, a WITHOUT ROWID table or a table whose
    // three names are all columns and that has no such key (its rows are then read-only).
    std::optional<std::string> Locator(const std::string& table);
    // Runs `sql` (an UPDATE or DELETE of the row whose locator is `key`) inside a savepoint and
    // undoes it unless exactly one row changed: 3167 when none did.
    // The locator, or 3027 when the table has none.
    std::string RequireLocator(const std::string& table);
    void ChangeOneRow(const std::string& sql, const std::vector<Value>& values);
    static std::optional<std::string> ConstraintName(const std::string& tableSql,
                                                     const std::vector<IndexFieldInfo>& fields);
    std::vector<IndexInfo> Indexes(const std::string& table, const std::vector<FieldInfo>& fields);
    // The rows of `sql`, read as they are asked for. `table`: the rows are keyed (the first
    // column is the row's locator) and written back to it.
    // `joined`: the first columns are the records of a join's tables, each row's kept in its keys.
    RowSet Read(const std::string& sql, const std::vector<std::string>& parameterNames,
                const ParameterValues& parameters, const std::vector<FieldInfo>* knownFields,
                const std::string& table, const std::string& jetSql = {}, const JoinedRows& joined = {});
    // The translated SELECT `select` with the columns `keys` first.
    static std::string WithKeys(const std::string& select, const std::string& keys);
    // The type and attributes of each of `fields` that is a field of `table`, from the table.
    void TakeTableFields(const std::string& table, std::vector<FieldInfo>& fields);
    // The tables of the join `jetSql` reads whose records its rows are written back to (empty when
    // it is no join of the file's tables that Jet updates, each join linking a key of one side),
    // and in `keys` the columns that give each row's records. The tables of a join in parentheses
    // (of three tables and more) are taken only `withNested`, as an UPDATE over the join reads
    // them; a dynaset's rows are not written back through such a join.
    JoinedRows JoinOf(const std::string& jetSql, std::string& keys, bool withNested = false);
    class PendingRows;
    // A statement that reads a saved query which cannot be run fails with that query's own
    // error, as Jet reports it, not with 3078 for a query that is there: `error` is replaced by
    // the query's when it is 3078 for one.
    void RaiseInnerError(const vb::Error& error);
    // JetSql::Translate, where a field of the sources wins over an alias of one name.
    TranslatedSql Translate(const std::string& jetSql, const std::vector<std::string>& parameters,
                            ParameterStyle style = ParameterStyle::Marker);
    // What the translation learns of this database.
    TranslationContext Context();
    // The type of `column` of the source labelled `source` (any, when empty): the one SQLite
    // declares, else, for a saved query, the type of the column's expression.
    std::optional<int> DeclaredColumnType(const std::vector<SelectSource>& sources, const std::string& source,
                                          const std::string& column);
    std::optional<int> StoredColumnType(const std::vector<SelectSource>& sources, const std::string& source,
                                        const std::string& column);
    // The type `column` of the table or view `source` is declared with; "" when it has none,
    // nullopt when there is no such column (or a view that does not read).
    std::optional<std::string> DeclaredTypeOf(const std::string& source, const std::string& column);
    // The field a column of the sources names, as SQLite declares it (type and size).
    std::optional<FieldInfo> StoredField(const std::vector<SelectSource>& sources, const std::string& source,
                                         const std::string& column);
    int typingDepth_ = 0;  // saved queries being typed by DeclaredColumnType
    // The number of columns of a table or saved query (its view made); nullopt when unknown.
    std::optional<size_t> SourceWidth(const std::string& source);
    // Whether a table among the sources of a select list has a field of a name.
    JetSelect::FieldTest SourceFields();
    template <class Action>
    auto InnerErrorsRaised(Action&& action) -> decltype(action());
    int innerDepth_ = 0;  // saved queries being run again for their error
    // Reads the rest of every recordset's pending rows, before the connection writes.
    void DrainPending();
    // The parameters of a statement and the columns of a query's result, as derived last for
    // each Jet SQL text: deriving them prepares the statement and the saved queries it reads, again
    // and again for a query read through others. Kept while nothing they come from can have
    // changed: the file's schema, its rows (this connection's writes or another's), the saved
    // queries of this connection; emptied first otherwise (DerivedCurrent). The saved queries
    // themselves are kept the same way: reading them parses every one, and lists of objects,
    // updatability and names looked up ask for them again and again.
    struct Derived {
        std::int64_t schemaVersion = -1, dataVersion = -1, changes = -1;
        long generation = -1;
        std::unordered_map<std::string, std::vector<ParameterInfo>> parameters;
        std::unordered_map<std::string, std::vector<FieldInfo>> fields;
        std::optional<std::vector<QueryInfo>> queries;
        std::unordered_map<std::string, bool> servedByIndex;  // by table and field
    };
    std::vector<QueryInfo> ReadQueries();
    Derived& DerivedCurrent();
    // The file's schema version and data version (which another connection's commit moves on).
    std::pair<std::int64_t, std::int64_t> Versions();
    std::unique_ptr<SqliteStatement> versions_;  // Versions' statement, kept prepared
    std::unique_ptr<SqliteStatement> schemaVersion_;  // Master's, kept prepared
    std::vector<ParameterInfo> DeriveParameters(const std::string& jetSql);
    std::vector<FieldInfo> DeriveFields(const std::string& crosstabOrSelect);
    // QueryFields, ReadQuery and Execute without RaiseInnerError.
    std::vector<FieldInfo> KeptFields(const std::string& crosstabOrSelect);
    RowSet RunQuery(const std::string& jetSql, const ParameterValues& parameters);
    long RunAction(const std::string& jetSql, const ParameterValues& parameters);
    // An INSERT, UPDATE or DELETE through saved select queries put on the table they read
    // (QueryWriteThrough); any other statement as it is.
    std::string WrittenThrough(const std::string& jetSql);
    // An INSERT INTO a table of the file SELECT ... without a list of fields given the list its
    // SELECT's column names make (JetInsertSelect); any other statement as it is.
    std::string FieldsByName(const std::string& jetSql, const std::vector<std::string>& parameters);
    // INSERT INTO a table of the file (fields) SELECT ...: each value converted to its field's
    // type; `written`, the statement as given, is what its errors quote.
    long InsertSelected(const std::string& table, const JetInsertSelect::Statement& insert, const std::string& written,
                        const std::vector<std::string>& names, const ParameterValues& parameters);
    // Runs the INSERT `sql` (Jet's text `jetSql` named in its errors); the number of rows written.
    long InsertRows(const std::string& sql, const std::vector<std::string>& names, const ParameterValues& parameters,
                    const std::string& jetSql);
    long MakeTable(const TranslatedSql& makeTable, const std::string& jetSql, const ParameterValues& parameters);
    // The fields a make-table query's table gets: each column of its SELECT (SQLite's text
    // `select`) with Jet's type: a field copied keeps its type and size, a computed column takes
    // its expression's (JetExpressionType), a text one 255 characters.
    std::vector<FieldInfo> MadeFields(const std::string& select, const std::string& jetSql);
    // Runs the definition `t` (no key of its own) as one step.
    long Define(const TranslatedSql& t, const std::string& jetSql);
    // A statement that declares keys (JetTableKeys): its own table first (CREATE TABLE, ADD
    // COLUMN), then each key index and relationship, all or nothing; the AutoNumber's start.
    long DefineKeys(const TranslatedSql& t, const std::string& jetSql);
    // A key index: a primary key or an index WITH DISALLOW NULL is made to refuse a Null in its
    // fields by triggers (3058), as Jet refuses one in a key; 3058 at once for rows that hold
    // one already, 3283 when a primary key is made for a table that has one. Gives the table's
    // stored name.
    std::string MakeKeyIndex(const KeyIndex& key, const std::string& jetSql);
    // 3022 when a unique key just made on the table stored as `table` holds two rows the
    // engine's comparison holds equal (SqliteTextKeys::RequireDistinct); a table of fewer than
    // two rows, as a table just made, is not looked at.
    void RequireDistinctKeys(const std::string& table);
    // A relationship (SqliteRelationships) with the index Jet makes on its foreign fields. The
    // referenced fields, the referenced table's primary key when none are named, must be those
    // of a unique index (3173).
    void MakeForeignKey(ForeignKey key);
    // ALTER TABLE t ALTER [COLUMN] f type [constraints]: the field takes its new definition
    // (RebuildTable) and the keys it declares; false for any other statement.
    bool AlterColumn(const std::string& jetSql);
    // Makes `table` again with the definition of the field `changed` replaced by `column` (SQLite's text),
    // keeping its rows (with their record numbers, values converted to the new types), its
    // indexes, keys and relationships, and its AutoNumber's count.
    void RebuildTable(const std::string& table, const FieldInfo& changed, const std::string& column);
    // Reads the file's schema again when next asked (after a change to it was taken back).
    void ForgetSchema();
    // CREATE VIEW name AS SELECT ... saves the select as the query of that name (3010 when the
    // name is taken); DROP VIEW of a saved query deletes it. False for any other statement.
    bool SaveView(const std::string& jetSql);
    struct TableField {
        std::string table, field;
    };
    // Refuses DROP TABLE of a table in a relationship (3281), ALTER TABLE ... DROP [COLUMN] of a
    // field the table lacks (3265), of one in a relationship (3303) or in an index (3280); gives
    // the field such an ALTER drops.
    std::optional<TableField> CheckDrop(const std::string& jetSql);
    long DropColumn(const TableField& dropped, const std::string& sql, const std::string& written);
    // Refuses ALTER TABLE ... ADD [COLUMN] of a field the table has already (3380).
    void RequireNewField(const std::string& jetSql);
    // The field of `table` named `field` (letter case aside), if it has one.
    std::optional<FieldInfo> FieldOf(const std::string& table, const std::string& field);
    // Raises 3375 where `index.table` has an index of that name already.
    void RequireNewIndexName(const TranslatedSql::NamedIndex& index);
    // DROP INDEX / DROP CONSTRAINT: 3371 where the table has no index of that name.
    long DropIndex(const TranslatedSql::NamedIndex& index);
    // Whether the SQLite index `stored` is a primary key MakeKeyIndex made; one that refuses Null.
    bool PrimaryIndexMade(const std::string& stored);
    bool RequiredIndexMade(const std::string& stored);
    // Whether `table` has a primary key of its own definition's or one MakeKeyIndex made (an
    // AutoNumber that is SQLite's rowid is listed as the key only while it has none).
    bool HasPrimaryIndex(const std::string& table);
    // The fields of `table`'s primary key in key order; none when it has none.
    std::vector<std::string> PrimaryKeyFields(const std::string& table);
    // A crosstab query as the plain select that gives its rows (JetCrosstab); any other
    // statement as it is. The headings the data gives are read with `values`.
    std::string PlainSelect(const std::string& jetSql, const ParameterValues& values);
    // A result column as SQLite describes it (type 0 for a computed one).
    static FieldInfo Describe(const SqliteStatement& stmt, int column);
    // Names and types the columns of `jetSql`'s result as Jet does (see JetSelect): columns of
    // one name from two tables by table, computed ones by their expression's type.
    void NameAsJet(const std::string& jetSql, std::vector<FieldInfo>& fields);
    // The type of `column` of the source labelled `source` (any, when empty) of a SELECT.
    std::optional<int> SourceColumnType(const std::vector<SelectSource>& sources,
                                        const std::string& source, const std::string& column);
    void Bind(SqliteStatement& stmt, const std::vector<std::string>& names,
              const ParameterValues& values);

    std::string path_;
    bool readOnly_ = false;
    LikeWildcards wildcards_ = LikeWildcards::Star;
    sqlite3* db_ = nullptr;
    MasterCopy master_;
    std::int64_t masterVersion_ = -1;
    std::vector<SqliteSavepoint> transactions_;  // BeginTrans's, innermost last
    bool viewsReady_ = false;
    // This connection has made a view of a saved query (one dropped may come back with a
    // transaction taken back, so it is not cleared): until then no temporary view stands.
    bool queryViewsMade_ = false;
    std::pair<std::int64_t, std::int64_t> viewsVersions_;  // schema and data versions they were made at
    bool crosstabViews_ = false;  // a view is a crosstab's, whose columns its rows give
    // The saved queries made views of this connection, with every parameter each asks for.
    struct QueryView {
        std::string name, sql;
        std::vector<ParameterInfo> parameters;
        bool crosstab = false;  // made of the crosstab's rows as a plain select, not of its text
        bool resolved = false;  // its last probe read every name it uses
    };
    // Adds to `parameters` those of the views `jetSql` reads, and of the views these read, each
    // view once (`read` holds those already followed).
    void InheritParameters(const std::string& jetSql, std::vector<const QueryView*>& read,
                           std::vector<ParameterInfo>& parameters);
    std::vector<QueryView> viewParameters_;
    // Whether the headings of `crosstab` are known before it is read with its parameters' values:
    // it takes none, or its IN list fixes them (other headings come of the rows those values
    // choose, which a view made once cannot know).
    static bool HeadingsKnownBeforeRead(const QueryInfo& crosstab);
    ParameterFunction parameterValues_;
    int shapeDepth_ = 0;  // saved queries over saved queries being typed
    bool shapeCut_ = false;  // a query was left untyped for being read too deep (not kept)
    long copiedIndexes_ = 0;  // indexes of copied tables made so far (CopyRows)
    Derived derived_;
    long generation_ = 0;  // moves on when the saved queries' views are dropped or undone
    std::vector<std::weak_ptr<PendingRows>> pending_;
    BusyWait busyWait_;
    std::unique_ptr<SqliteTextKeys> textKeys_;
};

}  // namespace dao
