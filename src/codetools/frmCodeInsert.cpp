/*
 * Builds the setup dialog for code inserts on top of SnippetSetupDialog: three code boxes and
 * three position lists, one pair for each tab, bound to columns of the snippet's row. SelectedTab
 * turns the chosen tab into a number from 0, and Boxes and Positions are indexed by it, so tabs
 * and arrays must keep the same order. tabMain_Click shows the pair that belongs to the tab; it
 * also runs through BeforeShow, so the dialog opens in a consistent state. After a snippet is
 * added or removed, the messages window is told to refresh its code inserts.
 */
#include "codetools/frmCodeInsert.h"

#include "codetools/SnippetStore.h"
#include "codetools/ctlCodeToken.h"
#include "codetools/frmSnippetTitleAdd.h"
#include "host/Connect.h"
#include "platform/ui/Tab.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/NotNothing.h"

namespace qv {

namespace {

const SnippetSetupKind CodeInsertSetup{"frmCodeInsert",          "Setup code insert", 5850, 4785,
                                       snippetkind::CodeInsert, snippettitleadd::CodeInsert,
                                       "dtaCodeInsert",         0,
                                       "CodeInsertLoad",        "CodeInsertDelete"};
// Where the boxes of the other tabs wait.
constexpr double BoxOutOfViewLeft = 15940;

}  // namespace

frmCodeInsert::frmCodeInsert()
    : SnippetSetupDialog(CodeInsertSetup),
      cmbPositionDeclarations(Add<ui::ComboBox>("cmbPositionDeclarations")),
      cmbInsertStart(Add<ui::ComboBox>("cmbInsertStart")),
      cmbInsertEnd(Add<ui::ComboBox>("cmbInsertEnd")),
      txtDeclarations(Add<ui::TextBox>("txtDeclarations")),
      txtCodeStart(Add<ui::TextBox>("txtCodeStart")),
      txtCodeEnd(Add<ui::TextBox>("txtCodeEnd")) {
    // lbl(0) is used below without being added here, so it has to come from the base class.
    for (int index : {2, 3, 6}) AddElement<ui::Label>("lbl", index);
    lbl(0).SetCaption("Snippe&t:");
    PlaceTitleRow(240, 110, 855, 1200, 2655, 5655);
    lbl(6).SetCaption("&Insert:");
    lbl(6).SetAlignment(1);
    lbl(6).Move(120, 600, 975, 255);
    struct Position {
        ui::ComboBox* list;
        std::vector<const char*> entries;
        const char* column;
    };
    for (const Position& position :
         {Position{&cmbPositionDeclarations, {"Start of declarations", "End of declarations"}, "PositionDeclarations"},
          Position{&cmbInsertStart,
                   {"Before current selection", "Before start of current procedure", "After start of current procedure"},
                   "PositionStart"},
          Position{&cmbInsertEnd,
                   {"After current selection", "Before end of current procedure", "After end of current procedure"},
                   "PositionEnd"}}) {
        position.list->SetStyle(ui::combostyle::DropDownList);
        for (const char* entry : position.entries) position.list->AddItem(entry);
        // All three lists take the same place; tabMain_Click leaves just the one of the chosen tab
        // visible.
        position.list->Move(1200, 600, 2775, 315);
        dataControl.Bind(*position.list, position.column);
    }
    lbl(2).SetCaption("&Code:");
    lbl(2).SetAlignment(1);
    lbl(2).Move(240, 960, 855, 255);
    // The order of the captions has to match Boxes and Positions: "&End" is the third tab, and
    // index 2 there gives txtCodeEnd and cmbInsertEnd.
    for (const char* caption : {"&Declarations", "&Start", "&End"}) tabMain.Tabs().Add(0, "", caption);
    tabMain.Move(1200, 960, 4575, 1935);
    for (auto [box, column] : std::initializer_list<std::pair<ui::TextBox*, const char*>>{
             {&txtDeclarations, "Declarations"}, {&txtCodeStart, "CodeStart"}, {&txtCodeEnd, "CodeEnd"}}) {
        MakeCodeBox(*box);
        // Only the box of the first tab starts in view. tabMain_Click brings another one in when
        // its tab is chosen, so these positions matter just until then.
        box->Move(box == &txtDeclarations ? 1260 : BoxOutOfViewLeft, 1335, 4455, 1500);
        dataControl.Bind(*box, column);
    }
    lbl(3).SetCaption("Insert:");
    lbl(3).SetAlignment(1);
    lbl(3).Move(240, 2880, 855, 255);
    ctlCodeToken1.Move(1200, 2880, 4455, 1215);
    PlaceBottomRow(4200, 2505, 3240, 5655);
    txtDeclarations.SetWantsTab(true);
    // The handler gets the key code by reference, so TypeTab can change the key that was pressed.
    txtDeclarations.OnKeyPress.Connect([this](int& keyAscii) { TypeTab(txtDeclarations, keyAscii); });

    // Each label comes directly before the control it names, because by VB's convention a label's
    // access key moves to the next control in the tab order that can take the focus. After
    // "&Insert:" that is whichever position list is visible.
    int tabIndex = 0;
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &lbl(0), &cmbDescription, &cmdAdd, &cmdRemove, &lbl(6), &cmbPositionDeclarations, &cmbInsertStart,
             &cmbInsertEnd, &lbl(2), &tabMain, &txtDeclarations, &txtCodeStart, &txtCodeEnd, &lbl(3), &ctlCodeToken1,
             &dataControl, &cmdApply, &cmdCancel})
        control->SetTabIndex(tabIndex++);
}

int frmCodeInsert::SelectedTab() const {
    ui::Tab* tab = tabMain.SelectedItem();
    // Tabs count from 1 and the arrays from 0; with no tab selected the first one counts as
    // chosen.
    return tab ? tab->Index() - 1 : 0;
}

ui::TextBox* frmCodeInsert::TokenTarget() { return Boxes().at(static_cast<size_t>(SelectedTab())); }

// The chosen tab's box fills the strip below its tab row; only its position list shows.
void frmCodeInsert::tabMain_Click() {
    vb::ErrorTrap trap(Object(), "tabMain_Click");
    // One Ignore covers all the steps, so an error part way skips the rest of the switch without a
    // report.
    trap.Ignore([&] {
        size_t chosen = static_cast<size_t>(SelectedTab());
        for (size_t i = 0; i < Positions().size(); ++i) Positions()[i]->SetVisible(i == chosen);
        ui::TextBox& box = *Boxes().at(chosen);
        // Uses the full width of the strip but its client top and height, which keeps the row of
        // tabs uncovered.
        box.Move(tabMain.Left(), tabMain.ClientTop(), tabMain.Width(), tabMain.ClientHeight());
        box.SetVisible(true);
        box.ZOrder(0);
        // Hides the others after the chosen box is up; comparing addresses leaves that box itself
        // visible.
        for (ui::TextBox* other : Boxes()) other->SetVisible(other == &box);
    });
}

void frmCodeInsert::SnippetAdded() { vb::NotNothing(vb::NotNothing(Connect).Messages).RefreshCodeInsert(); }

void frmCodeInsert::SnippetRemoved() { vb::NotNothing(vb::NotNothing(Connect).Messages).RefreshCodeInsert(); }

}  // namespace qv
