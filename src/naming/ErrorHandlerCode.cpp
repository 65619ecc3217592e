/*
 * Composes Visual Basic error-handling text for one procedure, taking the message variable's name
 * and declaration from the current naming convention.
 */
#include "naming/ErrorHandlerCode.h"

#include <vector>

#include "naming/basNaming.h"

namespace qv::basStringFunctions {

void ErrorHandlerCode(const std::string& sName, const std::string& sType, std::string& sOnError,
                      std::string& sExit, std::string& sBlock) {
    const clsNaming& naming = basNaming::CurrentNaming();
    const std::string v = naming.NameVariable("String", "Msg");
    const std::string declaration = naming.DeclareVariable("String", "Msg");
    const std::string tabs = "\t\t";

    // The procedure name prefixes both labels: "Load" gives "LoadError" and "LoadExit".
    sOnError = "On Error Goto " + sName + "Error";
    sExit = sName + "Exit:\r\n";
    // The Exit statement comes first so that the normal path, running on from the exit label,
    // leaves before it reaches the handler.
    const std::vector<std::string> lines = {
        "Exit " + sType,
        "",
        sName + "Error:",
        declaration,
        "Select Case Err.Number",
        "\tCase Else",
        tabs + v + " = \"Error:\" & vbCrLf",
        tabs + v + " = " + v + " & \"Error #:\" & vbTab & Str$(Err.Number) & vbCrLf",
        tabs + v + " = " + v + " & \"Error  :\" & vbTab & Err.Description & vbCrLf & vbCrLf",
        tabs + v + " = " + v + " & \"Continue ?\"",
        tabs + "If MsgBox(" + v + ", vbYesNo, \"" + sName + "\") = vbYes Then Resume Next",
        tabs + "Resume " + sName + "Exit",
        "End Select",
    };
    sBlock.clear();
    for (const std::string& line : lines) {
        // Comparing addresses finds the first entry, so 13 entries get 12 separators and no
        // trailing one.
        if (&line != &lines.front()) sBlock += "\r\n";
        sBlock += line;
    }
}

}  // namespace qv::basStringFunctions
