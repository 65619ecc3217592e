/*
 * Gives the default behaviour of a provider's session, built on the Execute and Schema that each
 * provider supplies. Deriving a procedure's parameters goes from its name to schema restrictions,
 * then to the filtered rows, then to one ParameterInfo for each row. The free functions at the end
 * take quotes off names and compare the number of values given with the number wanted before a
 * statement runs.
 */
#include "platform/ado/Session.h"

#include <cctype>
#include <functional>

#include "platform/ado/Constants.h"
#include "platform/ado/FieldAssignment.h"
#include "platform/ado/ObjectName.h"
#include "platform/ado/ProviderFailure.h"
#include "platform/ado/RoutineCall.h"
#include "platform/ado/SchemaRowset.h"
#include "platform/vb/Strings.h"

namespace ado {

// Only the number of parameters goes into the text; the values travel beside it to Execute.
RowSet Session::CallProcedure(const std::string& name, const std::vector<Variant>& parameters) {
    // The name is written as a caller writes it (ObjectName): quoted or not, qualified or not.
    return Execute(RoutineCall::Text(*this, ObjectName::Parse(name), parameters.size(), false), parameters);
}

int Session::TextNoCase(const Variant& value, const std::string& text) {
    return vb::UCase(value.ToString()).compare(vb::UCase(text));
}

std::string Session::CaseFolded(const std::string& text) const { return vb::UCase(text); }

long Session::ChangeOneRow(const std::string& text, const std::vector<Variant>& parameters) {
    return Execute(text, parameters).recordsAffected;
}

InsertedRow Session::InsertRow(const RowInsert& insert) { return {Execute(insert.text, insert.values).recordsAffected, std::nullopt}; }

namespace {

// The procedure-parameters rows `session` gives for routine `name` (as CallProcedure takes it):
// of the connection's own schema where the name has none.
RowSet RoutineParameterRows(Session& session, const std::string& name) {
    // The restrictions stand in the order catalog, schema, routine name, so index 1 is the schema.
    const ObjectName routine = ObjectName::Parse(name);
    std::vector<Variant> restrictions = routine.Restrictions();
    // An unqualified name is the connection's own schema's routine, not every schema's.
    if (restrictions[1].IsEmpty())
        for (const Property& property : session.Properties())
            if (property.Name() == "Current Schema" && !property.Value().ToString().empty())
                restrictions[1] = property.Value();
    RowSet rows = session.Schema(adSchemaProcedureParameters, restrictions);
    // Schema may ignore the restrictions, and without this filter the parameters of other routines
    // would be taken for this one's.
    FilterSchemaRows(adSchemaProcedureParameters, rows, restrictions, session.NamesIgnoreCase());
    // "a.b" is first sought as routine b of schema a, and only when that gives no rows as one
    // routine named "a.b". No rows can also mean a routine without parameters, in which case the
    // second search runs too.
    if (!rows.rows.empty() || !routine.Qualified() || routine.InQuotes()) return rows;
    // A name of several unquoted parts may be one name (a Jet query "a.b").
    const std::vector<Variant> whole{Variant(), Variant(), Variant(name)};
    rows = session.Schema(adSchemaProcedureParameters, whole);
    FilterSchemaRows(adSchemaProcedureParameters, rows, whole, session.NamesIgnoreCase());
    return rows;
}

}  // namespace

std::vector<ParameterInfo> Session::ProcedureParameters(const std::string& name) {
    return ParameterInfos(RoutineParameterRows(*this, name));
}

std::vector<ParameterInfo> Session::ParameterInfos(const RowSet& rows) {
    std::vector<ParameterInfo> result;
    int nameColumn = rows.ColumnIndex("PARAMETER_NAME");
    int typeColumn = rows.ColumnIndex("DATA_TYPE");
    int directionColumn = rows.ColumnIndex("PARAMETER_TYPE");
    int sizeColumn = rows.ColumnIndex("CHARACTER_MAXIMUM_LENGTH");
    for (const RowSet::Row& row : rows.rows) {
        ParameterInfo info;
        info.name = row[nameColumn].IsNull() ? std::string() : row[nameColumn].ToString();
        // A row without a type still yields a parameter, typed adVariant, so the positions of
        // those after it hold.
        info.type = row[typeColumn].IsNull() ? adVariant : row[typeColumn].ToLong();
        info.direction = ParameterDirectionFromOleDb(row[directionColumn].ToLong());
        info.size = row[sizeColumn].IsNull() ? 0 : row[sizeColumn].ToLong();
        result.push_back(info);
    }
    return result;
}

std::vector<ParameterInfo> Session::TextParameters(const std::string& text) {
    // Only the count is known from a text: "a = ? AND b = ?" gives two entries with the default
    // type and direction and no name.
    std::vector<ParameterInfo> result(Dialect().ParameterMarkers(text));
    return result;
}

std::string Session::DateText(double date, long type) const { return FieldAssignment::EngineDate(date, type); }

std::string Session::QuoteName(const std::string& name) const {
    std::string out = "\"";
    for (char c : name) {
        out += c;
        // The quote is written a second time, so a"b becomes "a""b" and the engine does not end
        // the name early.
        if (c == '"') out += c;
    }
    return out + "\"";
}

std::string Unquoted(const std::string& name) {
    // Keeps front() and back() off an empty name, and leaves a lone quote as it is, since one
    // character would otherwise pass for both the opening and the closing one.
    if (name.size() < 2) return name;
    if (name.front() == '[' && name.back() == ']') return name.substr(1, name.size() - 2);
    if (name.front() != '"' || name.back() != '"') return name;
    std::string inside;
    for (size_t i = 1; i + 1 < name.size(); ++i) {
        inside += name[i];
        // Steps over the second quote of a pair, so "a""b" gives a"b.
        if (name[i] == '"' && name[i + 1] == '"') ++i;
    }
    return inside;
}

void RequireParameterValues(size_t given, size_t wanted, const char* source) {
    if (given < wanted) vb::Raise(adErrParameterNotOptional, "No value given for one or more required parameters.", source);
    if (given > wanted)
        vb::Raise(adErrInvalidArgument,
                  "Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another.",
                  source);
}

void RequireTextParameterValues(Session& session, const std::string& text, size_t given, const char* source) {
    size_t wanted = 0;
    try {
        wanted = session.TextParameters(text).size();
    } catch (const vb::Error&) {
        return;
    }
    // Stands outside the try so that the error it raises for a wrong count reaches the caller
    // instead of being caught above.
    RequireParameterValues(given, wanted, source);
}

}  // namespace ado
