#pragma once
// The dialog "Create HTML Help generating code": gives a wizard form the code that writes help
// pages for it when the user's program runs (Create), changes the four help constants of that
// code (Change) or removes it again (Remove). A form whose component property "WizardHelp" is
// "Yes", or whose code already holds the help block's start marker, opens in change mode with its
// settings read back from the constants; any other form opens in create mode.
//
// The constants are found by their fixed line beginnings and always replaced whole: the folder
// and name as string literals (their quotes doubled), the transition as a number (-2 HTML pages,
// -1 blend, 0 to 23 a reveal transition), the duration as a number. A duration that is no number
// is refused on the dialog's status strip and nothing is written. A line or marker that cannot be
// found is reported and no other line is changed or deleted in its place.
#include <memory>
#include <optional>
#include <string>

#include "host/AddinForm.h"

namespace ui {
class ComboBox;
class CommandButton;
class Frame;
class Label;
class OptionButton;
class PictureBox;
class TabStrip;
class TextBox;
class UpDown;
}  // namespace ui

namespace vbide {
class CodeModule;
class VBComponent;
}  // namespace vbide

namespace qv {

class ctlBrowse;
class ctlErrorShow;

class frmWizardHelp : public AddinForm {
public:
    frmWizardHelp();

    // Prepares the dialog for the wizard form and shows it modelessly.
    void WizardHelpEdit(std::shared_ptr<vbide::VBComponent> oVBComponent);

    // The name the form's code gives its step variable: the property "WizardStepVariable", else
    // the module-level Integer whose name ends in "CurrentStep", else "miCurrentStep".
    static std::string StepVariableOf(vbide::VBComponent& component);

    ui::TabStrip& tabMain;
    ui::PictureBox& picTab;
    ui::Label& Label2;
    ui::TextBox& txtFolder;
    qv::ctlBrowse& ctlButton1;
    ui::Label& Label3;
    ui::TextBox& txtName;
    ui::OptionButton& optStyle0;
    ui::OptionButton& optStyle1;
    ui::Frame& fraDHTML;
    ui::Label& Label1;
    ui::ComboBox& cmbTransitionType;
    ui::Label& lblDuration;
    ui::TextBox& txtDuration;
    ui::UpDown& udDuration;
    qv::ctlErrorShow& ctlErrorShow1;
    ui::CommandButton& cmdRemove;
    ui::CommandButton& cmdCreate;
    ui::CommandButton& cmdCancel;

private:
    void Layout();
    void WizardHelpRead();
    void WizardHelpChange();
    void WizardHelpCreate();
    void WizardHelpRemove();
    void optStyle_Click(int Index);
    void ctlButton1_FileSelected(const std::string& sFileName);
    void cmdCreate_Click();
    void cmdRemove_Click();
    bool DurationRefused();
    vbide::CodeModule& Module() const;
    // The line of the first match of `target` from `startLine` to `endLine` (-1: the end).
    std::optional<long> LineOf(const std::string& target, long startLine = 1, long endLine = -1) const;
    long RequiredLineOf(const std::string& target, long startLine = 1, long endLine = -1) const;
    void ProcedureDelete(const std::string& name, const char* closing);
    void MarkedBlockDelete();

    std::shared_ptr<vbide::VBComponent> component_;
};

}  // namespace qv
