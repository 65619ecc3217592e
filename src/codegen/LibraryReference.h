#pragma once
// The reference that a code wizard's code needs in the project it was placed in. The code names
// the data-access library's objects through the library's name ("Dim db As DAO.Database",
// "New ADODB.Connection"), which compiles only where the project references that library. When
// it does not, the newest version the machine registers under that name is added the way the
// Components and References dialog adds a reference (References.AddFromGuid, which writes it in
// the project file's one order of references and control libraries, new ones last).
//
// When the machine registers no library of that name, the reference to the library's standard
// version (DAO 3.6, ADO 2.8) is written as a VB6 machine that registers it writes it.
//
// The project references the library when one of its references has the library's name, the
// GUID the machine registers for that name, or one of the GUIDs the library has on every machine
// (any version). Code that names no member of the library (a record type, a class of properties)
// needs no reference.
#include <string>

#include "codegen/CodeDialect.h"

namespace vbide {
class VBProject;
}

namespace qv {

class LibraryReference {
public:
    // True when `code` names something through `library` ("DAO.Recordset"; any letter case, not
    // part of a longer name, outside strings and comments).
    static bool Needed(const std::string& code, const std::string& library);
    // Adds the dialect's library to `project` when `code` needs it and the project lacks it. The
    // line for the message list: "Reference added to Sample: Microsoft DAO 3.6 Object Library",
    // followed for a library this machine does not register by its Windows file and "not
    // registered on this machine" in parentheses; empty when there was nothing to do.
    static std::string Ensure(vbide::VBProject& project, CodeDialect dialect, const std::string& code);
};

}  // namespace qv
