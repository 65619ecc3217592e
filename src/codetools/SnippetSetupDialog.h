#pragma once
// What the three snippet setup dialogs ("Setup code insert", "Setup quick code", "Setup control
// code") share: the title list over the kind's snippet table, the bound view (a data control and
// the code boxes bound to the columns of the current row), the token picker, Add (through the
// kind's add-title dialog), Remove (after the "Sure" popup), Apply and Cancel. Each dialog adds
// its own boxes, tabs and reactions through the hooks below.
//
// When the bound view writes. Choosing another title writes the edits of the row it leaves; so
// do Add (before the add-title dialog opens) and Apply. A write that fails (the row was deleted
// by another dialog, the file is locked) goes to the error report and the dialog keeps the
// edits: the move, the Add or the closing does not happen. Cancel, Escape and the close box drop
// the current row's edits. Remove drops the edits of the row it deletes and reads the bound view
// afresh; "Deleted !" is shown only when a row was deleted. Two dialogs on one row: the later
// write wins (only changed columns are written).
#include <string>
#include <vector>

#include "host/ToolDialog.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Data.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/Value.h"

namespace qv {

class ctl3DLine;
class ctlCodeToken;
struct SnippetKind;
struct SnippetTitleAddKind;

// What sets one setup dialog apart, as data.
struct SnippetSetupKind {
    const char* formName;
    const char* caption;
    double clientWidth;
    double clientHeight;
    const SnippetKind& kind;
    const SnippetTitleAddKind& addKind;
    const char* dataControlName;
    long tokenType;
    const char* loadName;    // the load routine's name in error reports ("QuickCodeLoad")
    const char* deleteName;  // the delete routine's ("QuickCodeDelete")
};

class SnippetSetupDialog : public ToolDialog {
public:
    static constexpr const char* NoInsertionPoint = "Must highlight insertion point";
    static constexpr const char* DeletedInfo = "Deleted !";

    explicit SnippetSetupDialog(const SnippetSetupKind& setup);

    // Reads the table, fills the title list (the first title chosen), fills the token picker,
    // gives the code boxes their tab stops and shows the dialog modelessly.
    void ShowMe() override;
    // The tab stops of a multi-line box, in dialog units; a failure is passed over.
    static void SetTBTabStops(ui::TextBox& TB, const std::vector<vb::Value>& TabStops);
    // The load routine: refills the title list and chooses `title` (the first title for "").
    void TitlesLoad(const std::string& title);
    // The delete routine: deletes the row of `title`; true when there was one.
    bool TitleDelete(const std::string& title);

    ui::Label& lbl(int index) const { return Get<ui::Label>("lbl", index); }
    ctl3DLine& ctl3DLine1(int index) const;

    ui::ComboBox& cmbDescription;
    ui::CommandButton& cmdAdd;
    ui::CommandButton& cmdRemove;
    ui::TabStrip& tabMain;
    ctlCodeToken& ctlCodeToken1;
    ui::Data& dataControl;
    ui::CommandButton& cmdApply;
    ui::CommandButton& cmdCancel;
    ui::Menu& mnuSure;
    ui::Menu& mnuDelete;
    ui::Menu& mnuCancel;

protected:
    const SnippetSetupKind& Setup() const { return setup_; }
    // Multi-line, scrolled, taking dropped text.
    static void MakeCodeBox(ui::TextBox& box);
    // Places the title row and the bottom row (the line, the data control, Apply and Cancel).
    void PlaceTitleRow(double labelLeft, double labelTop, double labelWidth, double listLeft, double listWidth,
                       double lineWidth);
    void PlaceBottomRow(double top, double dataWidth, double applyLeft, double lineWidth);
    // A tab key typed into `box` goes in as a character.
    static void TypeTab(ui::TextBox& box, int& keyAscii);
    // Reports the error of a statement under the dialog's name.
    const char* Object() const { return setup_.formName; }

    // The hooks.
    // Before the bound view is read (frmCodeInsert shows its first tab).
    virtual void BeforeShow() {}
    // After it is read (the defaults grid reads its table).
    virtual void GridShow() {}
    // The boxes that get tab stops, in order.
    virtual std::vector<ui::TextBox*> TabStopBoxes() = 0;
    // Where a picked token goes; nullptr when there is no target.
    virtual ui::TextBox* TokenTarget() = 0;
    virtual void tabMain_Click() = 0;
    // After a title was chosen.
    virtual void TitleChosen() {}
    // After a snippet was added and loaded, and after one was removed.
    virtual void SnippetAdded() = 0;
    virtual void SnippetRemoved() = 0;

private:
    void cmbDescription_Click();
    void cmdAdd_Click();
    void cmdApply_Click();
    void cmdCancel_Click();
    void cmdRemove_Click();
    void ctlCodeToken1_TokenClick(const std::string& sToken, bool bIsVariable);
    // Whether the bound view stands on the row of `title`.
    bool BoundViewOn(const std::string& title) const;

    const SnippetSetupKind& setup_;
    bool sure_ = false;
};

}  // namespace qv
