#include "platform/dao/SqliteBackend.h"

#include <sys/stat.h>

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "platform/dao/Constants.h"
#include "platform/dao/Criteria.h"
#include "platform/dao/FieldType.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/JetError.h"
#include "platform/dao/JetFunctions.h"
#include "platform/dao/JetLexer.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/Sha256.h"
#include "platform/dao/SqliteStatement.h"
#include "platform/vb/Clock.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Error.h"

namespace dao {

namespace {

const char* const kMetadata[] = {
    "CREATE TABLE IF NOT EXISTS qv_jet_queries (Name TEXT PRIMARY KEY COLLATE NOCASE, "
    "SQL TEXT NOT NULL, Type INTEGER NOT NULL, DateCreated TEXT, LastUpdated TEXT)",
    "CREATE TABLE IF NOT EXISTS qv_jet_objects (Name TEXT PRIMARY KEY COLLATE NOCASE, "
    "Attributes INTEGER DEFAULT 0, Description TEXT, Connect TEXT, SourceTableName TEXT)",
    "CREATE TABLE IF NOT EXISTS qv_jet_database (Key TEXT PRIMARY KEY, Value TEXT)",
};

bool IsHidden(const std::string& name) {
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    std::string l = lower(name);
    return l.rfind("sqlite_", 0) == 0 || l.rfind("qv_jet_", 0) == 0;
}

double Now() { return JetDate::FromTimePoint(vb::CurrentClock().Now()); }

bool ContainsNoCase(const std::string& text, const std::string& word) {
    if (word.size() > text.size()) return false;
    for (size_t i = 0; i + word.size() <= text.size(); ++i)
        if (EqualsNoCase(std::string_view(text).substr(i, word.size()), word)) return true;
    return false;
}

std::string RandomSalt() {
    std::random_device device;
    std::string salt;
    const char* hex = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) salt += hex[device() % 16];
    return salt;
}

// The tail after the first statement must be empty: one call runs one statement.
void CheckSingleStatement(const std::string& translated) {
    auto tokens = JetLexer::Tokenize(translated);
    if (!tokens) return;
    for (size_t i = 0; i < tokens->size(); ++i)
        if ((*tokens)[i].IsOperator(";"))
            for (size_t j = i + 1; j < tokens->size(); ++j)
                if (!(*tokens)[j].Is(JetToken::Type::End) && !(*tokens)[j].IsOperator(";"))
                    RaiseJet(err::InvalidSqlStatement);
}

}  // namespace

SqliteBackend::SqliteBackend(const std::string& path, const OpenOptions& options, bool create)
    : path_(path), readOnly_(options.readOnly) {
    if (!readOnly_ && !create && access(vb::AnsiToUtf8(path).c_str(), W_OK) != 0) readOnly_ = true;
    int flags = readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (create) flags |= SQLITE_OPEN_CREATE;
    std::string utf8 = vb::AnsiToUtf8(path);
    if (sqlite3_open_v2(utf8.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
        RaiseJet(err::CannotOpenFile, path);
    }
    sqlite3_extended_result_codes(db_, 1);
    JetFunctions::Register(db_);
    try {
        ProbeLock();
        if (create) EnsureMetadata();
        else CheckPassword(options.password);
        if (options.exclusive) HoldExclusive();
        sqlite3_busy_timeout(db_, 2000);
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

SqliteBackend::~SqliteBackend() { sqlite3_close(db_); }

void SqliteBackend::ProbeLock() {
    // A file held exclusively by another connection cannot even be read.
    sqlite3_busy_timeout(db_, 300);
    int rc = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED) RaiseJet(err::FileInUse, path_);
    if ((rc & 0xFF) == SQLITE_NOTADB) RaiseJet(err::UnrecognizedFormat, path_);
    if (rc != SQLITE_OK) SqliteStatement::Fail(db_, path_);
}

void SqliteBackend::HoldExclusive() {
    // In exclusive locking mode the lock taken by the first write is kept until the close.
    Run("PRAGMA locking_mode = EXCLUSIVE");
    if (readOnly_) {
        Run("SELECT count(*) FROM sqlite_master");
        return;
    }
    int rc = sqlite3_exec(db_, "BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) RaiseJet(err::FileInUse, path_);
}

void SqliteBackend::CheckPassword(const std::string& password) {
    if (!HasTable("qv_jet_database")) return;
    SqliteStatement stmt(db_, "SELECT Value FROM qv_jet_database WHERE Key = 'PasswordHash'");
    if (!stmt.Step()) return;
    std::string stored = stmt.Text(0);
    auto colon = stored.find(':');
    std::string salt = stored.substr(0, colon);
    if (colon == std::string::npos || Sha256::Hex(salt + password) != stored.substr(colon + 1))
        RaiseJet(err::NotValidPassword);
}

void SqliteBackend::SetPassword(const std::string& oldPassword, const std::string& newPassword) {
    CheckWritable();
    CheckPassword(oldPassword);
    EnsureMetadata();
    if (newPassword.empty()) {
        Run("DELETE FROM qv_jet_database WHERE Key = 'PasswordHash'");
        return;
    }
    std::string salt = RandomSalt();
    Run("INSERT OR REPLACE INTO qv_jet_database (Key, Value) VALUES ('PasswordHash', ?)",
        {Value(salt + ":" + Sha256::Hex(salt + newPassword))});
}

void SqliteBackend::Run(const std::string& sql, const std::vector<Value>& values) {
    SqliteStatement stmt(db_, sql);
    for (size_t i = 0; i < values.size(); ++i) stmt.Bind(static_cast<int>(i + 1), values[i]);
    while (stmt.Step()) {
    }
}

void SqliteBackend::CheckWritable() const {
    if (readOnly_) RaiseJet(err::ReadOnly);
}

bool SqliteBackend::HasTable(const std::string& name) {
    SqliteStatement stmt(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    stmt.Bind(1, Value(name));
    return stmt.Step();
}

std::optional<std::string> SqliteBackend::StoredName(const std::string& name, bool viewsToo,
                                                     bool hiddenToo) {
    if (!hiddenToo && IsHidden(name)) return std::nullopt;
    SqliteStatement stmt(db_, viewsToo ? "SELECT name FROM sqlite_master WHERE type IN "
                                         "('table', 'view') AND name = ? COLLATE NOCASE"
                                       : "SELECT name FROM sqlite_master WHERE type = 'table' "
                                         "AND name = ? COLLATE NOCASE");
    stmt.Bind(1, Value(name));
    if (!stmt.Step()) return std::nullopt;
    return stmt.Text(0);
}

std::string SqliteBackend::RequireTable(const std::string& name) {
    auto stored = StoredName(name, false);
    if (!stored) RaiseJet(err::TableNotFound, name);
    return *stored;
}

void SqliteBackend::EnsureMetadata() {
    for (const char* sql : kMetadata) Run(sql);
}

std::vector<std::string> SqliteBackend::TableNames() {
    SqliteStatement stmt(db_, "SELECT name FROM sqlite_master WHERE type = 'table' "
                              "ORDER BY name COLLATE NOCASE");
    std::vector<std::string> names;
    while (stmt.Step()) {
        std::string name = stmt.Text(0);
        if (!IsHidden(name)) names.push_back(name);
    }
    for (const auto& link : Links()) names.push_back(link.name);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    });
    return names;
}

std::vector<SqliteBackend::Link> SqliteBackend::Links() {
    std::vector<Link> links;
    if (!HasTable("qv_jet_objects")) return links;
    SqliteStatement stmt(db_, "SELECT Name, Attributes, Connect, SourceTableName FROM qv_jet_objects "
                              "WHERE Attributes & ? <> 0");
    stmt.Bind(1, Value(static_cast<long long>(dbAttachedTable | dbAttachedODBC)));
    while (stmt.Step())
        links.push_back({stmt.Text(0), static_cast<long>(stmt.Int(1)), stmt.Text(2), stmt.Text(3)});
    return links;
}

std::optional<SqliteBackend::Link> SqliteBackend::FindLink(const std::string& name) {
    for (auto& link : Links())
        if (EqualsNoCase(link.name, name)) return link;
    return std::nullopt;
}

std::unique_ptr<JetBackend> SqliteBackend::OpenLinked(const Link& link) {
    std::string path;
    for (const char* key : {";DATABASE=", "DATABASE="}) {
        if (link.connect.size() >= std::strlen(key)
            && EqualsNoCase(std::string_view(link.connect).substr(0, std::strlen(key)), key)) {
            path = link.connect.substr(std::strlen(key));
            break;
        }
    }
    if (!(link.attributes & dbAttachedTable) || path.empty())
        RaiseJet(err::OdbcConnectionFailed, link.connect);
    path = path.substr(0, path.find(';'));
    OpenOptions options;
    options.readOnly = true;
    return JetBackend::Open(path, options);
}

std::vector<FieldInfo> SqliteBackend::Columns(const std::string& table) {
    std::string tableSql;
    {
        SqliteStatement stmt(db_, "SELECT sql FROM sqlite_master WHERE name = ?");
        stmt.Bind(1, Value(table));
        if (stmt.Step()) tableSql = stmt.Text(0);
    }
    SqliteStatement stmt(db_, "SELECT name, type, \"notnull\", dflt_value, pk "
                              "FROM pragma_table_info(?)");
    stmt.Bind(1, Value(table));
    std::vector<FieldInfo> fields;
    int keyColumns = 0;
    while (stmt.Step()) {
        FieldInfo f;
        f.name = stmt.Text(0);
        FieldType::FromDeclared(stmt.Text(1), f);
        f.required = stmt.Int(2) != 0;
        f.defaultValue = stmt.IsNull(3) ? std::string() : stmt.Text(3);
        f.sourceTable = table;
        f.sourceField = f.name;
        f.attributes = dbUpdatableField | (FieldType::IsText(f.type) || f.type == dbLongBinary
                                               ? dbVariableField
                                               : dbFixedField);
        if (stmt.Int(4) > 0) {
            ++keyColumns;
            f.primaryKey = true;
            f.rowid = EqualsNoCase(stmt.Text(1), "INTEGER");
            if (EqualsNoCase(stmt.Text(1), "INTEGER") && ContainsNoCase(tableSql, "AUTOINCREMENT")) {
                f.attributes |= dbAutoIncrField;
                f.type = dbLong;
                f.size = 4;
            }
        }
        fields.push_back(std::move(f));
    }
    if (keyColumns > 1) {
        for (auto& f : fields) {
            f.attributes &= ~dbAutoIncrField;
            f.rowid = false;
        }
    }
    return fields;
}

std::vector<IndexInfo> SqliteBackend::Indexes(const std::string& table,
                                              const std::vector<FieldInfo>& fields) {
    std::string tableSql;
    {
        SqliteStatement stmt(db_, "SELECT sql FROM sqlite_master WHERE name = ?");
        stmt.Bind(1, Value(table));
        if (stmt.Step()) tableSql = stmt.Text(0);
    }
    std::vector<IndexInfo> indexes;
    SqliteStatement list(db_, "SELECT name, \"unique\", origin FROM pragma_index_list(?) "
                              "ORDER BY seq DESC");
    list.Bind(1, Value(table));
    std::vector<IndexInfo> rest;
    while (list.Step()) {
        IndexInfo index;
        std::string stored = list.Text(0);
        index.unique = list.Int(1) != 0;
        index.primary = list.Text(2) == "pk";
        index.required = index.primary;
        SqliteStatement cols(db_, "SELECT name, \"desc\" FROM pragma_index_xinfo(?) WHERE key = 1 "
                                  "ORDER BY seqno");
        cols.Bind(1, Value(stored));
        while (cols.Step()) index.fields.push_back({cols.Text(0), cols.Int(1) != 0});
        std::string prefix = table + ".";
        if (stored.size() > prefix.size() && EqualsNoCase(stored.substr(0, prefix.size()), prefix))
            index.name = stored.substr(prefix.size());
        else if (auto named = ConstraintName(tableSql, index.fields))
            index.name = *named;  // CONSTRAINT name PRIMARY KEY / UNIQUE (...)
        else index.name = index.primary ? "PrimaryKey" : stored;
        (index.primary ? indexes : rest).push_back(std::move(index));
    }
    std::sort(rest.begin(), rest.end(), [](const IndexInfo& a, const IndexInfo& b) {
        return a.name < b.name;
    });
    indexes.insert(indexes.end(), rest.begin(), rest.end());
    // An INTEGER PRIMARY KEY column (an AutoNumber among them) is the rowid and has no index of
    // its own: it shows as PrimaryKey unless a constraint of that name is the table's key.
    bool named = std::any_of(indexes.begin(), indexes.end(),
                             [](const IndexInfo& i) { return i.name == "PrimaryKey"; });
    std::vector<const FieldInfo*> keys;
    for (const auto& f : fields)
        if (f.primaryKey) keys.push_back(&f);
    if (!named && keys.size() == 1 && keys[0]->rowid) {
        IndexInfo index;
        index.name = "PrimaryKey";
        index.fields.push_back({keys[0]->name, false});
        index.primary = index.unique = index.required = true;
        indexes.insert(indexes.begin(), index);
    }
    return indexes;
}

std::optional<std::string> SqliteBackend::ConstraintName(const std::string& tableSql,
                                                         const std::vector<IndexFieldInfo>& fields) {
    // SQLite names the index of a table constraint itself; the name the CREATE TABLE gave is
    // found again by the constraint's columns.
    auto tokens = JetLexer::Tokenize(tableSql);
    if (!tokens) return std::nullopt;
    const auto& t = *tokens;
    auto isName = [](const JetToken& k) {
        return k.Is(JetToken::Type::Name) || k.Is(JetToken::Type::Word) || k.Is(JetToken::Type::Text);
    };
    for (size_t i = 0; i + 3 < t.size(); ++i) {
        if (!t[i].IsWord("CONSTRAINT") || !isName(t[i + 1])) continue;
        size_t j = i + 2;
        if (t[j].IsWord("PRIMARY") && t[j + 1].IsWord("KEY")) j += 2;
        else if (t[j].IsWord("UNIQUE")) j += 1;
        else continue;
        if (!t[j].IsOperator("(")) continue;
        std::vector<std::string> columns;
        for (++j; j < t.size() && !t[j].IsOperator(")"); ++j)
            if (isName(t[j]) && !t[j].IsWord("ASC") && !t[j].IsWord("DESC") && !t[j].IsWord("COLLATE")
                && !(j > 0 && t[j - 1].IsWord("COLLATE")))
                columns.push_back(t[j].text);
        bool same = columns.size() == fields.size();
        for (size_t k = 0; same && k < columns.size(); ++k)
            same = EqualsNoCase(columns[k], fields[k].name);
        if (same) return t[i + 1].text;
    }
    return std::nullopt;
}

TableInfo SqliteBackend::Table(const std::string& name) {
    if (auto link = FindLink(name)) {
        TableInfo info;
        info.name = link->name;
        info.attributes = link->attributes;
        info.connect = link->connect;
        info.sourceTableName = link->sourceTable;
        try {
            info.fields = OpenLinked(*link)->Table(link->sourceTable).fields;
        } catch (const vb::Error&) {
            // The other database is gone or unreadable: the link is listed, without fields.
        }
        return info;
    }
    auto stored = StoredName(name, false);
    if (!stored) RaiseJet(err::ItemNotFound);
    TableInfo info;
    info.name = *stored;
    info.fields = Columns(info.name);
    info.indexes = Indexes(info.name, info.fields);
    struct stat st {};
    if (stat(vb::AnsiToUtf8(path_).c_str(), &st) == 0) {
        // SQLite keeps no dates per table; the file's own stand in.
        double date = 25569.0 + static_cast<double>(st.st_mtime) / 86400.0;
        info.dateCreated = info.lastUpdated = date;
    }
    if (HasTable("qv_jet_objects")) {
        SqliteStatement meta(db_, "SELECT Attributes, Description, Connect, SourceTableName "
                                  "FROM qv_jet_objects WHERE Name = ?");
        meta.Bind(1, Value(info.name));
        if (meta.Step()) {
            info.attributes = static_cast<long>(meta.Int(0));
            info.description = meta.Text(1);
            info.connect = meta.Text(2);
            info.sourceTableName = meta.Text(3);
        }
    }
    return info;
}

std::vector<QueryInfo> SqliteBackend::Queries() {
    std::vector<QueryInfo> queries;
    if (HasTable("qv_jet_queries")) {
        SqliteStatement stmt(db_, "SELECT Name, SQL, Type, DateCreated, LastUpdated "
                                  "FROM qv_jet_queries ORDER BY Name COLLATE NOCASE");
        while (stmt.Step()) {
            QueryInfo q;
            q.name = stmt.Text(0);
            q.sql = stmt.Text(1);
            q.type = static_cast<int>(stmt.Int(2));
            q.dateCreated = JetDate::FromStorage(stmt.Text(3)).value_or(0);
            q.lastUpdated = JetDate::FromStorage(stmt.Text(4)).value_or(0);
            try {
                q.parameters = JetSql::Parameters(q.sql);
            } catch (const vb::Error&) {
            }
            queries.push_back(std::move(q));
        }
    }
    // Views of a foreign SQLite file read as select queries.
    SqliteStatement views(db_, "SELECT name, sql FROM sqlite_master WHERE type = 'view' "
                               "ORDER BY name COLLATE NOCASE");
    while (views.Step()) {
        QueryInfo q;
        q.name = views.Text(0);
        std::string sql = views.Text(1);
        auto as = sql.find(" AS ");
        q.sql = "SELECT * FROM " + JetSql::Quote(q.name);
        if (as != std::string::npos) q.sql = sql.substr(as + 4);
        q.type = dbQSelect;
        bool known = false;
        for (const auto& existing : queries) known = known || EqualsNoCase(existing.name, q.name);
        if (!known) queries.push_back(std::move(q));
    }
    return queries;
}

void SqliteBackend::EnsureQueryViews() {
    if (viewsReady_ || !HasTable("qv_jet_queries")) return;
    viewsReady_ = true;
    for (const auto& q : Queries()) {
        if (!q.parameters.empty() || (q.type != dbQSelect && q.type != dbQSetOperation)) continue;
        if (StoredName(q.name, true)) continue;  // a view of the file itself
        try {
            TranslatedSql t = JetSql::Translate(q.sql);
            if (!t.parameterNames.empty()) continue;
            std::string sql = vb::AnsiToUtf8("CREATE TEMP VIEW IF NOT EXISTS " + JetSql::Quote(q.name)
                                             + " AS " + t.sql);
            sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);  // a broken query stays out
        } catch (const vb::Error&) {
        }
    }
}

void SqliteBackend::DropQueryViews() {
    std::vector<std::string> views;
    {
        SqliteStatement stmt(db_, "SELECT name FROM sqlite_temp_master WHERE type = 'view'");
        while (stmt.Step()) views.push_back(stmt.Text(0));
    }
    for (const auto& v : views) Run("DROP VIEW temp." + JetSql::Quote(v));
    viewsReady_ = false;
}

std::vector<FieldInfo> SqliteBackend::QueryFields(const std::string& jetSql) {
    EnsureQueryViews();
    TranslatedSql t = JetSql::Translate(jetSql);
    SqliteStatement stmt(db_, t.sql);
    std::vector<FieldInfo> fields;
    for (int i = 0; i < stmt.ColumnCount(); ++i) {
        FieldInfo f;
        f.name = stmt.ColumnName(i);
        FieldType::FromDeclared(stmt.DeclaredType(i), f);
        if (f.type == 0) f.type = dbText;
        f.sourceTable = stmt.OriginTable(i);
        f.sourceField = stmt.OriginColumn(i);
        fields.push_back(std::move(f));
    }
    return fields;
}

void SqliteBackend::Bind(SqliteStatement& stmt, const std::vector<std::string>& names,
                         const ParameterValues& values) {
    for (size_t i = 0; i < names.size(); ++i) {
        auto it = std::find_if(values.begin(), values.end(),
                               [&](const auto& p) { return JetSql::SameParameter(p.first, names[i]); });
        if (it == values.end()) RaiseJet(err::TooFewParameters, std::to_string(names.size()));
        stmt.Bind(static_cast<int>(i + 1), it->second);
    }
}

RowSet SqliteBackend::Read(const std::string& sql, const std::vector<std::string>& parameterNames,
                           const ParameterValues& parameters,
                           const std::vector<FieldInfo>* knownFields, bool keyed) {
    SqliteStatement stmt(db_, sql);
    Bind(stmt, parameterNames, parameters);
    RowSet rows;
    int first = keyed ? 1 : 0;
    if (knownFields) {
        rows.fields = *knownFields;
    } else {
        for (int i = first; i < stmt.ColumnCount(); ++i) {
            FieldInfo f;
            f.name = stmt.ColumnName(i);
            FieldType::FromDeclared(stmt.DeclaredType(i), f);
            f.sourceTable = stmt.OriginTable(i);
            f.sourceField = stmt.OriginColumn(i);
            rows.fields.push_back(std::move(f));
        }
    }
    int count = static_cast<int>(rows.fields.size());
    while (stmt.Step()) {
        std::vector<Value> row;
        row.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) row.push_back(stmt.Read(i + first, rows.fields[i].type));
        if (keyed) rows.keys.push_back(stmt.Int(0));
        rows.rows.push_back(std::move(row));
    }
    // Expressions have no declared type: the first value that is not Null tells it.
    for (size_t c = 0; c < rows.fields.size(); ++c) {
        if (rows.fields[c].type) continue;
        rows.fields[c].type = dbText;
        for (const auto& row : rows.rows) {
            if (row[c].IsNull()) continue;
            switch (row[c].GetKind()) {
            case Value::Kind::Long: rows.fields[c].type = dbLong; break;
            case Value::Kind::Double: rows.fields[c].type = dbDouble; break;
            case Value::Kind::Binary: rows.fields[c].type = dbLongBinary; break;
            default: break;
            }
            break;
        }
    }
    return rows;
}

RowSet SqliteBackend::ReadTable(const std::string& name) {
    if (auto link = FindLink(name)) {
        RowSet rows = OpenLinked(*link)->ReadTable(link->sourceTable);
        rows.keys.clear();
        rows.table.clear();
        return rows;
    }
    auto stored = StoredName(name, true);
    if (!stored) RaiseJet(err::TableNotFound, name);
    std::vector<FieldInfo> fields = Columns(*stored);
    std::string tableSql;
    bool view = false;
    {
        SqliteStatement stmt(db_, "SELECT sql, type FROM sqlite_master WHERE name = ?");
        stmt.Bind(1, Value(*stored));
        if (stmt.Step()) {
            tableSql = stmt.Text(0);
            view = stmt.Text(1) == "view";
        }
    }
    bool keyed = !view && !ContainsNoCase(tableSql, "WITHOUT ROWID");
    std::string columns = keyed ? "rowid" : "";
    for (const auto& f : fields) columns += (columns.empty() ? "" : ", ") + JetSql::Quote(f.name);
    RowSet rows = Read("SELECT " + columns + " FROM " + JetSql::Quote(*stored), {}, {}, &fields,
                       keyed);
    if (keyed) rows.table = *stored;
    return rows;
}

RowSet SqliteBackend::ReadQuery(const std::string& jetSql, const ParameterValues& parameters) {
    EnsureQueryViews();
    std::vector<std::string> names;
    for (const auto& p : parameters) names.push_back(p.first);
    TranslatedSql t = JetSql::Translate(jetSql, names);
    CheckSingleStatement(t.sql);
    auto table = JetSql::UpdatableTable(jetSql);
    std::optional<std::string> stored = table ? StoredName(*table, false, true) : std::nullopt;
    if (stored) {
        // SELECT ... FROM t: the rowid comes first so that rows can be written back.
        auto select = t.sql.find_first_not_of(' ');
        std::string keyedSql = t.sql.substr(0, select + 6) + " " + JetSql::Quote(*stored) + ".rowid,"
                               + t.sql.substr(select + 6);
        RowSet rows = Read(keyedSql, t.parameterNames, parameters, nullptr, true);
        rows.table = *stored;
        // Field types and attributes come from the table where a column is the table's own.
        std::vector<FieldInfo> columns = Columns(*stored);
        for (auto& f : rows.fields) {
            for (const auto& c : columns) {
                if (EqualsNoCase(c.name, f.sourceField)) {
                    std::string name = f.name;
                    f = c;
                    f.name = name;
                }
            }
        }
        return rows;
    }
    return Read(t.sql, t.parameterNames, parameters, nullptr, false);
}

std::optional<std::vector<std::int64_t>> SqliteBackend::MatchingKeys(const std::string& table,
                                                                     const Criteria& criteria) {
    std::vector<FieldInfo> fields = Columns(table);
    auto quote = [&](const std::string& column) {
        for (const auto& f : fields)
            if (EqualsNoCase(f.name, column)) return JetSql::Quote(f.name);
        RaiseJet(err::UnknownFieldName, column);
    };
    std::vector<Value> parameters;
    std::string where = criteria.ToSql(quote, parameters);
    SqliteStatement stmt(db_, "SELECT rowid FROM " + JetSql::Quote(table) + " WHERE " + where);
    for (size_t i = 0; i < parameters.size(); ++i) stmt.Bind(static_cast<int>(i + 1), parameters[i]);
    std::vector<std::int64_t> keys;
    while (stmt.Step()) keys.push_back(stmt.Int(0));
    return keys;
}

long SqliteBackend::Execute(const std::string& jetSql, const ParameterValues& parameters) {
    int type = JetSql::QueryType(jetSql);
    if (type == dbQSelect || type == dbQSetOperation) RaiseJet(err::InvalidOperation);
    CheckWritable();
    EnsureQueryViews();
    std::vector<std::string> names;
    for (const auto& p : parameters) names.push_back(p.first);
    TranslatedSql t = JetSql::Translate(jetSql, names);
    CheckSingleStatement(t.sql);
    SqliteStatement stmt(db_, t.sql);
    Bind(stmt, t.parameterNames, parameters);
    while (stmt.Step()) {
    }
    return type == dbQDDL ? 0 : sqlite3_changes(db_);
}

std::int64_t SqliteBackend::ReserveAutoNumber(const std::string& table) {
    CheckWritable();
    // The counter moves on at once, so a number handed out is never given again, even when the
    // new row is cancelled or deleted.
    Run("SAVEPOINT qv_autonumber");
    try {
        std::int64_t last = 0;
        {
            SqliteStatement seq(db_, "SELECT seq FROM sqlite_sequence WHERE name = ?");
            seq.Bind(1, Value(table));
            if (seq.Step()) last = seq.Int(0);
        }
        {
            SqliteStatement max(db_, "SELECT max(rowid) FROM " + JetSql::Quote(table));
            if (max.Step() && !max.IsNull(0)) last = std::max(last, max.Int(0));
        }
        std::int64_t next = last + 1;
        SqliteStatement update(db_, "UPDATE sqlite_sequence SET seq = ? WHERE name = ?");
        update.Bind(1, Value(static_cast<long long>(next)));
        update.Bind(2, Value(table));
        update.Step();
        if (sqlite3_changes(db_) == 0)
            Run("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)",
                {Value(table), Value(static_cast<long long>(next))});
        Run("RELEASE qv_autonumber");
        return next;
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK TO qv_autonumber; RELEASE qv_autonumber", nullptr, nullptr,
                     nullptr);
        throw;
    }
}

std::int64_t SqliteBackend::InsertRow(const std::string& table,
                                      const std::vector<std::string>& names,
                                      const std::vector<Value>& values) {
    CheckWritable();
    std::string sql = "INSERT INTO " + JetSql::Quote(table);
    if (names.empty()) {
        sql += " DEFAULT VALUES";
    } else {
        std::string columns, marks;
        for (const auto& n : names) {
            columns += (columns.empty() ? "" : ", ") + JetSql::Quote(n);
            marks += marks.empty() ? "?" : ", ?";
        }
        sql += " (" + columns + ") VALUES (" + marks + ")";
    }
    Run(sql, values);
    return sqlite3_last_insert_rowid(db_);
}

void SqliteBackend::UpdateRow(const std::string& table, std::int64_t key,
                              const std::vector<std::string>& names,
                              const std::vector<Value>& values) {
    CheckWritable();
    if (names.empty()) return;
    std::string sets;
    for (const auto& n : names) sets += (sets.empty() ? "" : ", ") + JetSql::Quote(n) + " = ?";
    std::vector<Value> all = values;
    all.push_back(Value(static_cast<long long>(key)));
    Run("UPDATE " + JetSql::Quote(table) + " SET " + sets + " WHERE rowid = ?", all);
}

void SqliteBackend::DeleteRow(const std::string& table, std::int64_t key) {
    CheckWritable();
    Run("DELETE FROM " + JetSql::Quote(table) + " WHERE rowid = ?",
        {Value(static_cast<long long>(key))});
}

std::optional<std::vector<Value>> SqliteBackend::ReadRow(const std::string& table, std::int64_t key,
                                                         const std::vector<FieldInfo>& fields) {
    std::string columns;
    for (const auto& f : fields) {
        std::string column = f.sourceField.empty() ? "NULL" : JetSql::Quote(f.sourceField);
        columns += (columns.empty() ? "" : ", ") + column;
    }
    SqliteStatement stmt(db_, "SELECT " + columns + " FROM " + JetSql::Quote(table)
                                  + " WHERE rowid = ?");
    stmt.Bind(1, Value(static_cast<long long>(key)));
    if (!stmt.Step()) return std::nullopt;
    std::vector<Value> row;
    for (size_t i = 0; i < fields.size(); ++i)
        row.push_back(stmt.Read(static_cast<int>(i), fields[i].type));
    return row;
}

void SqliteBackend::BeginTrans() {
    CheckWritable();
    Run("SAVEPOINT qv_trans");
    ++transactions_;
}

void SqliteBackend::CommitTrans() {
    if (transactions_ == 0) RaiseJet(err::CommitWithoutBegin);
    Run("RELEASE qv_trans");
    --transactions_;
}

void SqliteBackend::Rollback() {
    if (transactions_ == 0) RaiseJet(err::CommitWithoutBegin);
    Run("ROLLBACK TO qv_trans");
    Run("RELEASE qv_trans");
    --transactions_;
}

void SqliteBackend::SaveQuery(const QueryInfo& query) {
    CheckWritable();
    EnsureMetadata();
    std::string now = JetDate::ToStorage(Now());
    SqliteStatement existing(db_, "SELECT DateCreated FROM qv_jet_queries WHERE Name = ?");
    existing.Bind(1, Value(query.name));
    std::string created = existing.Step() ? existing.Text(0) : now;
    DropQueryViews();
    Run("INSERT OR REPLACE INTO qv_jet_queries (Name, SQL, Type, DateCreated, LastUpdated) "
        "VALUES (?, ?, ?, ?, ?)",
        {Value(query.name), Value(query.sql), Value(query.type), Value(created), Value(now)});
}

void SqliteBackend::DeleteQuery(const std::string& name) {
    CheckWritable();
    DropQueryViews();
    if (HasTable("qv_jet_queries")) Run("DELETE FROM qv_jet_queries WHERE Name = ?", {Value(name)});
}

void SqliteBackend::CreateTable(const std::string& name, const std::vector<FieldInfo>& fields) {
    CheckWritable();
    std::string columns;
    for (const auto& f : fields)
        columns += (columns.empty() ? "" : ", ") + JetSql::Quote(f.name) + " "
                   + FieldType::Declared(f.type, f.size);
    Run("CREATE TABLE " + JetSql::Quote(name) + " (" + columns + ")");
}

void SqliteBackend::LinkTable(const std::string& name, long attributes, const std::string& connect,
                              const std::string& sourceTable) {
    CheckWritable();
    if (StoredName(name, true) || FindLink(name)) RaiseJet(err::TableAlreadyExists, name);
    EnsureMetadata();
    Run("INSERT INTO qv_jet_objects (Name, Attributes, Connect, SourceTableName) VALUES (?, ?, ?, ?)",
        {Value(name), Value(static_cast<long long>(attributes)), Value(connect), Value(sourceTable)});
}

void SqliteBackend::SetTableDescription(const std::string& table, const std::string& text) {
    CheckWritable();
    std::string stored = RequireTable(table);
    EnsureMetadata();
    Run("INSERT OR IGNORE INTO qv_jet_objects (Name) VALUES (?)", {Value(stored)});
    Run("UPDATE qv_jet_objects SET Description = ? WHERE Name = ?", {Value(text), Value(stored)});
}

}  // namespace dao
