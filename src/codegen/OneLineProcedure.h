#pragma once
// Procedures written on one line (`Public Function F(ByVal x As Long) As Long: F = x: End Function`):
// the declaration's statement ends the procedure, so no line can go into it. Whatever a tool
// inserts at, before or after that line lands outside the procedure, often in the declarations
// section, where VB refuses it ("Invalid outside procedure"). Every tool that inserts lines into a
// procedure asks here first and, for such a procedure, refuses with `Refusal`, changing nothing.
//
// Header only: the few lines are shared by tools of several subsystems.
#include <string>

#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodeStatement.h"
#include "platform/vbide/Enums.h"

namespace qv {

class OneLineProcedure {
public:
    // The procedure's declaration statement: its first line, its last (past the lines it goes on
    // over with " _"), and whether it also ends the procedure.
    struct Declaration {
        long first = 0;
        long last = 0;
        bool endsProcedure = false;
    };
    static Declaration Of(const vbide::CodeModule& module, const std::string& name, vbide::ProcKind kind);
    // The procedure written on one line whose statement holds line `line`, or "".
    static std::string At(const vbide::CodeModule& module, long line);
    // What a refusal shows: the procedure named.
    static std::string Refusal(const std::string& procedure);
};

inline OneLineProcedure::Declaration OneLineProcedure::Of(const vbide::CodeModule& module, const std::string& name,
                                                          vbide::ProcKind kind) {
    Declaration declaration;
    declaration.first = module.ProcBodyLine(name, kind);
    declaration.last = declaration.first;
    std::string statement = module.Lines(declaration.last, 1);
    while (declaration.last < module.CountOfLines() && vbide::ContinuesOnNextLine(statement))
        statement = std::string(vbide::WithoutContinuation(statement)) + " " + module.Lines(++declaration.last, 1);
    declaration.endsProcedure = vbide::CodeStatement(statement).EndsProcedure();
    return declaration;
}

inline std::string OneLineProcedure::At(const vbide::CodeModule& module, long line) {
    if (line < 1 || line > module.CountOfLines()) return {};
    vbide::ProcKind kind = vbide::ProcKind::Proc;
    const std::string name = module.ProcOfLine(line, kind);
    if (name.empty()) return {};
    const Declaration declaration = Of(module, name, kind);
    const bool holds = declaration.first <= line && line <= declaration.last;
    return holds && declaration.endsProcedure ? name : std::string();
}

inline std::string OneLineProcedure::Refusal(const std::string& procedure) {
    return "The procedure " + procedure + " is written on one line: nothing can be inserted into it";
}

}  // namespace qv
