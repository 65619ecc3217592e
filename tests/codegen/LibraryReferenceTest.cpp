// Whether a wizard's code needs its data-access library, and what is done where the machine
// does not register it (the added reference itself is shown by the program's test of both
// wizards on the sample project).
#include "codegen/LibraryReference.h"

#include <gtest/gtest.h>

#include "platform/vbide/References.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"

namespace qv {
namespace {

TEST(LibraryReference, CodeNeedsTheLibraryItNamesOutsideStringsAndComments) {
    struct Case {
        const char* code;
        const char* library;
        bool needed;
    };
    for (const Case& c : std::vector<Case>{
             {"Dim dbDatabase As DAO.Database\r\n", "DAO", true},
             {"Set rs = New adodb.Recordset", "ADODB", true},               // any letter case
             {"Dim r As ADODB.Recordset", "DAO", false},                    // the other library
             {"Dim x As MyDAO.Thing\r\nDim y As DAO_Old.Thing", "DAO", false},  // part of a longer name
             {"'Opens DAO.Database on the file\r\n", "DAO", false},         // a comment
             {"x = 1 ' see DAO.Recordset", "DAO", false},
             {"sSQL = \"SELECT * FROM DAO.Orders\"", "DAO", false},          // a string
             {"s = \"a\"\"b\": Set cn = New ADODB.Connection", "ADODB", true},  // after a doubled quote
             {"s = \"unclosed\r\nDim rs As DAO.Recordset", "DAO", true},     // a string ends with its line
             {"'comment\r\nDim rs As DAO.Recordset", "DAO", true},           // so does a comment
             {"Public Type tOrder\r\n\tID As Long\r\nEnd Type\r\n", "DAO", false},
             {"DAO", "DAO", false},
             {"", "ADODB", false},
         })
        EXPECT_EQ(LibraryReference::Needed(c.code, c.library), c.needed) << c.code;
}

// Without the library registered no reference can be added: the project is left as it was and
// the line for the message list says why; code that needs no library gives no line.
TEST(LibraryReference, ALibraryTheMachineDoesNotRegisterIsNamedAndNothingAdded) {
    vbide::VBE ide;
    auto project = ide.VBProjects().Add(vbide::ProjectType::StandardExe);
    const long references = project->References().Count();
    EXPECT_EQ(LibraryReference::Ensure(*project, CodeDialect::DAO, "Dim db As DAO.Database\r\n"),
              project->Name() + " needs a reference to DAO, which is not registered");
    EXPECT_EQ(LibraryReference::Ensure(*project, CodeDialect::ADO, "Dim cn As ADODB.Connection\r\n"),
              project->Name() + " needs a reference to ADODB, which is not registered");
    EXPECT_EQ(LibraryReference::Ensure(*project, CodeDialect::ADO, "Private sName As String\r\n"), "");
    EXPECT_EQ(project->References().Count(), references);
}

}  // namespace
}  // namespace qv
