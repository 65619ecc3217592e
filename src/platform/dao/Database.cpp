/*
 * Opens recordsets, runs statements and manages saved queries and linked tables over one shared
 * JetBackend. OpenRecordset refuses writing statements, then tries its source as SQL, as a saved
 * query and as a table. The TableDefs and QueryDefs collections are built from the backend on
 * first use and dropped by SchemaChanged, so an operation that alters the schema calls it
 * afterwards. Close resets backend_, and a null backend_ is what CheckOpen takes as closed.
 */
#include "platform/dao/Database.h"

#include <string_view>

#include "platform/dao/Constants.h"
#include "platform/dao/JetError.h"
#include "platform/dao/JetLexer.h"
#include "platform/dao/JetSql.h"
#include "platform/vb/Error.h"

namespace dao {

namespace {

// Jet SQL starts with a keyword; anything else is a table's or query's name. A statement that
// does not tokenize (an unbalanced quote) is still SQL, with a syntax error.
bool LooksLikeSql(const std::string& source) {
    auto tokens = JetLexer::Tokenize(source);
    if (!tokens) {
        size_t start = source.find_first_not_of(" \t\r\n");
        if (start == std::string::npos) return false;
        std::string_view text = std::string_view(source).substr(start);
        if (text.front() == '(') return true;
        for (std::string_view word : {"SELECT", "TRANSFORM", "PARAMETERS"}) {
            // The text must be longer than the keyword, which also makes the index in the next
            // test valid. EndsWord then keeps a name such as SELECTION from passing as SELECT.
            if (text.size() <= word.size() || !EqualsNoCase(text.substr(0, word.size()), word)) continue;
            if (EndsWord(text[word.size()])) return true;
        }
        return false;
    }
    const JetToken& first = (*tokens)[0];
    if (first.IsOperator("(")) return true;
    // A keyword standing alone is left to be looked up as a name; it counts as SQL when another
    // token follows.
    for (const char* word : {"SELECT", "TRANSFORM", "PARAMETERS"})
        if (first.IsWord(word) && !(*tokens)[1].Is(JetToken::Type::End)) return true;
    return false;
}

// A statement that writes rather than reads (INSERT, UPDATE, DELETE, SELECT ... INTO): DAO
// opens no recordset on it, and runs nothing.
bool IsActionQuery(const std::string& source) {
    auto tokens = JetLexer::Tokenize(source);
    if (!tokens || (*tokens)[1].Is(JetToken::Type::End)) return false;
    const JetToken& first = (*tokens)[0];
    // SELECT and PARAMETERS are let through because either can open a writing statement, such as
    // SELECT ... INTO. QueryType then decides by the whole text.
    if (!first.IsWord("SELECT") && !first.IsWord("PARAMETERS") && !first.IsWord("INSERT") && !first.IsWord("UPDATE")
        && !first.IsWord("DELETE"))
        return false;
    try {
        const int type = JetSql::QueryType(source);
        return type == dbQAppend || type == dbQUpdate || type == dbQDelete || type == dbQMakeTable;
    } catch (const vb::Error&) {
        return false;  // not a statement: what it is is found as for any other source
    }
}

}  // namespace

Database::Database(std::shared_ptr<JetBackend> backend, std::string connect)
    : backend_(std::move(backend)), connect_(std::move(connect)) {}

Database::~Database() = default;

void Database::CheckOpen() const {
    if (!backend_) RaiseJet(err::ObjectInvalid);
}

const std::shared_ptr<JetBackend>& Database::Backend() const {
    CheckOpen();
    return backend_;
}

const std::string& Database::Name() const { return Backend()->Path(); }
bool Database::Updatable() const { return !Backend()->ReadOnly(); }
std::string Database::Version() const { return Backend()->Version(); }

std::shared_ptr<Recordset> Database::Track(std::shared_ptr<Recordset> recordset) {
    // Clears out entries whose recordsets their callers have released, so the list does not grow
    // with every open. The list holds weak references and keeps no recordset alive.
    std::erase_if(recordsets_, [](const auto& weak) { return weak.expired(); });
    recordsets_.push_back(recordset);
    return recordset;
}

std::shared_ptr<Recordset> Database::OpenRecordset(const std::string& source, int type,
                                                   long options) {
    CheckOpen();
    // Comes before the SQL test, which knows no INSERT, UPDATE or DELETE and would leave them to
    // be looked up as names.
    if (IsActionQuery(source)) RaiseJet(err::InvalidOperation);
    if (LooksLikeSql(source)) {
        // A table-type recordset needs a stored table, so SQL text cannot have one. With type 0 it
        // gets a dynaset.
        if (type == dbOpenTable) RaiseJet(err::InvalidArgument);
        if (!JetLexer::Tokenize(source)) RaiseJet(err::SyntaxInQueryExpression, source);
        Recordset::Source s{false, source, {}, source};
        return Track(std::make_shared<Recordset>(backend_, std::move(s), type ? type : dbOpenDynaset,
                                                 options));
    }
    // Queries are searched before tables, so a query wins if both have the name.
    if (QueryDef* query = QueryDefs().Find(source)) return Track(query->OpenRecordset(type, options));
    // ReadTable raises 3078 for a name that is no table.
    if (TableDef* table = TableDefs().Find(source)) {
        bool attached = table->Attributes() & (dbAttachedTable | dbAttachedODBC);
        if (type == dbOpenTable && attached) RaiseJet(err::InvalidArgument);
        Recordset::Source s{true, table->Name(), {}, table->Name()};
        // With no type given, a local table opens as a table and an attached one as a dynaset,
        // since the table type was refused for attached tables above.
        int chosen = type ? type : (attached ? dbOpenDynaset : dbOpenTable);
        return Track(std::make_shared<Recordset>(backend_, std::move(s), chosen, options));
    }
    RaiseJet(err::TableNotFound, source);
}

void Database::Execute(const std::string& sql, long /*options*/) {
    CheckOpen();
    if (QueryDef* query = QueryDefs().Find(sql)) {
        recordsAffected_ = query->Execute();
        return;
    }
    recordsAffected_ = backend_->Execute(sql, {});
    const int type = JetSql::QueryType(sql);
    // Creating or changing tables makes the cached collections stale; other statements leave them
    // in place.
    if (type == dbQDDL || type == dbQMakeTable) SchemaChanged();
}

// References and plain pointers obtained from the collections are invalid after this; the next
// TableDefs or QueryDefs call builds new ones.
void Database::SchemaChanged() {
    tableDefs_.reset();
    queryDefs_.reset();
}

Collection<TableDef>& Database::TableDefs() {
    CheckOpen();
    if (!tableDefs_) {
        tableDefs_.emplace();
        for (const auto& name : backend_->TableNames())
            tableDefs_->Add(std::make_shared<TableDef>(backend_, name));
    }
    return *tableDefs_;
}

Collection<QueryDef>& Database::QueryDefs() {
    CheckOpen();
    if (!queryDefs_) {
        queryDefs_.emplace();
        for (auto& q : backend_->Queries())
            queryDefs_->Add(std::make_shared<QueryDef>(backend_, std::move(q), true));
    }
    return *queryDefs_;
}

std::shared_ptr<QueryDef> Database::CreateQueryDef(const std::string& name, const std::string& sql) {
    CheckOpen();
    QueryInfo info;
    info.name = name;
    info.sql = sql;
    if (!sql.empty()) {
        info.type = JetSql::QueryType(sql);
        info.parameters = JetSql::Parameters(sql);
    }
    // A query without a name is handed to the caller and not saved.
    if (name.empty()) return std::make_shared<QueryDef>(backend_, info, false);
    // Queries and tables share one set of names, so both are checked.
    if (QueryDefs().Find(name) || TableDefs().Find(name)) RaiseJet(err::AlreadyExists, name);
    backend_->SaveQuery(info);
    SchemaChanged();
    // The collection is read again after the save, so the caller gets the very object that it
    // holds.
    return QueryDefs().Shared(name);
}

std::shared_ptr<TableDef> Database::CreateTableDef(const std::string& name, long attributes,
                                                   const std::string& sourceTableName,
                                                   const std::string& connect) {
    CheckOpen();
    TableInfo info;
    info.name = name;
    info.attributes = attributes;
    info.sourceTableName = sourceTableName;
    info.connect = connect;
    // Nothing is written yet; AppendTableDef does that later.
    return std::make_shared<TableDef>(backend_, info);
}

void Database::AppendTableDef(TableDef& table) {
    CheckOpen();
    if (table.Appended()) RaiseJet(err::AlreadyExists, table.Name());
    // Appending here means linking, so a connect string is required.
    if (table.Connect().empty()) RaiseJet(err::NoFieldDefined);
    std::string connect = table.Connect();
    bool odbc = connect.size() >= 5 && EqualsNoCase(connect.substr(0, 5), "ODBC;");
    // Clears both link bits and sets the one that fits: attributes 0x40000001 with "ODBC;DSN=x"
    // become 0x20000001.
    long attributes = (table.Attributes() & ~(dbAttachedTable | dbAttachedODBC))
                      | (odbc ? dbAttachedODBC : dbAttachedTable);
    std::string source = table.SourceTableName().empty() ? table.Name() : table.SourceTableName();
    backend_->LinkTable(table.Name(), attributes, connect, source);
    // Marked after the link succeeds, so a table whose linking raised can be appended again.
    table.MarkAppended();
    SchemaChanged();
}

void Database::DeleteQueryDef(const std::string& name) {
    CheckOpen();
    QueryDefs().Item(name);
    backend_->DeleteQuery(name);
    SchemaChanged();
}

void Database::Rollback() {
    Backend()->Rollback();
    // The rollback may have undone table or query changes that the cached collections still show.
    SchemaChanged();
}

void Database::NewPassword(const std::string& oldPassword, const std::string& newPassword) {
    CheckOpen();
    backend_->SetPassword(oldPassword, newPassword);
}

void Database::Close() {
    CheckOpen();
    // Recordsets are closed first, while the database still holds its backend. Those already
    // released or closed are skipped.
    for (auto& weak : recordsets_)
        if (auto rs = weak.lock(); rs && !rs->Closed()) rs->Close();
    recordsets_.clear();
    tableDefs_.reset();
    queryDefs_.reset();
    backend_.reset();
}

}  // namespace dao
