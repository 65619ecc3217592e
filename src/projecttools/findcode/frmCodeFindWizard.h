#pragma once
// The find-code wizard's reading half: given the project file the user chose (`m_sProject`), it
// lists the project's code files by component name in `cmbFile` (" ALL" first), collects the
// procedure declaration lines of one file or of all of them, filters them by the text of
// `txtFind` (any case, anywhere in the line; 500 ms after the last keystroke) into `lstCode`,
// and puts the source text of the procedures selected there into `txtCode`.
//
//   project file   Form= / UserControl= name the file; Module= / Class= give "name; file";
//                  Designer= / UserDocument= name the file. Relative paths are taken from the
//                  project's folder as the IDE takes them; an absolute path is used as it stands.
//   declarations   a line whose first word (the second after Private, Public or Friend; any
//                  "Static " removed) is Function, Sub or Property.
//
// The dialog: an introduction (-1), "Select VB project" (1, the recent-project picker), "Find
// code" (2), "Selected code" (3) and the finish page (-2), whose options copy the code to the
// clipboard, insert it into the active code pane, add it to a component of the active project
// or make a new standard module of it. Finish closes the wizard only when the option was carried
// out. ShowIntroduction ("Yes"/"No") is kept in the settings section "frmCodeFindWizard".
//
// Unexpected failures go to the error report under "frmCodeFindWizard" and the operation's name.
#include <string>
#include <vector>

#include "host/ToolDialog.h"
#include "host/ctlErrorShow.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"
#include "projecttools/findcode/ctlProjectSelect.h"

namespace qv {

class frmCodeFindWizard : public ToolDialog {
public:
    // The object name its error reports give.
    static constexpr const char* ObjectName = "frmCodeFindWizard";

    static constexpr const char* AllFiles = " ALL";
    static constexpr long FilterDelay = 500;
    static constexpr const char* EmptyCode = "[Code should appear here]";
    static constexpr int StepIntroduction = -1;
    static constexpr int StepFinish = -2;

    frmCodeFindWizard();

    // Makes the wizard the dialog of "Find code...".
    static void Register();
    void ShowMe() override;

    int m_iStep = StepIntroduction;

    std::string m_sProject;
    std::vector<std::string> m_asFilePath;
    std::vector<std::string> m_asProcedure;
    std::vector<int> m_aiProcedureFile;
    long m_iProcedureCount = 0;

    ui::PictureBox& picHeader;
    ui::PictureBox& picIntroduction;
    ui::Label& lblIntroductionTitle;
    ui::Label& lblIntroductionDescription;
    ui::CheckBox& chkIntroduction;
    ui::PictureBox& picWizard(int index) const;
    ui::Label& lblTitle(int index) const;
    ui::Label& lblSubTitle(int index) const;
    ctlProjectSelect& ctlProjectSelect1;
    ui::Label& lblLookIn;
    ui::ComboBox& cmbFile;
    ui::CheckBox& optAdd;
    ui::Timer& tmr;
    ui::ListBox& lstCode;
    ui::Label& lblFind;
    ui::TextBox& txtFind;
    ctlErrorShow& lblFile;
    ui::TextBox& txtCode;
    ui::PictureBox& picFinish;
    ui::Label& lblFinishTitle;
    ui::Label& lblFinishDescription;
    ui::OptionButton& optCodeComplete(int index) const;
    ui::ComboBox& cmbCodeDrop;
    ui::TextBox& txtComponent;
    ui::PictureBox& picFooter;
    ctlErrorShow& ctlErrorShow1;
    ui::CommandButton& cmdNavBack;
    ui::CommandButton& cmdNavNext;
    ui::CommandButton& cmdCancel;

    void ProjectComponentsRefresh();
    void ReadFile(bool iAll);
    void FunctionsRefresh();
    static int ListItemsSelected(const ui::ListBox& list);
    // Gives a multi-line text box tab stops, in dialog units; False when it could not.
    static bool SetTBTabStops(ui::TextBox& TB, const std::vector<double>& TabStops);

    // " 4 functions, 12 procedures, 3 properties."
    static std::string CountsMessage(long functions, long procedures, long properties);
    // The declaration keyword of a line ("Function", "Sub", "Property"), "" for any other line.
    static std::string DeclarationKeyword(const std::string& line);

private:
    void AddOptions();
    void Layout();
    void PagesLayout();
    void FinishLayout();
    void WizardShowStep(int step);
    void FocusFirstControl(ui::Control& page);
    static void ControlEnable(ui::Control& control, bool enable);
    void WizardFinishSetup();
    bool WizardFinish();
    bool FinishWith(int option, const std::string& code);
    // The IDE the wizard was shown in; error 91 without one.
    vbide::VBE& Ide() const;
    void cmdNavNext_Click();
    void cmdNavBack_Click();
    void cmdCancel_Click();
    void optCodeComplete_Click(int index);
    void txtComponent_Change();
    void optAdd_Click();
    // The hint naming the file of the declaration under the mouse.
    void lstCode_MouseMove(int button, double y);
    void Form_QueryUnload();
    std::string VBDesignerName(const std::string& path);
    std::string VBUserDocumentName(const std::string& path);
    // The component name and file of a project line, false for a line that names no code file.
    bool ProjectLineRead(const std::string& folder, const std::string& line, std::string& name, std::string& path);
    // Adds the declarations of one file; false when it could not be read.
    void FileRead(int fileIndex, long counts[3]);
    void CodeGet();
    std::string ProcedureText(int item);
    void txtFind_Change();
    void tmr_Timer();

    unsigned long filterRuns_ = 0;
};

}  // namespace qv
