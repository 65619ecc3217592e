#pragma once
// The statement that calls a stored procedure or function with positional values.
#include <cstddef>
#include <string>
#include <vector>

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

// A default the call may write in place of a value left out: one the driver would not read a
// value's marker in (a "?" operator).
inline bool Writable(const PostgresArgument& argument) {
    return !argument.defaultText.empty() && argument.defaultText.find('?') == std::string::npos;
}

// The call of a PostgreSQL routine its catalog describes, with `values` values: each value cast
// to its argument's type (so that the server runs this routine and no other of its name, whatever
// type the value is bound as), a VARIADIC argument passed as the array it is, a Null for each
// OUT argument a procedure's CALL takes. The arguments after the last value given are left to
// their defaults; values beyond the arguments are passed as they are (the server refuses them).
//
// An overload is called so that the server can take it for no other routine of its name: the
// defaults of the arguments left out are written in (f(a integer, b text DEFAULT 'x') is not
// f(a integer) then), and the arguments are passed by name from the first of those that all have
// one on (f(must integer) is not f(a integer, ...) then). Overloads that differ by nothing a call
// can name (f(a integer) beside f(a integer, b text DEFAULT 'x')) stay the server's to refuse.
inline std::string Text(const Session& session, const PostgresRoutine& routine, std::size_t values) {
    struct Passed {
        std::string name;
        std::string value;
        bool variadic = false;
    };
    std::vector<Passed> passed;
    std::size_t given = 0;
    for (const PostgresArgument& argument : routine.parameters) {
        if (argument.Input()) {
            const bool value = given < values;
            if (!value && !(routine.overloaded && Writable(argument))) break;
            std::string text = value ? "?" : "(" + argument.defaultText + ")";
            if (value) ++given;
            if (!argument.pseudo) text = "CAST(" + text + " AS " + argument.type + ")";
            passed.push_back({argument.name, text, argument.mode == 'v'});
        } else if (routine.procedure && argument.mode == 'o') {
            passed.push_back({argument.name, "NULL", false});
        }
    }
    // Names from the first argument on that all passed after it have one; none with values beyond
    // the arguments, which follow them by position.
    std::size_t named = passed.size();
    if (routine.overloaded && given == values)
        while (named > 0 && !passed[named - 1].name.empty()) --named;
    std::string arguments;
    const auto add = [&](const std::string& argument) { arguments += (arguments.empty() ? "" : ",") + argument; };
    for (std::size_t i = 0; i < passed.size(); ++i) {
        const std::string name = i >= named ? session.QuoteName(passed[i].name) + " => " : std::string();
        add((passed[i].variadic ? "VARIADIC " : "") + name + passed[i].value);
    }
    for (; given < values; ++given) add("?");
    const std::string name = ObjectName(routine.schema, routine.name).Quoted(session);
    return routine.procedure ? "CALL " + name + "(" + arguments + ")" : "{call " + name + "(" + arguments + ")}";
}

}  // namespace RoutineCall

}  // namespace ado
