#pragma once
// The statement that calls a stored procedure or function with positional values.
#include <cstddef>
#include <string>

#include "platform/ado/ObjectName.h"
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

}  // namespace RoutineCall

}  // namespace ado
