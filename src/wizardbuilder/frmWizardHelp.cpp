/*
 * Runs the dialog that adds, changes or removes the HTML help code of a wizard form.
 * WizardHelpEdit is the way in: it keeps the component, decides whether the form already has help
 * code, and fills the fields from defaults or through WizardHelpRead. The settings live in the
 * form's own code as four constant lines, found by text search, so reading and changing must agree
 * on their beginnings and on how values are quoted and numbered. The caption of cmdCreate carries
 * the mode from WizardHelpEdit to cmdCreate_Click. Removal deletes the procedures, buttons and
 * marked block, then records that the help is gone.
 */
#include "wizardbuilder/frmWizardHelp.h"

#include <regex>

#include "host/basMain.h"
#include "host/ctlBrowse.h"
#include "host/ctlErrorShow.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UpDown.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/NotNothing.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/Window.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBControls.h"
#include "platform/vbide/VBForm.h"
#include "wizardbuilder/HelpPageCode.h"
#include "wizardbuilder/WizardForm.h"

namespace qv {

namespace {

// This caption is also the mode flag: cmdCreate_Click compares the button's text with it to choose
// between creating and changing.
constexpr const char* CreateCaption = "&Create";

// The help constants' lines, found by their beginnings.
constexpr const char* FolderLine = "Private Const msHelpPath$ = ";
// Like its neighbours, this is both the text searched for and the start of the line
// WizardHelpChange writes back. If the two differed, a changed form could not be read again.
constexpr const char* NameLine = "Private Const msHelpName$ = ";
constexpr const char* TypeLine = "Private Const miTransType% = ";
constexpr const char* DurationLine = "Private Const mdTransDuration# = ";
// The name the template's help code starts with; it stands for the form's own name.
constexpr const char* TemplateHelpName = "frmWizardTemplate";
// The type number for separate HTML pages. The transitions use -1 upwards, so it lies just below
// their range.
constexpr long HtmlPages = -2;

// The order is part of the stored format, because a transition is saved as its list position less
// one: "Blend" at 0 is saved as -1 and "Random" at 24 as 23. Inserting or moving an entry would
// change the meaning of numbers already in forms.
constexpr const char* Transitions[] = {
    "Blend",
    "Box in  ",
    "Box out  ",
    "Circle in  ",
    "Circle out  ",
    "Wipe up  ",
    "Wipe down  ",
    "Wipe right  ",
    "Wipe left  ",
    "Vertical blinds  ",
    "Horizontal blinds  ",
    "Checkerboard across  ",
    "Checkerboard down  ",
    "Random dissolve ",
    "Split vertical in ",
    "Split vertical out  ",
    "Split horizontal in  ",
    "Split horizontal out  ",
    "Strips left down  ",
    "Strips left up  ",
    "Strips right down  ",
    "Strips right up  ",
    "Random bars horizontal  ",
    "Random bars vertical  ",
    "Random",
};

// The value part of a constant line: the text after its first " = ".
std::string ValueText(const std::string& line) {
    // Only the first " = " counts, so a folder or name that contains one itself is kept whole.
    const size_t at = line.find(" = ");
    return at == std::string::npos ? std::string() : line.substr(at + 3);
}

// The string literal a constant line assigns, its doubled quotes undone; the trimmed value when
// it holds none.
std::string LiteralOf(const std::string& line) {
    // The value "a ""b""" followed by a comment gives a "b": a doubled quote adds one quote and
    // skips its partner, and the first single quote ends the text, which drops the comment. A
    // literal without a closing quote runs to the end of the line.
    const std::string value = ValueText(line);
    if (value.empty() || value[0] != '"') return vb::Trim(value);
    std::string text;
    for (size_t i = 1; i < value.size(); ++i) {
        if (value[i] != '"') {
            text += value[i];
            continue;
        }
        if (i + 1 < value.size() && value[i + 1] == '"') {
            text += '"';
            ++i;
            continue;
        }
        break;
    }
    return text;
}

// The number a constant line assigns, as written (up to a blank or a comment).
std::string NumberOf(const std::string& line) {
    // A line ending in 0.5 ' seconds gives 0.5. With nothing to cut at, find_first_of returns npos
    // and substr keeps the whole value.
    const std::string value = vb::Trim(ValueText(line));
    return value.substr(0, value.find_first_of(" \t'"));
}

// The counterpart of LiteralOf: a"b is written as "a""b", and reading that line gives a"b again.
std::string Quoted(const std::string& text) { return "\"" + vb::Replace(text, "\"", "\"\"") + "\""; }

// The whole text has to match, so 1, 0.5 and .5 pass, while an empty text, 1., -1 and 1,5 do not.
// The point is the only decimal sign because the text goes into the code as a number literal.
bool IsDuration(const std::string& text) {
    static const std::regex number(R"((\d+(\.\d+)?|\.\d+))");
    return std::regex_match(text, number);
}

}  // namespace

frmWizardHelp::frmWizardHelp()
    : AddinForm("frmWizardHelp", "Create HTML Help generating code"),
      tabMain(Add<ui::TabStrip>("tabMain")),
      picTab(Add<ui::PictureBox>("picTab")),
      Label2(Add<ui::Label>("Label2")),
      txtFolder(Add<ui::TextBox>("txtFolder")),
      ctlButton1(Add<qv::ctlBrowse>("ctlButton1")),
      Label3(Add<ui::Label>("Label3")),
      txtName(Add<ui::TextBox>("txtName")),
      optStyle0(AddElement<ui::OptionButton>("optStyle", 0)),
      optStyle1(AddElement<ui::OptionButton>("optStyle", 1)),
      fraDHTML(Add<ui::Frame>("fraDHTML")),
      Label1(Add<ui::Label>("Label1")),
      cmbTransitionType(Add<ui::ComboBox>("cmbTransitionType")),
      lblDuration(Add<ui::Label>("lblDuration")),
      txtDuration(Add<ui::TextBox>("txtDuration")),
      udDuration(Add<ui::UpDown>("udDuration")),
      ctlErrorShow1(Add<qv::ctlErrorShow>("ctlErrorShow1")),
      cmdRemove(Add<ui::CommandButton>("cmdRemove")),
      cmdCreate(Add<ui::CommandButton>("cmdCreate")),
      cmdCancel(Add<ui::CommandButton>("cmdCancel")) {
    // Layout runs before the handlers are connected, so the starting values it sets do not reach
    // them and cmdCreate stays disabled.
    Layout();
    auto enableCreate = [this] { cmdCreate.SetEnabled(true); };
    // Editing a field makes cmdCreate available. In change mode this is what turns the button on,
    // since WizardHelpEdit leaves it off.
    for (ui::TextBox* field : {&txtFolder, &txtName, &txtDuration}) {
        field->OnChange.Connect(enableCreate);
        field->OnGotFocus.Connect([] { basMain::TextSelectAll(); });
    }
    cmbTransitionType.OnClick.Connect(enableCreate);
    optStyle0.OnClick.Connect([this] { optStyle_Click(0); });
    optStyle1.OnClick.Connect([this] { optStyle_Click(1); });
    ctlButton1.OnFileSelected.Connect([this](std::string& sFileName) { ctlButton1_FileSelected(sFileName); });
    cmdCreate.OnClick.Connect([this] { cmdCreate_Click(); });
    cmdRemove.OnClick.Connect([this] { cmdRemove_Click(); });
    // Cancel only hides the dialog and writes nothing, whereas the other two buttons unload it
    // when they are done.
    cmdCancel.OnClick.Connect([this] { Hide(); });
}

void frmWizardHelp::Layout() {
    SetBorderStyle(ui::borderstyle::FixedDialog);
    Move(0, 0, 5400, 4785);
    tabMain.Tabs().Add(0, "", "Details");
    tabMain.Move(120, 120, 5175, 4095);
    picTab.SetBorderStyle(0);
    picTab.SetTabStop(false);
    picTab.Move(180, 450, 5055, 3705);
    // Containers are assigned before the controls are moved, because a control's position is
    // measured within its container: txtFolder at 960, 480 is a place inside picTab.
    for (ui::Control* inside : std::initializer_list<ui::Control*>{
             &Label2, &txtFolder, &ctlButton1, &Label3, &txtName, &optStyle0, &fraDHTML, &optStyle1})
        inside->SetContainer(&picTab);
    for (ui::Control* inside :
         std::initializer_list<ui::Control*>{&Label1, &cmbTransitionType, &lblDuration, &txtDuration, &udDuration})
        inside->SetContainer(&fraDHTML);

    Label2.SetCaption("Folder:");
    Label2.Move(360, 495, 615, 255);
    txtFolder.Move(960, 480, 3495, 285);
    ctlButton1.SetBrowseAction(ctlBrowse::ActionFolder);
    ctlButton1.Move(4440, 480, 300, 285);
    Label3.SetCaption("Name:");
    Label3.Move(360, 855, 615, 255);
    txtName.Move(960, 840, 2895, 285);
    optStyle0.SetCaption("HTML: separate pages for steps");
    optStyle0.Move(480, 1560, 2655, 255);
    fraDHTML.SetCaption("DHTML");
    fraDHTML.Move(360, 1920, 4335, 1455);
    optStyle1.SetCaption("DHTML: transitions between steps");
    optStyle1.Move(480, 1920, 2775, 255);
    optStyle1.SetValue(true);
    Label1.SetCaption("Transition:");
    Label1.Move(480, 510, 1215, 255);
    cmbTransitionType.SetStyle(ui::combostyle::DropDownList);
    cmbTransitionType.Move(1800, 480, 2055, 315);
    for (const char* transition : Transitions) cmbTransitionType.AddItem(transition);
    lblDuration.SetCaption("Duration (secs):");
    lblDuration.Move(480, 855, 1215, 255);
    txtDuration.SetAlignment(ui::alignment::Center);
    txtDuration.Move(1800, 840, 375, 285);
    // A fallback only: WizardHelpEdit puts 1 here for a form without help code, and WizardHelpRead
    // overwrites it when the duration line exists.
    txtDuration.SetText("0.5");
    udDuration.Move(2160, 840, 240, 285);

    ctlErrorShow1.Move(120, 4320, 1215, 375);
    cmdRemove.SetCaption("&Remove");
    cmdRemove.SetEnabled(false);
    cmdRemove.Move(1440, 4320, 1215, 375);
    cmdCreate.SetCaption(CreateCaption);
    cmdCreate.SetEnabled(false);
    cmdCreate.Move(2760, 4320, 1215, 375);
    cmdCancel.SetCaption("&Cancel");
    cmdCancel.SetCancel(true);
    cmdCancel.Move(4080, 4320, 1215, 375);

    // Tab order follows the list, so a new control has to be entered at the place where the focus
    // should reach it.
    int tabIndex = 0;
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &picTab, &Label2, &txtFolder, &ctlButton1, &Label3, &txtName, &optStyle0, &optStyle1, &fraDHTML,
             &Label1, &cmbTransitionType, &lblDuration, &txtDuration, &udDuration, &cmdRemove, &cmdCreate,
             &cmdCancel, &tabMain})
        control->SetTabIndex(tabIndex++);
}

// Three sources are tried in turn: the name recorded in the component's property, then a module
// variable whose name ends in CurrentStep and whose line declares an Integer, then the template's
// name. A variable called miCurrentStep is found by the second.
std::string frmWizardHelp::StepVariableOf(vbide::VBComponent& component) {
    const std::string recorded = component.ReadProperty("WizardStepVariable");
    if (!recorded.empty()) return recorded;
    if (auto module = component.CodeModule()) {
        for (const vbide::Member& member : *module->Members()) {
            const std::string& name = member.Name();
            // The suffix has 11 letters, so shorter names are skipped before the comparison, which
            // ignores case.
            if (member.Type() != vbide::MemberType::Variable || name.size() < 11 ||
                vb::StrComp(vb::Right(name, 11), "CurrentStep", vb::CompareMethod::Text) != 0)
                continue;
            // The type is read from the text of the declaring line, so a CurrentStep variable of
            // another type is passed over and the search goes on.
            if (vb::InStr(module->Lines(member.CodeLocation(), 1), " As Integer", vb::CompareMethod::Text) > 0)
                return name;
        }
    }
    return HelpPageCode::TemplateStepVariable;
}

// A missing component or code module becomes an error here, so the search and edit methods need no
// checks of their own but have to run under a trap.
vbide::CodeModule& frmWizardHelp::Module() const {
    return vb::NotNothing(vb::NotNothing(component_.get()).CodeModule().get());
}

// Find takes the line by reference and overwrites it with the line of the match, which is why
// startLine is returned. The three false flags turn off whole words, case and patterns, so
// characters such as $ and # in the constant names are taken literally.
std::optional<long> frmWizardHelp::LineOf(const std::string& target, long startLine, long endLine) const {
    long startColumn = -1, endColumn = -1;
    if (!Module().Find(target, startLine, startColumn, endLine, endColumn, false, false, false)) return std::nullopt;
    return startLine;
}

// For edits that cannot go on without the line: it raises an error where LineOf returns nothing,
// so no line is replaced or deleted by a wrong number.
long frmWizardHelp::RequiredLineOf(const std::string& target, long startLine, long endLine) const {
    if (auto line = LineOf(target, startLine, endLine)) return *line;
    vb::Raise(vb::err::InvalidProcedureCall, "The form's code has no line \"" + target + "\".");
}

void frmWizardHelp::WizardHelpEdit(std::shared_ptr<vbide::VBComponent> oVBComponent) {
    vb::ErrorTrap trap("frmWizardHelp", "WizardHelpEdit");
    trap([&] { SetOwnerHWnd(vb::NotNothing(VBInstance).MainWindow().HWnd()); });
    // The component is kept before the mode is worked out, because LineOf reaches the code through
    // it.
    component_ = std::move(oVBComponent);
    // This stays false if the check below fails, and the dialog then opens for creating.
    bool changeMode = false;
    trap([&] {
        // A form that holds the help block already is changed, never given a second one.
        changeMode = vb::NotNothing(component_.get()).ReadProperty("WizardHelp") == "Yes" ||
                     LineOf(HelpPageCode::StartMarker).has_value();
    });
    if (changeMode) {
        trap([&] { WizardHelpRead(); });
        // This has to follow WizardHelpRead: filling the fields raises their change events, which
        // enable cmdCreate. Turning it off afterwards leaves it waiting for an edit by the user.
        trap([&] {
            cmdRemove.SetEnabled(true);
            cmdCreate.SetCaption("&Change");
            cmdCreate.SetEnabled(false);
        });
    } else {
        trap([&] {
            // A project that has not been saved has no file name, and the folder field is then
            // left empty for the user to fill.
            std::string folder, name, extension;
            const std::string project = vb::NotNothing(VBInstance->ActiveVBProject().get()).FileName();
            if (!project.empty()) basMain::Filename(project, folder, name, extension);
            // The file system names the folder in UTF-8; the dialog and the code hold the code page.
            txtFolder.SetText(vb::Utf8ToAnsi(folder));
        });
        trap([&] { txtName.SetText(component_->Name()); });
        trap([&] { txtDuration.SetText("1"); });
        trap([&] { cmbTransitionType.SetListIndex(0); });
        // The defaults above already make a complete set, so the button is available at once.
        trap([&] {
            cmdRemove.SetEnabled(false);
            cmdCreate.SetCaption(CreateCaption);
            cmdCreate.SetEnabled(true);
        });
    }
    trap([&] { Show(); });
}

// Each setting is read under its own trap, and a constant line that is not there leaves its field
// as it was.
void frmWizardHelp::WizardHelpRead() {
    vb::ErrorTrap trap("frmWizardHelp", "WizardHelpRead");
    auto lineOf = [&](const char* search) {
        const auto line = LineOf(search);
        return line ? Module().Lines(*line, 1) : std::string();
    };
    trap([&] {
        if (auto line = LineOf(FolderLine)) txtFolder.SetText(LiteralOf(Module().Lines(*line, 1)));
    });
    trap([&] {
        if (!LineOf(NameLine)) return;
        const std::string name = LiteralOf(lineOf(NameLine));
        // A form still holding the template's name is shown under the component's own name, which
        // a later change then writes into the code.
        txtName.SetText(name == TemplateHelpName ? component_->Name() : name);
    });
    trap([&] {
        if (!LineOf(TypeLine)) return;
        const long type = vb::CInt(vb::Val(NumberOf(lineOf(TypeLine))));
        // HTML pages have no transition, so the list keeps no choice; optStyle_Click picks the
        // first entry if the user turns to DHTML later.
        if (type == HtmlPages) {
            optStyle0.SetValue(true);
            return;
        }
        optStyle1.SetValue(true);
        // Undoes the shift by one: a stored -1 selects entry 0, "Blend", and a stored 5 selects
        // entry 6, "Wipe down".
        cmbTransitionType.SetListIndex(static_cast<int>(type + 1));
    });
    trap([&] {
        if (LineOf(DurationLine)) txtDuration.SetText(NumberOf(lineOf(DurationLine)));
    });
}

void frmWizardHelp::WizardHelpChange() {
    vb::ErrorTrap trap("frmWizardHelp", "WizardHelpChange");
    // List position 0 is written as -1. With no entry chosen the result would be -1 - 1 = -2, the
    // same number as HtmlPages, so DHTML depends on optStyle_Click having selected one.
    const long type = optStyle0.Value() ? HtmlPages : cmbTransitionType.ListIndex() - 1;
    const std::pair<const char*, std::string> lines[] = {
        {FolderLine, FolderLine + Quoted(txtFolder.Text())},
        {NameLine, NameLine + Quoted(txtName.Text())},
        {TypeLine, TypeLine + std::to_string(type)},
        {DurationLine, DurationLine + vb::Trim(txtDuration.Text())},
    };
    // The whole line is replaced, including a comment at its end. Each line is looked up just
    // before it is replaced, and a missing one raises an error instead of being added.
    for (const auto& [search, text] : lines) trap([&] { Module().ReplaceLine(RequiredLineOf(search), text); });
    // WizardHelpEdit reads this mark to open the form in change mode the next time.
    trap([&] { component_->WriteProperty("WizardHelp", "Yes"); });
}

void frmWizardHelp::ProcedureDelete(const std::string& name, const char* closing) {
    const long start = Module().ProcBodyLine(name, vbide::ProcKind::Proc);
    const long end = RequiredLineOf(closing, start);
    Module().DeleteLines(start, end - start + 1);
}

void frmWizardHelp::MarkedBlockDelete() {
    const long start = RequiredLineOf(HelpPageCode::StartMarker, 1, 400);
    const long end = RequiredLineOf(HelpPageCode::EndMarker, 1);
    if (end < start) vb::Raise(vb::err::InvalidProcedureCall, "The help block's end marker stands before its start.");
    Module().DeleteLines(start, end - start + 1);
}

// Takes the help out piece by piece, each under its own trap. The two click procedures go before
// their buttons. Line numbers shift with each deletion, so every step searches the code again
// instead of keeping a number from before.
void frmWizardHelp::WizardHelpRemove() {
    vb::ErrorTrap trap("frmWizardHelp", "WizardHelpRemove");
    trap([&] { ProcedureDelete("cmdHelpCapture_Click", "End Sub"); });
    trap([&] { ProcedureDelete("cmdHelpCreate_Click", "End Sub"); });
    for (const char* button : {"cmdHelpCreate", "cmdHelpCapture"})
        trap([&] {
            auto form = WizardForm::Designer(vb::NotNothing(component_.get()));
            form->VBControls().Remove(*WizardForm::Control(*form, button));
        });
    trap([&] { ProcedureDelete("CaptureForm", "End Function"); });
    trap([&] { MarkedBlockDelete(); });
    // Written last, so that WizardHelpEdit no longer takes the property as a sign of help code; it
    // still looks for the start marker as well.
    trap([&] { component_->WriteProperty("WizardHelp", "No"); });
}

// Index 1 is the DHTML style, the only one for which the transition and duration controls are
// enabled.
void frmWizardHelp::optStyle_Click(int Index) {
    vb::ErrorTrap trap("frmWizardHelp", "optStyle_Click");
    for (ui::Control* inside :
         std::initializer_list<ui::Control*>{&Label1, &cmbTransitionType, &lblDuration, &txtDuration, &udDuration})
        trap.Ignore([&] { inside->SetEnabled(Index == 1); });
    // Transitions need one chosen: a form that had HTML pages has none yet.
    if (Index == 1 && cmbTransitionType.ListIndex() < 0) trap.Ignore([&] { cmbTransitionType.SetListIndex(0); });
    trap.Ignore([&] { cmdCreate.SetEnabled(true); });
}

void frmWizardHelp::ctlButton1_FileSelected(const std::string& sFileName) {
    vb::ErrorTrap trap("frmWizardHelp", "ctlButton1_FileSelected");
    // An empty name leaves the folder field as it is.
    if (sFileName.empty()) return;
    trap([&] { txtFolder.SetText(basMain::WithFinalSeparator(sFileName)); });
}

// Returns true when the duration is not acceptable, after showing the message. The field is
// checked for HTML pages too, since WizardHelpChange writes the duration line for either style.
bool frmWizardHelp::DurationRefused() {
    if (IsDuration(vb::Trim(txtDuration.Text()))) return false;
    ctlErrorShow1.ShowError("Duration: a number of seconds, please.", ctlErrorShow::ErrorIcon, 5);
    return true;
}

void frmWizardHelp::cmdCreate_Click() {
    // Checked before anything is written, so a refused duration leaves the dialog open and the
    // form's code untouched.
    if (DurationRefused()) return;
    vb::ErrorTrap trap("frmWizardHelp", "cmdCreate_Click");
    trap([&] {
        if (cmdCreate.Caption() == CreateCaption)
            WizardHelpCreate();
        else
            WizardHelpChange();
    });
    // Lets waiting events be handled before the dialog is unloaded.
    trap([] { ui::DoEvents(); });
    trap([&] { Unload(); });
}

// No duration check is needed here, because none of the fields is written to the code.
void frmWizardHelp::cmdRemove_Click() {
    vb::ErrorTrap trap("frmWizardHelp", "cmdRemove_Click");
    trap([&] { WizardHelpRemove(); });
    trap([] { ui::DoEvents(); });
    trap([&] { Unload(); });
}

}  // namespace qv
