#include "platform/dao/SqliteBackend.h"

#include <sys/stat.h>

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <tuple>
#include <utility>

#include "platform/dao/Constants.h"
#include "platform/dao/Criteria.h"
#include "platform/dao/JetCall.h"
#include "platform/dao/JetCrosstab.h"
#include "platform/dao/FieldType.h"
#include "platform/dao/JetActionQuery.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/JetError.h"
#include "platform/dao/JetCriteria.h"
#include "platform/dao/JetExpressionType.h"
#include "platform/dao/JetExtremeSearch.h"
#include "platform/dao/JetFunctions.h"
#include "platform/dao/JetTextRange.h"
#include "platform/dao/JetGrouping.h"
#include "platform/dao/JetInsertSelect.h"
#include "platform/dao/JetLexer.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/JetTextConversion.h"
#include "platform/dao/JoinedQueryTables.h"
#include "platform/dao/PendingReads.h"
#include "platform/dao/QueryWriteThrough.h"
#include "platform/dao/Sha256.h"
#include "platform/dao/SqliteConnection.h"
#include "platform/dao/SqliteRelationships.h"
#include "platform/dao/SqliteRequiredFields.h"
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

// A field's name as a key of names compared without regard to case.
std::string FieldNameKey(std::string name) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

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

// The triggers that make a unique index a primary key (CREATE INDEX ... WITH PRIMARY): a row
// written with a Null in a key field is refused. Each is named after the SQLite index, with a
// suffix of its own; the first one's being there is what marks the index as the table's key.
constexpr long kNullInKey = 3058;         // "Index or primary key cannot contain a Null value."
constexpr long kPrimaryKeyExists = 3283;  // "Primary key already exists."
struct KeyTrigger {
    const char* suffix;
    const char* event;
};
constexpr long kNoSuchConstraint = 3371;  // "Cannot find table or constraint."
constexpr long kIndexExists = 3375;       // "Table already has an index named '|'."
constexpr KeyTrigger kKeyTriggers[] = {{" primary key on insert", "INSERT"}, {" primary key on update", "UPDATE"}};
// The same for an index WITH DISALLOW NULL, which is no key.
constexpr KeyTrigger kRequiredTriggers[] = {{" required on insert", "INSERT"}, {" required on update", "UPDATE"}};
constexpr long kNoUniqueIndex = 3173;        // "No unique index found for the referenced field ..."
constexpr long kFieldInIndex = 3280;         // "Cannot delete a field that is part of an index ..."
constexpr long kTableInRelationship = 3281;  // "Cannot delete this index or table. ..."
constexpr long kFieldInRelationship = 3303;  // "Cannot delete this field. It is part of one or more relationships."
constexpr long kFieldExists = 3380;          // "Field '|' already exists in table '|'."

// The column whose definition holds the constraint at token `constraint` of a CREATE TABLE: the
// first name of its item of the list; "" for a constraint of the table.
std::string ConstrainedColumn(const std::vector<JetToken>& tokens, size_t constraint) {
    int depth = 0;
    for (size_t k = constraint; k-- > 0;) {
        if (tokens[k].IsOperator(")")) ++depth;
        else if (tokens[k].IsOperator("(") && depth > 0) --depth;
        else if (depth == 0 && (tokens[k].IsOperator("(") || tokens[k].IsOperator(",")))
            return k + 1 < constraint ? tokens[k + 1].text : std::string();
    }
    return std::string();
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
    : path_(path), readOnly_(options.readOnly),
      wildcards_(options.percentWildcards ? LikeWildcards::Percent : LikeWildcards::Star) {
    if (!readOnly_ && !create && access(vb::AnsiToUtf8(path).c_str(), W_OK) != 0) readOnly_ = true;
    int flags = readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (create) flags |= SQLITE_OPEN_CREATE;
    std::string utf8 = vb::AnsiToUtf8(path);
    if (SqliteConnection::Open(utf8, flags, &db_) != SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
        RaiseJet(err::CannotOpenFile, path);
    }
    sqlite3_extended_result_codes(db_, 1);
    JetFunctions::Register(db_);
    parameterValues_.Register(db_);
    textKeys_ = std::make_unique<SqliteTextKeys>(db_, &busyWait_);
    try {
        if (options.journalInMemory) Run("PRAGMA journal_mode = MEMORY");
        ProbeLock();
        if (create) EnsureMetadata();
        else CheckPassword(options.password);
        if (options.exclusive) HoldExclusive();
        busyWait_.Install(db_, 2000);
    } catch (...) {
        // The statements kept prepared go first: a connection closes only when none is left.
        schemaVersion_.reset();
        versions_.reset();
        textKeys_.reset();
        JetTextRange::Release(db_);
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

// A recordset may still hold a statement of this connection: the connection goes with it.
SqliteBackend::~SqliteBackend() {
    while (!transactions_.empty()) transactions_.pop_back();  // taken back, innermost first
    textKeys_.reset();
    JetTextRange::Release(db_);
    sqlite3_close_v2(db_);
}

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
    if (colon == std::string::npos) RaiseJet(err::NotValidPassword);
    // Files whose password was kept as the bytes typed still open with those bytes.
    std::string digest = stored.substr(colon + 1);
    if (PasswordDigest(salt, password) != digest && Sha256::Hex(salt + password) != digest)
        RaiseJet(err::NotValidPassword);
}

// The password is kept as its characters, as Jet 4 keeps it: the text typed in the machine's
// code page, so the same characters typed on a machine of another page open the file.
std::string SqliteBackend::PasswordDigest(const std::string& salt, const std::string& password) {
    return Sha256::Hex(salt + vb::AnsiToUtf8(password));
}

void SqliteBackend::SetPassword(const std::string& oldPassword, const std::string& newPassword) {
    RequireWritable();
    CheckPassword(oldPassword);
    EnsureMetadata();
    if (newPassword.empty()) {
        Run("DELETE FROM qv_jet_database WHERE Key = 'PasswordHash'");
        return;
    }
    std::string salt = RandomSalt();
    Run("INSERT OR REPLACE INTO qv_jet_database (Key, Value) VALUES ('PasswordHash', ?)",
        {Value(salt + ":" + PasswordDigest(salt, newPassword))});
}

void SqliteBackend::Run(const std::string& sql, const std::vector<Value>& values) {
    DrainPending();
    SqliteStatement stmt(db_, sql);
    for (size_t i = 0; i < values.size(); ++i) stmt.Bind(static_cast<int>(i + 1), values[i]);
    while (stmt.Step()) {
    }
}

SqliteSavepoint SqliteBackend::Savepoint(const std::string& name, bool oneStep) {
    DrainPending();
    return SqliteSavepoint(db_, name, oneStep ? &busyWait_ : nullptr);
}

void SqliteBackend::RequireWritable() const {
    if (readOnly_) RaiseJet(err::ReadOnly);
}

namespace {

// SQLite's NOCASE: ASCII letters only.
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The rows of sqlite_master, each handed to `take` as SQLite holds its texts (UTF-8, not copied):
// its name, its type and, for a table or a view, its definition.
template <class Take>
void ReadMasterRows(sqlite3* db, Take&& take) {
    const char* const sql = "SELECT name, type, sql FROM sqlite_master";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) SqliteStatement::Fail(db, sql);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalized(stmt, sqlite3_finalize);
    // Up to the first zero byte, as the texts read through SqliteStatement: asking SQLite for
    // the length costs more than counting it, and no name or definition holds one.
    auto text = [stmt](int column) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return std::string_view(bytes ? bytes : "");
    };
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const std::string_view type = text(1);
        take(text(0), type, type == "table" || type == "view" ? text(2) : std::string_view());
    }
    if (rc != SQLITE_DONE) SqliteStatement::Fail(db, sql);
}

}  // namespace

// Eight bytes at a time, each of a-z taken as A-Z (its 0x20 bit cleared), then mixed in.
size_t SqliteBackend::MasterNameHash::operator()(std::string_view name) const {
    constexpr std::uint64_t kOnes = 0x0101010101010101u, kHigh = 0x8080808080808080u;
    std::uint64_t hash = name.size();
    for (size_t at = 0; at < name.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, name.data() + at, std::min<size_t>(8, name.size() - at));
        const std::uint64_t low = word & ~kHigh;  // each byte's lower seven bits
        const std::uint64_t fromA = low + kOnes * (0x80 - 'a');  // high bit: byte >= 'a'
        const std::uint64_t pastZ = low + kOnes * (0x80 - 'z' - 1);  // high bit: byte > 'z'
        word &= ~((fromA & ~pastZ & ~word & kHigh) >> 2);
        hash = (hash ^ word) * 0x9E3779B97F4A7C15u;
        hash ^= hash >> 29;
    }
    return static_cast<size_t>(hash);
}

bool SqliteBackend::MasterNameEqual::Same(std::string_view a, std::string_view b) {
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

std::string SqliteBackend::MasterEntry::Sql() const { return vb::Utf8ToAnsi(storedSql); }

// The words are ASCII, which the conversion to the code page leaves as they are.
bool SqliteBackend::MasterEntry::WithoutRowid() const { return ContainsNoCase(storedSql, "WITHOUT ROWID"); }

void SqliteBackend::AddMasterRow(std::string name, std::string type, std::string storedSql) {
    MasterEntry entry{std::move(name), std::move(type), std::move(storedSql), std::nullopt};
    entry.nameHash = MasterNameHash{}(entry.name);
    master_.insert(std::move(entry));
}

std::int64_t SqliteBackend::SchemaVersion() {
    // Asked at every name a statement's translation looks up, so kept prepared; reset after each
    // reading so as to hold no lock.
    if (!schemaVersion_) schemaVersion_ = std::make_unique<SqliteStatement>(db_, "PRAGMA schema_version");
    const SqliteStatement::ResetWhenDone reset{*schemaVersion_};
    return schemaVersion_->Step() ? schemaVersion_->Int(0) : 0;
}

const SqliteBackend::MasterCopy& SqliteBackend::MasterRows() {
    const std::int64_t version = SchemaVersion();
    if (version != masterVersion_) {
        // A DDL statement moves the version on at each step, so a file's copy would be made again
        // and again while its tables are made (each row costs its reading and its name's
        // conversion): the indexes and triggers of keys are noted in it instead (NoteMade).
        master_.clear();
        ReadMasterRows(db_, [&](std::string_view name, std::string_view type, std::string_view sql) {
            AddMasterRow(vb::Utf8ToAnsi(name), std::string(type), std::string(sql));
        });
        masterVersion_ = version;
    }
    return master_;
}

void SqliteBackend::NoteMade(std::int64_t version, const MadeNames& made) {
    if (version != masterVersion_) return;
    const std::int64_t now = SchemaVersion();
    if (now != version + static_cast<std::int64_t>(made.size())) return;
    // Each name as a reading of the file gives it: written to SQLite in UTF-8, read back.
    for (const auto& [name, type] : made) AddMasterRow(vb::Utf8ToAnsi(vb::AnsiToUtf8(name)), type, {});
    masterVersion_ = now;
}

const SqliteBackend::MasterEntry* SqliteBackend::Master(const std::string& name) {
    const MasterCopy& rows = MasterRows();
    auto found = rows.find(name);
    return found == rows.end() ? nullptr : &*found;
}

const SqliteBackend::MasterEntry* SqliteBackend::MasterExact(const std::string& name) {
    const MasterEntry* entry = Master(name);
    return entry && entry->name == name ? entry : nullptr;
}

bool SqliteBackend::HasTable(const std::string& name) {
    const MasterEntry* entry = MasterExact(name);
    return entry && entry->type == "table";
}

std::optional<std::string> SqliteBackend::StoredName(const std::string& name, bool viewsToo,
                                                     bool hiddenToo) {
    if (!hiddenToo && IsHidden(name)) return std::nullopt;
    const MasterEntry* entry = Master(name);
    if (!entry || !(entry->type == "table" || (viewsToo && entry->type == "view"))) return std::nullopt;
    return entry->name;
}

std::string SqliteBackend::RequireTable(const std::string& name, bool hiddenToo) {
    auto stored = StoredName(name, false, hiddenToo);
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
    const MasterEntry* entry = MasterExact(table);
    const bool withoutRowid = entry && entry->WithoutRowid();
    SqliteStatement stmt(db_, "SELECT name, type, \"notnull\", dflt_value, pk "
                              "FROM pragma_table_info(?)");
    stmt.Bind(1, Value(table));
    std::vector<FieldInfo> fields;
    int keyColumns = 0;
    while (stmt.Step()) {
        FieldInfo f;
        f.name = stmt.Text(0);
        FieldType::FromDeclared(stmt.Text(1), f);
        // A field added with NOT NULL to rows that hold Null has its rule apart (read in the copy
        // of sqlite_master MasterExact has just brought up to date).
        f.required = stmt.Int(2) != 0 || master_.count(SqliteRequiredFields::MarkName(table, f.name));
        f.defaultValue = stmt.IsNull(3) ? std::string() : stmt.Text(3);
        f.sourceTable = table;
        f.sourceField = f.name;
        f.attributes = dbUpdatableField | (FieldType::IsText(f.type) || f.type == dbLongBinary
                                               ? dbVariableField
                                               : dbFixedField);
        if (stmt.Int(4) > 0) {
            ++keyColumns;
            f.primaryKey = true;
            f.rowid = EqualsNoCase(stmt.Text(1), "INTEGER") && !withoutRowid;
            // The rowid is numbered by the engine, as an AutoNumber is.
            if (f.rowid) {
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

std::optional<std::string> SqliteBackend::Locator(const std::string& table) {
    const MasterEntry* entry = MasterExact(table);
    if (!entry || entry->type != "table" || entry->WithoutRowid()) return std::nullopt;
    std::vector<FieldInfo> fields = Columns(table);
    for (const char* alias : {"rowid", "oid", "_rowid_"}) {
        bool shadowed = std::any_of(fields.begin(), fields.end(),
                                    [&](const FieldInfo& f) { return EqualsNoCase(f.name, alias); });
        if (!shadowed) return std::string(alias);
    }
    for (const auto& f : fields)
        if (f.rowid) return JetSql::Quote(f.name);
    return std::nullopt;
}

std::vector<IndexInfo> SqliteBackend::Indexes(const std::string& table,
                                              const std::vector<FieldInfo>& fields) {
    const MasterEntry* entry = MasterExact(table);
    const std::string tableSql = entry ? entry->Sql() : "";
    std::vector<IndexInfo> indexes;
    const std::vector<ForeignKey> relationships = SqliteRelationships(db_).Of(table);
    SqliteStatement list(db_, "SELECT name, \"unique\", origin FROM pragma_index_list(?) "
                              "ORDER BY seq DESC");
    list.Bind(1, Value(table));
    std::vector<IndexInfo> rest;
    while (list.Step()) {
        IndexInfo index;
        std::string stored = list.Text(0);
        index.unique = list.Int(1) != 0;
        index.primary = list.Text(2) == "pk" || PrimaryIndexMade(stored);
        index.required = index.primary || RequiredIndexMade(stored);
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
        for (const ForeignKey& key : relationships)
            if (EqualsNoCase(key.name, index.name)) {
                index.foreign = true;
                index.foreignTable = key.referenced;
                index.foreignFields = key.referencedFields;
            }
        (index.primary ? indexes : rest).push_back(std::move(index));
    }
    std::sort(rest.begin(), rest.end(), [](const IndexInfo& a, const IndexInfo& b) {
        return a.name < b.name;
    });
    indexes.insert(indexes.end(), rest.begin(), rest.end());
    // An INTEGER PRIMARY KEY column (an AutoNumber among them) is the rowid and has no index of
    // its own: it shows under the name of the table constraint that makes it the key, else as
    // PrimaryKey unless a constraint of that name is the table's key.
    bool named = std::any_of(indexes.begin(), indexes.end(),
                             [](const IndexInfo& i) { return i.name == "PrimaryKey" || i.primary; });
    std::vector<const FieldInfo*> keys;
    for (const auto& f : fields)
        if (f.primaryKey) keys.push_back(&f);
    if (!named && keys.size() == 1 && keys[0]->rowid) {
        IndexInfo index;
        index.fields.push_back({keys[0]->name, false});
        const auto constraint = ConstraintName(tableSql, index.fields);
        index.name = constraint.value_or("PrimaryKey");
        index.implied = !constraint;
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
        if (!t[j].IsOperator("(")) {
            // A column's own constraint ("code TEXT(10) CONSTRAINT pk PRIMARY KEY"): its column.
            if (fields.size() == 1 && EqualsNoCase(ConstrainedColumn(t, i), fields.front().name)) return t[i + 1].text;
            continue;
        }
        std::vector<std::string> columns;
        for (++j; j < t.size() && !t[j].IsOperator(")"); ++j)
            if (isName(t[j]) && !t[j].IsWord("ASC") && !t[j].IsWord("DESC") && !t[j].IsWord("COLLATE")
                && !t[j].IsWord("AUTOINCREMENT") && !(j > 0 && t[j - 1].IsWord("COLLATE")))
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
        TableInfo info = LinkSummary(*link);
        try {
            info.fields = OpenLinked(*link)->Table(link->sourceTable).fields;
        } catch (const vb::Error&) {
            // The other database is gone or unreadable: the link is listed, without fields.
        }
        return info;
    }
    TableInfo info = StoredTableSummary(name);
    info.fields = Columns(info.name);
    info.indexes = Indexes(info.name, info.fields);
    struct stat st {};
    if (stat(vb::AnsiToUtf8(path_).c_str(), &st) == 0) {
        // SQLite keeps no dates per table; the file's own stand in.
        double date = 25569.0 + static_cast<double>(st.st_mtime) / 86400.0;
        info.dateCreated = info.lastUpdated = date;
    }
    return info;
}

TableInfo SqliteBackend::TableSummary(const std::string& name) {
    if (auto link = FindLink(name)) return LinkSummary(*link);
    return StoredTableSummary(name);
}

TableInfo SqliteBackend::LinkSummary(const Link& link) {
    TableInfo info;
    info.name = link.name;
    info.attributes = link.attributes;
    info.connect = link.connect;
    info.sourceTableName = link.sourceTable;
    return info;
}

TableInfo SqliteBackend::StoredTableSummary(const std::string& name) {
    auto stored = StoredName(name, false);
    if (!stored) RaiseJet(err::ItemNotFound);
    TableInfo info;
    info.name = *stored;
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
    Derived& derived = DerivedCurrent();
    if (!derived.queries) derived.queries = ReadQueries();
    return *derived.queries;
}

std::vector<QueryInfo> SqliteBackend::ReadQueries() {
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
    // Views of a foreign SQLite file read as select queries of the view itself: their own text
    // is SQLite's SQL, which Jet SQL does not read; SQLite tells their columns (ViewColumns).
    // Most files have none, which the copy of sqlite_master tells without reading it again.
    const MasterCopy& rows = MasterRows();
    if (std::none_of(rows.begin(), rows.end(), [](const MasterEntry& row) { return row.type == "view"; }))
        return queries;
    SqliteStatement views(db_, "SELECT name FROM sqlite_master WHERE type = 'view' "
                               "ORDER BY name COLLATE NOCASE");
    while (views.Step()) {
        QueryInfo q;
        q.name = views.Text(0);
        q.sql = "SELECT * FROM [" + q.name + "]";
        q.type = dbQSelect;
        bool known = false;
        for (const auto& existing : queries) known = known || EqualsNoCase(existing.name, q.name);
        if (!known) queries.push_back(std::move(q));
    }
    return queries;
}

void SqliteBackend::EnsureQueryViews() {
    // The views go with any change to the file's schema or, by another connection, to its rows
    // (a saved query changed there): a view keeps the columns its tables had when it was made.
    const std::pair<std::int64_t, std::int64_t> versions = Versions();
    if (viewsReady_ && versions != viewsVersions_) DropQueryViews();
    if (viewsReady_ || !HasTable("qv_jet_queries")) return;
    viewsReady_ = true;
    viewsVersions_ = versions;
    viewParameters_.clear();
    // One transaction for every view made and read: on its own each statement takes the file's
    // lock and writes the temporary schema for itself, which for hundreds of saved queries costs
    // more than making the views.
    Run("SAVEPOINT qv_views");
    struct Released {
        sqlite3* db;
        ~Released() { sqlite3_exec(db, "RELEASE qv_views", nullptr, nullptr, nullptr); }
    } released{db_};
    std::vector<QueryInfo> crosstabs;
    for (const auto& q : Queries()) {
        if (q.type == dbQCrosstab && HeadingsKnownBeforeRead(q)) crosstabs.push_back(q);
        if (q.type != dbQSelect && q.type != dbQSetOperation) continue;
        if (StoredName(q.name, true)) continue;  // a view of the file itself
        std::vector<std::string> names;
        for (const auto& p : q.parameters) names.push_back(p.name);
        if (CreateQueryView(q.name, q.sql, names)) viewParameters_.push_back({q.name, q.sql, q.parameters});
    }
    // A crosstab is read by queries as a table too, with the headings its data gives now (or
    // its IN list fixes, whatever its parameters' values).
    for (const auto& q : crosstabs) {
        try {
            std::vector<std::string> names;
            for (const auto& p : q.parameters) names.push_back(p.name);
            if (CreateQueryView(q.name, PlainSelect(q.sql, {}), names)) {
                viewParameters_.push_back({q.name, q.sql, q.parameters, true});
                crosstabViews_ = true;
            }
        } catch (const vb::Error&) {
        }
    }
    // A name a query uses that is no column of its sources is a parameter, as Jet takes it: a
    // view is made again with each one found until it reads. A view over another view only
    // tells its own once the other is mended, hence the rounds, until one mends nothing (each
    // that mends something adds a parameter, and a query has no more than the names it uses).
    bool remadeAll = true;
    for (bool changed = true; changed;) {
        changed = false;
        for (auto& view : viewParameters_) {
            for (;;) {
                bool resolved = false;
                auto found = UnknownNames(view.sql, "SELECT * FROM " + JetSql::Quote(view.name), view.parameters, &resolved);
                view.resolved = resolved && !view.crosstab;
                if (found.empty()) break;
                view.parameters.insert(view.parameters.end(), found.begin(), found.end());
                std::vector<std::string> names;
                for (const auto& p : view.parameters) names.push_back(p.name);
                Run("DROP VIEW IF EXISTS temp." + JetSql::Quote(view.name));
                changed = true;
                if (!CreateQueryView(view.name, view.sql, names)) {
                    remadeAll = false;
                    break;
                }
            }
        }
    }
    // A view that could not be made again leaves those read over it unread after all.
    if (!remadeAll)
        for (auto& view : viewParameters_) view.resolved = false;
    // A grouped query with a column neither grouped nor aggregated is refused (once its parameters
    // are known): its view goes, so that a query read over it fails with its error too.
    std::erase_if(viewParameters_, [&](const QueryView& view) {
        std::vector<std::string> names;
        for (const auto& p : view.parameters) names.push_back(p.name);
        try {
            JetGrouping::Check(view.sql, names);
            return false;
        } catch (const vb::Error&) {
            Run("DROP VIEW IF EXISTS temp." + JetSql::Quote(view.name));
            return true;
        }
    });
}

bool SqliteBackend::HeadingsKnownBeforeRead(const QueryInfo& crosstab) {
    if (crosstab.parameters.empty()) return true;
    const auto parsed = JetCrosstab::Parse(crosstab.sql);
    return parsed && !parsed->FixedHeadings().empty();
}

bool SqliteBackend::ReadAsView(const std::string& jetSql, const std::vector<ParameterInfo>& declared) const {
    return std::any_of(viewParameters_.begin(), viewParameters_.end(), [&](const QueryView& view) {
        return view.resolved && view.sql == jetSql && view.parameters.size() == declared.size();
    });
}

bool SqliteBackend::CreateQueryView(const std::string& name, const std::string& jetSql,
                                    const std::vector<std::string>& parameters) {
    try {
        TranslatedSql t = Translate(jetSql, parameters, ParameterStyle::ValueCall);
        DrainPending();
        std::string sql = vb::AnsiToUtf8("CREATE TEMP VIEW IF NOT EXISTS " + JetSql::Quote(name) + " AS " + t.sql);
        queryViewsMade_ = true;
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;  // a broken query stays out
    } catch (const vb::Error&) {
        return false;
    }
}

std::vector<ParameterInfo> SqliteBackend::UnknownNames(const std::string& jetSql,
                                                       const std::string& probeSql,
                                                       const std::vector<ParameterInfo>& known, bool* resolved) {
    std::vector<ParameterInfo> found;
    auto chains = JetSql::NameChains(jetSql);
    for (size_t attempt = 0; attempt <= chains.size(); ++attempt) {
        std::string probe = probeSql;
        if (probe.empty()) {
            std::vector<std::string> names;
            for (const auto& p : known) names.push_back(p.name);
            for (const auto& p : found) names.push_back(p.name);
            try {
                probe = Translate(jetSql, names).sql;
            } catch (const vb::Error&) {
                break;
            }
        }
        sqlite3_stmt* stmt = nullptr;
        std::string utf8 = vb::AnsiToUtf8(probe);
        int rc = sqlite3_prepare_v2(db_, utf8.c_str(), static_cast<int>(utf8.size()), &stmt, nullptr);
        sqlite3_finalize(stmt);
        if (resolved) *resolved = rc == SQLITE_OK;
        if (rc == SQLITE_OK) break;
        std::string message = vb::Utf8ToAnsi(sqlite3_errmsg(db_));
        const std::string prefix = "no such column: ";
        if (message.rfind(prefix, 0) != 0) break;
        std::string missing = message.substr(prefix.size());
        auto chain = std::find_if(chains.begin(), chains.end(), [&](const auto& c) {
            return EqualsNoCase(c.first, missing);
        });
        if (chain == chains.end()) break;
        ParameterInfo parameter{chain->second, dbText};
        auto same = [&](const ParameterInfo& p) {
            return JetSql::SameParameter(p.name, parameter.name);
        };
        if (std::any_of(known.begin(), known.end(), same) || std::any_of(found.begin(), found.end(), same)) break;
        found.push_back(parameter);
        if (!probeSql.empty()) break;  // a view is made again with it before the next probe
    }
    return found;
}

std::pair<std::int64_t, std::int64_t> SqliteBackend::Versions() {
    // One statement: each reading of a file takes and lets go its lock. It is asked before every
    // answer kept, so it stays prepared, and is reset after each reading so as to hold no lock.
    if (!versions_) versions_ = std::make_unique<SqliteStatement>(db_, "SELECT * FROM pragma_schema_version, pragma_data_version");
    const SqliteStatement::ResetWhenDone reset{*versions_};
    if (!versions_->Step()) return {-1, -1};
    return {versions_->Int(0), versions_->Int(1)};
}

SqliteBackend::Derived& SqliteBackend::DerivedCurrent() {
    const auto [schemaVersion, dataVersion] = Versions();
    const std::int64_t changes = sqlite3_total_changes64(db_);
    if (schemaVersion != derived_.schemaVersion || dataVersion != derived_.dataVersion
        || changes != derived_.changes || generation_ != derived_.generation)
        derived_ = Derived{schemaVersion, dataVersion, changes, generation_, {}, {}, {}, {}};
    return derived_;
}

std::vector<ParameterInfo> SqliteBackend::QueryParameters(const std::string& jetSql) {
    auto& kept = DerivedCurrent().parameters;
    if (auto found = kept.find(jetSql); found != kept.end()) return found->second;
    std::vector<ParameterInfo> parameters = DeriveParameters(jetSql);
    DerivedCurrent().parameters[jetSql] = parameters;
    return parameters;
}

std::vector<ParameterInfo> SqliteBackend::DeriveParameters(const std::string& statement) {
    EnsureQueryViews();
    // A write through a saved query asks for what the statement on its table asks for: the
    // query's parameters and the names that are no column there.
    std::string jetSql = statement;
    try {
        jetSql = WrittenThrough(statement);
    } catch (const vb::Error&) {
        // Refused when it is run; its own names are its parameters meanwhile.
    }
    std::vector<ParameterInfo> parameters = JetSql::Parameters(jetSql);
    if (!ReadAsView(jetSql, parameters)) {
        auto found = UnknownNames(jetSql, {}, parameters);
        parameters.insert(parameters.end(), found.begin(), found.end());
    }
    std::vector<const QueryView*> read;
    InheritParameters(jetSql, read, parameters);
    return parameters;
}

// The parameters of the saved queries a statement reads are asked for too, and those of the
// queries these read, at any depth: Jet runs the innermost with the values the outer one is given.
void SqliteBackend::InheritParameters(const std::string& jetSql, std::vector<const QueryView*>& read,
                                      std::vector<ParameterInfo>& parameters) {
    auto known = [&](const ParameterInfo& p) {
        return std::any_of(parameters.begin(), parameters.end(), [&](const ParameterInfo& q) {
            return JetSql::SameParameter(p.name, q.name);
        });
    };
    for (const auto& chain : JetSql::NameChains(jetSql)) {
        for (const auto& view : viewParameters_) {
            // The chain is the query's name, or starts with it (Query.Field); the name may hold a dot.
            const bool names = EqualsNoCase(view.name, chain.first)
                               || (chain.first.size() > view.name.size() && chain.first[view.name.size()] == '.'
                                   && EqualsNoCase(view.name, chain.first.substr(0, view.name.size())));
            if (!names) continue;
            if (std::find(read.begin(), read.end(), &view) != read.end()) continue;
            read.push_back(&view);
            for (const auto& p : view.parameters)
                if (!known(p)) parameters.push_back(p);
            InheritParameters(view.sql, read, parameters);
        }
    }
}

ParameterValues SqliteBackend::DeclaredValues(const std::string& jetSql, const ParameterValues& values) {
    ParameterValues typed = values;
    long missing = 0;
    for (const auto& p : QueryParameters(jetSql)) {
        auto value = std::find_if(typed.begin(), typed.end(),
                                  [&](const auto& v) { return JetSql::SameParameter(v.first, p.name); });
        if (value == typed.end()) ++missing;
        else value->second = JetTextConversion::ToParameter(value->second, p.type);
    }
    if (missing) RaiseJet(err::TooFewParameters, std::to_string(missing));
    return typed;
}

void SqliteBackend::DropQueryViews() {
    std::vector<std::string> views;
    // The temporary schema holds the key checks of every table written too: it is read only
    // where a view can stand in it.
    if (queryViewsMade_) {
        SqliteStatement stmt(db_, "SELECT name FROM sqlite_temp_master WHERE type = 'view'");
        while (stmt.Step()) views.push_back(stmt.Text(0));
    }
    for (const auto& v : views) Run("DROP VIEW temp." + JetSql::Quote(v));
    viewsReady_ = false;
    crosstabViews_ = false;
    ++generation_;
}

std::string SqliteBackend::PlainSelect(const std::string& jetSql, const ParameterValues& values) {
    auto crosstab = JetCrosstab::Parse(jetSql);
    if (!crosstab) return jetSql;
    std::vector<Value> headings = crosstab->FixedHeadings();
    if (headings.empty()) {
        try {
            RowSet rows = ReadQuery(crosstab->HeadingsSql(), values);
            rows.FetchAll();
            for (auto& row : rows.rows) headings.push_back(row[0]);
        } catch (const vb::Error&) {
            if (!values.empty()) throw;  // described without values: the row headings only
        }
    }
    return crosstab->SelectSql(headings);
}

bool SqliteBackend::IsFileView(const std::string& name) {
    const MasterEntry* entry = Master(name);
    return entry && entry->type == "view";
}

std::vector<FieldInfo> SqliteBackend::ViewColumns(const std::string& view) {
    SqliteStatement stmt(db_, "SELECT * FROM " + JetSql::Quote(view));
    std::vector<FieldInfo> fields;
    for (int i = 0; i < stmt.ColumnCount(); ++i) fields.push_back(Describe(stmt, i));
    // A computed column has no declared type: the value of the first row tells it, as it tells
    // the ADO provider.
    bool row = false;
    for (auto& f : fields) {
        if (f.type != 0) continue;
        if (!row) row = stmt.Step();
        const Value value = row ? stmt.Read(static_cast<int>(&f - fields.data()), 0) : Value::Null();
        switch (value.GetKind()) {
            case Value::Kind::Long: f.type = dbLong; f.size = 4; break;
            case Value::Kind::Double: f.type = dbDouble; f.size = 8; break;
            case Value::Kind::Binary: f.type = dbLongBinary; break;
            default: f.type = dbText; f.size = 255; break;
        }
    }
    return fields;
}

bool SqliteBackend::ViewWritable(const std::string& view) {
    SqliteStatement stmt(db_, "SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ? COLLATE NOCASE "
                              "AND sql LIKE '%INSTEAD OF%'");
    stmt.Bind(1, Value(view));
    return stmt.Step();
}

JetSelect::FieldTest SqliteBackend::SourceFields() {
    // Asked only where a list names another item's alias. The tables of the file are read, not
    // saved queries, whose columns are what is being made while their views are.
    return [this](const std::vector<SelectSource>& sources, const std::string& name) {
        for (const auto& source : sources) {
            auto stored = StoredName(source.name, false);
            if (!stored) continue;
            for (const auto& field : Columns(*stored))
                if (EqualsNoCase(field.name, name)) return true;
        }
        return false;
    };
}

TranslatedSql SqliteBackend::Translate(const std::string& jetSql, const std::vector<std::string>& parameters,
                                       ParameterStyle style) {
    return JetSql::Translate(jetSql, parameters, style, Context());
}

TranslationContext SqliteBackend::Context() {
    TranslationContext context;
    context.isField = SourceFields();
    context.columnType = [this](const std::vector<SelectSource>& sources, const std::string& source,
                                const std::string& column) { return DeclaredColumnType(sources, source, column); };
    context.textSize = [this](const std::string& table, const std::string& field) {
        SelectSource target;
        target.name = table;
        const auto stored = StoredField({target}, "", field);
        return stored && (stored->type == dbText || stored->type == dbBinary) ? stored->size : 0L;
    };
    context.fieldNames = [this](const std::string& table) {
        std::vector<std::string> names;
        if (auto stored = StoredName(table, false))
            for (const auto& field : Columns(*stored)) names.push_back(field.name);
        return names;
    };
    context.wildcards = wildcards_;
    context.sourceWidth = [this](const std::string& source) { return SourceWidth(source); };
    context.joinUpdatable = [this](const std::string& joinSelect) {
        std::string keys;
        return !JoinOf(joinSelect, keys, true).Empty();
    };
    context.joinTables = [this](const std::string& joinSelect) {
        const JoinedQueryTables tables(
            [this](const std::string& name) -> std::optional<std::string> {
                for (const auto& q : Queries())
                    if (EqualsNoCase(q.name, name)) return q.sql;
                return std::nullopt;
            },
            [this](const std::string& select) { return QueryUpdatable(select, 0); });
        return tables.AsTables(joinSelect);
    };
    // Asked at each Max or Min of a field; the answer changes only with the schema.
    context.servedByIndex = [this](const std::string& table, const std::string& field) {
        auto& kept = DerivedCurrent().servedByIndex;
        const std::string key = table + '\n' + field;
        if (auto found = kept.find(key); found != kept.end()) return found->second;
        const bool served = JetExtremeSearch::ServingIndex(db_, vb::AnsiToUtf8(table), vb::AnsiToUtf8(field)).has_value();
        DerivedCurrent().servedByIndex[key] = served;
        return served;
    };
    return context;
}

std::optional<size_t> SqliteBackend::SourceWidth(const std::string& source) {
    // A table's, a link's copy, or a saved query's once its view is made.
    std::int64_t columns = 0;
    try {
        SqliteStatement stmt(db_, "SELECT count(*) FROM pragma_table_info(?)");
        stmt.Bind(1, Value(source));
        if (stmt.Step()) columns = stmt.Int(0);
    } catch (const vb::Error&) {
        return std::nullopt;  // a view that does not read (its query is broken) tells nothing
    }
    if (columns <= 0) return std::nullopt;
    return static_cast<size_t>(columns);
}

std::optional<int> SqliteBackend::DeclaredColumnType(const std::vector<SelectSource>& sources,
                                                     const std::string& source, const std::string& column) {
    if (auto declared = StoredColumnType(sources, source, column)) return declared;
    // A saved query's computed column (or any of a query whose view is not made yet) is typed by
    // its expression, over the query's own sources. Its fields are not derived, as a query is
    // translated while the views of the queries it reads are being made.
    constexpr int kQueryDepth = 16;  // saved queries over saved queries, more than any file nests
    if (typingDepth_ >= kQueryDepth) return std::nullopt;
    for (const auto& s : sources) {
        if (!source.empty() && !EqualsNoCase(s.Label(), source)) continue;
        if (StoredName(s.name, true)) continue;
        for (const auto& q : Queries()) {
            if (!EqualsNoCase(q.name, s.name)) continue;
            auto tokens = JetLexer::Tokenize(q.sql);
            const size_t select = tokens ? JetSelect::FindSelect(*tokens) : std::string::npos;
            if (select == std::string::npos) continue;
            struct Deeper {  // one level of saved queries deeper while this one is typed
                explicit Deeper(int& level) : depth(++level) {}
                ~Deeper() { --depth; }
                int& depth;
            } deeper(typingDepth_);
            auto inner = [this](const auto& innerSources, const auto& label, const auto& name) {
                return DeclaredColumnType(innerSources, label, name);
            };
            if (auto type = JetExpressionType::OfSelectColumn(*tokens, select, column, inner)) return type;
        }
    }
    return std::nullopt;
}

std::optional<int> SqliteBackend::StoredColumnType(const std::vector<SelectSource>& sources,
                                                   const std::string& source, const std::string& column) {
    if (auto field = StoredField(sources, source, column)) return field->type;
    return std::nullopt;
}

std::optional<std::string> SqliteBackend::DeclaredTypeOf(const std::string& source, const std::string& column) {
    const MasterEntry* table = Master(source);
    if (table && table->type == "table") {
        if (!table->declared) {
            table->declared.emplace();
            SqliteStatement stmt(db_, "SELECT name, type FROM pragma_table_info(?)");
            stmt.Bind(1, Value(table->name));
            while (stmt.Step()) table->declared->emplace_back(stmt.Text(0), stmt.Text(1));
        }
        for (const auto& [name, declared] : *table->declared)
            if (EqualsNoCase(name, column)) return declared;
        return std::nullopt;
    }
    // A link's copy or a saved query's view, of this connection alone: asked each time.
    try {
        SqliteStatement stmt(db_, "SELECT type FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE");
        stmt.Bind(1, Value(source));
        stmt.Bind(2, Value(column));
        if (stmt.Step()) return stmt.Text(0);
    } catch (const vb::Error&) {
        // a view that does not read (its query is broken) tells nothing
    }
    return std::nullopt;
}

std::optional<FieldInfo> SqliteBackend::StoredField(const std::vector<SelectSource>& sources,
                                                    const std::string& source, const std::string& column) {
    // What SQLite declares: a table's, a link's copy, a view's column that names a field.
    for (const auto& s : sources) {
        if (!source.empty() && !EqualsNoCase(s.Label(), source)) continue;
        const std::optional<std::string> declared = DeclaredTypeOf(s.name, column);
        if (!declared || declared->empty()) continue;
        FieldInfo field;
        FieldType::FromDeclared(*declared, field);
        if (field.type != 0) return field;
    }
    return std::nullopt;
}

template <class Action>
auto SqliteBackend::InnerErrorsRaised(Action&& action) -> decltype(action()) {
    try {
        return action();
    } catch (const vb::Error& error) {
        RaiseInnerError(error);
        throw;
    }
}

void SqliteBackend::RaiseInnerError(const vb::Error& error) {
    if (error.Number() != err::TableNotFound || innerDepth_ > 8) return;
    const std::string& text = error.Description();
    const size_t open = text.find('\''), close = text.rfind("'. ");
    if (open == std::string::npos || close == std::string::npos || close <= open) return;
    const std::string name = text.substr(open + 1, close - open - 1);
    if (StoredName(name, true)) return;
    for (const auto& q : Queries()) {
        if (!EqualsNoCase(q.name, name)) continue;
        ++innerDepth_;
        try {
            QueryFields(q.sql);
        } catch (...) {
            --innerDepth_;
            throw;
        }
        --innerDepth_;
    }
}

std::vector<FieldInfo> SqliteBackend::QueryFields(const std::string& crosstabOrSelect) {
    return InnerErrorsRaised([&] { return KeptFields(crosstabOrSelect); });
}

std::vector<FieldInfo> SqliteBackend::KeptFields(const std::string& crosstabOrSelect) {
    auto& kept = DerivedCurrent().fields;
    if (auto found = kept.find(crosstabOrSelect); found != kept.end()) return found->second;
    // Columns typed only down to the depth NameAsJet stops at are not kept for a shallower read.
    const bool cutBefore = std::exchange(shapeCut_, false);
    std::vector<FieldInfo> fields;
    try {
        fields = DeriveFields(crosstabOrSelect);
    } catch (...) {
        shapeCut_ = shapeCut_ || cutBefore;
        throw;
    }
    if (!shapeCut_) DerivedCurrent().fields[crosstabOrSelect] = fields;
    shapeCut_ = shapeCut_ || cutBefore;
    return fields;
}

std::vector<FieldInfo> SqliteBackend::DeriveFields(const std::string& crosstabOrSelect) {
    std::string jetSql = PlainSelect(crosstabOrSelect, {});
    EnsureQueryViews();
    std::vector<std::string> names;
    for (const auto& p : QueryParameters(jetSql)) names.push_back(p.name);
    JetGrouping::Check(jetSql, names);
    TranslatedSql t = Translate(jetSql, names);
    SqliteStatement stmt(db_, t.sql, jetSql);
    std::vector<FieldInfo> fields;
    for (int i = 0; i < stmt.ColumnCount(); ++i) fields.push_back(Describe(stmt, i));
    NameAsJet(jetSql, fields);
    for (auto& f : fields)
        if (f.type == 0) f.type = dbText;
    return fields;
}

FieldInfo SqliteBackend::Describe(const SqliteStatement& stmt, int column) {
    FieldInfo f;
    f.name = stmt.ColumnName(column);
    FieldType::FromDeclared(stmt.DeclaredType(column), f);
    f.sourceTable = stmt.OriginTable(column);
    f.sourceField = stmt.OriginColumn(column);
    return f;
}

void SqliteBackend::NameAsJet(const std::string& jetSql, std::vector<FieldInfo>& fields) {
    // Columns of one name that a * brings from two tables are named by table, as Jet names them
    // (SQLite numbers the second "Name:1" in a view).
    for (auto& f : fields) {
        auto colon = f.name.rfind(':');
        if (colon != std::string::npos && !f.sourceField.empty() && EqualsNoCase(f.name.substr(0, colon), f.sourceField)
            && f.name.find_first_not_of("0123456789", colon + 1) == std::string::npos)
            f.name = f.sourceField;
    }
    std::unordered_map<std::string, int> named;  // how many columns have each name
    for (const auto& f : fields) ++named[FieldNameKey(f.name)];
    for (auto& f : fields) {
        const bool shared = named[FieldNameKey(f.name)] > 1;
        if (shared && !f.sourceTable.empty() && EqualsNoCase(f.name, f.sourceField))
            f.name = f.sourceTable + "." + f.sourceField;
    }
    // A computed column has no declared type: the expression tells it.
    auto tokens = JetLexer::Tokenize(jetSql);
    if (shapeDepth_ > 8) shapeCut_ = true;
    if (!tokens || shapeDepth_ > 8) return;
    JetSelect::ExpandAliases(*tokens, SourceFields());  // a column over another's alias has that one's type
    size_t select = JetSelect::FindSelect(*tokens);
    if (select == std::string::npos) return;
    JetSelect shape(*tokens, select);
    const auto sourceType = JetSql::WithDeclaredTypes(
        JetSql::Parameters(jetSql), [this](const std::vector<SelectSource>& sources, const std::string& source,
                                           const std::string& column) { return SourceColumnType(sources, source, column); });
    // A column of a derived table (FROM (SELECT ...) AS D) has the type of its expression there.
    std::vector<DerivedTable> derived;
    for (size_t i = 0; i < tokens->size(); ++i) {
        if (!(*tokens)[i].IsWord("SELECT")) continue;
        const JetSelect inner(*tokens, i);
        derived.insert(derived.end(), inner.DerivedTables().begin(), inner.DerivedTables().end());
    }
    int derivedDepth = 0;
    JetComparisons::ColumnType columnType = [&](const std::vector<SelectSource>& sources, const std::string& source,
                                                const std::string& column) -> std::optional<int> {
        if (auto type = sourceType(sources, source, column)) return type;
        constexpr int kDerivedDepth = 16;  // derived tables within derived tables, more than any query nests
        if (derivedDepth > kDerivedDepth) return std::nullopt;
        for (const DerivedTable& table : derived) {
            if (!source.empty() && !EqualsNoCase(table.alias, source)) continue;
            ++derivedDepth;
            auto type = JetExpressionType::OfSelectColumn(*tokens, table.select, column, columnType);
            --derivedDepth;
            if (type) return type;
        }
        return std::nullopt;
    };
    ++shapeDepth_;
    try {
        for (auto& f : fields) {
            if (f.type != 0) continue;
            for (const auto& item : shape.Items()) {
                if (item.star || !EqualsNoCase(item.name, f.name)) continue;
                f.type = JetExpressionType::Of(
                    *tokens, item.first, item.end,
                    [&](const std::string& source, const std::string& column) {
                        return columnType(shape.Sources(), source, column);
                    },
                    columnType);
                break;
            }
            // A column a * brings from a saved query has the type it has there.
            if (f.type == 0)
                f.type = columnType(shape.Sources(), {}, f.sourceField.empty() ? f.name : f.sourceField).value_or(0);
            f.size = FieldType::Size(f.type);
        }
    } catch (...) {
        --shapeDepth_;
        throw;
    }
    --shapeDepth_;
}

std::optional<int> SqliteBackend::SourceColumnType(const std::vector<SelectSource>& sources,
                                                   const std::string& source, const std::string& column) {
    for (const auto& s : sources) {
        if (!source.empty() && !EqualsNoCase(s.Label(), source)) continue;
        std::vector<FieldInfo> fields;
        try {
            if (auto stored = StoredName(s.name, false)) {
                fields = Columns(*stored);
            } else if (FindLink(s.name)) {
                fields = Table(s.name).fields;
            } else if (IsFileView(s.name)) {
                fields = ViewColumns(s.name);
            } else {
                for (const auto& q : Queries())
                    if (EqualsNoCase(q.name, s.name)) fields = QueryFields(q.sql);
            }
        } catch (const vb::Error&) {
            continue;
        }
        for (const auto& f : fields)
            if (EqualsNoCase(f.name, column)) return f.type;
    }
    return std::nullopt;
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

// The rows of a SELECT still being stepped. Drained, it holds the rest in memory and lets its
// statement go, so that the connection may write.
class SqliteBackend::PendingRows : public RowSource, public PendingRead {
public:
    // `keyed`: the first column is the row's locator. `joined`: the first columns are the records
    // of a join's tables, added to its keys row by row.
    PendingRows(sqlite3* db, std::unique_ptr<SqliteStatement> stmt, std::vector<int> types, bool keyed, const JoinedRows& joined)
        : db_(db), stmt_(std::move(stmt)), types_(std::move(types)), keyed_(keyed),
          joinedCount_(joined.tables.size()), joinedKeys_(joined.keys) {}

    bool Next(std::vector<Value>& row, std::int64_t& key) override {
        if (next_ < drained_.size()) {
            row = std::move(drained_[next_].first);
            key = drained_[next_++].second;
            return true;
        }
        if (failure_) throw *failure_;  // a drain that failed is reported where the row is asked for
        return Step(row, key);
    }

    sqlite3* Connection() const override { return db_; }

    void Drain() override {
        std::vector<Value> row;
        std::int64_t key = 0;
        try {
            while (Step(row, key)) drained_.emplace_back(std::move(row), key);
        } catch (const vb::Error& e) {
            failure_ = e;
            throw;
        }
    }

private:
    bool Step(std::vector<Value>& row, std::int64_t& key) {
        if (!stmt_) return false;
        bool more = false;
        try {
            more = stmt_->Step();
        } catch (...) {
            stmt_.reset();
            throw;
        }
        if (!more) {
            stmt_.reset();
            return false;
        }
        const int first = keyed_ ? 1 : static_cast<int>(joinedCount_);
        row.clear();
        row.reserve(types_.size());
        for (size_t i = 0; i < types_.size(); ++i) row.push_back(stmt_->Read(static_cast<int>(i) + first, types_[i]));
        key = keyed_ ? stmt_->Int(0) : 0;
        if (joinedKeys_) {
            std::vector<std::int64_t> records;
            for (size_t t = 0; t < joinedCount_; ++t)  // an outer join's row may have no record of a table
                records.push_back(stmt_->IsNull(static_cast<int>(t)) ? -1 : stmt_->Int(static_cast<int>(t)));
            joinedKeys_->push_back(std::move(records));
        }
        return true;
    }

    sqlite3* db_;
    std::unique_ptr<SqliteStatement> stmt_;
    std::vector<int> types_;
    bool keyed_;
    size_t joinedCount_;
    std::shared_ptr<std::vector<std::vector<std::int64_t>>> joinedKeys_;
    std::optional<vb::Error> failure_;
    std::vector<std::pair<std::vector<Value>, std::int64_t>> drained_;
    size_t next_ = 0;
};

void SqliteBackend::DrainPending() {
    for (const auto& weak : pending_)
        if (auto rows = weak.lock()) rows->Drain();
    pending_.clear();
}

RowSet SqliteBackend::Read(const std::string& sql, const std::vector<std::string>& parameterNames,
                           const ParameterValues& parameters,
                           const std::vector<FieldInfo>* knownFields, const std::string& table,
                           const std::string& jetSql, const JoinedRows& joined) {
    auto stmt = std::make_unique<SqliteStatement>(db_, sql, jetSql);
    Bind(*stmt, parameterNames, parameters);
    const bool keyed = !table.empty();
    RowSet rows;
    rows.table = table;
    rows.joined = joined;
    int first = keyed ? 1 : static_cast<int>(joined.tables.size());
    if (knownFields) {
        rows.fields = *knownFields;
    } else {
        for (int i = first; i < stmt->ColumnCount(); ++i) rows.fields.push_back(Describe(*stmt, i));
        if (!jetSql.empty()) NameAsJet(jetSql, rows.fields);
    }
    std::vector<int> types;
    for (const auto& f : rows.fields) types.push_back(f.type);
    auto pending = std::make_shared<PendingRows>(db_, std::move(stmt), std::move(types), keyed, joined);
    pending_.push_back(pending);
    PendingReads::Add(pending);
    rows.pending = pending;
    rows.Fetch(kReadAhead);
    // Expressions have no declared type: the first value that is not Null tells it, so rows are
    // read until each such column has one (the first row, mostly).
    for (size_t c = 0; c < rows.fields.size(); ++c) {
        if (rows.fields[c].type) continue;
        rows.typedByValues = true;
        rows.fields[c].type = dbText;
        for (size_t r = 0; rows.Fetch(r + 1); ++r) {
            const Value& value = rows.rows[r][c];
            if (value.IsNull()) continue;
            switch (value.GetKind()) {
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
        rows.FetchAll();  // the other database is closed when this returns
        rows.keys.clear();
        rows.table.clear();
        rows.updatable = false;  // the other database is read here, never written
        return rows;
    }
    auto stored = StoredName(name, true);
    if (!stored) RaiseJet(err::TableNotFound, name);
    std::vector<FieldInfo> fields = Columns(*stored);
    const MasterEntry* entry = MasterExact(*stored);
    const bool view = entry && entry->type == "view";
    std::optional<std::string> locator = Locator(*stored);
    bool keyed = locator.has_value();
    std::string columns = keyed ? *locator : "";
    for (const auto& f : fields) columns += (columns.empty() ? "" : ", ") + JetSql::Quote(f.name);
    RowSet rows = Read("SELECT " + columns + " FROM " + JetSql::Quote(*stored), {}, {}, &fields,
                       keyed ? *stored : std::string());
    rows.updatable = keyed;
    for (const auto& q : view ? Queries() : std::vector<QueryInfo>{})
        if (EqualsNoCase(q.name, *stored)) rows.updatable = QueryUpdatable(q.sql, 0);
    return rows;
}

RowSet SqliteBackend::ReadQuery(const std::string& query, const ParameterValues& parameters) {
    return InnerErrorsRaised([&] { return RunQuery(query, parameters); });
}

RowSet SqliteBackend::RunQuery(const std::string& query, const ParameterValues& given) {
    const ParameterValues parameters = DeclaredValues(query, given);
    std::vector<std::string> names;
    for (const auto& p : parameters) names.push_back(p.first);
    JetGrouping::Check(query, names);
    std::string jetSql = PlainSelect(query, parameters);
    ParameterScope scope(parameterValues_, parameters);
    TranslatedSql t = Translate(jetSql, names);
    CheckSingleStatement(t.sql);
    const auto table = JetSql::UpdatableSource(jetSql);
    std::optional<std::string> stored = table ? StoredName(table->table, false, true) : std::nullopt;
    std::optional<std::string> locator = stored ? Locator(*stored) : std::nullopt;
    if (locator) {
        // SELECT ... FROM t [AS k]: the row's locator comes first so that rows can be written back.
        const std::string named = table->alias.empty() ? *stored : table->alias;
        RowSet rows = Read(WithKeys(t.sql, JetSql::Quote(named) + "." + *locator), t.parameterNames, parameters,
                           nullptr, *stored, jetSql);
        rows.updatable = QueryUpdatable(jetSql, 0);
        TakeTableFields(*stored, rows.fields);
        if (!parameters.empty()) rows.FetchAll();  // the values are there only during this call
        return rows;
    }
    std::string keys;
    JoinedRows joined = JoinOf(jetSql, keys);
    RowSet rows = Read(joined.Empty() ? t.sql : WithKeys(t.sql, keys), t.parameterNames, parameters, nullptr, {},
                       jetSql, joined);
    // Rows no table's record stands behind are not written back: Jet's rules aside, they cannot be.
    rows.updatable = !joined.Empty() && QueryUpdatable(jetSql, 0);
    for (const auto& table : joined.tables) TakeTableFields(table, rows.fields);
    for (auto& f : rows.fields)
        for (const auto& link : joined.links)
            if (EqualsNoCase(f.sourceTable, link.oneTable) && EqualsNoCase(f.sourceField, link.oneField))
                f.attributes &= ~dbUpdatableField;  // the one side's key stays what the many side refers to
    if (!parameters.empty()) rows.FetchAll();
    return rows;
}

std::string SqliteBackend::WithKeys(const std::string& select, const std::string& keys) {
    const auto at = select.find_first_not_of(' ');
    return select.substr(0, at + 6) + " " + keys + "," + select.substr(at + 6);
}

void SqliteBackend::TakeTableFields(const std::string& table, std::vector<FieldInfo>& fields) {
    std::unordered_map<std::string, FieldInfo> columns;
    for (auto& c : Columns(table)) columns.emplace(FieldNameKey(c.name), std::move(c));
    for (auto& f : fields) {
        if (!EqualsNoCase(f.sourceTable, table)) continue;
        if (auto c = columns.find(FieldNameKey(f.sourceField)); c != columns.end()) {
            std::string name = f.name;
            f = c->second;
            f.name = name;
        }
    }
}

JoinedRows SqliteBackend::JoinOf(const std::string& jetSql, std::string& keys, bool withNested) {
    JoinedRows joined;
    auto tokens = JetLexer::Tokenize(jetSql);
    const size_t select = tokens ? JetSql::StatementStart(*tokens) : 0;
    if (!tokens || !(*tokens)[select].IsWord("SELECT") || (*tokens)[select + 1].IsWord("DISTINCTROW")
        || !JetSql::Updatable(jetSql))
        return joined;
    const JetSelect shape(*tokens, select);
    const auto& sources = shape.Sources();
    if (sources.size() < 2) return joined;
    std::vector<std::string> tables, expressions;
    for (const auto& source : sources) {
        const auto stored = source.nested && !withNested ? std::nullopt : StoredName(source.name, false);
        const auto locator = stored ? Locator(*stored) : std::nullopt;
        if (!locator) return joined;  // a saved query, a link, a view, a table in parentheses
        tables.push_back(*stored);
        expressions.push_back(JetSql::Quote(source.Label()) + "." + *locator);
    }
    // Each comparison of two tables' fields in the FROM clause joins a key of one side to the other.
    auto tableOf = [&](const std::string& label) -> const std::string* {
        for (size_t s = 0; s < sources.size(); ++s)
            if (EqualsNoCase(sources[s].Label(), label)) return &tables[s];
        return nullptr;
    };
    auto isKey = [&](const std::string& table, const std::string& field) {
        const auto key = PrimaryKeyFields(table);
        return key.size() == 1 && EqualsNoCase(key.front(), field);
    };
    const auto& t = *tokens;
    for (size_t k = shape.ListEnd(); k + 6 < t.size() && !t[k].IsWord("WHERE") && !t[k].IsWord("ORDER"); ++k) {
        if (!IsName(t[k]) || !IsQualifier(t[k + 1]) || !IsName(t[k + 2]) || !t[k + 3].IsOperator("=")
            || !IsName(t[k + 4]) || !IsQualifier(t[k + 5]) || !IsName(t[k + 6]))
            continue;
        const std::string *left = tableOf(t[k].text), *right = tableOf(t[k + 4].text);
        if (!left || !right) continue;
        if (isKey(*right, t[k + 6].text)) joined.links.push_back({*left, t[k + 2].text, *right, t[k + 6].text});
        else if (isKey(*left, t[k + 2].text)) joined.links.push_back({*right, t[k + 6].text, *left, t[k + 2].text});
        else return JoinedRows{};  // neither side's key: no one record of either side to write
        k += 6;
    }
    joined.tables = std::move(tables);
    joined.keys = std::make_shared<std::vector<std::vector<std::int64_t>>>();
    for (const auto& e : expressions) keys += (keys.empty() ? "" : ", ") + e;
    return joined;
}

bool SqliteBackend::QueryUpdatable(const std::string& jetSql, int depth) {
    if (depth > 8 || !JetSql::Updatable(jetSql)) return false;
    auto tokens = JetLexer::Tokenize(jetSql);
    size_t select = tokens ? JetSelect::FindSelect(*tokens) : std::string::npos;
    if (select == std::string::npos) return false;
    // A query over a saved query is updatable when that one is.
    JetSelect shape(*tokens, select);
    for (const auto& source : shape.Sources()) {
        if (StoredName(source.name, false) || FindLink(source.name)) continue;
        // SQLite writes to a view only through its INSTEAD OF triggers.
        if (IsFileView(source.name)) {
            if (!ViewWritable(source.name)) return false;
            continue;
        }
        for (const auto& q : Queries())
            if (EqualsNoCase(q.name, source.name) && !QueryUpdatable(q.sql, depth + 1)) return false;
    }
    return true;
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
    std::optional<std::string> locator = Locator(table);
    if (!locator) return std::nullopt;
    SqliteStatement stmt(db_, "SELECT " + *locator + " FROM " + JetSql::Quote(table) + " WHERE " + where);
    for (size_t i = 0; i < parameters.size(); ++i) stmt.Bind(static_cast<int>(i + 1), parameters[i]);
    std::vector<std::int64_t> keys;
    while (stmt.Step()) keys.push_back(stmt.Int(0));
    return keys;
}

std::unique_ptr<JetBackend::RowTest> SqliteBackend::CriteriaTest(const std::string& criteria,
                                                                 const std::vector<FieldInfo>& fields) {
    return InnerErrorsRaised([&]() -> std::unique_ptr<RowTest> {
        EnsureQueryViews();  // a subquery may read a saved query
        return std::make_unique<JetCriteria>(db_, criteria, fields, Context());
    });
}

long SqliteBackend::Execute(const std::string& jetSql, const ParameterValues& parameters) {
    try {
        return InnerErrorsRaised([&] { return RunAction(jetSql, parameters); });
    } catch (...) {
        ForgetSchema();
        throw;
    }
}

void SqliteBackend::ForgetSchema() {
    // A schema change taken back leaves the file at a schema version it had before, which the
    // next change reaches again with other contents: what was read under it is read again.
    masterVersion_ = -1;
    ++generation_;
    if (textKeys_) textKeys_->Forget();
}

long SqliteBackend::RunAction(const std::string& written, const ParameterValues& given) {
    DrainPending();
    if (SaveView(written) || AlterColumn(written)) return 0;
    const int type = JetSql::ActionType(written);
    std::vector<std::string> names;
    for (const auto& p : given) names.push_back(p.first);
    const std::string through = WrittenThrough(written);
    RequireWritable();
    const ParameterValues parameters = DeclaredValues(through, given);
    ParameterScope scope(parameterValues_, parameters);
    const std::string jetSql = FieldsByName(through, names);
    JetGrouping::Check(jetSql, names);
    TranslatedSql t = Translate(jetSql, names);
    CheckSingleStatement(t.sql);
    if (t.droppedIndex) return DropIndex(*t.droppedIndex);
    if (type == dbQDDL) RequireNewField(jetSql);
    if (t.madeIndex) RequireNewIndexName(*t.madeIndex);
    if (!t.keyIndexes.empty() || !t.foreignKeys.empty() || t.counterSeed || !t.requiredFields.empty())
        return DefineKeys(t, written);
    if (type == dbQDDL)
        if (auto dropped = CheckDrop(jetSql)) return DropColumn(*dropped, t.sql, written);
    if (!t.madeTable.empty()) return MakeTable(t, jetSql, parameters);
    if (auto insert = JetInsertSelect::FindListed(jetSql))
        if (auto stored = StoredName(insert->target, false))
            return InsertSelected(*stored, *insert, written, names, parameters);
    if (type == dbQDDL) return Define(t, written);
    SqliteStatement stmt(db_, t.sql, written);
    Bind(stmt, t.parameterNames, parameters);
    while (stmt.Step()) {
    }
    return sqlite3_changes(db_);
}

long SqliteBackend::Define(const TranslatedSql& t, const std::string& jetSql) {
    SqliteSavepoint savepoint = Savepoint("qv_define");
    // The indexed table's stored name is taken before the index changes the schema: looked up
    // after it, the name alone would have the copy of sqlite_master made again.
    const std::string indexed = t.madeIndex ? RequireTable(t.madeIndex->table, true) : std::string();
    const std::int64_t before = SchemaVersion();
    {
        SqliteStatement definition(db_, t.sql, jetSql);
        while (definition.Step()) {
        }
    }
    if (t.madeIndex) NoteMade(before, {{t.madeIndex->table + "." + t.madeIndex->name, "index"}});
    // A unique index made on rows the engine holds equal is refused.
    if (t.madeIndex) RequireDistinctKeys(indexed);
    savepoint.Release();
    return 0;
}

bool SqliteBackend::AlterColumn(const std::string& jetSql) {
    auto tokens = JetLexer::Tokenize(jetSql);
    if (!tokens) return false;
    const auto& t = *tokens;
    const size_t start = JetSql::StatementStart(t);
    if (start + 5 >= t.size() || !t[start].IsWord("ALTER") || !t[start + 1].IsWord("TABLE") || !t[start + 3].IsWord("ALTER"))
        return false;
    const size_t at = start + 4 + (t[start + 4].IsWord("COLUMN") ? 1 : 0);
    if (!IsName(t[at])) RaiseJet(err::InvalidSqlStatement);
    RequireWritable();
    const std::string table = RequireTable(t[start + 2].text);
    const std::vector<FieldInfo> fields = Columns(table);
    const auto changed = std::find_if(fields.begin(), fields.end(),
                                      [&](const FieldInfo& f) { return EqualsNoCase(f.name, t[at].text); });
    if (changed == fields.end()) RaiseJet(err::UnknownFieldName, t[at].text);
    // The field's new definition, as CREATE TABLE writes it for SQLite, with its keys.
    TranslatedSql definition = Translate("CREATE TABLE [" + table + "] ("
                                             + JetLexer::Text(t, at, t.size()) + ")",
                                         {});
    const std::string head = "CREATE TABLE " + JetSql::Quote(table) + " (";
    const std::string column = definition.sql.substr(head.size(), definition.sql.rfind(')') - head.size());
    SqliteSavepoint savepoint = Savepoint("qv_alter_column");
    SqliteRequiredFields(db_).Drop(table, changed->name);  // the new definition says whether it takes Null
    RebuildTable(table, *changed, column);
    // The field's values in their new type still join every relationship the field takes part in.
    SqliteRelationships(db_).RequireKept(table, changed->name);
    for (const KeyIndex& key : definition.keyIndexes) MakeKeyIndex(key, jetSql);
    for (const ForeignKey& key : definition.foreignKeys) MakeForeignKey(key);
    savepoint.Release();
    return true;
}

namespace {

// The unique keys a field's definition [first, end) declares of itself ("UNIQUE", "CONSTRAINT u
// UNIQUE"), each after a blank: they are indexes of the table, which a new definition of the
// field keeps.
std::string UniqueKeysOf(const std::vector<JetToken>& t, size_t first, size_t end) {
    std::string keys;
    int depth = 0;
    for (size_t i = first; i < end; ++i) {
        if (t[i].IsOperator("(")) ++depth;
        if (t[i].IsOperator(")")) --depth;
        if (depth != 0 || !t[i].IsWord("UNIQUE")) continue;
        const bool named = i >= first + 2 && t[i - 2].IsWord("CONSTRAINT");
        keys += " " + JetLexer::Text(t, named ? i - 2 : i, i + 1);
    }
    return keys;
}

}  // namespace

void SqliteBackend::RebuildTable(const std::string& table, const FieldInfo& changed, const std::string& column) {
    const std::string& field = changed.name;
    const MasterEntry* entry = MasterExact(table);
    auto tokens = JetLexer::Tokenize(entry ? entry->Sql() : "");
    if (!tokens) RaiseJet(err::NotSupportedForObject);
    const auto& t = *tokens;
    size_t open = 0;
    while (open < t.size() && !t[open].IsOperator("(")) ++open;
    // The items of the definition, the changed field's replaced; what follows them kept.
    std::string items;
    int depth = 0;
    size_t first = open + 1, close = open;
    for (size_t i = open + 1; i < t.size() && close == open; ++i) {
        if (t[i].IsOperator("(")) ++depth;
        else if (t[i].IsOperator(")") && depth > 0) --depth;
        else if (depth == 0 && (t[i].IsOperator(",") || t[i].IsOperator(")"))) {
            const bool isField = EqualsNoCase(t[first].text, field) && !t[first].IsWord("CONSTRAINT");
            items += (items.empty() ? "" : ", ") + (isField ? column + UniqueKeysOf(t, first, i) : JetLexer::Text(t, first, i));
            first = i + 1;
            if (t[i].IsOperator(")")) close = i;
        }
    }
    const std::string rest = JetLexer::Text(t, close + 1, t.size());
    // The table's indexes and triggers, and where its AutoNumber stands, go with the old table.
    std::vector<std::string> dependents;
    {
        SqliteStatement list(db_, "SELECT sql FROM sqlite_master WHERE tbl_name = ? AND type IN ('index', 'trigger') "
                                  "AND sql IS NOT NULL ORDER BY type");
        list.Bind(1, Value(table));
        while (list.Step()) dependents.push_back(list.Text(0));
    }
    std::optional<std::int64_t> counter;
    if (HasTable("sqlite_sequence")) {
        SqliteStatement seq(db_, "SELECT seq FROM sqlite_sequence WHERE name = ?");
        seq.Bind(1, Value(table));
        if (seq.Step()) counter = seq.Int(0);
    }
    const std::string rebuilt = SqliteTextKeys::kRebuiltTable;
    Run("CREATE TABLE " + JetSql::Quote(rebuilt) + " (" + items + ")" + rest);
    // Every row keeps its record number; each value of the changed field goes into its new type
    // and size as an INSERT writes it (a date or a Yes/No as the text CStr gives it), or the
    // change is refused with nothing changed. The other fields keep their values as they are.
    std::vector<JetInsertSelect::TypedField> typed{{"rowid"}};
    std::string read = "rowid";
    for (const FieldInfo& f : Columns(rebuilt)) {
        typed.push_back(EqualsNoCase(f.name, field) ? JetInsertSelect::TypedField{f.name, f.type, f.size, changed.type}
                                                    : JetInsertSelect::TypedField{f.name, f.type});
        read += ", " + JetSql::Quote(f.name);
    }
    Run(JetInsertSelect::Converted(rebuilt, typed, "SELECT " + read + " FROM " + JetSql::Quote(table)));
    // SQLite checks the file's views against the renamed table unless told to leave them be:
    // a view that reads the table would otherwise fail the rename.
    Run("PRAGMA legacy_alter_table = ON");
    struct Modern {
        sqlite3* db;
        ~Modern() { sqlite3_exec(db, "PRAGMA legacy_alter_table = OFF", nullptr, nullptr, nullptr); }
    } modern{db_};
    Run("DROP TABLE " + JetSql::Quote(table));
    Run("ALTER TABLE " + JetSql::Quote(rebuilt) + " RENAME TO " + JetSql::Quote(table));
    for (const std::string& sql : dependents) Run(sql);
    if (counter)
        Run("INSERT OR REPLACE INTO sqlite_sequence (name, seq) VALUES (?, ?)",
            {Value(table), Value(static_cast<long long>(*counter))});
}

bool SqliteBackend::SaveView(const std::string& jetSql) {
    auto tokens = JetLexer::Tokenize(jetSql);
    if (!tokens) return false;
    const auto& t = *tokens;
    const size_t start = JetSql::StatementStart(t);
    if (start + 2 >= t.size() || !t[start + 1].IsWord("VIEW") || !IsName(t[start + 2])) return false;
    const std::string name = t[start + 2].text;
    auto savedQuery = [&] {
        for (const auto& q : Queries())
            if (EqualsNoCase(q.name, name) && !StoredName(name, true)) return true;
        return false;
    };
    if (t[start].IsWord("DROP")) {
        if (!savedQuery()) return false;  // a view of the file's own: SQLite drops it
        RequireWritable();
        DeleteQuery(name);
        return true;
    }
    if (!t[start].IsWord("CREATE")) return false;
    // CREATE VIEW name AS SELECT ...: the saved select query of that name, read as every saved
    // query is (a list of the view's own field names is not taken).
    const size_t as = start + 3;
    if (!t[as].IsWord("AS")) RaiseJet(err::InvalidSqlStatement);
    QueryInfo query;
    query.name = name;
    query.sql = JetLexer::Text(t, as + 1, t.size());
    query.type = JetSql::QueryType(query.sql);
    if (query.type != dbQSelect && query.type != dbQSetOperation) RaiseJet(err::InvalidSqlStatement);
    RequireWritable();
    if (StoredName(name, true) || FindLink(name) || savedQuery()) RaiseJet(err::TableAlreadyExists, name);
    QueryFields(query.sql);  // a statement that does not read is refused now, not when the view is read
    SaveQuery(query);
    return true;
}

std::string SqliteBackend::WrittenThrough(const std::string& jetSql) {
    auto savedQuery = [this](const std::string& name) -> std::optional<std::string> {
        if (StoredName(name, true, true) || FindLink(name)) return std::nullopt;  // the file's own table or view
        for (const auto& q : Queries())
            if (EqualsNoCase(q.name, name)) return q.sql;
        return std::nullopt;
    };
    return QueryWriteThrough::Rewrite(jetSql, savedQuery, SourceFields());
}

std::string SqliteBackend::FieldsByName(const std::string& jetSql, const std::vector<std::string>& parameters) {
    const auto insert = JetInsertSelect::Find(jetSql);
    const auto stored = insert ? StoredName(insert->target, false) : std::nullopt;
    if (!stored) return jetSql;  // no such statement, or no table of the file (SQLite names the failure)
    EnsureQueryViews();
    std::vector<std::string> columns, fields;
    {
        SqliteStatement select(db_, Translate(insert->select, parameters).sql, insert->select);
        for (int i = 0; i < select.ColumnCount(); ++i) columns.push_back(select.ColumnName(i));
    }
    for (const auto& f : Columns(*stored)) fields.push_back(f.name);
    return JetInsertSelect::Named(jetSql, columns, fields);
}

// The SELECT's values go into the table's fields converted to each field's type, as VALUES
// writes them (JetInsertSelect).
long SqliteBackend::InsertSelected(const std::string& table, const JetInsertSelect::Statement& insert,
                                   const std::string& written, const std::vector<std::string>& names,
                                   const ParameterValues& parameters) {
    const TranslatedSql select = Translate(insert.select, names);
    const std::vector<FieldInfo> columns = Columns(table);
    // A column that is a field of a table gives its values as that field's type (a date read as
    // a date, not as the text it is stored as).
    std::vector<FieldInfo> read;
    {
        SqliteStatement shape(db_, select.sql, written);
        for (int i = 0; i < shape.ColumnCount(); ++i) read.push_back(Describe(shape, i));
    }
    std::vector<JetInsertSelect::TypedField> fields;
    bool computedText = false;   // a computed column goes into a Text or Memo field
    bool computedValue = false;  // or into a field of a number, date or Yes/No type
    for (const std::string& name : insert.fields) {
        JetInsertSelect::TypedField field{name};
        for (const FieldInfo& column : columns)
            if (EqualsNoCase(column.name, name)) field = {name, column.type, column.size};
        if (fields.size() < read.size()) field.from = read[fields.size()].type;
        computedText = computedText || (FieldType::IsText(field.type) && field.from == 0);
        computedValue = computedValue || (field.from == 0 && (JetTextConversion::IsNumberType(field.type)
                                                              || JetTextConversion::IsDateType(field.type)));
        fields.push_back(field);
    }
    // Only a SELECT with a quote holds a text literal.
    if ((computedValue && insert.select.find_first_of("'\"") != std::string::npos) || computedText) {
        using ColumnValue = JetInsertSelect::ColumnValue;
        const std::vector<ColumnValue> values = JetInsertSelect::ColumnValues(insert.select);
        auto value = [&](size_t i) { return i < values.size() ? values[i] : ColumnValue::Any; };
        bool dates = false;  // a computed column that may give a date goes into a text field
        for (size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].from != 0) continue;
            if (!FieldType::IsText(fields[i].type) && value(i) == ColumnValue::Text) fields[i].from = dbText;
            dates = dates || (FieldType::IsText(fields[i].type) && value(i) == ColumnValue::Any);
        }
        // A computed column of a date or Single type goes to a text field as CStr writes it;
        // SQLite hands a date over as its stored text, a Single as the engine's Double.
        if (dates) NameAsJet(insert.select, read);
        for (size_t i = 0; dates && i < fields.size() && i < read.size(); ++i)
            if (FieldType::IsText(fields[i].type) && fields[i].from == 0 && (read[i].type == dbDate || read[i].type == dbSingle))
                fields[i].from = read[i].type;
    }
    const std::string sql = JetInsertSelect::Converted(table, fields, select.sql);
    auto insertRows = [&] { return InsertRows(sql, select.parameterNames, parameters, written); };
    if (!textKeys_->ChecksFill(table)) return insertRows();
    // The rows are checked after the statement: a refusal then takes them back.
    SqliteSavepoint savepoint = Savepoint("qv_fill", true);
    const long rows = textKeys_->Fill(table, insertRows);
    savepoint.Release();
    return rows;
}

long SqliteBackend::InsertRows(const std::string& sql, const std::vector<std::string>& names,
                               const ParameterValues& parameters, const std::string& jetSql) {
    SqliteStatement insert(db_, sql, jetSql);
    Bind(insert, names, parameters);
    while (insert.Step()) {
    }
    return sqlite3_changes(db_);
}

// A make-table query's table is made with a field of Jet's type for each column (CREATE TABLE
// AS would keep only SQLite's affinities, and text columns would lose their comparison without
// regard to case), then filled with the values converted to those types; a failure leaves no
// table behind.
long SqliteBackend::MakeTable(const TranslatedSql& makeTable, const std::string& jetSql, const ParameterValues& parameters) {
    const std::string table = JetSql::Quote(makeTable.madeTable);
    const std::string select = makeTable.sql.substr(("CREATE TABLE " + table + " AS ").size());
    std::string columns;
    std::vector<JetInsertSelect::TypedField> fields;
    for (const FieldInfo& f : MadeFields(select, jetSql)) {
        columns += (columns.empty() ? "" : ", ") + JetSql::Quote(f.name) + " " + FieldType::Declared(f);
        fields.push_back({f.name, f.type, f.size});
    }
    SqliteSavepoint savepoint = Savepoint("qv_make_table");
    Run("CREATE TABLE " + table + " (" + columns + ")");
    const long copied = InsertRows(JetInsertSelect::Converted(makeTable.madeTable, fields, select),
                                   makeTable.parameterNames, parameters, jetSql);
    savepoint.Release();
    return copied;
}

std::vector<FieldInfo> SqliteBackend::MadeFields(const std::string& select, const std::string& jetSql) {
    std::vector<FieldInfo> fields;
    {
        SqliteStatement shape(db_, select, jetSql);
        for (int i = 0; i < shape.ColumnCount(); ++i) fields.push_back(Describe(shape, i));
    }
    auto tokens = JetLexer::Tokenize(jetSql);
    if (!tokens || !JetActionQuery::TakeMakeTable(*tokens, JetSql::StatementStart(*tokens))) return fields;
    // The columns keep the names SQLite gives them; NameAsJet names those of one name by table.
    std::vector<std::string> names;
    for (const FieldInfo& f : fields) names.push_back(f.name);
    NameAsJet(JetLexer::Text(*tokens, 0, tokens->size()), fields);
    for (size_t i = 0; i < fields.size(); ++i) fields[i].name = names[i];
    return fields;
}

long SqliteBackend::DefineKeys(const TranslatedSql& t, const std::string& jetSql) {
    SqliteSavepoint savepoint = Savepoint("qv_keys");
    // An index statement's own SQL is its key's; any other makes or changes the table first.
    if (!t.sql.empty() && !t.madeIndex) {
        SqliteStatement definition(db_, t.sql, jetSql);
        while (definition.Step()) {
        }
    }
    // The stored names MakeKeyIndex took serve the checks at the end: every key made changes
    // the schema, after which a name looked up would have the copy of sqlite_master made again.
    std::vector<std::string> keyed;
    for (const KeyIndex& key : t.keyIndexes) keyed.push_back(MakeKeyIndex(key, jetSql));
    for (const ForeignKey& key : t.foreignKeys) MakeForeignKey(key);
    if (!t.requiredFields.empty()) {
        const std::string table = RequireTable(t.requiredTable, true);
        for (const std::string& field : t.requiredFields) SqliteRequiredFields(db_).Make(table, field);
    }
    if (t.counterSeed)
        Run("INSERT OR REPLACE INTO sqlite_sequence (name, seq) VALUES (?, ?)",
            {Value(RequireTable(t.counterSeed->first, true)), Value(t.counterSeed->second - 1)});
    for (const std::string& table : keyed) RequireDistinctKeys(table);
    savepoint.Release();
    return 0;
}

void SqliteBackend::RequireDistinctKeys(const std::string& table) {
    SqliteStatement second(db_, "SELECT 1 FROM main." + JetSql::Quote(table) + " LIMIT 1 OFFSET 1");
    if (second.Step()) textKeys_->RequireDistinct(table);
}

std::string SqliteBackend::MakeKeyIndex(const KeyIndex& key, const std::string& jetSql) {
    const std::string table = RequireTable(key.table, true);
    if (key.primary && HasPrimaryIndex(table)) RaiseJet(kPrimaryKeyExists);
    RequireNewIndexName(TranslatedSql::NamedIndex{key.table, key.name});
    std::string newNull, storedNull;
    for (const auto& field : key.fields) {
        newNull += (newNull.empty() ? "" : " OR ") + std::string("NEW.") + JetSql::Quote(field) + " IS NULL";
        storedNull += (storedNull.empty() ? "" : " OR ") + JetSql::Quote(field) + " IS NULL";
    }
    if (key.required) {
        SqliteStatement nulls(db_, "SELECT 1 FROM " + JetSql::Quote(table) + " WHERE " + storedNull + " LIMIT 1");
        if (nulls.Step()) RaiseJet(kNullInKey);
    }
    const std::int64_t before = SchemaVersion();
    MadeNames made{{key.table + "." + key.name, "index"}};
    {
        SqliteStatement index(db_, key.sql, jetSql);
        while (index.Step()) {
        }
    }
    if (key.required) {
        // The engine's words, which hold no quote, as the message SQLite fails the statement with.
        const std::string refusal = JetCall::Message(vb::Error(kNullInKey, JetErrorText(kNullInKey)));
        const KeyTrigger* triggers = key.primary ? kKeyTriggers : kRequiredTriggers;
        for (size_t k = 0; k < std::size(kKeyTriggers); ++k) {
            made.emplace_back(key.table + "." + key.name + triggers[k].suffix, "trigger");
            Run("CREATE TRIGGER " + JetSql::Quote(made.back().first) + " AFTER " + triggers[k].event + " ON "
                + JetSql::Quote(table) + " WHEN " + newNull + " BEGIN SELECT RAISE(ABORT, '" + refusal + "'); END");
        }
    }
    NoteMade(before, made);
    return table;
}

void SqliteBackend::MakeForeignKey(ForeignKey key) {
    key.table = RequireTable(key.table, true);
    key.referenced = RequireTable(key.referenced, true);
    const std::vector<IndexInfo> referencedIndexes = Indexes(key.referenced, Columns(key.referenced));
    if (key.referencedFields.empty()) key.referencedFields = PrimaryKeyFields(key.referenced);
    // The referenced fields are those of a unique index, in any order.
    auto sameFields = [&](const IndexInfo& index) {
        if (!index.unique || index.fields.size() != key.referencedFields.size()) return false;
        for (const auto& field : key.referencedFields)
            if (std::none_of(index.fields.begin(), index.fields.end(),
                             [&](const IndexFieldInfo& f) { return EqualsNoCase(f.name, field); }))
                return false;
        return true;
    };
    if (key.referencedFields.size() != key.fields.size()
        || std::none_of(referencedIndexes.begin(), referencedIndexes.end(), sameFields))
        RaiseJet(kNoUniqueIndex);
    RequireNewIndexName(TranslatedSql::NamedIndex{key.table, key.name});
    std::string fields;
    for (const auto& f : key.fields) fields += (fields.empty() ? "" : ", ") + JetSql::Quote(f);
    const std::int64_t before = SchemaVersion();
    MadeNames made{{key.table + "." + key.name, "index"}};
    Run("CREATE INDEX " + JetSql::Quote(made.front().first) + " ON " + JetSql::Quote(key.table) + " (" + fields + ")");
    SqliteRelationships(db_).Make(key);
    for (const std::string& trigger : SqliteRelationships::StoredTriggerNames(key)) made.emplace_back(trigger, "trigger");
    NoteMade(before, made);
}

std::optional<SqliteBackend::TableField> SqliteBackend::CheckDrop(const std::string& jetSql) {
    auto tokens = JetLexer::Tokenize(jetSql);
    if (!tokens) return std::nullopt;
    const auto& t = *tokens;
    const size_t start = JetSql::StatementStart(t);
    if (start + 2 >= t.size() || !t[start + 1].IsWord("TABLE")) return std::nullopt;
    const auto table = StoredName(t[start + 2].text, false);
    if (!table) return std::nullopt;
    SqliteRelationships relationships(db_);
    if (t[start].IsWord("DROP")) {
        if (relationships.Involves(*table)) RaiseJet(kTableInRelationship);
        return std::nullopt;
    }
    if (!t[start].IsWord("ALTER") || start + 4 >= t.size() || !t[start + 3].IsWord("DROP")) return std::nullopt;
    const size_t at = start + 4 + (t[start + 4].IsWord("COLUMN") ? 1 : 0);
    if (t[start + 4].IsWord("CONSTRAINT") || !IsName(t[at])) return std::nullopt;
    const std::string& field = t[at].text;
    if (!FieldOf(*table, field)) RaiseJet(err::ItemNotFound);
    if (relationships.Involves(*table, field)) RaiseJet(kFieldInRelationship);
    for (const IndexInfo& index : Indexes(*table, Columns(*table)))
        for (const IndexFieldInfo& f : index.fields)
            if (EqualsNoCase(f.name, field)) RaiseJet(kFieldInIndex);
    return TableField{*table, field};
}

void SqliteBackend::RequireNewField(const std::string& jetSql) {
    auto tokens = JetLexer::Tokenize(jetSql);
    if (!tokens) return;
    const auto& t = *tokens;
    const size_t start = JetSql::StatementStart(t);
    if (start + 4 >= t.size() || !t[start].IsWord("ALTER") || !t[start + 1].IsWord("TABLE") || !t[start + 3].IsWord("ADD")
        || t[start + 4].IsWord("CONSTRAINT"))
        return;
    const size_t at = start + 4 + (t[start + 4].IsWord("COLUMN") ? 1 : 0);
    const auto table = StoredName(t[start + 2].text, false);
    if (!table || !IsName(t[at])) return;
    if (FieldOf(*table, t[at].text)) RaiseJet(kFieldExists, t[at].text, t[start + 2].text);
}

std::optional<FieldInfo> SqliteBackend::FieldOf(const std::string& table, const std::string& field) {
    for (FieldInfo& f : Columns(table))
        if (EqualsNoCase(f.name, field)) return std::move(f);
    return std::nullopt;
}

// A field's rule of its own (SqliteRequiredFields) goes with it: SQLite drops no field a trigger
// reads.
long SqliteBackend::DropColumn(const TableField& dropped, const std::string& sql, const std::string& written) {
    SqliteSavepoint savepoint = Savepoint("qv_drop_column");
    SqliteRequiredFields(db_).Drop(dropped.table, dropped.field);
    // No key holds the field now, but this connection's checks may still read it when another
    // connection removed the key since they were made.
    textKeys_->DropChecks(dropped.table);
    {
        SqliteStatement stmt(db_, sql, written);
        while (stmt.Step()) {
        }
    }
    savepoint.Release();
    return 0;
}

void SqliteBackend::RequireNewIndexName(const TranslatedSql::NamedIndex& index) {
    const std::string table = RequireTable(index.table, true);
    for (const IndexInfo& existing : Indexes(table, Columns(table)))
        if (!existing.implied && EqualsNoCase(existing.name, index.name)) RaiseJet(kIndexExists, index.name);
}

long SqliteBackend::DropIndex(const TranslatedSql::NamedIndex& index) {
    const std::string table = RequireTable(index.table);
    const auto indexes = Indexes(table, Columns(table));
    const auto found = std::find_if(indexes.begin(), indexes.end(),
                                    [&](const IndexInfo& i) { return !i.implied && EqualsNoCase(i.name, index.name); });
    if (found == indexes.end()) RaiseJet(kNoSuchConstraint);
    // A key the table's own definition made goes only with the table; an index made later
    // (CREATE INDEX, ADD CONSTRAINT) is stored as "table.name", with a primary key's triggers.
    const MasterEntry* entry = Master(table + "." + found->name);
    if (!entry || entry->type != "index") RaiseJet(err::NotSupportedForObject);
    const std::string stored = entry->name;
    SqliteSavepoint savepoint = Savepoint("qv_drop_index");
    // The checks this connection made for the key go with it, on both tables of a relationship.
    textKeys_->DropChecks(table);
    if (found->foreign) textKeys_->DropChecks(found->foreignTable);
    SqliteRelationships(db_).Drop(table, found->name);
    for (const auto& triggers : {kKeyTriggers, kRequiredTriggers})
        for (size_t k = 0; k < std::size(kKeyTriggers); ++k)
            Run("DROP TRIGGER IF EXISTS " + JetSql::Quote(stored + triggers[k].suffix));
    Run("DROP INDEX " + JetSql::Quote(stored));
    savepoint.Release();
    return 0;
}

bool SqliteBackend::PrimaryIndexMade(const std::string& stored) {
    const MasterEntry* trigger = Master(stored + kKeyTriggers[0].suffix);
    return trigger && trigger->type == "trigger";
}

bool SqliteBackend::RequiredIndexMade(const std::string& stored) {
    const MasterEntry* trigger = Master(stored + kRequiredTriggers[0].suffix);
    return trigger && trigger->type == "trigger";
}

bool SqliteBackend::HasPrimaryIndex(const std::string& table) {
    SqliteStatement list(db_, "SELECT name, origin FROM pragma_index_list(?)");
    list.Bind(1, Value(table));
    while (list.Step())
        if (list.Text(1) == "pk" || PrimaryIndexMade(list.Text(0))) return true;
    return false;
}

std::vector<std::string> SqliteBackend::PrimaryKeyFields(const std::string& table) {
    std::vector<std::string> fields;
    for (const IndexInfo& index : Indexes(table, Columns(table))) {
        if (!index.primary) continue;
        for (const auto& field : index.fields) fields.push_back(field.name);
        break;
    }
    return fields;
}

std::int64_t SqliteBackend::ReserveAutoNumber(const std::string& table) {
    RequireWritable();
    // The counter moves on at once, so a number handed out is never given again, even when the
    // new row is cancelled or deleted.
    SqliteSavepoint savepoint = Savepoint("qv_autonumber");
    std::int64_t last = 0;
    // Only a database with an AUTOINCREMENT table has the counters; elsewhere SQLite, like
    // Jet after a compaction, goes on from the highest number in use.
    bool counters = HasTable("sqlite_sequence");
    if (counters) {
        SqliteStatement seq(db_, "SELECT seq FROM sqlite_sequence WHERE name = ?");
        seq.Bind(1, Value(table));
        if (seq.Step()) last = seq.Int(0);
    }
    {
        std::string locator = Locator(table).value_or("rowid");
        SqliteStatement max(db_, "SELECT max(" + locator + ") FROM " + JetSql::Quote(table));
        if (max.Step() && !max.IsNull(0)) last = std::max(last, max.Int(0));
    }
    std::int64_t next = last + 1;
    if (counters) {
        {
            SqliteStatement update(db_, "UPDATE sqlite_sequence SET seq = ? WHERE name = ?");
            update.Bind(1, Value(static_cast<long long>(next)));
            update.Bind(2, Value(table));
            update.Step();
        }
        if (sqlite3_changes(db_) == 0)
            Run("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)",
                {Value(table), Value(static_cast<long long>(next))});
    }
    savepoint.Release();
    return next;
}

std::int64_t SqliteBackend::InsertRow(const std::string& table,
                                      const std::vector<std::string>& names,
                                      const std::vector<Value>& values) {
    RequireWritable();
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
    RequireWritable();
    if (names.empty()) return;
    std::string sets;
    for (const auto& n : names) sets += (sets.empty() ? "" : ", ") + JetSql::Quote(n) + " = ?";
    std::vector<Value> all = values;
    all.push_back(Value(static_cast<long long>(key)));
    ChangeOneRow("UPDATE " + JetSql::Quote(table) + " SET " + sets + " WHERE " + RequireLocator(table) + " = ?", all);
}

void SqliteBackend::DeleteRow(const std::string& table, std::int64_t key) {
    RequireWritable();
    ChangeOneRow("DELETE FROM " + JetSql::Quote(table) + " WHERE " + RequireLocator(table) + " = ?",
                 {Value(static_cast<long long>(key))});
}

std::string SqliteBackend::RequireLocator(const std::string& table) {
    auto locator = Locator(table);
    if (!locator) RaiseJet(err::ReadOnly);
    return *locator;
}

void SqliteBackend::ChangeOneRow(const std::string& sql, const std::vector<Value>& values) {
    SqliteSavepoint savepoint = Savepoint("qv_row");
    Run(sql, values);
    const long changed = sqlite3_changes(db_);
    // The row went meanwhile (another connection deleted it): Jet refuses the write.
    if (changed == 0) RaiseJet(err::RecordIsDeleted);
    if (changed != 1) RaiseJet(err::ReadOnly);
    savepoint.Release();
}

std::optional<std::vector<Value>> SqliteBackend::ReadRow(const std::string& table, std::int64_t key,
                                                         const std::vector<FieldInfo>& fields) {
    std::string columns;
    for (const auto& f : fields) {
        std::string column = f.sourceField.empty() ? "NULL" : JetSql::Quote(f.sourceField);
        columns += (columns.empty() ? "" : ", ") + column;
    }
    auto locator = Locator(table);
    if (!locator) return std::nullopt;
    SqliteStatement stmt(db_, "SELECT " + columns + " FROM " + JetSql::Quote(table)
                                  + " WHERE " + *locator + " = ?");
    stmt.Bind(1, Value(static_cast<long long>(key)));
    if (!stmt.Step()) return std::nullopt;
    std::vector<Value> row;
    for (size_t i = 0; i < fields.size(); ++i)
        row.push_back(stmt.Read(static_cast<int>(i), fields[i].type));
    return row;
}

void SqliteBackend::BeginTrans() {
    RequireWritable();
    transactions_.push_back(Savepoint("qv_trans", false));  // the program's own steps come between
}

void SqliteBackend::CommitTrans() {
    if (transactions_.empty()) RaiseJet(err::CommitWithoutBegin);
    SqliteSavepoint innermost = std::move(transactions_.back());
    transactions_.pop_back();
    DrainPending();
    innermost.Release();
}

void SqliteBackend::Rollback() {
    if (transactions_.empty()) RaiseJet(err::CommitWithoutBegin);
    DrainPending();
    transactions_.back().Undo();
    transactions_.pop_back();
    // The views of saved queries made inside the transaction went with it: made again when asked.
    viewsReady_ = false;
    ForgetSchema();
}

void SqliteBackend::SaveQuery(const QueryInfo& query) {
    RequireWritable();
    EnsureMetadata();
    std::string now = JetDate::ToStorage(Now());
    DropQueryViews();
    SqliteSavepoint savepoint = Savepoint("qv_save_query");
    std::string created = now;
    {
        SqliteStatement existing(db_, "SELECT DateCreated FROM qv_jet_queries WHERE Name = ?");
        existing.Bind(1, Value(query.name));
        if (existing.Step()) created = existing.Text(0);
    }
    Run("INSERT OR REPLACE INTO qv_jet_queries (Name, SQL, Type, DateCreated, LastUpdated) "
        "VALUES (?, ?, ?, ?, ?)",
        {Value(query.name), Value(query.sql), Value(query.type), Value(created), Value(now)});
    savepoint.Release();
}

void SqliteBackend::DeleteQuery(const std::string& name) {
    RequireWritable();
    DropQueryViews();
    if (HasTable("qv_jet_queries")) Run("DELETE FROM qv_jet_queries WHERE Name = ?", {Value(name)});
}

void SqliteBackend::CopyDefinition(const TableInfo& table) {
    RequireWritable();
    DrainPending();
    std::string columns;
    for (const auto& f : table.fields)
        columns += (columns.empty() ? "" : ", ") + JetSql::Quote(f.name) + " " + FieldType::Declared(f);
    Run("CREATE TABLE " + JetSql::Quote(table.name) + " (" + columns + ")");
}

void SqliteBackend::CopyRows(const TableInfo& table, const std::vector<std::vector<Value>>& rows) {
    RequireWritable();
    DrainPending();
    // Rows and indexes change no table's columns, so the views of the saved queries and what was
    // derived of statements' columns and parameters still hold after the copy, and are kept under
    // the versions the copy moves on to (an index moves the schema version on). A crosstab's view
    // is the exception: its headings are the values of its rows, so the views are made again.
    Derived kept = std::move(DerivedCurrent());
    const bool viewsKept = viewsReady_ && !crosstabViews_ &&
                           std::make_pair(kept.schemaVersion, kept.dataVersion) == viewsVersions_;
    std::string marks;
    for (size_t i = 0; i < table.fields.size(); ++i) marks += marks.empty() ? "?" : ", ?";
    // One statement for every row: preparing one a row cost more than the copy itself.
    SqliteStatement insert(db_, "INSERT INTO " + JetSql::Quote(table.name) + " VALUES (" + marks + ")");
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size() && i < table.fields.size(); ++i) insert.Bind(static_cast<int>(i + 1), row[i]);
        insert.Step();
        insert.Reset();
    }
    // A relationship's index often repeats the keys of one of the table's own: one index a key.
    std::vector<std::string> made;
    for (const auto& index : table.indexes) {
        std::string keys;
        for (const auto& f : index.fields) keys += (keys.empty() ? "" : ", ") + JetSql::Quote(f.name) + (f.descending ? " DESC" : "");
        if (keys.empty() || std::find(made.begin(), made.end(), keys) != made.end()) continue;
        made.push_back(keys);
        // Index names are the file's, one namespace for all tables: the copy's are numbered.
        Run("CREATE INDEX " + JetSql::Quote("qv_copy_index_" + std::to_string(++copiedIndexes_)) + " ON "
            + JetSql::Quote(table.name) + " (" + keys + ")");
    }
    if (viewsReady_ && !viewsKept) DropQueryViews();
    const std::pair<std::int64_t, std::int64_t> versions = Versions();
    if (viewsKept) viewsVersions_ = versions;
    std::tie(kept.schemaVersion, kept.dataVersion) = versions;
    kept.changes = sqlite3_total_changes64(db_);
    derived_ = std::move(kept);  // dropped views move the generation on, which empties it again
}

void SqliteBackend::LinkTable(const std::string& name, long attributes, const std::string& connect,
                              const std::string& sourceTable) {
    RequireWritable();
    if (StoredName(name, true) || FindLink(name)) RaiseJet(err::TableAlreadyExists, name);
    EnsureMetadata();
    Run("INSERT INTO qv_jet_objects (Name, Attributes, Connect, SourceTableName) VALUES (?, ?, ?, ?)",
        {Value(name), Value(static_cast<long long>(attributes)), Value(connect), Value(sourceTable)});
}

void SqliteBackend::SetTableDescription(const std::string& table, const std::string& text) {
    RequireWritable();
    std::string stored = RequireTable(table);
    EnsureMetadata();
    Run("INSERT OR IGNORE INTO qv_jet_objects (Name) VALUES (?)", {Value(stored)});
    Run("UPDATE qv_jet_objects SET Description = ? WHERE Name = ?", {Value(text), Value(stored)});
}

}  // namespace dao
