#pragma once
// The string-to-code wizard: a modeless dialog that takes a text (at first the clipboard's) and
// turns it into code of one of four kinds (StringCode): a string variable built line by line, a
// "With Response" block, statements writing a file, or the statements filling a list view with
// the text's tab-separated rows. It leads through an introduction, four pages and a finish page
// that copies the code to the clipboard or inserts it above the selection of the active code
// pane.
//
// Pages. `iCurrentStep` names the page shown: -1 the introduction, 1 the text, 2 the function, 3
// the list view (only for the list-view kind), 4 the code, -2 the finish page. Next refuses an
// empty text on page 1 ("There must be a string to work with"); it builds the preview the first
// time page 3 is entered and writes the code each time page 4 is entered. Back never rebuilds.
// Closing the dialog in any way writes "ShowIntroduction" ("No" while "Don't show introduction
// again" is ticked).
//
// The preview. `ListViewString` reads the text as rows (every piece ended by a line break, and a
// last piece that is not empty) of tab-separated fields; the widest row gives the columns, the
// first row their titles when "First row contains column titles" is ticked. The column editor
// (index, text, alignment, width, insert, remove) works on the column the index names, and an
// index naming no column changes nothing; the key-column list follows every column edit, keeping
// its choice while that column exists, else choosing the first column.
//
// Finish. When the code pane is gone by the time Finish is pressed, nothing is lost: the wizard
// stays on the finish page with "Copy to clipboard" chosen and says so in its status strip.
#include <string>
#include <vector>

#include "host/ToolDialog.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UpDown.h"

namespace qv {

class ctlErrorShow;
class ctlOption;

class frmStringWizard : public ToolDialog {
public:
    static constexpr const char* FormName = "frmStringWizard";
    static constexpr int IntroductionPage = -1;
    static constexpr int FinishPage = -2;
    static constexpr int PageCount = 4;
    static constexpr int ListViewKind = 3;

    frmStringWizard();

    // Makes the dialog known to the add-in object under its form name (a new one per opening).
    static void Register();

    void ShowMe() override;
    // Sets the tab stops (dialog units) of a multi-line text box.
    void SetTBTabStops(ui::TextBox& TB, const std::vector<long>& TabStops);
    // Rebuilds the preview list, the key-column list and the spinner's range from the text.
    void ListViewString();

    int CurrentStep() const { return iCurrentStep; }

    // The header and the pages.
    ui::PictureBox& picHeader;
    ui::PictureBox& picTitleLogo;
    ui::PictureBox& picIntroduction;
    ui::Label& lblIntroductionTitle;
    ui::Label& lblIntroductionDescription;
    ui::CheckBox& chkIntroduction;
    ui::PictureBox& picFinish;
    ui::Label& lblFinishTitle;
    ui::Label& lblFinishDescription;
    ui::PictureBox& picWatermark0;
    ui::PictureBox& picWizard(int page) const;
    ui::Label& lblTitle(int page) const;
    ui::Label& lblSubTitle(int page) const;
    ui::OptionButton& optCodeComplete(int index) const;

    // Page 1.
    ui::TextBox& txtString;

    // Page 2.
    ctlOption& ctlOption1;
    ui::OptionButton& optCreate(int index) const;
    ui::ComboBox& cmbType;
    ui::Label& lblNamed;
    ui::ComboBox& cmbVariable;
    ui::CheckBox& chkFirstRowFields;
    ctlOption& ctlOptionAppend;
    ui::ComboBox& cmbAppend;

    // Page 3.
    ui::TabStrip& tabListView1;
    ui::ListView& lvw;
    ui::PictureBox& picTab(int index) const;
    ui::Label& lblIndex;
    ui::TextBox& txtIndex;
    ui::UpDown& udIndex;
    ui::CommandButton& cmdInsertColumn;
    ui::CommandButton& cmdRemoveColumn;
    ui::Label& lblText;
    ui::TextBox& txtText;
    ui::Label& lblAlignment;
    ui::ComboBox& cmbAlignment;
    ui::Label& lblWidth;
    ui::TextBox& txtWidth;
    ui::Frame& fraItemKey;
    ui::CheckBox& chkItemKey;
    ui::Label& lblKeyColumn;
    ui::ComboBox& cmbKeyColumn;
    ui::Label& lblKeySuffix;
    ui::TextBox& txtKeySuffix;

    // Page 4.
    ui::TextBox& txtCode;

    // The footer.
    ui::PictureBox& picFooter;
    ctlErrorShow& ctlErrorShow1;
    ui::CommandButton& cmdNavBack;
    ui::CommandButton& cmdNavNext;
    ui::CommandButton& cmdCancel;

private:
    // Layout.
    void HeaderSetUp();
    void IntroductionAndFinishSetUp();
    void PagesSetUp();
    void FunctionPageSetUp();
    void ListViewPageSetUp();
    void ColumnsPanelSetUp();
    void KeyPanelSetUp();
    void FooterSetUp();
    void EventsConnect();

    // Pages and navigation.
    void Form_Load();
    void Form_QueryUnload();
    void WizardShowStep(int step);
    void ControlEnable(ui::Control& control, bool enabled);
    void cmdNavNext_Click();
    void cmdNavBack_Click();
    int ChosenKind() const;
    void FinishPageEnter();
    void ListViewPageEnter();
    void WizardFinish();
    // False (with the wizard kept open on the finish page) when the code pane is gone.
    bool CodePaneInsert();
    void optCreate_Click(int index);
    void chkItemKey_Click();

    // The list-view page.
    void tabListView1_Click();
    void lvw_ColumnClick(ui::ColumnHeader& column);
    void txtIndex_Change();
    void txtText_Change();
    void txtWidth_Change();
    void cmbAlignment_Click();
    void cmdInsertColumn_Click();
    void cmdRemoveColumn_Click();
    // The column the index field names; nullptr when it names none.
    ui::ColumnHeader* EditedColumn() const;
    int EditedIndex() const;
    // Fills the key-column list with the column titles; `choice` is the column (from 0) to keep
    // chosen, or -1 for the first.
    void KeyColumnsFill(int choice);

    // The code page.
    void CodeCreate();

    int iCurrentStep = IntroductionPage;
};

}  // namespace qv
