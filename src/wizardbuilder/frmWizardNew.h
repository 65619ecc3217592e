#pragma once
// The dialog "Create new wizard": the title, purpose, number of steps and template of a new
// wizard form. The Wizard tab keeps one instance while the add-in is loaded and hides it after
// Create and Cancel, so the next creation offers what was typed last; the close box unloads it,
// and the tab then starts from a new one with the defaults.
//
// The templates are the form files of the add-in's "Templates" folder that carry the line
// `Attribute VB_Ext_KEY = "WizardManager"`, listed by name (the file name less its extension,
// ".frm" in any letter case), sorted;
// the setting "WizardTemplate" names the one preselected. The step count must come to 1 to 98
// (the spin control's range) once rounded: any other entry is refused on the dialog's status
// strip and the dialog stays open.
#include <string>
#include <vector>

#include "host/AddinForm.h"

namespace ui {
class ComboBox;
class CommandButton;
class Label;
class PictureBox;
class TabStrip;
class TextBox;
class UpDown;
}  // namespace ui

namespace vbide {
class VBE;
}

namespace qv {

class ctlErrorShow;

class frmWizardNew : public AddinForm {
public:
    static constexpr int MinSteps = 1;
    static constexpr int MaxSteps = 98;

    frmWizardNew();

    // Shows the dialog modally. True when it was closed with "&Create": the four entries then
    // receive the dialog's values; otherwise they are left as they were.
    bool WizardCreate(std::string& sTitle, std::string& sDescription, int& iSteps, std::string& sTemplate,
                      vbide::VBE* VBInstance);
    // The file of the template chosen at the last Create, as the list found it (its extension
    // in any letter case); the template folder + the name + ".frm" when none was chosen.
    const std::string& TemplateFile() const { return templateFile_; }
    // The folder of the templates: the add-in's folder + "Templates", with a final separator of
    // the kind the add-in's folder uses.
    static std::string TemplateFolder();
    // The number a step text stands for: the number it begins with (0 for none), rounded to an
    // Integer, halves to the even neighbour; -1 when it is too large for one.
    static int StepsOf(const std::string& text);

    bool Confirmed = false;

    ui::TabStrip& tabMain;
    ui::PictureBox& picTab;
    ui::Label& lblTitle;
    ui::TextBox& txtTitle;
    ui::Label& lblDescription;
    ui::TextBox& txtDescription;
    ui::Label& lblSteps;
    ui::TextBox& txtSteps;
    ui::UpDown& udSteps;
    ui::Label& Label1;
    ui::ComboBox& cmbTemplate;
    qv::ctlErrorShow& ctlErrorShow1;
    ui::CommandButton& cmdCreate;
    ui::CommandButton& cmdCancel;

private:
    void Layout();
    void TemplatesLoad();
    static bool IsWizardTemplate(const std::string& sPath);
    void cmdCreate_Click();
    void cmdCancel_Click();
    void Form_QueryUnload(int& Cancel, int UnloadMode);

    // The file names of the listed templates, one an entry of cmbTemplate, in its order.
    std::vector<std::string> templateFiles_;
    std::string templateFile_;
};

}  // namespace qv
