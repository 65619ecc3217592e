#pragma once
// Error numbers the IDE's object model raises beyond VB's own run-time errors.
#include "platform/vb/Error.h"

namespace vbide::err {

// "Name conflicts with existing module, project, or object library": a name in use, a library
// or control library the project has already.
inline constexpr long NameConflicts = 32813;
inline constexpr const char* NameConflictsText = "Name conflicts with existing module, project, or object library";
// A type library the machine does not know (TYPE_E_LIBNOTREGISTERED).
inline constexpr long LibraryNotRegistered = -2147319779;

[[noreturn]] inline void RaiseNameConflict() {
    vb::Raise(NameConflicts, NameConflictsText);
}

}  // namespace vbide::err
