/*
 * Serves ADO requests for a Jet database by turning them into calls on a dao::JetBackend and its
 * answers into RowSets. A statement goes through ExecuteDeclared, which names its "?" markers,
 * declares their types and binds the values, and then through Run, which executes it or reads its
 * rows; a saved query called by name joins the path at Run. Schema requests are answered from the
 * engine's lists of tables and queries. These paths share backend_, and Engine turns the errors
 * the engine raises into the provider's numbers.
 */
#include "platform/ado/JetSession.h"

#include <algorithm>

#include "platform/ado/Constants.h"
#include "platform/ado/DataTypeEnum.h"
#include "platform/ado/JetTypes.h"
#include "platform/ado/ProviderFailure.h"
#include "platform/ado/SchemaRowset.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Criteria.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/JetError.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/JetTextOrder.h"

namespace ado {

namespace {

constexpr const char* kJetSource = "Microsoft JET Database Engine";
// NameMarkers, DeclaredMarkers and Positional each build a parameter's name from this prefix and a
// number counted from 1. The three must agree, or a value would be bound to a name the statement
// does not contain.
constexpr const char* kParameterPrefix = "qvParameter";

// The number the Jet provider raises for an engine error, which code tests Err.Number against:
// a statement the engine cannot read is an error in the command, and so is a field ALTER TABLE
// cannot find or finds there already; a value it cannot compare or
// store a conversion it cannot make, a missing table or query a table it does not have; the
// parameter left without a value has its own. Every other engine error is the provider's
// failure (E_FAIL), the engine's number kept as the native error.
struct ProviderNumber {
    long jetError;
    long number;
};

constexpr ProviderNumber kProviderNumbers[] = {
    {dao::err::SyntaxInQueryExpression, adErrCommandFailed},
    {dao::err::SyntaxInCriteria, adErrCommandFailed},
    {dao::err::InvalidSqlStatement, adErrCommandFailed},
    {dao::err::SyntaxInFromClause, adErrCommandFailed},
    {dao::err::UndefinedFunction, adErrCommandFailed},
    {3134, adErrCommandFailed},  // Syntax error in INSERT INTO statement.
    {3135, adErrCommandFailed},  // Syntax error in JOIN operation.
    {3138, adErrCommandFailed},  // Syntax error in ORDER BY clause.
    {3141, adErrCommandFailed},  // The SELECT statement includes a reserved word ...
    {3144, adErrCommandFailed},  // Syntax error in UPDATE statement.
    {3145, adErrCommandFailed},  // Syntax error in WHERE clause.
    {3289, adErrCommandFailed},  // Syntax error in CONSTRAINT clause.
    {3290, adErrCommandFailed},  // Syntax error in CREATE TABLE statement.
    {3292, adErrCommandFailed},  // Syntax error in field definition.
    {3293, adErrCommandFailed},  // Syntax error in ALTER TABLE statement.
    {3295, adErrCommandFailed},  // Syntax error in DROP TABLE or DROP INDEX.
    {dao::err::ItemNotFound, adErrCommandFailed},  // a field ALTER TABLE drops that the table lacks
    {3380, adErrCommandFailed},  // Field '...' already exists in table '...'.
    {dao::err::TypeMismatchInCriteria, adErrCantConvertValue},
    {dao::err::TableNotFound, adErrNoSuchTable},
    {dao::err::TooFewParameters, adErrParameterNotOptional},
};

long ProviderNumberOf(long jetError) {
    for (const ProviderNumber& entry : kProviderNumbers)
        if (entry.jetError == jetError) return entry.number;
    return adErrProviderFailed;
}

// Raises the engine's error as the Jet provider reports it.
[[noreturn]] void RaiseEngineError(long jetError, const std::string& description) {
    // The empty argument is the SQL state, which an engine error does not have here; the engine's
    // own number goes last, as the native error.
    RaiseProviderError(ProviderNumberOf(jetError), description, kJetSource, {}, jetError);
}
// "?" markers outside quotes, brackets and backquotes replaced by named parameters the DAO
// layer binds.
std::string NameMarkers(const std::string& text, size_t& count) {
    // "A = ? AND B = '?'" becomes "A = [qvParameter1] AND B = '?'" with count 1: the second mark
    // is inside quotes and is copied. A doubled quote needs no case of its own, as 'it''s' is read
    // as two quoted runs side by side and copied unchanged.
    std::string out;
    count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\'' || c == '"' || c == '[' || c == '`' || c == '#') {
            char close = c == '[' ? ']' : c;
            size_t end = text.find(close, i + 1);
            // A quote or bracket left open takes the rest of the text with it, so nothing after it
            // is read as a marker and the engine judges the text as written.
            if (end == std::string::npos) end = text.size() - 1;
            out.append(text, i, end - i + 1);
            // Stops on the closing character, which the loop's own increment then steps over;
            // otherwise that character would open a new quoted run.
            i = end;
        } else if (c == '?') {
            out += "[" + std::string(kParameterPrefix) + std::to_string(++count) + "]";
        } else {
            out += c;
        }
    }
    return out;
}

// The Jet type a parameter declared of ADO type `type` is bound in; nullptr for a type whose
// values are bound as they are (text, binary, a Variant).
const char* JetParameterType(long type) {
    switch (type) {
    case adBoolean: return "Bit";
    case adTinyInt: case adUnsignedTinyInt: return "Byte";
    case adSmallInt: return "Short";
    case adInteger: return "Long";
    case adSingle: return "IEEESingle";
    case adDouble: return "IEEEDouble";
    case adCurrency: return "Currency";
    case adDate: case adDBDate: case adDBTimeStamp: return "DateTime";
    default: return nullptr;
    }
}

// `named` (markers named by NameMarkers, `count` of them) after a PARAMETERS clause declaring
// the markers of a type in `types`; as it is when it has a clause of its own or none is typed.
std::string DeclaredMarkers(const std::vector<long>& types, const std::string& named, size_t count) {
    // The number in a name is the marker's position, so an untyped marker leaves a gap instead of
    // shifting the later ones. Types adInteger, adVarChar and adDate for three markers give
    // "PARAMETERS [qvParameter1] Long, [qvParameter3] DateTime; " before the statement. Markers
    // beyond the end of types stay undeclared.
    std::string declared;
    for (size_t i = 0; i < count && i < types.size(); ++i)
        if (const char* type = JetParameterType(types[i]))
            declared += (declared.empty() ? "" : ", ") + std::string("[") + kParameterPrefix + std::to_string(i + 1)
                        + "] " + type;
    if (declared.empty()) return named;
    try {
        if (!dao::JetSql::Parameters(named).empty()) return named;
    } catch (const vb::Error&) {
        return named;  // text that does not read is refused as it is, where it is run
    }
    return "PARAMETERS " + declared + "; " + named;
}

// Gives exactly count values. With two markers and one value, qvParameter2 is bound to Null, so a
// short list does not leave a marker without a value; values beyond the last marker are dropped.
dao::ParameterValues Positional(const std::vector<Variant>& values, size_t count) {
    dao::ParameterValues named;
    for (size_t i = 0; i < count; ++i)
        named.emplace_back(kParameterPrefix + std::to_string(i + 1),
                           JetTypes::ToValue(i < values.size() ? values[i] : Variant::Null()));
    return named;
}

// Decides in Run whether a statement is read or executed, and keeps action queries out of
// ProcedureColumns. Select, set operation and crosstab statements count as giving rows.
bool ReturnsRows(const std::string& jetSql) {
    int type = dao::JetSql::QueryType(jetSql);
    return type == dao::dbQSelect || type == dao::dbQSetOperation || type == dao::dbQCrosstab;
}

std::string TableType(long attributes) {
    // Compared with the whole mask, so that a table having just some of its bits is not taken for
    // a system table. The order matters too: a table that carries several of these attributes is
    // named by the first test it meets.
    if ((attributes & dao::dbSystemObject) == dao::dbSystemObject) return "SYSTEM TABLE";
    if (attributes & dao::dbAttachedODBC) return "PASS-THROUGH";
    if (attributes & dao::dbAttachedTable) return "LINK";
    return "TABLE";
}

// Jet's names ignore letter case, and so do the restrictions on them.
bool Wanted(const std::string& name, const std::string& only) { return only.empty() || SameText(name, only); }

// The queries Jet keeps for the row sources of forms and reports ("~sq_..."): hidden objects.
bool IsHiddenQuery(const std::string& name) { return name.rfind("~sq_", 0) == 0; }

void AddColumns(RowSet& result, const std::string& table, const std::vector<dao::FieldInfo>& fields) {
    // Raised before it is stored, so the first field has position 1. Tables and views both come
    // through here, which keeps their columns described alike.
    long position = 0;
    for (const dao::FieldInfo& field : fields) {
        ColumnInfo info = JetTypes::Describe(field);
        // A field that is not required gets both null flags, a required one neither. The
        // fixed-length and long flags follow from the ADO type, not from the Jet field.
        long flags = DBCOLUMNFLAGS_WRITE | (field.required ? 0 : DBCOLUMNFLAGS_ISNULLABLE | DBCOLUMNFLAGS_MAYBENULL) |
                     (FixedTypeSize(info.type) ? DBCOLUMNFLAGS_ISFIXEDLENGTH : 0) |
                     (IsLongType(info.type) ? DBCOLUMNFLAGS_ISLONG : 0);
        SchemaRow row(adSchemaColumns);
        row.Set("TABLE_NAME", table)
            .Set("COLUMN_NAME", field.name)
            .Set("ORDINAL_POSITION", ++position)
            .Set("COLUMN_HASDEFAULT", !field.defaultValue.empty())
            .Set("COLUMN_FLAGS", flags)
            .Set("IS_NULLABLE", !field.required)
            .Set("DATA_TYPE", info.type);
        // Default and description are set when there is text to give; otherwise the row's column
        // is left as SchemaRow starts it, and COLUMN_HASDEFAULT tells the reader that there is no
        // default.
        if (!field.defaultValue.empty()) row.Set("COLUMN_DEFAULT", field.defaultValue);
        if (!field.description.empty()) row.Set("DESCRIPTION", field.description);
        if (IsTextType(info.type) || IsBinaryType(info.type)) {
            row.Set("CHARACTER_MAXIMUM_LENGTH", info.definedSize);
            // Text is counted at two bytes a character: a text field of 50 has an octet length of
            // 100, a binary field of 50 has 50.
            row.Set("CHARACTER_OCTET_LENGTH", IsTextType(info.type) ? info.definedSize * 2 : info.definedSize);
        }
        if (info.type == adNumeric) row.Set("NUMERIC_PRECISION", info.precision).Set("NUMERIC_SCALE", info.scale);
        result.rows.push_back(row.Take());
    }
}

}  // namespace

std::unique_ptr<Session> JetSession::Open(const std::string& provider, const OpenRequest& request) {
    std::string path = request.settings.GetAny({"Data Source", "DataSource"});
    // Refused here, before the engine is asked to open an empty path, so that the message can name
    // the missing setting.
    if (path.empty())
        RaiseProviderError(adErrProviderFailed, "No data source was given: the connection string needs \"Data Source=\" and the database file.", kJetSource);
    dao::OpenOptions options;
    std::string mode = request.settings.Get("Mode");
    options.readOnly = SameText(mode, "Read") || SameText(mode, "1");
    options.exclusive = mode.find("Exclusive") != std::string::npos;
    options.password = request.settings.Get("Jet OLEDB:Database Password");
    options.percentWildcards = true;
    std::shared_ptr<dao::JetBackend> backend;
    // A file that cannot be opened is reported in the provider's numbers, as a failing statement
    // is, with the engine's number kept as the native error.
    try {
        backend = dao::JetBackend::Open(path, options);
    } catch (const vb::Error& error) {
        RaiseEngineError(error.Number(), error.Description());
    }
    // The session keeps the password and the read-only choice because Properties and
    // ConnectionString report them later; the other options are used just for the opening.
    return std::unique_ptr<Session>(new JetSession(provider, std::move(backend), options.password, options.readOnly));
}

JetSession::JetSession(std::string provider, std::shared_ptr<dao::JetBackend> backend, std::string password,
                       bool readOnly)
    : provider_(std::move(provider)), backend_(std::move(backend)), password_(std::move(password)), readOnly_(readOnly) {}

// Raises the closed-object error instead of following a null pointer. ConnectionString and
// Properties test backend_ themselves, so on a closed session they still answer, with an empty
// path and version.
dao::JetBackend& JetSession::Backend() {
    if (!backend_) RaiseProviderError(adErrObjectClosed, "Operation is not allowed when the object is closed.", kJetSource);
    return *backend_;
}

// Runs the action and hands back its result, whatever its type. It works without a session object,
// which is how PendingRows can use it for rows still being read once the connection is gone. Both
// handlers end by throwing, so no value is needed after them.
template <class Action>
auto JetSession::Engine(Action&& action) -> decltype(action()) {
    try {
        return action();
    } catch (const ProviderFailure&) {
        throw;
    } catch (const vb::Error& error) {
        // A statement run while a parameter has no value (DAO's 3061) says so in the provider's words.
        if (error.Number() == dao::err::TooFewParameters)
            RaiseEngineError(error.Number(), "No value given for one or more required parameters.");
        RaiseEngineError(error.Number(), error.Description());
    }
}

// Built from what the session holds now, not from the text it was opened with: the password and
// exclusive mode are not in it, and Mode appears just for a read-only session.
std::string JetSession::ConnectionString() const {
    ado::ConnectionString settings;
    settings.Set("Provider", provider_);
    settings.Set("Data Source", backend_ ? backend_->Path() : std::string());
    if (readOnly_) settings.Set("Mode", "Read");
    return settings.ToString();
}

std::vector<Property> JetSession::Properties() const {
    return {Property("Data Source", Variant(backend_ ? backend_->Path() : std::string())),
            Property("Jet OLEDB:Database Password", Variant(password_)),
            Property("DBMS Name", Variant("MS Jet")),
            Property("DBMS Version", Variant(backend_ ? backend_->Version() : std::string())),
            Property("Provider Name", Variant(provider_))};
}

std::string JetSession::QuoteName(const std::string& name) const { return "[" + name + "]"; }

// Gives a negative number, 0 or a positive one, as FindCriteria's TextOrder expects. Which
// comparison is used depends on how the value is held, from a plain case-blind one to Jet's own
// order.
int JetSession::CompareText(const Variant& value, const std::string& text) const {
    // A field of another type compares as the text it reads as, as it did.
    if (!value.IsString()) return TextNoCase(value, text);
    // A text read with its UTF-8 beside it (one the code page cannot hold whole) compares by all
    // its characters, as the engine's values do.
    if (!value.SourceForm().empty()) return *dao::CompareJet(JetTypes::ToValue(value), dao::Value(text));
    return dao::JetTextOrder::Compare(value.ToString(), text);
}

std::string JetSession::CaseFolded(const std::string& text) const { return dao::JetTextOrder::Folded(text); }

bool JetSession::AddsRows(const std::string& source) {
    // Jet adds a row through a query to its table, which refuses it when a required field
    // without a default is not among the query's.
    return Engine([&] {
        // The first query of that name settles the answer. One without a single table behind it
        // takes no new rows, since there would be no table to add them to.
        for (const dao::QueryInfo& query : Backend().Queries()) {
            if (!SameText(query.name, source)) continue;
            const auto base = dao::JetSql::UpdatableSource(query.sql);
            if (!base) return false;
            const std::vector<dao::FieldInfo> shown = Backend().QueryFields(query.sql);
            for (const dao::FieldInfo& field : Backend().Table(base->table).fields) {
                // A field that may stay empty, has a default or numbers itself does not need a
                // value from the caller, so its absence from the query does no harm.
                if (!field.required || !field.defaultValue.empty() || (field.attributes & dao::dbAutoIncrField)) continue;
                const bool given = std::any_of(shown.begin(), shown.end(), [&](const dao::FieldInfo& s) {
                    // Matched by the name in the table, not the one shown: for "SELECT LastName AS
                    // N" the query shows N while its source field is LastName. The shown name
                    // serves when no source field is given.
                    return SameText(s.sourceField.empty() ? s.name : s.sourceField, field.name);
                });
                // One missing required field is enough. If the table requires Code, without a
                // default, and the query shows just Name, the answer is false.
                if (!given) return false;
            }
            return true;
        }
        // A source that is no saved query, such as a table or an SQL text, is taken to accept
        // rows; a row it cannot take is then refused when it is written.
        return true;
    });
}

void JetSession::BeginTrans() { Engine([&] { Backend().BeginTrans(); }); }
void JetSession::CommitTrans() { Engine([&] { Backend().CommitTrans(); }); }
void JetSession::RollbackTrans() { Engine([&] { Backend().Rollback(); }); }

// Finds the table that changes to a recordset should go to. With named set, source is the name of
// a table or saved query; otherwise it is SQL text. No single table behind it gives nullopt.
std::optional<std::string> JetSession::WritableTable(const std::string& source, bool named) {
    return Engine([&]() -> std::optional<std::string> {
        std::vector<std::string> tables = Backend().TableNames();
        // Returns the name as the engine spells it, whatever the letter case asked for. A base
        // that is not among the tables, such as another query's name, gives nullopt.
        auto table = [&](const std::string& name) -> std::optional<std::string> {
            for (const std::string& t : tables)
                if (SameText(t, name)) return t;
            return std::nullopt;
        };
        if (!named) {
            auto base = dao::JetSql::UpdatableSource(source);
            return base ? table(base->table) : std::nullopt;
        }
        // Tables are tried before queries, which spares reading the saved queries when a table has
        // the name.
        if (auto found = table(source)) return found;
        for (const dao::QueryInfo& query : Backend().Queries()) {
            if (!SameText(query.name, source)) continue;
            auto base = dao::JetSql::UpdatableSource(query.sql);
            return base ? table(base->table) : std::nullopt;
        }
        return std::nullopt;
    });
}

namespace {

RowSet::Row Variants(const std::vector<dao::Value>& row) {
    RowSet::Row out;
    out.reserve(row.size());
    for (const dao::Value& value : row) out.push_back(JetTypes::ToVariant(value));
    return out;
}

}  // namespace

// Rows of a statement the engine hands over as they are asked for (a saved query over a file
// is run when its first row is asked for). The engine is kept while rows are left, though the
// connection closes, and its errors reach the recordset as the provider's.
class JetSession::PendingRows : public RowSource {
public:
    PendingRows(std::shared_ptr<dao::JetBackend> backend, std::shared_ptr<dao::RowSource> source)
        : backend_(std::move(backend)), source_(std::move(source)) {}

    // The caller's row is replaced just when the engine gives another one; at the end it keeps
    // what it held. The key that comes with the values is required by the engine's interface and
    // is not passed on.
    bool Next(std::vector<Variant>& row) override {
        return Engine([&] {
            std::vector<dao::Value> values;
            std::int64_t key = 0;
            if (!source_->Next(values, key)) return false;
            row = Variants(values);
            return true;
        });
    }

private:
    std::shared_ptr<dao::JetBackend> backend_;
    std::shared_ptr<dao::RowSource> source_;
};

// An action statement yields the number of records affected and no columns; a reading one yields
// columns, the rows already fetched and, where some are left, a source for the others.
RowSet JetSession::Run(const std::string& jetSql, const dao::ParameterValues& values) {
    return Engine([&] {
        RowSet result;
        if (!ReturnsRows(jetSql)) {
            result.recordsAffected = Backend().Execute(jetSql, values);
            return result;
        }
        dao::RowSet rows = Backend().ReadQuery(jetSql, values);
        for (const dao::FieldInfo& field : rows.fields) result.columns.push_back(JetTypes::Describe(field));
        for (const auto& row : rows.rows) result.rows.push_back(Variants(row));
        // The backend is handed over together with the rows, because they may be asked for after
        // this session has let go of it.
        if (rows.pending) result.pending = std::make_shared<PendingRows>(backend_, std::move(rows.pending));
        return result;
    });
}

// Returns the number of rows the statement reached, and keeps the change when that is exactly 1. A
// result of 0 means no row was found; a result of 3 means three would have changed and were put
// back.
long JetSession::ChangeOneRow(const std::string& text, const std::vector<Variant>& parameters) {
    // Inside a transaction of the engine, so that a write that would reach several rows (or
    // none) changes nothing.
    Engine([&] { Backend().BeginTrans(); });
    long changed = 0;
    try {
        changed = Execute(text, parameters).recordsAffected;
    } catch (...) {
        Engine([&] { Backend().Rollback(); });
        throw;
    }
    Engine([&] { changed == 1 ? Backend().CommitTrans() : Backend().Rollback(); });
    return changed;
}

// The type argument is unused: a date is written in the same general form for a date, time or
// timestamp field.
std::string JetSession::DateText(double date, long) const { return dao::JetDate::GeneralDate(date); }

RowSet JetSession::Execute(const std::string& text, const std::vector<Variant>& parameters) {
    // With no types given, DeclaredMarkers adds no PARAMETERS clause and the markers go to the
    // engine undeclared.
    return ExecuteDeclared(text, parameters, {});
}

RowSet JetSession::ReadDeclared(const std::string& text, const std::vector<Variant>& parameters,
                                const std::vector<long>& types) {
    return ExecuteDeclared(text, parameters, types);
}

RowSet JetSession::ExecuteDeclared(const std::string& text, const std::vector<Variant>& parameters,
                                   const std::vector<long>& types) {
    size_t count = 0;
    // Comes first because it sets count, which the declaring and the binding below both rely on to
    // number the same markers.
    std::string named = NameMarkers(text, count);
    named = DeclaredMarkers(types, named, count);
    dao::ParameterValues values = Positional(parameters, count);
    // Values for the parameters the text asks for, in their order, when it has no markers.
    if (count == 0 && !parameters.empty()) {
        std::vector<dao::ParameterInfo> wanted = ParametersOfText(text);
        // Pairs names and values by position and stops at the shorter list. Unlike a "?" marker, a
        // named parameter beyond the values given is not filled with Null, so the engine can
        // report it as missing.
        for (size_t i = 0; i < wanted.size() && i < parameters.size(); ++i)
            values.emplace_back(wanted[i].name, JetTypes::ToValue(parameters[i]));
    }
    try {
        return Run(named, values);
    } catch (const ProviderFailure& failure) {
        // Without markers the statement was sent as written, so its messages need no change;
        // without a recorded error there is nothing to build a new one from.
        if (count == 0 || failure.Errors().empty()) throw;
        // A message that quotes the statement quotes it as the caller wrote it, with its markers.
        const ado::Error& error = failure.Errors().front();
        std::string description = error.Description;
        // Puts the caller's text back where the message quotes the rewritten one, for instance "Id
        // = ?" in place of "Id = [qvParameter1]". The number, source, state and native error are
        // carried over unchanged.
        if (const size_t at = description.find(named); at != std::string::npos) description.replace(at, named.size(), text);
        RaiseProviderError(error.Number, description, error.Source, error.SQLState, error.NativeError);
    }
}

RowSet JetSession::CallProcedure(const std::string& written, const std::vector<Variant>& parameters) {
    const std::string name = Unquoted(written);  // a Jet query's name is one part, "a.b" included
    // Takes the full list, hidden queries included, so a name that the schema rowsets leave out
    // can still be called.
    std::vector<dao::QueryInfo> queries = Engine([&] { return Backend().Queries(); });
    for (const dao::QueryInfo& query : queries) {
        if (!SameText(query.name, name)) continue;
        dao::ParameterValues values;
        std::vector<dao::ParameterInfo> wanted = ParametersOf(query);
        // The saved statement is run as stored, without naming markers, so values are bound to its
        // own parameter names in the order ParametersOf gives. Surplus values are ignored.
        for (size_t i = 0; i < wanted.size() && i < parameters.size(); ++i)
            values.emplace_back(wanted[i].name, JetTypes::ToValue(parameters[i]));
        return Run(query.sql, values);
    }
    // Reached when no query has the name; the engine number used here maps to adErrNoSuchTable, so
    // the caller sees the same error as for a missing table in a statement.
    RaiseEngineError(dao::err::TableNotFound, "The Microsoft Jet database engine cannot find the input table or query '" + name + "'.");
}

std::vector<ParameterInfo> JetSession::TextParameters(const std::string& text) {
    std::vector<dao::ParameterInfo> declared = ParametersOfText(text);
    // A text that asks for no named parameters is left to the general reading in Session.
    if (declared.empty()) return Session::TextParameters(text);
    std::vector<ParameterInfo> result;
    for (const dao::ParameterInfo& parameter : declared) {
        ParameterInfo info;
        info.name = parameter.name;
        info.type = JetTypes::ToAdo(parameter.type);
        result.push_back(info);
    }
    return result;
}

std::vector<dao::ParameterInfo> JetSession::ParametersOfText(const std::string& text) {
    // Wrapped as a query so that ParametersOf can fall back on the declared list. That list is
    // read first, through Engine, so a text that cannot be parsed raises the provider's error
    // here.
    dao::QueryInfo query;
    query.sql = text;
    query.parameters = Engine([&] { return dao::JetSql::Parameters(text); });
    return ParametersOf(query);
}

std::vector<dao::ParameterInfo> JetSession::ParametersOf(const dao::QueryInfo& query) {
    // The engine's answer is preferred, and the list the query carries is used when it fails. The
    // failure is kept inside, so one unreadable query does not stop a schema rowset that walks
    // through many.
    try {
        return Backend().QueryParameters(query.sql);
    } catch (const vb::Error&) {
        return query.parameters;  // a statement the engine cannot read keeps what it declares
    }
}

// Splits the visible queries in two: a select without parameters is a view, and the others are
// procedures. A union query is therefore a procedure even when it takes no parameters. Views and
// Procedures use opposite answers of this test, so a query shows up in one of them and not in
// both.
bool JetSession::IsView(const dao::QueryInfo& query) {
    return query.type == dao::dbQSelect && ParametersOf(query).empty();
}

// Enters Engine itself, so that Procedures and Views, which call it directly, still report the
// provider's errors.
std::vector<dao::QueryInfo> JetSession::VisibleQueries() {
    std::vector<dao::QueryInfo> queries = Engine([&] { return Backend().Queries(); });
    std::erase_if(queries, [](const dao::QueryInfo& q) { return IsHiddenQuery(q.name); });
    return queries;
}

RowSet JetSession::Schema(long schema, const std::vector<Variant>& restrictions) {
    // The number passed is the position, from 0, of the object's name among the restrictions: 2
    // for a table, view or procedure, 4 for the table of an index, 5 for the table holding a
    // foreign key. An unlisted schema gives a rowset with its columns and no rows.
    switch (schema) {
    case adSchemaTables: return Tables(RestrictionText(restrictions, 2));
    case adSchemaColumns: return Columns(RestrictionText(restrictions, 2));
    case adSchemaIndexes: return Indexes(RestrictionText(restrictions, 4));
    case adSchemaPrimaryKeys: return PrimaryKeys(RestrictionText(restrictions, 2));
    case adSchemaForeignKeys: return ForeignKeys(RestrictionText(restrictions, 5));
    case adSchemaProcedures: return Procedures(RestrictionText(restrictions, 2));
    case adSchemaViews: return Views(RestrictionText(restrictions, 2));
    case adSchemaProcedureParameters: return ParametersRowset(RestrictionText(restrictions, 2));
    case adSchemaProcedureColumns: return ProcedureColumns(RestrictionText(restrictions, 2));
    default: return EmptySchemaRowSet(schema);
    }
}

RowSet JetSession::Tables(const std::string& only) {
    RowSet result = EmptySchemaRowSet(adSchemaTables);
    // Rows are collected through the captured result; the 0 the action returns is not used.
    Engine([&] {
        for (const std::string& name : Backend().TableNames()) {
            if (!Wanted(name, only)) continue;
            dao::TableInfo table = Backend().TableSummary(name);
            SchemaRow row(adSchemaTables);
            row.Set("TABLE_NAME", name).Set("TABLE_TYPE", TableType(table.attributes));
            if (!table.description.empty()) row.Set("DESCRIPTION", table.description);
            result.rows.push_back(row.Take());
        }
        // A table and a saved query never share a name.
        if (!only.empty() && !result.rows.empty()) return 0;
        // The name is tested before IsView, because IsView asks the engine for the query's
        // parameters and that is wasted on a query nobody asked for.
        for (const dao::QueryInfo& query : VisibleQueries())
            if (Wanted(query.name, only) && IsView(query))
                result.rows.push_back(SchemaRow(adSchemaTables).Set("TABLE_NAME", query.name).Set("TABLE_TYPE", "VIEW").Take());
        return 0;
    });
    return result;
}

RowSet JetSession::Columns(const std::string& only) {
    RowSet result = EmptySchemaRowSet(adSchemaColumns);
    Engine([&] {
        bool table = false;
        for (const std::string& name : Backend().TableNames()) {
            if (!Wanted(name, only)) continue;
            AddColumns(result, name, Backend().Table(name).fields);
            table = true;
        }
        // Once the requested name has turned out to be a table, the saved queries need not be
        // read.
        if (!only.empty() && table) return 0;
        for (const dao::QueryInfo& query : VisibleQueries())
            if (Wanted(query.name, only) && IsView(query))
                AddColumns(result, query.name, Backend().QueryFields(query.sql));
        return 0;
    });
    return result;
}

RowSet JetSession::Indexes(const std::string& only) {
    RowSet result = EmptySchemaRowSet(adSchemaIndexes);
    Engine([&] {
        for (const std::string& name : Backend().TableNames()) {
            if (!Wanted(name, only)) continue;
            for (const dao::IndexInfo& index : Backend().Table(name).indexes) {
                long position = 0;
                // An index over two fields gives two rows, numbered 1 and 2; the count starts
                // again for the next index. A primary index is reported as unique even when its
                // own flag does not say so, and COLLATION is 2 for a descending field.
                for (const dao::IndexFieldInfo& field : index.fields) {
                    result.rows.push_back(SchemaRow(adSchemaIndexes)
                                              .Set("TABLE_NAME", name)
                                              .Set("INDEX_NAME", index.name)
                                              .Set("PRIMARY_KEY", index.primary)
                                              .Set("UNIQUE", index.unique || index.primary)
                                              .Set("CLUSTERED", false)
                                              .Set("TYPE", DBPROPVAL_IT_BTREE)
                                              .Set("NULLS", index.ignoreNulls ? 4L : index.required ? 2L : 1L)
                                              .Set("ORDINAL_POSITION", ++position)
                                              .Set("COLUMN_NAME", field.name)
                                              .Set("COLLATION", field.descending ? 2L : 1L)
                                              .Take());
                }
            }
        }
        return 0;
    });
    return result;
}

RowSet JetSession::PrimaryKeys(const std::string& only) {
    RowSet result = EmptySchemaRowSet(adSchemaPrimaryKeys);
    Engine([&] {
        for (const std::string& name : Backend().TableNames()) {
            if (!Wanted(name, only)) continue;
            for (const dao::IndexInfo& index : Backend().Table(name).indexes) {
                if (!index.primary) continue;
                long ordinal = 0;
                // A key of several fields gives a row for each, numbered from 1 in key order and
                // tied together by the index name. A table without a primary index adds nothing.
                for (const dao::IndexFieldInfo& field : index.fields)
                    result.rows.push_back(SchemaRow(adSchemaPrimaryKeys)
                                              .Set("TABLE_NAME", name)
                                              .Set("COLUMN_NAME", field.name)
                                              .Set("ORDINAL", ++ordinal)
                                              .Set("PK_NAME", index.name)
                                              .Take());
            }
        }
        return 0;
    });
    return result;
}

RowSet JetSession::ForeignKeys(const std::string& only) {
    RowSet result = EmptySchemaRowSet(adSchemaForeignKeys);
    Engine([&] {
        for (const std::string& name : Backend().TableNames()) {
            if (!Wanted(name, only)) continue;
            for (const dao::IndexInfo& index : Backend().Table(name).indexes) {
                // Keeps the indexes that stand for a reference to another table, and passes over
                // one that does not say which table that is.
                if (!index.foreign || index.foreignTable.empty()) continue;
                // Pairs the fields of the two tables by position and stops at the shorter list, so
                // that neither is read past its end. A reference over two fields gives rows with
                // ORDINAL 1 and 2.
                for (size_t k = 0; k < index.fields.size() && k < index.foreignFields.size(); ++k)
                    result.rows.push_back(SchemaRow(adSchemaForeignKeys)
                                              .Set("PK_TABLE_NAME", index.foreignTable)
                                              .Set("PK_COLUMN_NAME", index.foreignFields[k])
                                              .Set("FK_TABLE_NAME", name)
                                              .Set("FK_COLUMN_NAME", index.fields[k].name)
                                              .Set("ORDINAL", static_cast<long>(k + 1))
                                              .Set("UPDATE_RULE", "NO ACTION")
                                              .Set("DELETE_RULE", "NO ACTION")
                                              .Set("PK_NAME", "PrimaryKey")
                                              .Set("FK_NAME", index.name)
                                              .Set("DEFERRABILITY", 3L)
                                              .Take());
            }
        }
        return 0;
    });
    return result;
}

RowSet JetSession::Procedures(const std::string& only) {
    RowSet result = EmptySchemaRowSet(adSchemaProcedures);
    // Action queries, unions, crosstabs and selects with parameters end up here, with their SQL as
    // the definition.
    for (const dao::QueryInfo& query : VisibleQueries())
        if (Wanted(query.name, only) && !IsView(query))
            result.rows.push_back(SchemaRow(adSchemaProcedures)
                                      .Set("PROCEDURE_NAME", query.name)
                                      .Set("PROCEDURE_TYPE", DB_PT_PROCEDURE)
                                      .Set("PROCEDURE_DEFINITION", query.sql)
                                      .Take());
    return result;
}

RowSet JetSession::Views(const std::string& only) {
    RowSet result = EmptySchemaRowSet(adSchemaViews);
    // IS_UPDATABLE rests on the same UpdatableSource test that WritableTable uses, so a view
    // without a single table behind it is shown as read-only.
    for (const dao::QueryInfo& query : VisibleQueries())
        if (Wanted(query.name, only) && IsView(query))
            result.rows.push_back(SchemaRow(adSchemaViews)
                                      .Set("TABLE_NAME", query.name)
                                      .Set("VIEW_DEFINITION", query.sql)
                                      .Set("CHECK_OPTION", false)
                                      .Set("IS_UPDATABLE", dao::JetSql::UpdatableSource(query.sql).has_value())
                                      .Take());
    return result;
}

RowSet JetSession::ParametersRowset(const std::string& only) {
    RowSet result = EmptySchemaRowSet(adSchemaProcedureParameters);
    for (const dao::QueryInfo& query : VisibleQueries()) {
        if (!Wanted(query.name, only) || IsView(query)) continue;
        // Counted afresh for each query, from 1, in the order ParametersOf gives, which is also
        // the order CallProcedure binds values in. A procedure without parameters adds no rows.
        long ordinal = 0;
        for (const dao::ParameterInfo& parameter : ParametersOf(query))
            result.rows.push_back(SchemaRow(adSchemaProcedureParameters)
                                      .Set("PROCEDURE_NAME", query.name)
                                      .Set("PARAMETER_NAME", parameter.name)
                                      .Set("ORDINAL_POSITION", ++ordinal)
                                      .Set("PARAMETER_TYPE", DBPARAMTYPE_INPUT)
                                      .Set("PARAMETER_HASDEFAULT", false)
                                      .Set("IS_NULLABLE", true)
                                      .Set("DATA_TYPE", JetTypes::ToAdo(parameter.type))
                                      .Take());
    }
    return result;
}

RowSet JetSession::ProcedureColumns(const std::string& only) {
    RowSet result = EmptySchemaRowSet(adSchemaProcedureColumns);
    for (const dao::QueryInfo& query : VisibleQueries()) {
        // Leaves selects with parameters, unions and crosstabs: an action query has no columns,
        // and those of a view are reported by Columns. The name is tested first, as it is the
        // cheapest of the three.
        if (!Wanted(query.name, only) || !ReturnsRows(query.sql) || IsView(query)) continue;
        std::vector<dao::FieldInfo> fields;
        try {
            fields = Backend().QueryFields(query.sql);
        } catch (const vb::Error&) {
            continue;  // a query the engine cannot describe without running it has no columns here
        }
        long ordinal = 0;
        for (const dao::FieldInfo& field : fields) {
            ColumnInfo info = JetTypes::Describe(field);
            SchemaRow row(adSchemaProcedureColumns);
            row.Set("PROCEDURE_NAME", query.name)
                .Set("COLUMN_NAME", field.name)
                .Set("ROWSET_NUMBER", 1L)
                .Set("ORDINAL_POSITION", ++ordinal)
                .Set("IS_NULLABLE", !field.required)
                .Set("DATA_TYPE", info.type);
            // A length has a meaning for text and binary columns; for other types it is left
            // unset.
            if (IsTextType(info.type) || IsBinaryType(info.type)) row.Set("CHARACTER_MAXIMUM_LENGTH", info.definedSize);
            result.rows.push_back(row.Take());
        }
    }
    return result;
}

}  // namespace ado
