// Edits keep the procedure index right: after every edit the module answers ProcOfLine, the
// extents, the declaration count and the members as a module read afresh from the same text.
// Edits inside a procedure's body update the index in place; the others rebuild it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/vbide/CodeModule.h"
#include "platform/vbide/Members.h"

using vbide::CodeModule;

namespace {

// Everything the index answers, as text.
std::vector<std::string> Answers(const CodeModule& module) {
    std::vector<std::string> answers{"declarations " + std::to_string(module.CountOfDeclarationLines())};
    for (long line = 1; line <= module.CountOfLines(); ++line) {
        vbide::ProcKind kind;
        std::string name = module.ProcOfLine(line, kind);
        std::string answer = std::to_string(line) + " " + name;
        if (!name.empty()) {
            answer += " " + std::to_string(static_cast<int>(kind)) + " " +
                      std::to_string(module.ProcStartLine(name, kind)) + " " +
                      std::to_string(module.ProcBodyLine(name, kind)) + " " +
                      std::to_string(module.ProcCountLines(name, kind));
        }
        answers.push_back(answer);
    }
    auto members = module.Members();
    for (long i = 1; i <= members->Count(); ++i)
        answers.push_back("member " + members->Item(i).Name() + " " + std::to_string(members->Item(i).CodeLocation()));
    return answers;
}

struct Edit {
    const char* name;
    std::function<void(CodeModule&)> apply;
};

const std::vector<Edit> kEdits = {
    {"insert in a body", [](CodeModule& m) { m.InsertLines(8, "    y = 2"); }},
    {"insert two lines", [](CodeModule& m) { m.InsertLines(9, "    a = 1\r\n    b = 2"); }},
    {"replace a body line", [](CodeModule& m) { m.ReplaceLine(7, "    x = 3"); }},
    {"replace by two lines", [](CodeModule& m) { m.ReplaceLine(7, "    x = 4\r\n    x = 5"); }},
    {"delete body lines", [](CodeModule& m) { m.DeleteLines(8, 2); }},
    {"insert ahead of End Sub", [](CodeModule& m) { m.InsertLines(m.ProcStartLine("A", vbide::ProcKind::Proc) + 9, "    z = 0"); }},
    {"insert right after the declaration", [](CodeModule& m) { m.InsertLines(7, "    Dim y As Long"); }},
    {"insert between continued lines", [](CodeModule& m) { m.InsertLines(6, "    ByVal w As Long, _"); }},
    {"insert a declaration inside a body", [](CodeModule& m) { m.InsertLines(9, "Sub D()"); }},
    {"insert a continued line", [](CodeModule& m) { m.InsertLines(9, "    x = _"); }},
    {"replace a line by End Sub", [](CodeModule& m) { m.ReplaceLine(10, "End Sub"); }},
    {"insert a blank between procedures", [](CodeModule& m) { m.InsertLines(m.ProcStartLine("B", vbide::ProcKind::Proc), ""); }},
    {"edit the declarations", [](CodeModule& m) { m.ReplaceLine(2, "Private mTotal As Long, mMore As Long"); }},
    {"insert in the last procedure", [](CodeModule& m) { m.InsertLines(m.CountOfLines(), "    C = 1"); }},
    {"delete an End line", [](CodeModule& m) {
         long start = m.ProcStartLine("B", vbide::ProcKind::Proc);
         m.DeleteLines(start + m.ProcCountLines("B", vbide::ProcKind::Proc) - 1);
     }},
    {"append", [](CodeModule& m) { m.InsertLines(m.CountOfLines() + 1, "Sub E()\r\nEnd Sub"); }},
    {"insert in the first body again", [](CodeModule& m) { m.InsertLines(8, "    q = 1"); }},
};

TEST(CodeModuleEditIndex, EveryEditAnswersAsTheTextReadAfresh) {
    auto module = CodeModule::FromText(
        "Option Explicit\r\nPrivate mCount As Long\r\n\r\n' about A\r\n"
        "Public Sub A(ByVal x As _\r\n    Long)\r\n    x = 1\r\n    If x Then\r\n    End If\r\nEnd Sub\r\n\r\n"
        "Private Function B() As Long\r\n    B = 2\r\nEnd Function\r\n"
        "Property Get C() As Long\r\nEnd Property\r\n");
    for (const Edit& edit : kEdits) {
        Answers(*module);  // the index exists before the edit
        edit.apply(*module);
        auto fresh = CodeModule::FromText(module->Lines(1, module->CountOfLines()));
        EXPECT_EQ(Answers(*module), Answers(*fresh)) << "after: " << edit.name;
    }
}

}  // namespace
