// The Controls tab's "Code" page: snippets written for the selected control, "Setup..." and
// "tab_Click".
#include "naming/basNaming.h"
#include "naming/clsNaming.h"
#include "projecttools/controls/ControlsTabFixture.h"

namespace controlstest {
namespace {

// Starts every test with an empty snippet table, so the buttons on the page come from the rows a
// test adds, besides the fixed ones. The base constructor has already set up the project and the
// tab by then.
class ControlsCodePageTest : public ControlsTabTest {
protected:
    ControlsCodePageTest() { ExecuteSettings("DELETE FROM tblControlCode"); }
    // Asks the naming convention in force for the name, so the expected code follows it instead of
    // repeating its prefixes.
    static std::string Variable(const std::string& type, const std::string& name) {
        return qv::basNaming::CurrentNaming().NameVariable(type, name);
    }
};

TEST_F(ControlsCodePageTest, ASnippetIsWrittenForTheSelectedControl) {
    // The default property itself holds a variable token, String[Speed], which must come out as a
    // variable name and not as literal text.
    ExecuteSettings("INSERT INTO tblControlDefaultProperty (ProgID, DefaultProperty, VariableType) "
                    "VALUES ('Other.ucDial', 'String[Speed]', '')");
    // The lower-case $control$ is there to stay as it is: only the upper-case token is replaced.
    SnippetRow("Read it", "VB.TextBox", "$VARIABLE$ = $CONTROL$.$PROPERTY$ ' $PROGID$ $control$");
    SnippetRow("Bob's", "Project1.ucGauge", "$CONTROL$.$PROPERTY$ = $VARIABLE$");
    SnippetRow("Dial", "Other.ucDial", "x = $CONTROL$.$PROPERTY$: Set $VARIABLE$ = Nothing");
    struct Case {
        const char* control;
        long index;
        const char* title;
        std::string code;
    };
    const Case cases[] = {
        // The array member: the variable from the bare name, "$CONTROL$" with its index.
        {"txtName", 3, "Read it", Variable("String", "txtName") + " = txtName(3).Text ' VB.TextBox $control$"},
        // No defaults row: "Value" and a Variant; an apostrophe in the title.
        {"ucGauge1", -1, "Bob's", "ucGauge1.Value = " + Variable("Variant", "ucGauge1")},
        // A variable token arriving with the default property is expanded too.
        {"ucDial1", -1, "Dial", "x = ucDial1." + Variable("String", "Speed") + ": Set " + Variable("Variant", "ucDial1") +
                                    " = Nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The selection comes first because the buttons offered depend on the selected control's
        // class.
        SelectOnly(c.control, c.index);
        Press(c.title);
        EXPECT_EQ(ShownCode(), c.code);
    }
    for (const auto& report : reports) ADD_FAILURE() << report.procedure << ": " << report.description;
}

TEST_F(ControlsCodePageTest, AnUnknownTitleShowsAnEmptyBoxAndNoSelectionReportsOnce) {
    // The row must exist while the control is selected, or the button is never made. Deleting it
    // afterwards leaves a button whose title finds no snippet.
    SnippetRow("Gone", "VB.CommandButton", "$CONTROL$.SetFocus");
    SelectOnly("cmdOK");
    ExecuteSettings("DELETE FROM tblControlCode");
    Press("Gone");
    EXPECT_EQ(ShownCode(), "");
    for (const auto& report : reports) ADD_FAILURE() << report.procedure << ": " << report.description;
    reports.clear();

    // Puts the row back, so the cleared selection is the only thing wrong. The tab is not told of
    // the clearing, and its button can still be pressed.
    SnippetRow("Gone", "VB.CommandButton", "$CONTROL$.SetFocus");
    form->SelectedVBControls().Clear();
    Press("Gone");
    ASSERT_EQ(reports.size(), 1u) << reports[1].procedure << ": " << reports[1].description;
    EXPECT_EQ(reports[0].procedure, "ControlCodeCreate");
    EXPECT_EQ(ShownCode(), "");
}

TEST_F(ControlsCodePageTest, SetupOpensTheSetupDialogAndTabClickShowsTheSwitchingCode) {
    SelectOnly("tabMain");
    Press("Setup...");
    // Setup writes no code, so the code box stays hidden, which differs from a shown but empty
    // box.
    EXPECT_EQ(ShownCode(), "(hidden)");
    ASSERT_EQ(connect.OpenForms.size(), 1u);
    EXPECT_EQ(connect.OpenForms[0]->Name(), "frmControlCode");
    Press("tab_Click");
    EXPECT_NE(ShownCode().find("Select Case tabMain.SelectedItem.Index\r\n"), std::string::npos);
}

}  // namespace
}  // namespace controlstest
