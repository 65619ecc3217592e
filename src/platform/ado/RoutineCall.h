#pragma once
// The statement that calls a stored procedure or function with positional values.
#include <cstddef>
#include <string>

#include "platform/ado/ObjectName.h"
#include "platform/ado/PostgresRoutines.h"
#include "platform/ado/Session.h"

namespace ado {

namespace RoutineCall {

// The ODBC escape "{call name(?,?)}", or, for `callStatement`, the statement "CALL name(?,?)";
// the name quoted part by part as `session` quotes identifiers, one marker a value.
inline std::string Text(const Session& session, const ObjectName& routine, std::size_t values, bool callStatement) {
    // The parentheses are written even for no value: a driver reads "{call s.f}" as a table's name.
    std::string text = (callStatement ? "CALL " : "{call ") + routine.Quoted(session) + "(";
    for (std::size_t i = 0; i < values; ++i) text += i ? ",?" : "?";
    return text + (callStatement ? ")" : ")}");
}

// The call of a PostgreSQL routine its catalog describes, with `values` values: each value cast
// to its argument's type (so that the server runs this routine and no other of its name, whatever
// type the value is bound as), a VARIADIC argument passed as the array it is, a Null for each
// OUT argument a procedure's CALL takes. The arguments after the last value given are left to
// their defaults; values beyond the arguments are passed as they are (the server refuses them).
inline std::string Text(const Session& session, const PostgresRoutine& routine, std::size_t values) {
    std::string arguments;
    std::size_t given = 0;
    const auto add = [&](const std::string& argument) { arguments += (arguments.empty() ? "" : ",") + argument; };
    for (const PostgresArgument& argument : routine.parameters) {
        if (argument.Input()) {
            if (given == values) break;
            ++given;
            const std::string marker = argument.pseudo ? "?" : "CAST(? AS " + argument.type + ")";
            add(argument.mode == 'v' ? "VARIADIC " + marker : marker);
        } else if (routine.procedure && argument.mode == 'o') {
            add("NULL");
        }
    }
    for (; given < values; ++given) add("?");
    const std::string name = ObjectName(routine.schema, routine.name).Quoted(session);
    return routine.procedure ? "CALL " + name + "(" + arguments + ")" : "{call " + name + "(" + arguments + ")}";
}

}  // namespace RoutineCall

}  // namespace ado
