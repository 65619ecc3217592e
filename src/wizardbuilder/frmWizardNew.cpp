/*
 * Runs the modal dialog that collects the entries for a new wizard form and hands them to its
 * caller. WizardCreate clears Confirmed, refills the template list and blocks in the modal Show
 * until a handler hides or unloads the form; Confirmed then tells whether the entries may be
 * copied out. The template file names are kept in step with the combo box, so its list index finds
 * the file. The check on Create and the copy afterwards both read the step count through StepsOf,
 * so they agree on its value.
 */
#include "wizardbuilder/frmWizardNew.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "host/UserSettings.h"
#include "host/basMain.h"
#include "host/basWizard.h"
#include "host/ctlErrorShow.h"
#include "platform/shell/Environment.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UpDown.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/Window.h"

namespace qv {

namespace {

constexpr int VerticalScrollBar = 2;
// Searched for as a plain substring, so letter case and the single blanks around the equals sign
// must match exactly.
constexpr const char* TemplateMarker = "Attribute VB_Ext_KEY = \"WizardManager\"";

// The three step lines match the step count of 3 that Layout presets. The text is built once and
// does not follow later changes of the count.
std::string DefaultPurpose() {
    std::string text =
        "This wizard will guide you through the \r\n"
        "installation of the Sample product.\r\n"
        "\r\n"
        "The steps involved in this wizard include:\r\n"
        "\r\n";
    // \x95 is the bullet of the Windows-1252 code page. The blank after it also ends the escape: a
    // hexadecimal digit there would be read as part of it.
    for (int n = 1; n <= 3; ++n) text += "\x95    Step " + std::to_string(n) + "\r\n\r\n";
    return text + "\r\nTo continue, click Next.";
}

// The extension includes its dot, and the text comparison ignores case, so "Plain.FRM" passes.
bool IsFormFile(const std::filesystem::path& file) {
    return vb::StrComp(file.extension().string(), ".frm", vb::CompareMethod::Text) == 0;
}

}  // namespace

// The controls are reference members, so each must be bound here; C++ creates them in the order
// the header declares them, whatever the order of this list.
frmWizardNew::frmWizardNew()
    : AddinForm("frmWizardNew", "Create new wizard"),
      tabMain(Add<ui::TabStrip>("tabMain")),
      picTab(Add<ui::PictureBox>("picTab")),
      lblTitle(Add<ui::Label>("lblTitle")),
      txtTitle(Add<ui::TextBox>("txtTitle")),
      lblDescription(Add<ui::Label>("lblDescription")),
      txtDescription(Add<ui::TextBox>("txtDescription")),
      lblSteps(Add<ui::Label>("lblSteps")),
      txtSteps(Add<ui::TextBox>("txtSteps")),
      udSteps(Add<ui::UpDown>("udSteps")),
      Label1(Add<ui::Label>("Label1")),
      cmbTemplate(Add<ui::ComboBox>("cmbTemplate")),
      ctlErrorShow1(Add<qv::ctlErrorShow>("ctlErrorShow1")),
      cmdCreate(Add<ui::CommandButton>("cmdCreate")),
      cmdCancel(Add<ui::CommandButton>("cmdCancel")) {
    Layout();
    txtTitle.OnGotFocus.Connect([] { basMain::TextSelectAll(); });
    txtSteps.OnGotFocus.Connect([] { basMain::TextSelectAll(); });
    cmdCreate.OnClick.Connect([this] { cmdCreate_Click(); });
    cmdCancel.OnClick.Connect([this] { cmdCancel_Click(); });
    OnQueryUnload.Connect([this](int& cancel, int mode) { Form_QueryUnload(cancel, mode); });
}

void frmWizardNew::Layout() {
    SetBorderStyle(ui::borderstyle::FixedDialog);
    Move(0, 0, 5370, 4305);
    tabMain.Tabs().Add(0, "", "Details");
    tabMain.Move(120, 120, 5175, 3615);
    picTab.SetBorderStyle(0);
    picTab.SetTabStop(false);
    picTab.Move(180, 450, 5055, 3105);
    // From here on these controls' positions count from picTab's corner: the title label at 240,
    // 255 stands at 420, 705 on the form. A tab strip cannot contain controls itself, hence the
    // picture box laid over it.
    for (ui::Control* inside : std::initializer_list<ui::Control*>{
             &lblTitle, &txtTitle, &lblDescription, &txtDescription, &lblSteps, &txtSteps, &udSteps, &Label1,
             &cmbTemplate})
        inside->SetContainer(&picTab);

    lblTitle.SetCaption("Title");
    lblTitle.Move(240, 255, 855, 255);
    txtTitle.Move(1200, 240, 2655, 285);
    txtTitle.SetText("Sample Wizard");
    lblDescription.SetCaption("Purpose");
    lblDescription.Move(240, 600, 855, 255);
    txtDescription.SetMultiLine(true);
    txtDescription.SetScrollBars(VerticalScrollBar);
    txtDescription.Move(1200, 600, 3735, 1605);
    txtDescription.SetText(DefaultPurpose());
    lblSteps.SetCaption("Steps");
    lblSteps.Move(240, 2295, 855, 255);
    txtSteps.SetAlignment(ui::alignment::Center);
    txtSteps.Move(1200, 2280, 375, 285);
    udSteps.Move(1560, 2280, 240, 285);
    // The range limits the arrows only; text typed into txtSteps can be anything, which is why
    // cmdCreate_Click checks it again.
    udSteps.SetMin(MinSteps);
    udSteps.SetMax(MaxSteps);
    udSteps.SetValue(3);
    udSteps.SetBuddyControl(&txtSteps);
    udSteps.SetSyncBuddy(true);
    txtSteps.SetText("3");
    Label1.SetCaption("Template");
    Label1.Move(240, 2670, 855, 255);
    cmbTemplate.SetStyle(ui::combostyle::DropDownList);
    cmbTemplate.Move(1200, 2640, 3735, 315);

    ctlErrorShow1.Move(120, 3840, 2535, 375);
    cmdCreate.SetCaption("&Create");
    cmdCreate.Move(2760, 3840, 1215, 375);
    cmdCancel.SetCaption("&Cancel");
    cmdCancel.SetCancel(true);
    cmdCancel.Move(4080, 3840, 1215, 375);

    // The list order is the Tab key's order, from picTab at 0 to tabMain at 12. A new control
    // needs its place here.
    int tabIndex = 0;
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &picTab, &lblTitle, &txtTitle, &lblDescription, &txtDescription, &lblSteps, &txtSteps, &udSteps,
             &Label1, &cmbTemplate, &cmdCreate, &cmdCancel, &tabMain})
        control->SetTabIndex(tabIndex++);
}

bool frmWizardNew::WizardCreate(std::string& sTitle, std::string& sDescription, int& iSteps, std::string& sTemplate,
                                vbide::VBE* VBInstance) {
    vb::ErrorTrap trap("frmWizardNew", "WizardCreate");
    // The instance is reused, so a Create from an earlier showing would otherwise still count as
    // this one's answer.
    Confirmed = false;
    trap([&] {
        if (VBInstance) SetOwnerHWnd(VBInstance->MainWindow().HWnd());
    });
    // Read again at each showing, so template files added or removed since the last one are
    // noticed.
    trap([&] { TemplatesLoad(); });
    trap([&] {
        ctlErrorShow1.HideError();
        // Returns once the form is hidden or unloaded. Create only hides it, so the controls can
        // still be read below.
        Show(ui::showmode::Modal);
        ui::DoEvents();
    });
    if (Confirmed) {
        sTitle = txtTitle.Text();
        sDescription = txtDescription.Text();
        // An index of -1 means nothing is selected and gives an empty template name. Otherwise the
        // index picks the file name as found on disk: for "Plain.FRM", sTemplate becomes "Plain"
        // while templateFile_ keeps ".FRM", which matters where file names are case-sensitive.
        const int chosen = cmbTemplate.ListIndex();
        sTemplate = chosen < 0 ? std::string() : cmbTemplate.Text();
        templateFile_ = TemplateFolder() + (chosen < 0 || static_cast<size_t>(chosen) >= templateFiles_.size()
                                                ? sTemplate + ".frm"
                                                : templateFiles_[static_cast<size_t>(chosen)]);
        iSteps = StepsOf(txtSteps.Text());
    }
    return Confirmed;
}

std::string frmWizardNew::TemplateFolder() {
    return basMain::WithFinalSeparator(basMain::WithFinalSeparator(shell::AddinFolder()) + "Templates");
}

// Examples: "12 steps" gives 12, "2.5" gives 2, "3.5" gives 4, "abc" gives 0, and "40000" exceeds
// an Integer's 32767 and gives -1. Both 0 and -1 lie below MinSteps, so the caller's range check
// refuses them without a case of their own.
int frmWizardNew::StepsOf(const std::string& text) {
    try {
        return vb::CInt(vb::Val(text));
    } catch (const vb::Error&) {  // beyond an Integer: no step count at all
        return -1;
    }
}

void frmWizardNew::TemplatesLoad() {
    vb::ErrorTrap trap("frmWizardNew", "TemplatesLoad");
    struct Listed {
        std::string name, file;
    };
    // Name and file are collected as pairs and sorted together before the combo box is filled, so
    // that both lists get the same order.
    std::vector<Listed> templates;
    trap([&] {
        cmbTemplate.Clear();
        templateFiles_.clear();
        std::error_code missing;  // a folder that is not there lists nothing, as Dir does
        for (const auto& entry : std::filesystem::directory_iterator(basMain::LocalPath(TemplateFolder()), missing)) {
            if (!entry.is_regular_file() || !IsFormFile(entry.path())) continue;
            const std::string file = entry.path().filename().string();
            trap([&] {
                // IsFormFile has established a four-character extension, so cutting 4 is within
                // range: "Plain.FRM" has 9 characters and leaves "Plain".
                if (IsWizardTemplate(TemplateFolder() + file)) templates.push_back({file.substr(0, file.size() - 4), file});
            });
        }
    });
    // The comparison ignores case; names that are equal under it keep the order the folder gave
    // them.
    std::stable_sort(templates.begin(), templates.end(), [](const Listed& a, const Listed& b) {
        return vb::StrComp(a.name, b.name, vb::CompareMethod::Text) < 0;
    });
    for (const Listed& listed : templates)
        trap([&] {
            // Both additions share one trap call, the combo box first: if AddItem raises, the file
            // name is not added either and the indexes still match.
            cmbTemplate.AddItem(listed.name);
            templateFiles_.push_back(listed.file);
        });
    // Needs the filled list, as it selects among its entries.
    trap([&] { basWizard::ListSelectText(cmbTemplate, UserSettings::Read(UserSettings::WizardTemplate)); });
}

bool frmWizardNew::IsWizardTemplate(const std::string& sPath) {
    for (const std::string& line : basWizard::ReadLines(basMain::LocalPath(sPath)))
        if (line.find(TemplateMarker) != std::string::npos) return true;
    return false;
}

void frmWizardNew::cmdCreate_Click() {
    const int steps = StepsOf(txtSteps.Text());
    // A refusal returns with the form still visible, so the modal Show in WizardCreate goes on
    // waiting and Confirmed stays false.
    if (steps < MinSteps || steps > MaxSteps) {
        ctlErrorShow1.ShowError("Steps: a number from " + std::to_string(MinSteps) + " to " +
                                    std::to_string(MaxSteps) + ", please.",
                                ctlErrorShow::ErrorIcon, 5);
        vb::ErrorTrap("frmWizardNew", "cmdCreate_Click").Ignore([&] { txtSteps.SetFocus(); });
        return;
    }
    // Set before Hide, because hiding ends the modal Show and WizardCreate then tests this flag.
    Confirmed = true;
    Hide();
    ui::DoEvents();
}

void frmWizardNew::cmdCancel_Click() {
    Confirmed = false;
    // Hiding instead of unloading keeps the typed entries for the next showing.
    Hide();
}

// Cancel is left unchanged, so this handler does not hold up the unloading; with Confirmed false,
// WizardCreate does not read the controls of the unloaded form.
void frmWizardNew::Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
    Confirmed = false;
}

}  // namespace qv
