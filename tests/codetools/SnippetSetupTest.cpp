// The snippet setup dialogs opened as the add-in opens them, on a real settings database: the
// title list, the bound code boxes, Add through the modal add-title dialog, Remove through the
// "Sure" popup, Apply and Cancel, the token picker, with the rows read back from the tables.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codetools/SnippetStore.h"
#include "codetools/SnippetTables.h"
#include "codetools/ctlCodeToken.h"
#include "codetools/frmCodeInsert.h"
#include "codetools/frmControlCode.h"
#include "codetools/frmQuickCode.h"
#include "codetools/frmSnippetTitleAdd.h"
#include "datasource/DataSourceFixture.h"
#include "codetools/CodeToolsForms.h"
#include "host/Connect.h"
#include "host/ConnectFixture.h"
#include "host/basMain.h"
#include "platform/ui/Color.h"
#include "platform/ui/Keys.h"
#include "platform/ui/OleDrag.h"
#include "platform/ui/Tab.h"
#include "platform/vbide/HostActions.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBControls.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"

namespace {

using qv::SnippetStore;
namespace kind = qv::snippetkind;

// What each dialog does differently, for the cases that hold for all three.
struct Member {
    const char* name;
    // Held by reference, so the kind must outlive the Member. The ones used are the
    // namespace-level objects of qv::snippetkind.
    const qv::SnippetKind& kind;
    // The name under which the add-title dialog is announced to prompts. The form class behind it
    // is the same for the three dialogs.
    const char* addForm;
    const char* duplicateMessage;
    // Empty for control code, whose changes announce no refresh.
    std::vector<std::string> refreshes;  // after an Add and after a Remove
    // Opens a further dialog on each call. The form stays held by connect.OpenForms, so the
    // reference is good only as long as its entry there.
    std::function<qv::SnippetSetupDialog&()> open;
    // The first code box of the dialog.
    std::function<ui::TextBox&(qv::SnippetSetupDialog&)> codeBox;
};


// Cases work the dialogs through their controls and check the outcome with Store and Text, which
// read the tables apart from any open dialog. An edit that is only on screen therefore does not
// pass for a saved one. What a dialog shows the user otherwise, such as messages, button refreshes
// and error reports, is recorded and compared.
class SnippetSetupTest : public qvtest::NamingFixture {
protected:
    // The forms have to be registered before a case opens a dialog through connect. Emptying the
    // snippet tables last gives each case a known start.
    SnippetSetupTest() {
        qv::CodeToolsForms::Register();
        connect.Messages = &messages;
        connect.VBInstance = &vbe;
        ClearTables();
    }
    // Dialogs a case left open are unloaded here, while connect, messages and vbe still exist and
    // the forms are still registered. Members are destroyed only after this body has run.
    ~SnippetSetupTest() override {
        for (auto& form : connect.OpenForms) form->Unload();
        qv::CodeToolsForms::Unregister();
    }

    // Opens and closes its own connection, so a row changed here is changed behind the back of any
    // dialog that is already open.
    void Execute(const std::string& sql) {
        auto db = qv::SnippetTables::OpenSettingsDatabase(qv::basMain::DatabasePath);
        db->Execute(sql);
        db->Close();
    }
    static SnippetStore Store(const qv::SnippetKind& k) { return SnippetStore(k, qv::basMain::DatabasePath); }
    // "<no row>" keeps a deleted or never added title apart from a row whose column is empty,
    // which gives "".
    std::string Text(const qv::SnippetKind& k, const std::string& title, const std::string& column) {
        auto row = Store(k).Read(title);
        return row ? row->Text(column) : "<no row>";
    }

    // The form just shown is the last one in OpenForms. The cast is to a reference, so a form of
    // another class throws std::bad_cast and does not go on as a null pointer.
    template <class Dialog>
    Dialog& Open(void (qv::Connect::*show)()) {
        (connect.*show)();
        return dynamic_cast<Dialog&>(*connect.OpenForms.back());
    }
    qv::frmCodeInsert& CodeInsert() { return Open<qv::frmCodeInsert>(&qv::Connect::ShowCodeInsert); }
    qv::frmQuickCode& QuickCode() { return Open<qv::frmQuickCode>(&qv::Connect::ShowQuickCode); }
    qv::frmControlCode& ControlCode() { return Open<qv::frmControlCode>(&qv::Connect::ControlCodeSetup); }

    // The user types `title` into the add-title dialog and presses "&Add".
    void ExpectAdd(const std::string& form, const std::string& title) {
        // Has to be called before the click on the dialog's Add button, because the modal dialog
        // runs inside that click. The title is captured by value since the handler runs after this
        // method has returned.
        prompts.ExpectModal(form, [title](ui::Form& dialog) {
            auto& add = dynamic_cast<qv::frmSnippetTitleAdd&>(dialog);
            add.txtTitle.SetText(title);
            add.cmdAdd.Click();
        });
    }
    // Also used after an ExpectAdd whose title is refused: the add dialog then stays, and
    // something has to close it.
    void ExpectCancel(const std::string& form) {
        prompts.ExpectModal(form, [](ui::Form& dialog) { dynamic_cast<qv::frmSnippetTitleAdd&>(dialog).cmdCancel.Click(); });
    }
    static std::vector<std::string> Titles(const qv::SnippetSetupDialog& dialog) {
        std::vector<std::string> titles;
        for (int i = 0; i < dialog.cmbDescription.ListCount(); ++i) titles.push_back(dialog.cmbDescription.List(i));
        return titles;
    }
    // ListIndex is -1 when nothing is chosen, which would not be a valid index for List.
    static std::string Chosen(const qv::SnippetSetupDialog& dialog) {
        int index = dialog.cmbDescription.ListIndex();
        return index < 0 ? "<none>" : dialog.cmbDescription.List(index);
    }
    // Picks the entry as a user would, so the dialog's own handling of a new choice runs. A title
    // not in the list fails the case but does not stop it.
    static void Choose(qv::SnippetSetupDialog& dialog, const std::string& title) {
        for (int i = 0; i < dialog.cmbDescription.ListCount(); ++i)
            if (dialog.cmbDescription.List(i) == title) return dialog.cmbDescription.ChooseItem(i);
        ADD_FAILURE() << "no title " << title;
    }
    // The answer is the caption clicked in the "Sure" popup, and nullopt closes the menu without a
    // choice. The expectation comes first because the popup opens inside the click.
    void Remove(qv::SnippetSetupDialog& dialog, std::optional<std::string> answer) {
        prompts.ExpectPopupMenu("Sure", std::move(answer));
        dialog.cmdRemove.Click();
    }
    std::vector<long> ReportedNumbers() const {
        std::vector<long> numbers;
        for (const vb::ErrorReport& report : reports) numbers.push_back(report.number);
        return numbers;
    }

    // The table that lets one case run over the three dialogs. The open lambdas capture this, so
    // the vector must not outlive the fixture. Each codeBox casts to its own dialog class and
    // therefore fits only the dialog opened by the same Member.
    std::vector<Member> Members() {
        return {
            {"code insert", kind::CodeInsert, "frmCodeInsertAdd", "Name already exists", {"CodeInsert"},
             [this]() -> qv::SnippetSetupDialog& { return CodeInsert(); },
             [](qv::SnippetSetupDialog& d) -> ui::TextBox& { return dynamic_cast<qv::frmCodeInsert&>(d).txtDeclarations; }},
            {"quick code", kind::QuickCode, "frmQuickCodeAdd", "Name already used.", {"QuickCode"},
             [this]() -> qv::SnippetSetupDialog& { return QuickCode(); },
             [](qv::SnippetSetupDialog& d) -> ui::TextBox& { return dynamic_cast<qv::frmQuickCode&>(d).txtCodeStart; }},
            {"control code", kind::ControlCode, "frmControlCodeAdd", "Name already used.", {},
             [this]() -> qv::SnippetSetupDialog& { return ControlCode(); },
             [](qv::SnippetSetupDialog& d) -> ui::TextBox& { return dynamic_cast<qv::frmControlCode&>(d).txtCode; }},
        };
    }
    // Cases that loop call this again between rounds so that titles do not carry over. Only the
    // snippet tables are emptied; the control defaults keep their rows, which the case on the
    // defaults grid relies on.
    void ClearTables() {
        for (const char* table : {"tblCodeInsert", "tblControlQuickCode", "tblControlCode"})
            Execute(std::string("DELETE FROM ") + table);
    }

    // Declared ahead of connect, which is given pointers to vbe and messages. Members are
    // destroyed in reverse order, so connect goes before the objects it points to.
    vbide::VBE vbe;
    hosttest::RecordingMessages messages;
    qv::Connect connect;
};

}  // namespace

namespace {

// An empty table is an ordinary state: the dialog has no current row to bind its boxes to, and
// that must not count as an error.
TEST_F(SnippetSetupTest, OpensOnAnEmptyTableWithNothingChosenAndNoError) {
    for (const Member& member : Members()) {
        SCOPED_TRACE(member.name);
        qv::SnippetSetupDialog& dialog = member.open();
        EXPECT_TRUE(dialog.Visible());
        EXPECT_TRUE(Titles(dialog).empty());
        EXPECT_EQ(Chosen(dialog), "<none>");
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(SnippetSetupTest, ADatabaseThatCannotBeOpenedIsReportedAndLeavesTheListEmpty) {
    // The folder "gone" does not exist, so opening fails. The dialog must still come up, and the
    // last check makes sure the attempt did not create the folder.
    qv::basMain::DatabasePath = folder.File("gone/Quorvanta.mdb");
    qv::frmCodeInsert& dialog = CodeInsert();
    // ASSERT and not EXPECT, because front() on an empty vector is undefined.
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().object, "frmCodeInsert");
    EXPECT_EQ(reports.front().procedure, "ShowMe");
    EXPECT_TRUE(Titles(dialog).empty());
    EXPECT_FALSE(std::filesystem::exists(folder.File("gone")));
}

TEST_F(SnippetSetupTest, AddChoosesTheNewTitleWithEmptyFieldsAndRefreshesTheButtons) {
    for (const Member& member : Members()) {
        SCOPED_TRACE(member.name);
        ClearTables();
        // The recorder is shared by the rounds, so the last dialog's refreshes would otherwise be
        // counted for this one.
        messages.refreshes.clear();
        Store(member.kind).Add("Alpha");
        // Alpha is the only row at this point, so the UPDATE needs no WHERE. Alpha now has a text
        // of its own, while Beta must start empty.
        Execute(std::string("UPDATE ") + member.kind.table + " SET " + member.kind.texts.back() + " = 'old'");
        qv::SnippetSetupDialog& dialog = member.open();
        ExpectAdd(member.addForm, "Beta");
        // The whole exchange happens in this click: the add dialog opens, takes "Beta", closes,
        // and the list is loaded again with the choice moved from Alpha to Beta.
        dialog.cmdAdd.Click();
        EXPECT_EQ(Titles(dialog), (std::vector<std::string>{"Alpha", "Beta"}));
        EXPECT_EQ(Chosen(dialog), "Beta");
        EXPECT_EQ(member.codeBox(dialog).Text(), "");
        EXPECT_EQ(messages.refreshes, member.refreshes);
        dialog.Unload();
    }
}

TEST_F(SnippetSetupTest, AnAddCancelledChangesNothing) {
    for (const Member& member : Members()) {
        SCOPED_TRACE(member.name);
        // No clearing between rounds is needed here, because each kind keeps its titles in a table
        // of its own.
        Store(member.kind).Add("Alpha");
        qv::SnippetSetupDialog& dialog = member.open();
        ExpectCancel(member.addForm);
        dialog.cmdAdd.Click();
        EXPECT_EQ(Store(member.kind).Titles(), std::vector<std::string>{"Alpha"});
        // Alpha was chosen when the dialog opened, and a cancelled Add must leave that choice
        // alone too.
        EXPECT_EQ(Chosen(dialog), "Alpha");
    }
    EXPECT_TRUE(messages.refreshes.empty());
}

// A duplicate in any letter case shows the dialog's message and keeps the add dialog open for
// another title.
TEST_F(SnippetSetupTest, ADuplicateTitleShowsTheMessageAndTheAddDialogStays) {
    for (const Member& member : Members()) {
        SCOPED_TRACE(member.name);
        messages.errors.clear();
        Store(member.kind).Add("Alpha");
        qv::SnippetSetupDialog& dialog = member.open();
        // Captured by reference, which is sound because the handler runs inside
        // dialog.cmdAdd.Click() below, while this variable is still alive.
        std::string selected;
        prompts.ExpectModal(member.addForm, [&selected](ui::Form& form) {
            auto& add = dynamic_cast<qv::frmSnippetTitleAdd&>(form);
            add.txtTitle.SetText("ALPHA");
            add.cmdAdd.Click();
            // Read after the refusal: the whole title is left selected, so the next one typed
            // replaces it.
            selected = add.txtTitle.SelText();
        });
        // The refused title does not end the add dialog, so a second step is needed to leave it.
        ExpectCancel(member.addForm);
        dialog.cmdAdd.Click();
        EXPECT_EQ(messages.errors, std::vector<std::string>{member.duplicateMessage});
        EXPECT_EQ(selected, "ALPHA");
        EXPECT_EQ(Store(member.kind).Titles(), std::vector<std::string>{"Alpha"});
    }
}

TEST_F(SnippetSetupTest, TitlesTheButtonListsCannotApplyAreRefused) {
    struct Case {
        const char* member;
        const char* title;
        const char* message;  // "" when the title is taken
    };
    // Titles become entries of a comma-separated button list, where "Log, then exit" would read as
    // two buttons. "Setup..." is already the caption of a fixed button. "tab_Click" is reserved
    // for control code alone, so quick code must accept it, as the last case shows.
    for (const Case& c : {Case{"code insert", "Log, then exit", qv::frmSnippetTitleAdd::CommaRefused},
                          Case{"quick code", "Setup...", qv::frmSnippetTitleAdd::ReservedRefused},
                          Case{"control code", "tab_Click", qv::frmSnippetTitleAdd::ReservedRefused},
                          Case{"control code", "Setup...", qv::frmSnippetTitleAdd::ReservedRefused},
                          Case{"quick code", "tab_Click", ""}}) {
        SCOPED_TRACE(std::string(c.member) + " " + c.title);
        messages.errors.clear();
        ClearTables();
        for (const Member& member : Members()) {
            // One side is made a std::string so that the texts are compared and not the two
            // pointers.
            if (member.name != std::string(c.member)) continue;
            qv::SnippetSetupDialog& dialog = member.open();
            ExpectAdd(member.addForm, c.title);
            // Only a refused title leaves the add dialog waiting. A title that is taken closes it,
            // and a Cancel step would then have nothing to answer.
            if (*c.message) ExpectCancel(member.addForm);
            dialog.cmdAdd.Click();
            EXPECT_EQ(messages.errors, *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
            EXPECT_EQ(Store(member.kind).Titles().size(), *c.message ? 0u : 1u);
        }
    }
}

// Pressing Add on an empty title is neither an addition nor an error: no message appears and the
// dialog waits, so Cancel has to close it.
TEST_F(SnippetSetupTest, AnEmptyTitleAddsNothingAndShowsNothing) {
    qv::frmQuickCode& dialog = QuickCode();
    ExpectAdd("frmQuickCodeAdd", "");
    ExpectCancel("frmQuickCodeAdd");
    dialog.cmdAdd.Click();
    EXPECT_TRUE(Store(kind::QuickCode).Titles().empty());
    EXPECT_TRUE(messages.errors.empty());
}

// Adds what the control code dialog looks at when a snippet is added: a project with one form, a
// text box on it, and that form as the selected component. The text box starts unselected, and
// each case decides whether to select it.
class ControlCodeAddTest : public SnippetSetupTest {
protected:
    ControlCodeAddTest() {
        auto project = vbe.VBProjects().Add(vbide::ProjectType::StandardExe);
        auto form = project->VBComponents().Add(vbide::ComponentType::VBForm);
        auto designer = std::dynamic_pointer_cast<vbide::VBForm>(form->Designer());
        textBox = designer->VBControls().Add("VB.TextBox");
        // Without a selected component there would be no designer whose selection could be asked
        // for.
        vbide::HostActions(vbe).SelectComponent(form->Name());
    }
    std::shared_ptr<vbide::VBControl> textBox;
};

TEST_F(ControlCodeAddTest, TheNewSnippetTakesTheSelectedControlsProgID) {
    textBox->SetInSelection(true);
    qv::frmControlCode& dialog = ControlCode();
    ExpectAdd("frmControlCodeAdd", "Select all");
    dialog.cmdAdd.Click();
    // The ProgID is filled in as part of Add and is visible before Apply. The table is checked
    // only after Apply has closed the dialog.
    EXPECT_EQ(dialog.txtProgID.Text(), "VB.TextBox");
    dialog.cmdApply.Click();
    EXPECT_FALSE(dialog.Loaded());
    EXPECT_EQ(Text(kind::ControlCode, "Select all", "ProgID"), "VB.TextBox");
}

// The row is added before the selected control is looked up. When the lookup fails, the error is
// reported under cmdAdd_Click and the new snippet remains, with an empty ProgID.
TEST_F(ControlCodeAddTest, WithoutASelectedControlTheFailureIsReportedAndTheSnippetKept) {
    qv::frmControlCode& dialog = ControlCode();
    ExpectAdd("frmControlCodeAdd", "Select all");
    dialog.cmdAdd.Click();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].object, "frmControlCode");
    EXPECT_EQ(reports[0].procedure, "cmdAdd_Click");
    EXPECT_EQ(dialog.txtProgID.Text(), "");
    EXPECT_EQ(Text(kind::ControlCode, "Select all", "ProgID"), "");
}

TEST_F(SnippetSetupTest, EditsOfTwoRowsAreBothWrittenByApply) {
    Store(kind::QuickCode).Add("Alpha");
    Store(kind::QuickCode).Add("Beta");
    qv::frmQuickCode& dialog = QuickCode();
    ASSERT_EQ(Chosen(dialog), "Alpha");
    dialog.txtCodeStart.SetText("Dim a");
    dialog.chkDeclare.SetValue(ui::checkvalue::Checked);
    // Alpha has unsaved edits at this moment. Changing the title must not lose them, and the empty
    // box that follows shows that it now holds Beta's column and not Alpha's text.
    Choose(dialog, "Beta");
    EXPECT_EQ(dialog.txtCodeStart.Text(), "");
    dialog.txtCodeEnd.SetText("End b");
    dialog.cmdApply.Click();
    EXPECT_FALSE(dialog.Loaded());
    EXPECT_EQ(Text(kind::QuickCode, "Alpha", "CodeStart"), "Dim a");
    // The check box goes to a yes/no column, so it is read with Flag and not as text.
    EXPECT_TRUE(Store(kind::QuickCode).Read("Alpha")->Flag("DeclareVariables"));
    EXPECT_EQ(Text(kind::QuickCode, "Beta", "CodeEnd"), "End b");
}

TEST_F(SnippetSetupTest, ThePositionListsShowAndWriteTheirColumn) {
    Store(kind::CodeInsert).Add("Alpha");
    // One column gets a text the list offers and the other a text it does not, to show both ways
    // of binding.
    Execute("UPDATE tblCodeInsert SET PositionStart = 'After start of current procedure', PositionEnd = 'Nowhere'");
    qv::frmCodeInsert& dialog = CodeInsert();
    EXPECT_EQ(dialog.cmbInsertStart.Text(), "After start of current procedure");
    EXPECT_EQ(dialog.cmbInsertEnd.ListIndex(), -1);  // no entry holds the column's text
    // Entries count from 0, so this is the second one, "End of declarations".
    dialog.cmbPositionDeclarations.ChooseItem(1);
    dialog.cmdApply.Click();
    EXPECT_EQ(Text(kind::CodeInsert, "Alpha", "PositionDeclarations"), "End of declarations");
    // Apply leaves a text the list could not show as it was. An empty choice in the list must not
    // overwrite the column.
    EXPECT_EQ(Text(kind::CodeInsert, "Alpha", "PositionEnd"), "Nowhere");
}

TEST_F(SnippetSetupTest, CancelEscapeAndTheCloseBoxDropTheEdits) {
    Store(kind::CodeInsert).Add("Alpha");
    // The three ways of leaving without Apply. They have to behave alike, so they share one check.
    std::vector<std::function<void(qv::frmCodeInsert&)>> closings = {
        [](qv::frmCodeInsert& d) { d.cmdCancel.Click(); },
        [](qv::frmCodeInsert& d) {
            // Escape is sent with the focus in a code box, where a user who is typing would press
            // it.
            d.txtDeclarations.SetFocus();
            d.SendKey(ui::key::Escape);
        },
        [](qv::frmCodeInsert& d) { d.CloseBox(); }};
    for (size_t i = 0; i < closings.size(); ++i) {
        SCOPED_TRACE(i);
        // Each round opens a new dialog, as the one before was unloaded. If a closing did save its
        // edit, the check on the Declarations column at the end of its round would find the text.
        qv::frmCodeInsert& dialog = CodeInsert();
        dialog.txtDeclarations.SetText("Private mX As Long");
        closings[i](dialog);
        EXPECT_FALSE(dialog.Loaded());
        EXPECT_EQ(Text(kind::CodeInsert, "Alpha", "Declarations"), "");
    }
}

TEST_F(SnippetSetupTest, ApplyOnARowAnotherDialogDeletedIsReportedAndKeepsTheEdits) {
    Store(kind::CodeInsert).Add("Alpha");
    Store(kind::CodeInsert).Add("Beta");
    qv::frmCodeInsert& first = CodeInsert();
    qv::frmCodeInsert& second = CodeInsert();
    // The first dialog now holds an unsaved edit of Alpha, the row the second dialog is about to
    // delete.
    first.txtDeclarations.SetText("Private mX As Long");
    Remove(second, "&Remove");
    EXPECT_EQ(Store(kind::CodeInsert).Titles(), std::vector<std::string>{"Beta"});
    first.cmdApply.Click();
    EXPECT_EQ(ReportedNumbers(), std::vector<long>{3167});
    // The dialog stays open after a failed Apply, so the user still has the text that could not be
    // written.
    EXPECT_TRUE(first.Loaded());
    EXPECT_EQ(first.txtDeclarations.Text(), "Private mX As Long");
    // Beta is the only row left, and the edit meant for Alpha must not end up there.
    EXPECT_EQ(Text(kind::CodeInsert, "Beta", "Declarations"), "");
}

// Both dialogs are opened on the same row before either one writes. There is no check for a change
// in between: the second Apply replaces "first" with "second" and reports nothing.
TEST_F(SnippetSetupTest, TheLaterOfTwoDialogsWritingOneRowWins) {
    Store(kind::QuickCode).Add("Alpha");
    qv::frmQuickCode& first = QuickCode();
    qv::frmQuickCode& second = QuickCode();
    first.txtCodeStart.SetText("first");
    second.txtCodeStart.SetText("second");
    first.cmdApply.Click();
    second.cmdApply.Click();
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(Text(kind::QuickCode, "Alpha", "CodeStart"), "second");
}

TEST_F(SnippetSetupTest, RemoveDeletesTheChosenTitleAfterTheConfirmation) {
    for (const Member& member : Members()) {
        SCOPED_TRACE(member.name);
        ClearTables();
        messages.refreshes.clear();
        messages.infos.clear();
        Store(member.kind).Add("Alpha");
        Store(member.kind).Add("Beta");
        qv::SnippetSetupDialog& dialog = member.open();
        // Leaves an unsaved edit on the row about to be deleted. The removal has to drop it, since
        // writing it afterwards would fail on a row that no longer exists.
        member.codeBox(dialog).SetText("edited, then removed");
        Remove(dialog, "&Remove");
        EXPECT_EQ(Store(member.kind).Titles(), std::vector<std::string>{"Beta"});
        EXPECT_EQ(Titles(dialog), std::vector<std::string>{"Beta"});
        // The choice passes to the title that remains, so the boxes are bound to an existing row
        // again.
        EXPECT_EQ(Chosen(dialog), "Beta");
        EXPECT_EQ(messages.infos, std::vector<std::string>{"Deleted ! (5s)"});
        EXPECT_EQ(messages.refreshes, member.refreshes);
        // Choosing another row afterwards writes nothing to the removed one.
        Choose(dialog, "Beta");
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(SnippetSetupTest, RemoveCancelledOrWithNothingToRemoveChangesNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> titles;
        std::optional<std::string> answer;
    };
    // The last case confirms the removal on an empty table: with no title chosen, even "&Remove"
    // must delete nothing and announce nothing.
    for (const Case& c : {Case{"Cancel chosen", {"Alpha"}, "&Cancel"}, Case{"menu closed", {"Alpha"}, std::nullopt},
                          Case{"no title chosen", {}, "&Remove"}}) {
        SCOPED_TRACE(c.what);
        ClearTables();
        for (const std::string& title : c.titles) Store(kind::QuickCode).Add(title);
        qv::frmQuickCode& dialog = QuickCode();
        Remove(dialog, c.answer);
        EXPECT_EQ(Store(kind::QuickCode).Titles(), c.titles);
    }
    EXPECT_TRUE(messages.infos.empty());
    EXPECT_TRUE(messages.refreshes.empty());
}

TEST_F(SnippetSetupTest, RemovingARowAlreadyGoneShowsNoDeletionAndReloads) {
    Store(kind::CodeInsert).Add("Alpha");
    Store(kind::CodeInsert).Add("Beta");
    qv::frmCodeInsert& dialog = CodeInsert();
    // Deleted past the dialog, which still lists Alpha and has it chosen.
    Store(kind::CodeInsert).Delete("Alpha");
    Remove(dialog, "&Remove");
    // No "Deleted" message, because this dialog deleted nothing. Unlike Apply on a deleted row,
    // this is not reported as an error: the row is gone as the user wished, and the list is simply
    // loaded again.
    EXPECT_TRUE(messages.infos.empty());
    EXPECT_EQ(Titles(dialog), std::vector<std::string>{"Beta"});
    EXPECT_TRUE(reports.empty());
}

// Here no neighbouring title is left to take over the choice, so the dialog has to return to the
// state of an empty table.
TEST_F(SnippetSetupTest, RemovingTheOnlyRowLeavesAnEmptyList) {
    Store(kind::ControlCode).Add("Alpha");
    qv::frmControlCode& dialog = ControlCode();
    Remove(dialog, "&Remove");
    EXPECT_TRUE(Titles(dialog).empty());
    EXPECT_EQ(Chosen(dialog), "<none>");
    EXPECT_EQ(messages.infos, std::vector<std::string>{"Deleted ! (5s)"});
}

// ---- Tokens and keys ----

void DoubleClick(ui::ListBox& list, const std::string& text) {
    // The return keeps to the first match and does not touch the list again after the double-click
    // has been handled.
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.List(i) == text) return list.DoubleClickItem(i);
    ADD_FAILURE() << "no entry " << text;
}

TEST_F(SnippetSetupTest, QuickCodeNeedsAHighlightedBoxForAToken) {
    Store(kind::QuickCode).Add("Alpha");
    qv::frmQuickCode& dialog = QuickCode();
    // No code box has had the focus yet, so there is no place for the token, and the dialog says
    // so.
    DoubleClick(dialog.ctlCodeToken1.lstToken, "$CONTROL$");
    EXPECT_EQ(messages.errors, std::vector<std::string>{"Must highlight insertion point"});

    // The focus passes through txtCodeEnd first, so the checks below can show that the highlight
    // moved: one box has the window colour and the one left behind is back to the button colour.
    dialog.txtCodeEnd.SetFocus();
    dialog.txtCodeStart.SetFocus();
    EXPECT_EQ(dialog.Highlighted(), &dialog.txtCodeStart);
    EXPECT_EQ(dialog.txtCodeStart.BackColor(), ui::color::WindowBackground);
    EXPECT_EQ(dialog.txtCodeEnd.BackColor(), ui::color::ButtonFace);
    dialog.txtCodeStart.SetText("ab");
    // The caret stands between "a" and "b", so the insertion gives "a" + "String[Temp]" + "b". The
    // name inside the brackets is left selected and the box gets the focus back, so that typing
    // replaces "Temp" at once.
    dialog.txtCodeStart.SetSelStart(1);
    DoubleClick(dialog.ctlCodeToken1.lstVariable, "String");
    EXPECT_EQ(dialog.txtCodeStart.Text(), "aString[Temp]b");
    EXPECT_EQ(dialog.txtCodeStart.SelText(), "Temp");
    EXPECT_TRUE(dialog.txtCodeStart.HasFocus());

    Choose(dialog, "Alpha");  // choosing a title takes the highlight away
    EXPECT_EQ(dialog.Highlighted(), nullptr);
    EXPECT_EQ(dialog.txtCodeStart.BackColor(), ui::color::ButtonFace);
}

TEST_F(SnippetSetupTest, CodeInsertPutsATokenIntoTheBoxOfTheSelectedTab) {
    Store(kind::CodeInsert).Add("Alpha");
    qv::frmCodeInsert& dialog = CodeInsert();
    EXPECT_TRUE(dialog.txtDeclarations.Visible());
    // Tabs count from 1, so this is the third. Changing it swaps both the code box and the
    // position list that belongs to it.
    dialog.tabMain.ClickTab(dialog.tabMain.Tabs().Item(3));
    EXPECT_TRUE(dialog.txtCodeEnd.Visible());
    EXPECT_FALSE(dialog.txtDeclarations.Visible());
    EXPECT_TRUE(dialog.cmbInsertEnd.Visible());
    EXPECT_FALSE(dialog.cmbInsertStart.Visible());
    // No box was given the focus. Here the selected tab decides where the token goes, while the
    // quick code dialog goes by its highlighted box.
    DoubleClick(dialog.ctlCodeToken1.lstToken, "$PROC$");
    EXPECT_EQ(dialog.txtCodeEnd.Text(), "$PROC$");
    EXPECT_EQ(dialog.txtDeclarations.Text(), "");
    dialog.cmdApply.Click();
    EXPECT_EQ(Text(kind::CodeInsert, "Alpha", "CodeEnd"), "$PROC$");
}

// This dialog has a single code box, so a token needs no highlight and no tab. The table is empty
// as well, so no title has to be chosen either.
TEST_F(SnippetSetupTest, ControlCodePutsATokenIntoItsCodeBox) {
    qv::frmControlCode& dialog = ControlCode();
    DoubleClick(dialog.ctlCodeToken1.lstToken, "$PROPERTY$");
    EXPECT_EQ(dialog.txtCode.Text(), "$PROPERTY$");
    EXPECT_TRUE(messages.errors.empty());
}

TEST_F(SnippetSetupTest, TabTypesATabOnlyInTheNamedBoxes) {
    qv::frmQuickCode& quick = QuickCode();
    quick.txtCodeControl.SetFocus();
    // In the boxes that keep the Tab key it is inserted as a character and the focus stays. In the
    // others, such as txtCodeStart, it moves the focus and the text is unchanged.
    quick.SendKey(ui::key::Tab);
    EXPECT_EQ(quick.txtCodeControl.Text(), "\t");
    EXPECT_TRUE(quick.txtCodeControl.HasFocus());
    quick.txtCodeStart.SetFocus();
    quick.SendKey(ui::key::Tab);
    EXPECT_EQ(quick.txtCodeStart.Text(), "");
    EXPECT_FALSE(quick.txtCodeStart.HasFocus());

    qv::frmCodeInsert& insert = CodeInsert();
    insert.txtDeclarations.SetFocus();
    insert.SendKey(ui::key::Tab);
    EXPECT_EQ(insert.txtDeclarations.Text(), "\t");

    qv::frmControlCode& control = ControlCode();
    control.txtCode.SetFocus();
    control.SendKey(ui::key::Tab);
    EXPECT_EQ(control.txtCode.Text(), "");
}

TEST_F(SnippetSetupTest, TheDefaultsGridTakesOnlyItsVariableTypes) {
    qv::frmQuickCode& dialog = QuickCode();
    dialog.tabMain.ClickTab(dialog.tabMain.Tabs().Item(2));
    EXPECT_TRUE(dialog.grdControl.Visible());
    EXPECT_FALSE(dialog.picTab0.Visible());
    // The rows come with the settings database, as ClearTables leaves the defaults table alone.
    ASSERT_GT(dialog.grdControl.RowCount(), 0);
    dialog.grdControl.AddNewRow();
    dialog.grdControl.EditCell("ProgID", "MSComctlLib.Slider");
    // "Int" is not among the types the column accepts, so the edit throws. The new row stays open
    // for editing, and the valid type that follows can still be entered and saved.
    EXPECT_THROW(dialog.grdControl.EditCell("VariableType", "Int"), vb::Error);
    dialog.grdControl.EditCell("VariableType", "Object");
    // Writes the new row to the table, where DefaultsOf then looks it up by its ProgID.
    dialog.grdControl.Update();
    EXPECT_EQ(SnippetStore::DefaultsOf(qv::basMain::DatabasePath, "MSComctlLib.Slider").variableType, "Object");
}

TEST_F(SnippetSetupTest, TheNavigationButtonsMoveTheRowAndLeaveTheTitleList) {
    Store(kind::ControlCode).Add("Alpha");
    Store(kind::ControlCode).Add("Beta");
    qv::frmControlCode& dialog = ControlCode();
    dialog.txtCode.SetText("a");
    // Moves the bound row without going through the title list. The list still says Alpha while
    // the empty box already shows Beta's code.
    dialog.dataControl.MoveNext();
    EXPECT_EQ(Chosen(dialog), "Alpha");
    EXPECT_EQ(dialog.txtCode.Text(), "");
    dialog.dataControl.MoveNext();  // past the end: stays on the last row
    dialog.dataControl.MoveFirst();
    EXPECT_EQ(dialog.txtCode.Text(), "a");
    // Apply was not pressed in this case, so leaving the row is what wrote its edit.
    EXPECT_EQ(Text(kind::ControlCode, "Alpha", "Code"), "a");
}

// ---- The token picker on its own ----

class TokenPickerTest : public qvtest::NamingFixture {
protected:
    // Runs after the members below are built, so the picker is already on the form when it is
    // shown.
    TokenPickerTest() { form.Show(); }
    static std::vector<std::string> Entries(const ui::ListBox& list) {
        std::vector<std::string> entries;
        for (int i = 0; i < list.ListCount(); ++i) entries.push_back(list.List(i));
        return entries;
    }
    // Declared before picker, whose initialiser adds the control to this form.
    ui::Form form{"frmHost"};
    qv::ctlCodeToken& picker = form.Add<qv::ctlCodeToken>("ctlCodeToken1");
};

TEST_F(TokenPickerTest, EachTokenTypeFillsItsList) {
    const std::vector<std::string> codeInsert = {"$PROC$", "$PROCTYPE$", "$MODULE$", "$USER$", "$COMPANY$", "$DATE$"};
    const std::vector<std::string> control = {"$CONTROL$", "$PROPERTY$", "$VARIABLE$", "$PROGID$"};
    EXPECT_EQ(Entries(picker.lstToken), codeInsert);
    EXPECT_TRUE(Entries(picker.lstVariable).empty());  // until the first refresh
    struct Case {
        long type;
        std::vector<std::string> tokens;
    };
    // Type 0 comes between the others to show that the list is filled anew on each change and not
    // only added to. Types 2 and 3 give the same tokens as 1.
    for (const Case& c : {Case{1, control}, Case{0, codeInsert}, Case{2, control}, Case{3, control}}) {
        SCOPED_TRACE(c.type);
        picker.SetTokenType(c.type);
        EXPECT_EQ(Entries(picker.lstToken), c.tokens);
        // The variable types come from the naming convention and are the same whichever token type
        // is set.
        EXPECT_EQ(Entries(picker.lstVariable),
                  (std::vector<std::string>{"Boolean", "Byte", "Collection", "Currency", "Date", "Double", "Integer",
                                            "Long", "Object", "Single", "String", "Variant"}));
    }
    // The type set last in the loop is the one saved.
    EXPECT_EQ(picker.Save().ReadLong("TokenType", 0), 3);
}

TEST_F(TokenPickerTest, WithoutAConventionTheVariableListStaysEmpty) {
    // Takes the convention out of its global place for the length of this case. It is put back at
    // the end for the code that runs later. The checks in between are EXPECT, which do not return
    // early, so that line is reached even when one fails.
    auto naming = qv::basNaming::NamingRelease();
    picker.SetTokenType(1);
    EXPECT_TRUE(Entries(picker.lstVariable).empty());
    EXPECT_EQ(Entries(picker.lstToken).size(), 4u);
    qv::basNaming::NamingUse(std::move(naming));
}

TEST_F(TokenPickerTest, ADoubleClickRaisesTheChosenRowOnly) {
    // Fills the variable list, which is empty until the first refresh.
    picker.Refresh();
    std::vector<std::string> raised;
    // The flag tells which list the text came from, and a receiver needs it because a variable
    // type is inserted in another form than a token.
    picker.OnTokenClick.Connect([&](const std::string& token, bool isVariable) {
        raised.push_back(token + (isVariable ? " variable" : " token"));
    });
    // With no row chosen there is no text to pass on, so the event must not be raised.
    picker.lstToken.DblClick();  // no row chosen
    picker.lstToken.DoubleClickItem(5);
    picker.tabInsert.ClickTab(picker.tabInsert.Tabs().Item(2));
    EXPECT_TRUE(picker.lstVariable.Visible());
    EXPECT_FALSE(picker.lstToken.Visible());
    // Rows count from 0: Boolean, Byte, Collection, Currency, Date, Double, Integer, and then Long
    // at 7.
    picker.lstVariable.DoubleClickItem(7);
    EXPECT_EQ(raised, (std::vector<std::string>{"$DATE$ token", "Long variable"}));
}

TEST_F(TokenPickerTest, OnlyTheTokenListCanBeDraggedFrom) {
    ui::TextBox& box = form.Add<ui::TextBox>("txtCode");
    box.SetOLEDropMode(2);
    picker.Refresh();
    picker.lstToken.SetListIndex(5);
    ui::OleDrag fromTokens(picker.lstToken);
    fromTokens.DropOn(box, 0, 0, ui::shift::Ctrl);
    EXPECT_EQ(box.Text(), "$DATE$");
    // A row is chosen here too, so the drag that does not start below cannot be put down to an
    // empty choice.
    picker.lstVariable.SetListIndex(0);
    ui::OleDrag fromVariables(picker.lstVariable);
    EXPECT_FALSE(fromVariables.Started());
}

TEST_F(TokenPickerTest, AResizeLaysTheListOverTheStripBelowItsTabRow) {
    picker.Move(0, 0, 4455, 1215);
    EXPECT_EQ(picker.tabInsert.Width(), picker.ScaleWidth());
    // The list starts 380 below the top, under the tab row, and is shorter by the same amount, so
    // it ends at the control's lower edge. With a scale height of 1215 it would be 835 high.
    EXPECT_EQ(picker.lstToken.Top(), 380);
    EXPECT_EQ(picker.lstToken.Height(), picker.ScaleHeight() - 380);
}

}  // namespace
