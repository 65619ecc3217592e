// Code placed at the active code pane's selection: statements refused at a procedure written on
// one line, which they could only land outside; a whole procedure goes in ahead of it.
#include <gtest/gtest.h>

#include "codegen/CodePlacement.h"
#include "platform/vb/Error.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"

namespace {

const char* const kShapes =
    "Option Explicit\r\n"                                                          // 1
    "Private mSides As Long\r\n"                                                   // 2
    "Public Function Sides() As Long: Sides = mSides: End Function\r\n"            // 3
    "Public Sub Grow()\r\n"                                                        // 4
    "    mSides = mSides + 1\r\n"                                                  // 5
    "End Sub";                                                                     // 6

TEST(CodePlacementTest, StatementsAtAProcedureWrittenOnOneLineAreRefused) {
    struct Case {
        long caret;
        const char* text;
        const char* refusal;  // nullptr: placed ahead of the caret's line
    };
    for (const Case& c : std::vector<Case>{
             {3, "    Dim rs As Recordset\r\n    Set rs = Nothing", "The procedure Sides is written on one line: nothing can be inserted into it"},
             {3, "' A comment first\r\nPublic Function Area() As Long\r\n    Area = 1\r\nEnd Function", nullptr},
             {5, "    Dim rs As Recordset", nullptr},
         }) {
        SCOPED_TRACE(c.text);
        vbide::VBE vbe;
        auto project = vbe.VBProjects().Add(vbide::ProjectType::StandardExe);
        auto module = project->VBComponents().Add(vbide::ComponentType::StdModule)->CodeModule();
        module->AddFromString(kShapes);
        // ToActivePane is given just the VBE, so the pane has to be shown first to be the active
        // one.
        module->CodePane()->Show();
        module->CodePane()->SetSelection(c.caret, 5, c.caret, 5);
        // Taken before the call, to show that a refusal leaves the module untouched.
        const std::string before = module->Lines(1, module->CountOfLines());
        if (c.refusal) {
            try {
                qv::CodePlacement::ToActivePane(vbe, c.text, false, "");
                // Reached only when no error was raised, so a placement that should have been
                // refused fails the test.
                ADD_FAILURE() << "placed";
            } catch (const vb::Error& error) {
                EXPECT_EQ(error.Number(), 5);
                EXPECT_EQ(error.Description(), c.refusal);
            }
            EXPECT_EQ(module->Lines(1, module->CountOfLines()), before);
        } else {
            qv::CodePlacement::ToActivePane(vbe, c.text, false, "");
            // The first line of the text now has the caret's line number, so the old line has
            // moved down. A text without a CR is compared whole, because find then returns npos
            // and substr runs to the end.
            EXPECT_EQ(module->Lines(c.caret, 1), std::string(c.text).substr(0, std::string(c.text).find('\r')));
        }
    }
}

}  // namespace
