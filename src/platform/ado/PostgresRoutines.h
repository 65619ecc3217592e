#pragma once
// The functions and procedures of a PostgreSQL database as its catalog (pg_proc) holds them, for
// the routine rowsets and calls of the ODBC provider. The driver's own catalog calls cannot tell
// them apart: it lists a PROCEDURE as a function (a "{call}" of it is run as a SELECT, which the
// server refuses), gives the routines of one name in one schema (overloads) as one, their
// parameters one after another, and calls a type it does not know (an array, a domain, an enum,
// a composite, an extension's type) "unknown".
//
// - A routine is listed by its name; where its schema holds more than one of that name, by its
//   name and its argument types as the server writes them, "price_of(integer)", "ov(text[])" and
//   "ov()", each with its own parameters: every routine is read by its oid.
// - A caller names a routine as listed, qualified or not, quoted or not: "s.ov(text[])",
//   "\"s\".\"ov\"(text[])", "price_of" (found on the search path where unqualified). A name
//   without argument types names the one routine of that name; of several it names none, and
//   the server picks the one whose argument types the values bound have.
// - Trigger functions, aggregates and window functions are left out: only a trigger or a query's
//   grouping or window can run them.
// - A PROCEDURE runs by the statement CALL, a function by the ODBC escape {call}.
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ado/ObjectName.h"
#include "platform/ado/RowSet.h"
#include "platform/ado/Variant.h"

namespace ado {

// One argument of a routine, or one column of the rows it returns, as its catalog holds it.
struct PostgresArgument {
    std::string name;
    char mode = 'i';        // 'i' IN, 'o' OUT, 'b' INOUT, 'v' VARIADIC, 't' a column of RETURNS TABLE
    std::string type;       // as the server writes it: "integer", "text[]", "kinds.mood"
    bool pseudo = false;    // a pseudo-type (anyelement, internal, void): nothing is cast to it
    bool hasDefault = false;
    std::string defaultText;  // an input argument's default as the server writes it, "'x'::text"

    bool Input() const { return mode == 'i' || mode == 'b' || mode == 'v'; }
};

struct PostgresRoutine {
    std::string oid;
    std::string schema;
    std::string name;
    bool procedure = false;
    std::string arguments;   // the input arguments' types, "integer, text[]"
    std::string description;
    bool overloaded = false;  // another routine of its schema has its name

    // What Describe reads: every argument in order; the single value a function returns (none
    // for a set, a row or nothing); the columns of the rows it returns.
    std::vector<PostgresArgument> parameters;
    std::optional<PostgresArgument> returnValue;
    std::vector<PostgresArgument> columns;

    // The name the rowsets give it: "name", or "name(arguments)" for an overload.
    std::string ListedName() const { return overloaded ? name + "(" + arguments + ")" : name; }
};

class PostgresRoutines {
public:
    // Runs a statement on the server and gives its rows.
    using Query = std::function<RowSet(const std::string& text, const std::vector<Variant>& parameters)>;

    // Every routine a call can run, outside the server's own schemas, by schema and name.
    static std::vector<PostgresRoutine> Read(const Query& query) {
        std::vector<PostgresRoutine> routines;
        for (const RowSet::Row& row : query(kRoutinesQuery, {}).rows) {
            PostgresRoutine routine;
            routine.oid = CellText(row, 0);
            routine.schema = CellText(row, 1);
            routine.name = CellText(row, 2);
            routine.procedure = CellText(row, 3) == "p";
            routine.arguments = CellText(row, 4);
            routine.description = CellText(row, 5);
            routine.overloaded = CellNumber(row, 6) > 1;
            routines.push_back(std::move(routine));
        }
        return routines;
    }

    // The routines of `routines` a rowset restricted to `schema` and listed name `listed` gives
    // (an empty restriction restricts nothing).
    static std::vector<PostgresRoutine> Restricted(std::vector<PostgresRoutine> routines, const std::string& schema,
                                                   const std::string& listed) {
        std::erase_if(routines, [&](const PostgresRoutine& routine) {
            return (!schema.empty() && routine.schema != schema) || (!listed.empty() && routine.ListedName() != listed);
        });
        return routines;
    }

    // The one routine `text` names (see above), described; none where it names none or several.
    static std::optional<PostgresRoutine> Find(const Query& query, const std::string& text) {
        const std::vector<PostgresRoutine> routines = Read(query);
        const auto [nameText, signature] = SplitSignature(text);
        std::vector<PostgresRoutine> found;
        if (signature) found = Named(query, routines, nameText, signature);
        // A name may end in parentheses of its own ("Total (net)").
        if (found.size() != 1) found = Named(query, routines, text, std::nullopt);
        if (found.size() != 1) return std::nullopt;
        Describe(query, found);
        return found.front();
    }

    // Reads each routine's arguments, return value and result columns.
    static void Describe(const Query& query, std::vector<PostgresRoutine>& routines) {
        if (routines.empty()) return;
        std::string oids;
        for (const PostgresRoutine& routine : routines) oids += (oids.empty() ? "" : ",") + routine.oid;
        std::map<std::string, PostgresRoutine*> byOid;
        for (PostgresRoutine& routine : routines) {
            byOid[routine.oid] = &routine;
            routine.parameters.clear();
            routine.returnValue.reset();
            routine.columns.clear();
        }
        std::map<std::string, long> defaults;
        for (const RowSet::Row& row : query(kShapeQuery, {Variant("{" + oids + "}")}).rows) {
            PostgresRoutine& routine = *byOid.at(CellText(row, 0));
            const std::string mode = CellText(row, 4);
            const PostgresArgument item{CellText(row, 3), mode.empty() ? 'i' : mode[0], CellText(row, 5),
                                        CellNumber(row, 6) != 0, false, CellText(row, 8)};
            switch (CellNumber(row, 1)) {
                case 1:
                    routine.parameters.push_back(item);
                    defaults[routine.oid] = CellNumber(row, 7);
                    break;
                case 2: Returned(routine, item, CellNumber(row, 7) != 0); break;
                default: routine.columns.push_back(item); break;
            }
        }
        for (PostgresRoutine& routine : routines) Completed(routine, defaults[routine.oid]);
    }

    // How the driver describes a value of each type the routines name (pseudo-types left out),
    // from a statement that casts a Null to each.
    static std::map<std::string, ColumnInfo> TypesOf(const Query& query, const std::vector<PostgresRoutine>& routines) {
        std::vector<std::string> types;
        for (const PostgresRoutine& routine : routines) {
            for (const auto* items : {&routine.parameters, &routine.columns})
                for (const PostgresArgument& item : *items)
                    if (!item.pseudo) types.push_back(item.type);
            if (routine.returnValue) types.push_back(routine.returnValue->type);
        }
        std::sort(types.begin(), types.end());
        types.erase(std::unique(types.begin(), types.end()), types.end());
        std::map<std::string, ColumnInfo> described;
        if (types.empty()) return described;
        std::string select;
        for (const std::string& type : types) select += (select.empty() ? "SELECT " : ", ") + std::string("CAST(NULL AS ") + type + ")";
        const RowSet rows = query(select + " LIMIT 0", {});
        for (size_t i = 0; i < types.size() && i < rows.columns.size(); ++i) described[types[i]] = rows.columns[i];
        return described;
    }

    // Whether `routine` (as a call names it: qualified or found on the search path) is a PROCEDURE.
    static bool IsProcedure(const Query& query, const ObjectName& routine) {
        const std::string procedures =
            "SELECT pg_catalog.count(*) FROM pg_catalog.pg_proc p "
            "JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace WHERE p.prokind = 'p' AND p.proname = ? AND ";
        const RowSet found =
            routine.Schema().empty()
                ? query(procedures + "n.nspname = ANY (pg_catalog.current_schemas(false))", {Variant(routine.Name())})
                : query(procedures + "n.nspname = ?", {Variant(routine.Name()), Variant(routine.Schema())});
        return !found.rows.empty() && CellNumber(found.rows[0], 0) > 0;
    }

    // `text` cut before the argument types it ends with in parentheses ("s.ov(text[])" gives
    // "s.ov" and "text[]"); the whole text and none where it ends with none.
    static std::pair<std::string, std::optional<std::string>> SplitSignature(const std::string& text) {
        if (text.empty() || text.back() != ')') return {text, std::nullopt};
        int depth = 0;
        char quote = 0;
        size_t open = std::string::npos;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"') {
                quote = c;
            } else if (c == '(') {
                if (depth++ == 0) open = i;
            } else if (c == ')' && depth > 0 && --depth == 0 && i + 1 < text.size()) {
                open = std::string::npos;
            }
        }
        if (depth != 0 || quote || open == std::string::npos || open == 0) return {text, std::nullopt};
        return {text.substr(0, open), text.substr(open + 1, text.size() - open - 2)};
    }

private:
    // The routines a call runs: plain functions and procedures, no trigger function; each with
    // its oid, its input arguments' types as written, and the number of routines of its name in
    // its schema.
    static constexpr const char* kRoutinesQuery =
        "SELECT p.oid::pg_catalog.text, n.nspname, p.proname, p.prokind, pg_catalog.oidvectortypes(p.proargtypes), "
        "pg_catalog.obj_description(p.oid, 'pg_proc'), "
        "pg_catalog.count(*) OVER (PARTITION BY p.pronamespace, p.proname) "
        "FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace "
        "WHERE p.prokind IN ('f', 'p') "
        "AND p.prorettype NOT IN ('pg_catalog.trigger'::pg_catalog.regtype, 'pg_catalog.event_trigger'::pg_catalog.regtype) "
        "AND n.nspname NOT IN ('pg_catalog', 'information_schema') AND n.nspname NOT LIKE 'pg\\_%' "
        "ORDER BY 2, 3, 5";

    // The routines' arguments (1: position, name, mode, type, default), what they return (2: the
    // type and 's' for a set of it), and the columns of a row type they return (3), in that order.
    // (A statement that begins with SELECT, which leaves the connection's other recordsets be.)
    static constexpr const char* kShapeQuery =
        "SELECT * FROM (WITH r AS (SELECT * FROM pg_catalog.pg_proc WHERE oid = ANY (CAST(? AS pg_catalog.oid[]))) "
        "SELECT r.oid::pg_catalog.text, 1, a.k, COALESCE(r.proargnames[a.k], ''), "
        "COALESCE(r.proargmodes[a.k]::pg_catalog.text, 'i'), "
        "pg_catalog.format_type(a.type, NULL), CASE WHEN t.typtype = 'p' THEN 1 ELSE 0 END, "
        "r.pronargdefaults::pg_catalog.int4, "
        "COALESCE(pg_catalog.pg_get_function_arg_default(r.oid, a.k::pg_catalog.int4), '') "
        "FROM r CROSS JOIN LATERAL pg_catalog.unnest(COALESCE(r.proallargtypes, r.proargtypes::pg_catalog.oid[])) "
        "WITH ORDINALITY AS a(type, k) JOIN pg_catalog.pg_type t ON t.oid = a.type "
        "UNION ALL SELECT r.oid::pg_catalog.text, 2, 0, r.proname::pg_catalog.text, "
        "CASE WHEN r.proretset THEN 's' ELSE 'r' END, pg_catalog.format_type(r.prorettype, NULL), "
        "CASE WHEN t.typtype = 'p' THEN 1 ELSE 0 END, CASE WHEN t.typtype = 'c' THEN 1 ELSE 0 END, '' "
        "FROM r JOIN pg_catalog.pg_type t ON t.oid = r.prorettype WHERE r.prokind = 'f' "
        "UNION ALL SELECT r.oid::pg_catalog.text, 3, c.attnum, c.attname::pg_catalog.text, 'c', "
        "pg_catalog.format_type(c.atttypid, NULL), 0, 0, '' "
        "FROM r JOIN pg_catalog.pg_type t ON t.oid = r.prorettype "
        "JOIN pg_catalog.pg_attribute c ON c.attrelid = t.typrelid AND c.attnum > 0 AND NOT c.attisdropped "
        "WHERE r.prokind = 'f' AND t.typtype = 'c') shape "
        "ORDER BY 1, 2, 3";

    // A function's return type (`item`: the function's name, 's' for a set or 'r', the type):
    // a single value, unless it returns a set (one column named after the function), a row
    // (the row type's columns, read in rows of their own) or nothing.
    static void Returned(PostgresRoutine& routine, const PostgresArgument& item, bool rowType) {
        if (item.pseudo || rowType) return;
        if (item.mode == 's') routine.columns.push_back({item.name, 'c', item.type, false, false, {}});
        else routine.returnValue = PostgresArgument{"", 'r', item.type, false, false, {}};
    }

    // Once its rows are read: the last `defaults` input arguments have defaults; a function with
    // OUT, INOUT or TABLE arguments returns those and no single value, the columns of RETURNS
    // TABLE as its result columns (OUT and INOUT ones stay parameters, as the driver gives them:
    // a name of both would be declared twice by code written for it); a procedure's CALL gives
    // its OUT and INOUT arguments back, which are its parameters.
    static void Completed(PostgresRoutine& routine, long defaults) {
        for (auto argument = routine.parameters.rbegin(); argument != routine.parameters.rend() && defaults > 0; ++argument)
            if (argument->Input()) {
                argument->hasDefault = true;
                --defaults;
            }
        bool outputs = false;
        std::vector<PostgresArgument> table;
        for (const PostgresArgument& argument : routine.parameters) {
            outputs = outputs || argument.mode == 'o' || argument.mode == 'b' || argument.mode == 't';
            if (argument.mode == 't') table.push_back({argument.name, 'c', argument.type, argument.pseudo, false, {}});
        }
        if (routine.procedure) {
            routine.columns.clear();
        } else if (outputs) {
            routine.columns = table;
            routine.returnValue.reset();
        }
    }

    static std::string CellText(const RowSet::Row& row, size_t column) {
        return column < row.size() && !row[column].IsMissing() ? row[column].ToString() : std::string();
    }
    static long CellNumber(const RowSet::Row& row, size_t column) {
        return column < row.size() && !row[column].IsMissing() ? static_cast<long>(row[column].ToLong()) : 0;
    }

    // `text` without the blanks outside double quotes ("citext, integer" and "citext,integer").
    static std::string Blankless(const std::string& text) {
        std::string out;
        bool quoted = false;
        for (char c : text) {
            if (c == '"') quoted = !quoted;
            if (quoted || c != ' ') out += c;
        }
        return out;
    }

    // The routines `text` names with argument types `signature` (any where none): in the schema
    // it names, else in the first schema of the search path that holds any.
    static std::vector<PostgresRoutine> Named(const Query& query, const std::vector<PostgresRoutine>& routines,
                                              const std::string& text, const std::optional<std::string>& signature) {
        const ObjectName name = ObjectName::Parse(text);
        std::vector<PostgresRoutine> found;
        for (const PostgresRoutine& routine : routines)
            if (routine.name == name.Name() && (name.Schema().empty() || routine.schema == name.Schema()) &&
                (!signature || Blankless(routine.arguments) == Blankless(*signature)))
                found.push_back(routine);
        return name.Schema().empty() ? OnSearchPath(query, std::move(found)) : found;
    }

    // Of routines found by an unqualified name, those of the first schema of the search path
    // that holds any.
    static std::vector<PostgresRoutine> OnSearchPath(const Query& query, std::vector<PostgresRoutine> found) {
        if (found.empty()) return found;
        const RowSet path = query("SELECT pg_catalog.unnest(pg_catalog.current_schemas(false))", {});
        for (const RowSet::Row& row : path.rows) {
            std::vector<PostgresRoutine> in;
            for (const PostgresRoutine& routine : found)
                if (routine.schema == CellText(row, 0)) in.push_back(routine);
            if (!in.empty()) return in;
        }
        return {};
    }
};

}  // namespace ado
