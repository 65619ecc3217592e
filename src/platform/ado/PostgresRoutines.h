#pragma once
// The functions and procedures of a PostgreSQL database as its catalog (pg_proc) holds them, for
// the routine rowsets and calls of the ODBC provider. The driver's own catalog calls cannot tell
// them apart: it lists a PROCEDURE as a function (a "{call}" of it is run as a SELECT, which the
// server refuses), and gives the routines of one name in one schema (overloads) as one, their
// parameters one after another.
//
// - A routine is listed by its name; where its schema holds more than one of that name, by its
//   name and its argument types as the server writes them, "price_of(integer)" and
//   "price_of(text)", each with its own parameters. A call names the routine without the types:
//   the server picks the one whose argument types the values bound have.
// - Trigger functions, aggregates and window functions are left out: only a trigger or a query's
//   grouping or window can run them.
// - A PROCEDURE runs by the statement CALL, a function by the ODBC escape {call}.
#include <sqlext.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ado/ObjectName.h"
#include "platform/ado/RowSet.h"
#include "platform/ado/Variant.h"

namespace ado {

struct PostgresRoutine {
    std::string schema;
    std::string name;
    bool procedure = false;
    std::string arguments;   // the argument types, "integer, text"
    std::string inputTypes;  // the server's names of the input arguments' types, "int4,text"
    std::string description;
    bool overloaded = false;  // another routine of its schema has its name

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
            routine.schema = CellText(row, 0);
            routine.name = CellText(row, 1);
            routine.procedure = CellText(row, 2) == "p";
            routine.arguments = CellText(row, 3);
            routine.inputTypes = CellText(row, 4);
            routine.description = CellText(row, 5);
            routine.overloaded = CellNumber(row, 6) > 1;
            routines.push_back(std::move(routine));
        }
        return routines;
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

    // The name to ask the driver for when the rowsets are restricted to `listed`: an overload's
    // name without its argument types.
    static std::string DriverName(const std::vector<PostgresRoutine>& routines, const std::string& listed) {
        for (const PostgresRoutine& routine : routines)
            if (routine.overloaded && routine.ListedName() == listed) return routine.name;
        return listed;
    }

    // Names each of the driver's SQLProcedureColumns rows (`rows`, in the driver's order: each
    // routine's rows together, its return value first, its parameters by position, its result
    // columns last) by the routine it belongs to, an overload by its listed name.
    static void NameOverloads(RowSet& rows, const std::vector<PostgresRoutine>& routines) {
        for (const RowGroup& group : RoutineGroups(rows)) {
            const std::string schema = CellText(rows.rows[group.first], kColumnSchema - 1);
            const std::string name = CellText(rows.rows[group.first], kColumnRoutine - 1);
            const std::string types = InputTypes(rows, group);
            for (const PostgresRoutine& routine : routines) {
                if (!routine.overloaded || routine.schema != schema || routine.name != name || routine.inputTypes != types)
                    continue;
                for (size_t i = group.first; i < group.last; ++i)
                    rows.rows[i][kColumnRoutine - 1] = Variant(routine.ListedName());
            }
        }
    }

private:
    // The routines a call runs: plain functions and procedures, no trigger function; each with its
    // argument types as written, the server's type names of its input arguments (IN, INOUT and
    // VARIADIC, in order), and the number of routines of its name in its schema.
    static constexpr const char* kRoutinesQuery =
        "SELECT n.nspname, p.proname, p.prokind, pg_catalog.oidvectortypes(p.proargtypes), "
        "pg_catalog.array_to_string(ARRAY(SELECT t.typname FROM pg_catalog.unnest("
        "COALESCE(p.proallargtypes, p.proargtypes::pg_catalog.oid[])) WITH ORDINALITY AS a(type, k) "
        "JOIN pg_catalog.pg_type t ON t.oid = a.type "
        "WHERE COALESCE(p.proargmodes[a.k], 'i') IN ('i', 'b', 'v') ORDER BY a.k), ','), "
        "pg_catalog.obj_description(p.oid, 'pg_proc'), "
        "pg_catalog.count(*) OVER (PARTITION BY p.pronamespace, p.proname) "
        "FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace "
        "WHERE p.prokind IN ('f', 'p') "
        "AND p.prorettype NOT IN ('pg_catalog.trigger'::pg_catalog.regtype, 'pg_catalog.event_trigger'::pg_catalog.regtype) "
        "AND n.nspname NOT IN ('pg_catalog', 'information_schema') AND n.nspname NOT LIKE 'pg\\_%' "
        "ORDER BY 1, 2, 4";

    static std::string CellText(const RowSet::Row& row, size_t column) {
        return column < row.size() && !row[column].IsMissing() ? row[column].ToString() : std::string();
    }
    static long CellNumber(const RowSet::Row& row, size_t column) {
        return column < row.size() && !row[column].IsMissing() ? static_cast<long>(row[column].ToLong()) : 0;
    }

    // SQLProcedureColumns' columns (from 1): schema, name, column type, type name, ordinal position.
    static constexpr size_t kColumnSchema = 2, kColumnRoutine = 3, kColumnKind = 5, kColumnTypeName = 7,
                            kColumnOrdinal = 18;

    // One routine's rows among the driver's: [first, last).
    struct RowGroup {
        size_t first = 0;
        size_t last = 0;
    };

    // The driver's rows cut into one group a routine: a routine's rows share its schema and name,
    // and its positions rise; a result column (position 0, after the parameters) continues its
    // routine.
    static std::vector<RowGroup> RoutineGroups(const RowSet& rows) {
        std::vector<RowGroup> groups;
        long position = -1;
        for (size_t i = 0; i < rows.rows.size(); ++i) {
            const RowSet::Row& row = rows.rows[i];
            const bool resultColumn = CellNumber(row, kColumnKind - 1) == SQL_RESULT_COL;
            const bool sameRoutine = !groups.empty() &&
                                     CellText(row, kColumnSchema - 1) == CellText(rows.rows[i - 1], kColumnSchema - 1) &&
                                     CellText(row, kColumnRoutine - 1) == CellText(rows.rows[i - 1], kColumnRoutine - 1);
            const long ordinal = CellNumber(row, kColumnOrdinal - 1);
            if (!sameRoutine || (!resultColumn && ordinal <= position)) {
                groups.push_back({i, i});
                position = -1;
            }
            if (!resultColumn) position = ordinal;
            groups.back().last = i + 1;
        }
        return groups;
    }

    // The type names of a group's input parameters, as PostgresRoutine::inputTypes writes them.
    static std::string InputTypes(const RowSet& rows, const RowGroup& group) {
        std::string types;
        for (size_t i = group.first; i < group.last; ++i) {
            const long kind = CellNumber(rows.rows[i], kColumnKind - 1);
            if (kind != SQL_PARAM_INPUT && kind != SQL_PARAM_INPUT_OUTPUT) continue;
            types += (types.empty() ? "" : ",") + CellText(rows.rows[i], kColumnTypeName - 1);
        }
        return types;
    }
};

}  // namespace ado
