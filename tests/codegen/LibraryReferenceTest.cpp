// Whether a wizard's code needs its data-access library, what is added where the machine does
// not register it, and which references already serve (the reference added from the registry is
// shown by the program's test of both wizards on the sample project).
#include "codegen/LibraryReference.h"

#include <gtest/gtest.h>

#include "platform/vbide/References.h"
#include "platform/vbide/TypeLibCatalog.h"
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

// A machine that registers neither library (no Wine prefix) still gets the reference a VB6
// machine writes for the standard version, once, and the line for the message list says which
// file it names and that it is not registered here; code that needs no library gives no line.
TEST(LibraryReference, ALibraryTheMachineDoesNotRegisterGetsItsStandardReference) {
    vbide::VBE ide;
    auto project = ide.VBProjects().Add(vbide::ProjectType::StandardExe);
    const long references = project->References().Count();
    EXPECT_EQ(LibraryReference::Ensure(*project, CodeDialect::DAO, "Dim db As DAO.Database\r\n"),
              "Reference added to " + project->Name() +
                  ": Microsoft DAO 3.6 Object Library (C:\\Program Files\\Common Files\\Microsoft "
                  "Shared\\DAO\\dao360.dll, not registered on this machine)");
    EXPECT_EQ(LibraryReference::Ensure(*project, CodeDialect::ADO, "Dim cn As ADODB.Connection\r\n"),
              "Reference added to " + project->Name() +
                  ": Microsoft ActiveX Data Objects 2.8 Library (C:\\Program Files\\Common "
                  "Files\\System\\ado\\msado15.dll, not registered on this machine)");
    EXPECT_EQ(LibraryReference::Ensure(*project, CodeDialect::ADO, "Private sName As String\r\n"), "");
    EXPECT_EQ(LibraryReference::Ensure(*project, CodeDialect::DAO, "Dim rs As DAO.Recordset\r\n"), "");
    ASSERT_EQ(project->References().Count(), references + 2);
    EXPECT_EQ(project->References().Item("DAO").EntryValue(),
              "*\\G{00025E01-0000-0000-C000-000000000046}#5.0#0#C:\\Program Files\\Common Files\\Microsoft "
              "Shared\\DAO\\dao360.dll#Microsoft DAO 3.6 Object Library");
    EXPECT_EQ(project->References().Item("ADODB").EntryValue(),
              "*\\G{2A75196C-D9EB-4129-B803-931327F72D5C}#2.8#0#C:\\Program Files\\Common "
              "Files\\System\\ado\\msado15.dll#Microsoft ActiveX Data Objects 2.8 Library");
}

// A reference to any release of a library, known by its type-library GUID whatever the file it
// names, serves the code: nothing is added and nothing said.
TEST(LibraryReference, AnyReleaseReferencedByItsGuidServes) {
    struct Case {
        CodeDialect dialect;
        const char* code;
        vbide::TypeLibInfo existing;
    };
    for (const Case& c : std::vector<Case>{
             {CodeDialect::ADO, "Dim cn As ADODB.Connection\r\n",
              {"{00000205-0000-0010-8000-00AA006D2EA4}", 2, 5, "", "Microsoft ActiveX Data Objects 2.0 Library",
               "C:\\Program Files\\Common Files\\System\\ado\\msado25.tlb"}},
             {CodeDialect::ADO, "Dim rs As ADODB.Recordset\r\n",
              {"{00000200-0000-0010-8000-00aa006d2ea4}", 2, 0, "", "Microsoft ActiveX Data Objects 2.0 Library",
               "msado20.tlb"}},
             {CodeDialect::ADO, "Dim rs As ADODB.Recordset\r\n",
              {"{B691E011-1797-432E-907A-4D8C69339129}", 6, 1, "", "Microsoft ActiveX Data Objects 6.1 Library",
               "C:\\Program Files\\Common Files\\System\\ado\\msado15.dll"}},
             {CodeDialect::DAO, "Dim db As DAO.Database\r\n",
              {"{00025E01-0000-0000-C000-000000000046}", 4, 0, "", "Microsoft DAO 3.51 Object Library",
               "C:\\Program Files\\Common Files\\Microsoft Shared\\DAO\\DAO350.DLL"}},
             {CodeDialect::DAO, "Dim db As DAO.Database\r\n",
              {"{4AC9E1DA-5BAD-4AC7-86E3-24F4CDCECA28}", 12, 0, "",
               "Microsoft Office 12.0 Access database engine Object Library", "ACEDAO.DLL"}},
         }) {
        SCOPED_TRACE(c.existing.description);
        vbide::VBE ide;
        auto project = ide.VBProjects().Add(vbide::ProjectType::StandardExe);
        project->References().AddUnregistered(c.existing);
        const long references = project->References().Count();
        EXPECT_EQ(LibraryReference::Ensure(*project, c.dialect, c.code), "");
        EXPECT_EQ(project->References().Count(), references);
    }
}

}  // namespace
}  // namespace qv
