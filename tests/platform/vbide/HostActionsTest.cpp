/*
 * Drives a form's code pane and designer with simulated keys, text and selections, then checks the
 * module's text, the caret and what the keyboard and message hooks receive. The fixture opens the
 * project from a private copy of its files, so edits made in one test don't reach another. Keys
 * act on whatever has the focus, so a test opens the code pane at a line and column, both counted
 * from 1, before it types.
 */
#include "platform/vbide/HostActions.h"

#include <gtest/gtest.h>

#include "platform/ui/EventLoop.h"
#include "platform/ui/Keys.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/ProjectFolder.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"

using namespace vbide;
using vbide::test::ProjectFolder;

namespace {

class HostActionsTest : public testing::Test {
protected:
    HostActionsTest() {
        // The event loop is one instance shared by the whole process, so events an earlier test
        // left queued are dropped before this one opens its project.
        ui::EventLoop::Instance().DropPending();
        project = vbe.VBProjects().AddFromFile((folder / "Wizard/Wizard.vbp").string());
        module = project->VBComponents().Item("frmWizard")->CodeModule();
    }

    // The code pane's text and caret as "line|column".
    std::string Caret() const {
        // GetSelection fills both ends of the selection, but only its start is reported.
        long sl, sc, el, ec;
        vbe.ActiveCodePane()->GetSelection(sl, sc, el, ec);
        return std::to_string(sl) + "|" + std::to_string(sc);
    }

    // Declaration order matters: the files exist before the IDE opens them, host refers to vbe,
    // and destruction in reverse removes the folder last.
    ProjectFolder folder{"vbide2"};
    VBE vbe;
    HostActions host{vbe};
    std::shared_ptr<VBProject> project;
    std::shared_ptr<CodeModule> module;
};

}  // namespace

TEST_F(HostActionsTest, TheKeyboardHookHearsAKeyAfterThePaneAppliedIt) {
    std::vector<std::string> heard;
    // The hook is limited to these two codes, so End, the letters and the space typed below leave
    // no entry in heard.
    vbe.KeyboardHook().Subscribe({13, 187}, [&](long& code, long shift) {
        heard.push_back(std::to_string(code) + "/" + std::to_string(shift) + " " + Caret() + " [" +
                        module->Lines(6, 1) + "][" + module->Lines(7, 1) + "]");
    });
    host.OpenCodePane("frmWizard", 6, 16);  // "    Unload Me" of cmdCancel_Click ends at column 14
    EXPECT_EQ(module->Lines(6, 1), "    Unload Me");
    // End puts the caret at column 14, ": x" moves it to 17 and the "=" of key 187 to 18, the
    // first caret heard. Enter repeats the four-space indent, giving 7|5.
    host.PressKey(ui::key::End);
    host.TypeText(": x");
    host.PressKey(187);
    host.PressKey(13);
    // "+" arrives as code 187 with shift 1, where the bare key above came with shift 0.
    host.TypeText("y+");
    EXPECT_EQ(heard, (std::vector<std::string>{"187/0 6|18 [    Unload Me: x=][End Sub]",
                                               "13/0 7|5 [    Unload Me: x=][    ]",
                                               "187/1 7|7 [    Unload Me: x=][    y+]"}));
    EXPECT_EQ(module->Lines(8, 1), "End Sub");
}

TEST_F(HostActionsTest, TabIndentsToTheNextStopAndEditingKeysWork) {
    host.OpenCodePane("frmWizard", 3, 1);
    EXPECT_EQ(module->Lines(3, 1), "Private Const WIZARD_STEPS As Integer = 1");
    // "ab" leaves the caret at column 3, so Tab adds two spaces to reach the stop at column 5, not
    // a full four.
    host.TypeText("ab\t");
    EXPECT_EQ(module->Lines(3, 1).substr(0, 5), "ab  P");
    host.PressKey(ui::key::Back);
    host.PressKey(ui::key::Home);
    host.PressKey(ui::key::Delete);
    EXPECT_EQ(module->Lines(3, 1).substr(0, 4), "b Pr");
    host.PressKey(ui::key::Home);
    host.PressKey(ui::key::Back);
    EXPECT_EQ(module->Lines(2, 1), "b Private Const WIZARD_STEPS As Integer = 1") << "joined with the empty line";
    // The end column is exclusive: 1 to 10 covers the nine characters of "b Private".
    vbe.ActiveCodePane()->SetSelection(2, 1, 2, 10);
    host.TypeText("Public");
    EXPECT_EQ(module->Lines(2, 1), "Public Const WIZARD_STEPS As Integer = 1") << "typing replaces the selection";
}

TEST_F(HostActionsTest, KeysSentFromAHookHandlerArriveAfterItReturns) {
    host.OpenCodePane("frmWizard", 6, 14);
    std::vector<std::string> order;
    const long id = vbe.KeyboardHook().Subscribe({13}, [&](long&, long) {
        // These keys wait until the handler is done: it still sees the bare four-space indent.
        // They are applied by the time PressKey returns, Tab filling to column 9 and "+e" giving a
        // capital E.
        SendKeys(vbe, "{TAB}cas+e ");
        order.push_back("handler " + module->Lines(7, 1) + ".");
    });
    host.PressKey(13);
    order.push_back("after " + module->Lines(7, 1) + ".");
    EXPECT_EQ(order, (std::vector<std::string>{"handler " + std::string(4, ' ') + ".",
                                               "after " + std::string(8, ' ') + "casE ."}));
    vbe.KeyboardHook().Unsubscribe(id);
    host.PressKey(13);
    EXPECT_EQ(module->Lines(8, 1), std::string(8, ' '));
}

TEST_F(HostActionsTest, KeyNamesIgnoreLetterCase) {
    host.OpenCodePane("frmWizard", 3, 1);
    // The first Tab adds four spaces, "x" takes column 5, and the second Tab needs three more to
    // reach column 9.
    host.SendKeys("{tab}x{Tab}", true);
    EXPECT_EQ(module->Lines(3, 1).substr(0, 9), "    x   P");
}

TEST_F(HostActionsTest, KeysOutsideACodePaneOnlyReachTheHook) {
    host.OpenCodePane("frmWizard", 6, 14);
    // Moving the focus off the pane is what keeps Enter from splitting a line, while the hook
    // still hears it.
    vbe.MainWindow().SetFocus();
    long heard = 0;
    vbe.KeyboardHook().Subscribe({13}, [&](long&, long) { ++heard; });
    const long lines = module->CountOfLines();
    host.PressKey(13);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(module->CountOfLines(), lines);
    EXPECT_EQ(vbe.Desktop().GetClassName(vbe.Desktop().GetFocus()), "wndclass_desked_gsk");
    host.OpenCodePane("frmWizard", 6, 14);
    EXPECT_EQ(vbe.Desktop().GetClassName(vbe.Desktop().GetFocus()), "VbaWindow");
}

TEST_F(HostActionsTest, TheDesignerContextMenuFollowsTheSelection) {
    host.SelectComponent("frmWizard");
    auto form = std::dynamic_pointer_cast<VBForm>(vbe.SelectedVBComponent()->Designer());
    std::vector<std::string> captions;
    // This subscription has no filter, so the final comparison also proves that each menu opening
    // delivers exactly one message.
    vbe.MessageHook().Subscribe([&](long& hWnd, long, long, long) { captions.push_back(vbe.Desktop().GetWindowText(hWnd)); });
    host.OpenDesignerContextMenu();
    host.SelectControls({"cmdNavNext", "lblTitle(1)"});
    EXPECT_EQ(form->SelectedVBControls().Count(), 2);
    host.OpenDesignerContextMenu();
    host.SelectControls({"imlIcons"});
    EXPECT_EQ(form->SelectedVBControls().Item(0L)->Name(), "imlIcons");
    host.OpenDesignerContextMenu();
    EXPECT_EQ(captions, (std::vector<std::string>{"Forms", "Controls", "1"}));
}
