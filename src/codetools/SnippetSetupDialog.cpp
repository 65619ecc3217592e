/*
 * Runs a window over one snippet table along two paths: a data control that holds the current row
 * and its edits, and short-lived SnippetStore objects that list the titles and delete rows. The
 * constructor builds and wires the controls; ShowMe then opens the table, fills the list and shows
 * the window. The paths meet in the title, since choosing one makes the data control search for
 * its row. After a change made outside the data control, the table is therefore read again before
 * the list is refilled.
 */
#include "codetools/SnippetSetupDialog.h"

#include "codetools/SnippetStore.h"
#include "codetools/ctlCodeToken.h"
#include "codetools/frmSnippetTitleAdd.h"
#include "host/Connect.h"
#include "host/basMain.h"
#include "host/basWizard.h"
#include "host/ctl3DLine.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Color.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/NotNothing.h"

namespace qv {

namespace {

constexpr int TransparentBack = 0;
constexpr int AutomaticDrop = 2;
constexpr int TabCharacter = 9;
// The placeholder that follows a variable token. The two numbers below depend on its text: 1 skips
// the bracket and 4 covers the word Temp, so a longer word needs a longer length.
constexpr const char* TokenBaseName = "[Temp]";
constexpr long TokenBaseNameStart = 1;  // after the "["
constexpr long TokenBaseNameLength = 4;

IMessages& MessagesOf(qv::Connect* connect) { return vb::NotNothing(vb::NotNothing(connect).Messages); }

}  // namespace

// The control members are references bound to what Add returns, so they must be set in this list.
// setup_ is a reference too: the setup passed in has to outlive the dialog, because the handlers
// go on reading names from it.
SnippetSetupDialog::SnippetSetupDialog(const SnippetSetupKind& setup)
    : ToolDialog(setup.formName, setup.caption),
      cmbDescription(Add<ui::ComboBox>("cmbDescription")),
      cmdAdd(Add<ui::CommandButton>("cmdAdd")),
      cmdRemove(Add<ui::CommandButton>("cmdRemove")),
      tabMain(Add<ui::TabStrip>("tabMain")),
      ctlCodeToken1(Add<ctlCodeToken>("ctlCodeToken1")),
      dataControl(Add<ui::Data>(setup.dataControlName)),
      cmdApply(Add<ui::CommandButton>("cmdApply")),
      cmdCancel(Add<ui::CommandButton>("cmdCancel")),
      mnuSure(Add<ui::Menu>("mnuSure")),
      mnuDelete(Add<ui::Menu>("mnuDelete")),
      mnuCancel(Add<ui::Menu>("mnuCancel")),
      setup_(setup) {
    AddElement<ui::Label>("lbl", 0);
    AddElement<ctl3DLine>("ctl3DLine1", 0);
    AddElement<ctl3DLine>("ctl3DLine1", 1);
    SetBorderStyle(ui::borderstyle::FixedDialog);
    SetClientSize(setup.clientWidth, setup.clientHeight);
    cmbDescription.SetStyle(ui::combostyle::DropDownList);
    cmbDescription.SetBackColor(ui::color::InfoBackground);
    cmdAdd.SetCaption("&Add");
    cmdRemove.SetCaption("&Remove");
    ctlCodeToken1.SetTokenType(setup.tokenType);
    dataControl.SetRecordSource(setup.kind.table);
    cmdApply.SetCaption("&Apply");
    cmdCancel.SetCaption("Cancel");
    cmdCancel.SetCancel(true);
    mnuSure.SetCaption("Sure");
    // Hidden because it serves only as the holder of the two items below, which cmdRemove_Click
    // shows as a popup.
    mnuSure.SetVisible(false);
    mnuDelete.SetCaption("&Remove");
    mnuDelete.SetParentMenu(&mnuSure);
    mnuCancel.SetCaption("&Cancel");
    mnuCancel.SetParentMenu(&mnuSure);

    cmbDescription.OnClick.Connect([this] { cmbDescription_Click(); });
    cmdAdd.OnClick.Connect([this] { cmdAdd_Click(); });
    cmdRemove.OnClick.Connect([this] { cmdRemove_Click(); });
    cmdApply.OnClick.Connect([this] { cmdApply_Click(); });
    cmdCancel.OnClick.Connect([this] { cmdCancel_Click(); });
    // This is the only place that sets the flag to true. mnuCancel gets no handler here, so
    // choosing it leaves the answer at no.
    mnuDelete.OnClick.Connect([this] { sure_ = true; });
    // The handler reaches a pure virtual hook, so no click may arrive before the derived object is
    // built.
    tabMain.OnClick.Connect([this] { tabMain_Click(); });
    ctlCodeToken1.OnTokenClick.Connect(
        [this](const std::string& token, bool isVariable) { ctlCodeToken1_TokenClick(token, isVariable); });
    // However the dialog closes, what Apply did not write is dropped, not written by the data
    // control on its way out.
    OnUnload.Connect([this](int&) { dataControl.UpdateControls(); });
}

ctl3DLine& SnippetSetupDialog::ctl3DLine1(int index) const { return Get<ctl3DLine>("ctl3DLine1", index); }

void SnippetSetupDialog::MakeCodeBox(ui::TextBox& box) {
    box.SetMultiLine(true);
    box.SetScrollBars(ui::scrollbars::Vertical);
    box.SetOLEDropMode(AutomaticDrop);
}

void SnippetSetupDialog::PlaceTitleRow(double labelLeft, double labelTop, double labelWidth, double listLeft,
                                       double listWidth, double lineWidth) {
    lbl(0).SetAlignment(ui::alignment::RightJustify);
    lbl(0).SetBackStyle(TransparentBack);
    lbl(0).Move(labelLeft, labelTop, labelWidth, 255);
    cmbDescription.Move(listLeft, 80, listWidth, 315);
    // The buttons follow the list. With listLeft 1200 and listWidth 3000, Add starts at 4305 and
    // Remove at 5265; as Add is 855 wide, the gap between them is 105, the same as the one after
    // the list.
    double addLeft = listLeft + listWidth + 105;
    cmdAdd.Move(addLeft, 80, 855, 315);
    cmdRemove.Move(addLeft + 960, 80, 855, 315);
    ctl3DLine1(0).Move(120, 480, lineWidth, ctl3DLine::FixedHeight);
}

void SnippetSetupDialog::PlaceBottomRow(double top, double dataWidth, double applyLeft, double lineWidth) {
    ctl3DLine1(1).Move(120, top, lineWidth, ctl3DLine::FixedHeight);
    dataControl.Move(120, top + 120, dataWidth, 345);
    cmdApply.Move(applyLeft, top + 120, 1215, 375);
    // The step of 1320 is the width of Apply, 1215, plus a gap of 105.
    cmdCancel.Move(applyLeft + 1320, top + 120, 1215, 375);
}

void SnippetSetupDialog::TypeTab(ui::TextBox& box, int& keyAscii) {
    if (keyAscii != TabCharacter) return;
    box.SetSelText(std::string(1, '\t'));
    // A zero tells the box that the key is used up, so the tab is not handled a second time.
    keyAscii = 0;
}

void SnippetSetupDialog::SetTBTabStops(ui::TextBox& TB, const std::vector<vb::Value>& TabStops) {
    vb::ErrorTrap trap("SnippetSetupDialog", "SetTBTabStops");
    trap.Ignore([&] {
        // The stops are all converted before the box is touched, so a value that cannot be read as
        // a Long leaves the box as it was.
        std::vector<long> stops;
        for (const vb::Value& stop : TabStops) stops.push_back(stop.Long());
        TB.SetTabStops(std::move(stops));
    });
}

// ---- Showing and loading ----

void SnippetSetupDialog::ShowMe() {
    vb::ErrorTrap trap(Object(), "ShowMe");
    // Called outside the trap, so an error in this hook leaves ShowMe before the table is opened.
    BeforeShow();
    // The name must be set before Refresh reads the table, and both come before TitlesLoad,
    // because cmbDescription_Click searches the data control's rows.
    trap([&] { dataControl.SetDatabaseName(basMain::DatabasePath); });
    trap([&] { dataControl.Refresh(); });
    trap([&] { GridShow(); });
    trap([&] { TitlesLoad(""); });
    trap([&] { ctlCodeToken1.Refresh(); });
    for (ui::TextBox* box : TabStopBoxes())
        trap([&] { SetTBTabStops(*box, {vb::Value(10), vb::Value(20), vb::Value(30), vb::Value(40), vb::Value(50)}); });
    trap([&] { Show(); });
}

void SnippetSetupDialog::TitlesLoad(const std::string& title) {
    vb::ErrorTrap trap(Object(), setup_.loadName);
    trap([&] { cmbDescription.Clear(); });
    trap([&] {
        // Titles returns a vector of its own, which the loop keeps alive. The temporary store and
        // its connection are gone before the first item is added.
        for (const std::string& each : SnippetStore(setup_.kind, basMain::DatabasePath).Titles())
            cmbDescription.AddItem(each);
    });
    trap([&] {
        if (title.empty()) {
            // An empty table leaves nothing to choose; the handlers take a negative index to mean
            // that there is no title.
            if (cmbDescription.ListCount() > 0) cmbDescription.SetListIndex(0);
        } else {
            basWizard::ListSelectText(cmbDescription, title);
        }
    });
}

bool SnippetSetupDialog::TitleDelete(const std::string& title) {
    vb::ErrorTrap trap(Object(), setup_.deleteName);
    // Stays false both when no row has the title and when the deletion fails, so the caller cannot
    // tell the two apart; the trap deals with the error.
    bool deleted = false;
    trap([&] { deleted = SnippetStore(setup_.kind, basMain::DatabasePath).Delete(title); });
    return deleted;
}

void SnippetSetupDialog::cmbDescription_Click() {
    if (cmbDescription.ListIndex() < 0) return;
    vb::ErrorTrap trap(Object(), "cmbDescription_Click");
    std::string title = cmbDescription.List(cmbDescription.ListIndex());
    trap([&] { dataControl.FindFirst(SnippetStore::TitleCriteria(title)); });
    // Trapped apart from the search, so the hook runs even when FindFirst failed. An override
    // cannot count on the bound view standing on the chosen title.
    trap([&] { TitleChosen(); });
}

bool SnippetSetupDialog::BoundViewOn(const std::string& title) const {
    dao::Recordset* rs = dataControl.Recordset();
    // At either end of the recordset there is no current row, and reading a field there would be
    // an error.
    if (!rs || rs->Eof() || rs->Bof()) return false;
    dao::Value shown = rs->Fields("Title").GetValue();
    // This comparison minds letter case. It fits a title from the list, which was read from the
    // same column.
    return !shown.IsNull() && shown.Text() == title;
}

// ---- Buttons ----

void SnippetSetupDialog::cmdAdd_Click() {
    vb::ErrorTrap trap(Object(), "cmdAdd_Click");
    // The edits of the row shown are written before the table is read again.
    if (!trap([&] { dataControl.UpdateRecord(); })) return;
    std::string title;
    trap([&] {
        frmSnippetTitleAdd dialog(setup_.addKind);
        dialog.Connect = Connect;
        dialog.VBInstance = VBInstance;
        title = dialog.TitleAdd(this);
    });
    // Empty when no title was given and also when the add dialog failed; either way the list and
    // the bound view stay as they are.
    if (title.empty()) return;
    trap([&] { dataControl.SetDatabaseName(basMain::DatabasePath); });
    // The table is read again before the list is filled, so the new row can be found once its
    // title is chosen.
    trap([&] { dataControl.Refresh(); });
    trap([&] { TitlesLoad(title); });
    trap([&] { SnippetAdded(); });
}

// A write that fails keeps the dialog open with the edits, reported.
void SnippetSetupDialog::cmdApply_Click() {
    vb::ErrorTrap trap(Object(), "cmdApply_Click");
    if (!trap([&] { dataControl.UpdateRecord(); })) return;
    // The edits are already written here, so the unload handler that drops pending ones has
    // nothing left to lose.
    trap.Ignore([&] { Unload(); });
}

void SnippetSetupDialog::cmdCancel_Click() { Unload(); }

void SnippetSetupDialog::cmdRemove_Click() {
    vb::ErrorTrap trap(Object(), "cmdRemove_Click");
    // The popup answers through this flag. Clearing it first keeps an earlier yes from counting,
    // and the test below relies on PopupMenu returning after the choice was handled.
    sure_ = false;
    trap([&] { PopupMenu(mnuSure); });
    if (!sure_) return;
    sure_ = false;
    std::string title = cmbDescription.ListIndex() < 0 ? std::string() : cmbDescription.List(cmbDescription.ListIndex());
    if (title.empty()) return;
    // The row goes: its edits go with it, and the bound view reads the table afresh.
    trap([&] {
        // When the view stands on another row, the edits there do not belong to the deleted
        // snippet and are not dropped at this step.
        if (BoundViewOn(title)) dataControl.UpdateControls();
    });
    // The store deletes on its own connection, so the data control learns of it only through the
    // Refresh that follows.
    bool deleted = TitleDelete(title);
    trap([&] { dataControl.Refresh(); });
    trap([&] { TitlesLoad(""); });
    trap([&] { SnippetRemoved(); });
    if (deleted) trap([&] { MessagesOf(Connect).ShowInfo(DeletedInfo, 5); });
}

// ---- Tokens ----

void SnippetSetupDialog::ctlCodeToken1_TokenClick(const std::string& sToken, bool bIsVariable) {
    vb::ErrorTrap trap(Object(), "ctlCodeToken1_TokenClick");
    ui::TextBox* target = nullptr;
    trap([&] { target = TokenTarget(); });
    // Also null when TokenTarget failed, so that case ends here too.
    if (!target) {
        trap([&] { MessagesOf(Connect).ShowError(NoInsertionPoint); });
        return;
    }
    if (bIsVariable) {
        // Read before the insertion, which replaces the selection and moves it. With start 10 and
        // a token of 3 characters, the new selection starts at 10 + 3 + 1 = 14 and covers the 4
        // letters of Temp, ready to be typed over.
        long start = target->SelStart();
        trap([&] { target->SetSelText(sToken + TokenBaseName); });
        trap([&] {
            target->SetSelStart(start + static_cast<long>(sToken.size()) + TokenBaseNameStart);
            target->SetSelLength(TokenBaseNameLength);
        });
    } else {
        trap([&] { target->SetSelText(sToken); });
    }
    trap([&] { target->SetFocus(); });
}

}  // namespace qv
