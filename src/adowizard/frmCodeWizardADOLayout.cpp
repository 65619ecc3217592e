// The wizard's controls, where they sit and what they say when the dialog opens.
#include <initializer_list>

#include "adowizard/AdoWizardShared.h"
#include "adowizard/frmCodeWizardADO.h"
#include "datasource/ctlADOConnection.h"
#include "datasource/ctlADORecordset.h"
#include "datasource/ctlCodeFunction.h"
#include "datasource/ctlField.h"
#include "host/ctlErrorShow.h"
#include "host/ctlFlasher.h"
#include "host/ctlOption.h"

namespace qv {

namespace {

constexpr int DropDownList = 2;
// The panels stack by these numbers: the header takes 0 to 900 and a page runs from 900 to 900 +
// 3795 = 4695. That is also the height of the introduction and finish panels, which cover both
// areas, and the footer starts below it at 4800. Change one and the others must follow.
constexpr double PageTop = 900;
constexpr double PageWidth = 7455;
constexpr double PageHeight = 3795;
using AdoWizard::HiddenLeft;

struct PageText {
    const char* title;
    const char* subtitle;
};

// Entry n - 1 belongs to page n, so the order must follow the page numbers. The size is fixed to
// PageCount: an extra entry does not compile, but a dropped one compiles and leaves null pointers
// for the captions.
constexpr PageText PageTexts[frmCodeWizardADO::PageCount] = {
    {"Select connection",
     "Either select the connection you want to use from the list of most recently used, the list of DataEnvironments "
     "in this project, or create a new connection."},
    {"Select recordset",
     "Select the table, view or stored procedure from the selected connection, to use as the source for your "
     "recordset."},
    {"Select function", "Select the function of the code to be generated, along with the relevant options."},
    {"Select fields", "Select the fields to be used."},
    {"Connection options",
     "Select the method of opening and accessing the database, options that are disabled are not relevant for the "
     "function you selected."},
    {"Parameter options", "As this recordset has parameters, select the way the to create and populate them."},
    {"Code options", "The code can be wrapped in a procedure, with a simple error handler and status code."},
    {"Generated code", "The code below can be dragged and dropped into a code pane.\r\nClick &Next for other options."},
};

// These lines are not indexed by page. The parameter page has no line of its own, and the last
// line stands for the finish panel, which is not a numbered page.
const char* const IntroductionSteps[] = {
    "Select your connection/ database", "Select your table/query/view",
    "Select the function of the code you want to create", "Select the fields to use", "Set a few options",
    "Optionally wrap put the code in a procedure", "View the generated code", "Use the generated code"};

std::string IntroductionText() {
    std::string text =
        "This wizard will guide you through the generation of ActiveX Data Objects (ADO) code to access and "
        "manipulate data in a database. The steps involved are:\r\n\r\n";
    // Byte 0x95 is the bullet of Windows code page 1252, so this text is not UTF-8. The space
    // right after it matters, because a hex escape goes on for as long as hex digits follow.
    for (const char* step : IntroductionSteps) text += std::string("\x95    ") + step + "\r\n";
    return text + "\r\nTo continue, click Next.";
}

// Places option buttons `captions` in `group`, one under the other, starting at index `first`.
template <class Host>
void OptionsAdd(Host& host, ctlOption& group, const std::string& name, int first,
                std::initializer_list<const char*> captions) {
    // The index given here is what the accessors such as optConnection(i) look up later. With
    // `first` 0 and three captions the buttons get indexes 0, 1, 2 at tops 240, 495 and 750.
    int index = first;
    double top = 240;
    for (const char* caption : captions) {
        auto& option = host.template AddElement<ui::OptionButton>(name, index++);
        // The container is set before Move because the position is meant from the group's corner,
        // not from the dialog's.
        option.SetContainer(&group);
        option.SetCaption(caption);
        option.Move(120, top, 3000, 255);
        top += 255;
    }
}

// With `checkBox` true the group has a check box of its own, so the whole choice can be switched
// off; with false one of its options is simply expected to be chosen. The group's value is not set
// here, callers do that where they need it.
void GroupPlace(ctlOption& group, ui::PictureBox& page, const std::string& caption, bool checkBox, double left,
                double top, double width, double height) {
    group.SetContainer(&page);
    group.SetCaption(caption);
    group.SetCheckBox(checkBox);
    group.Move(left, top, width, height);
}

}  // namespace

// The reference members are bound in the order the class declares them. ControlsCreate runs inside
// the initializer of ctlADOConnection1, through the comma operator, so that the page panels and
// titles exist before the controls of page 1 and after are added. At that moment the later
// references are unbound and currentStep_ and the flags are not yet initialized, so ControlsCreate
// may use only the base class. pages_ is declared after the two controls it takes, so both are
// bound by then.
frmCodeWizardADO::frmCodeWizardADO()
    : ToolDialog("frmCodeWizardADO", "ADO Code Wizard"),
      picIntroduction(Add<ui::PictureBox>("picIntroduction")),
      picFinish(Add<ui::PictureBox>("picFinish")),
      picHeader(Add<ui::PictureBox>("picHeader")),
      picWatermark0(AddElement<ui::PictureBox>("picWatermark", 0)),
      lblIntroTitle(Add<ui::Label>("lblIntroTitle")),
      lblIntroText(Add<ui::Label>("lblIntroText")),
      chkIntroduction(Add<ui::CheckBox>("chkIntroduction")),
      lblFinishTitle(Add<ui::Label>("lblFinishTitle")),
      ctlADOConnection1((ControlsCreate(), Add<ctlADOConnection>("ctlADOConnection1"))),
      ctlFlasher1(Add<ctlFlasher>("ctlFlasher1")),
      ctlADORecordset1(Add<ctlADORecordset>("ctlADORecordset1")),
      chkSystem(Add<ui::CheckBox>("chkSystem")),
      ctlCodeFunction1(Add<ctlCodeFunction>("ctlCodeFunction1", CodeDialect::ADO)),
      ctlADOField1(Add<ctlField>("ctlADOField1", CodeDialect::ADO)),
      ctlOptionConnection(Add<ctlOption>("ctlOptionConnection")),
      cmbConnection(Add<ui::ComboBox>("cmbConnection")),
      cmbConnectionObject(Add<ui::ComboBox>("cmbConnectionObject")),
      ctlOptionFields(Add<ctlOption>("ctlOptionFields")),
      ctlOptionQuery(Add<ctlOption>("ctlOptionQuery")),
      ctlOptionCursorType(Add<ctlOption>("ctlOptionCursorType")),
      ctlOptionLockType(Add<ctlOption>("ctlOptionLockType")),
      ctlOptionRecordsetOption(Add<ctlOption>("ctlOptionRecordsetOption")),
      ctlOptionParameters(Add<ctlOption>("ctlOptionParameters")),
      ctlOptionProcedure(Add<ctlOption>("ctlOptionProcedure")),
      cmbScope(Add<ui::ComboBox>("cmbScope")),
      cmbType(Add<ui::ComboBox>("cmbType")),
      lblReturns(Add<ui::Label>("lblReturns")),
      cmbFunction(Add<ui::ComboBox>("cmbFunction")),
      lblName(Add<ui::Label>("lblName")),
      txtName(Add<ui::TextBox>("txtName")),
      lblArguments(Add<ui::Label>("lblArguments")),
      txtArguments(Add<ui::TextBox>("txtArguments")),
      lblProcedure(Add<ui::Label>("lblProcedure")),
      ctlOptionError(Add<ctlOption>("ctlOptionError")),
      ctlOptionStatus(Add<ctlOption>("ctlOptionStatus")),
      lblStatus(Add<ui::Label>("lblStatus")),
      cmbStatus(Add<ui::ComboBox>("cmbStatus")),
      chkTime(Add<ui::CheckBox>("chkTime")),
      txtCode(Add<ui::TextBox>("txtCode")),
      lblFinishDescription(Add<ui::Label>("lblFinishDescription")),
      cmbCodeDrop(Add<ui::ComboBox>("cmbCodeDrop")),
      txtComponent(Add<ui::TextBox>("txtComponent")),
      ctlErrorShow1(Add<ctlErrorShow>("ctlErrorShow1")),
      cmdNavBack(Add<ui::CommandButton>("cmdNavBack")),
      cmdNavNext(Add<ui::CommandButton>("cmdNavNext")),
      cmdCancel(Add<ui::CommandButton>("cmdCancel")),
      pages_(ctlCodeFunction1, ctlADOField1) {
    SetBorderStyle(ui::borderstyle::FixedDialog);
    Move(0, 0, 7455, 5400);
    // The option buttons are not members; the layout calls create them, so an accessor such as
    // optFields(0) has nothing to find before its page's layout has run.
    IntroductionLayout();
    PagesLayout();
    ConnectionPageLayout();
    ParametersPageLayout();
    CodeOptionsPageLayout();
    FinishLayout();
    FooterLayout();
    // Connected last, when every option button exists and the defaults are set, so the SetValue
    // calls of the layout do not reach the handlers connected here.
    EventsConnect();
}

// Indexes 0 to 3 are the values of Destination in the finish code, and DestinationSelected walks
// them in that order.
ui::OptionButton& frmCodeWizardADO::optCodeComplete(int index) const {
    return Get<ui::OptionButton>("optCodeComplete", index);
}

// Relies on IntroductionLayout for the frame of picFinish and fills in the rest of it, including
// how txtCode on page 8 is dragged.
void frmCodeWizardADO::FinishLayout() {
    lblFinishDescription.SetContainer(&picFinish);
    lblFinishDescription.SetCaption(
        "You have successfully completed the ADO Code Wizard.\r\n\r\nThe code you have created can now be used by "
        "selecting  one of the following options and clicking the FINISH button, or can be dragged from the previous "
        "step directly into a code window.");
    lblFinishDescription.Move(2640, 960, 4575, 1335);
    // The order is that of Destination. The last caption is only a starting text:
    // WizardFinishSetup replaces it with "Create new module:" or "Create new class:".
    const char* captions[] = {"Copy to clipboard", "Insert into active codepane", "Insert into:", "Create new file:"};
    for (int i = 0; i <= 3; ++i) {
        auto& option = AddElement<ui::OptionButton>("optCodeComplete", i);
        option.SetContainer(&picFinish);
        option.SetCaption(captions[i]);
        // The tops are 2520, 3000, 3480 and 3960; the last two are the tops of cmbCodeDrop and
        // txtComponent below, so each box stands beside its own option.
        option.Move(3120, 2520 + 480 * i, 1755, 255);
    }
    // The clipboard is the destination that WizardFinishSetup never disables and falls back on
    // when the selected one is not available.
    optCodeComplete(0).SetValue(true);
    // The casts give the list one element type, which two different control classes would not
    // deduce. Both boxes start disabled and grey to match the clipboard choice;
    // optCodeComplete_Click enables the one whose option is picked.
    for (ui::Control* box : {static_cast<ui::Control*>(&cmbCodeDrop), static_cast<ui::Control*>(&txtComponent)}) {
        box->SetContainer(&picFinish);
        box->SetEnabled(false);
        box->SetBackColor(ui::color::ButtonFace);
    }
    // As a drop-down list it takes no typed text, so the target component is one that
    // WizardFinishSetup listed.
    cmbCodeDrop.SetStyle(2);
    cmbCodeDrop.Move(4920, 3480, 1935, 315);
    txtComponent.Move(4920, 3960, 1935, 285);
    // The generated code is dragged out as a copy, never moved.
    txtCode.SetOLEDragMode(1);
    // 1 is the copy effect of OLE. With the move effect left out, a drop target cannot ask for the
    // code to be taken out of the box.
    txtCode.OnOLEStartDrag.Connect([](ui::DataObject&, long& allowedEffects) { allowedEffects = 1; });
}

// Called from the constructor's initializer list, before most reference members are bound, so it
// must not touch them. Elements are numbered from 1 to match the page numbers.
void frmCodeWizardADO::ControlsCreate() {
    for (int page = 1; page <= PageCount; ++page) {
        AddElement<ui::PictureBox>("picStep", page);
        AddElement<ui::Label>("lblTitle", page);
        AddElement<ui::Label>("lblSubTitle", page);
    }
}

// Valid for pages 1 to PageCount. IntroductionStep (-1) and FinishStep (-2) have no element, so a
// caller holding currentStep_ must rule them out first.
ui::PictureBox& frmCodeWizardADO::picStep(int page) const { return Get<ui::PictureBox>("picStep", page); }
ui::Label& frmCodeWizardADO::lblTitle(int page) const { return Get<ui::Label>("lblTitle", page); }
ui::Label& frmCodeWizardADO::lblSubTitle(int page) const { return Get<ui::Label>("lblSubTitle", page); }
// The names looked up here and below must match the strings given to OptionsAdd; a mismatch shows
// only at run time.
ui::OptionButton& frmCodeWizardADO::optConnection(int index) const { return Get<ui::OptionButton>("optConnection", index); }
ui::OptionButton& frmCodeWizardADO::optFields(int index) const { return Get<ui::OptionButton>("optFields", index); }
ui::OptionButton& frmCodeWizardADO::optQuery(int index) const { return Get<ui::OptionButton>("optQuery", index); }
ui::OptionButton& frmCodeWizardADO::optCursorType(int index) const { return Get<ui::OptionButton>("optCursorType", index); }
ui::OptionButton& frmCodeWizardADO::optLockType(int index) const { return Get<ui::OptionButton>("optLockType", index); }
// Unlike the other option arrays this one starts at 1, so there is no optRecordset(0).
ui::OptionButton& frmCodeWizardADO::optRecordset(int index) const { return Get<ui::OptionButton>("optRecordset", index); }
ui::OptionButton& frmCodeWizardADO::optParameters(int index) const { return Get<ui::OptionButton>("optParameters", index); }

void frmCodeWizardADO::IntroductionLayout() {
    // Both full-height panels are framed alike, hidden and also parked at HiddenLeft, so showing
    // one means moving it as well as making it visible.
    for (ui::PictureBox* panel : {&picIntroduction, &picFinish}) {
        panel->SetBorderStyle(0);
        panel->SetTabStop(false);
        panel->SetBackColor(ui::color::WindowBackground);
        panel->Move(HiddenLeft, 0, PageWidth, 4695);
        panel->SetVisible(false);
    }
    picWatermark0.SetContainer(&picIntroduction);
    picWatermark0.SetTabStop(false);
    picWatermark0.Move(0, 0, 2475, 4695);
    lblIntroTitle.SetContainer(&picIntroduction);
    lblIntroTitle.SetCaption("Welcome to the ADO Code Wizard");
    lblIntroTitle.Move(2640, 240, 4575, 615);
    lblIntroText.SetContainer(&picIntroduction);
    lblIntroText.SetCaption(IntroductionText());
    lblIntroText.Move(2640, 960, 4575, 3015);
    chkIntroduction.SetContainer(&picIntroduction);
    chkIntroduction.SetCaption("Don't show introduction again");
    chkIntroduction.Move(2640, 4260, 4575, 255);
    lblFinishTitle.SetContainer(&picFinish);
    lblFinishTitle.SetCaption("Completing the ADO Code Wizard");
    lblFinishTitle.Move(2640, 240, 4575, 615);
}

// All eight pages share one place below the header, and their titles share one place inside it.
// Needs the elements made by ControlsCreate.
void frmCodeWizardADO::PagesLayout() {
    picHeader.SetBorderStyle(0);
    picHeader.SetTabStop(false);
    picHeader.SetBackColor(ui::color::WindowBackground);
    picHeader.Move(0, 0, PageWidth, PageTop);
    for (int page = 1; page <= PageCount; ++page) {
        ui::PictureBox& panel = picStep(page);
        panel.SetBorderStyle(0);
        panel.SetTabStop(false);
        panel.Move(HiddenLeft, PageTop, PageWidth, PageHeight);
        panel.SetVisible(false);
        lblTitle(page).SetContainer(&picHeader);
        lblTitle(page).SetCaption(PageTexts[page - 1].title);
        // The titles are not made invisible as the pages are; their position alone keeps them out
        // of view until a page's pair is moved in.
        lblTitle(page).Move(HiddenLeft, 150, 5295, 255);
        lblSubTitle(page).SetContainer(&picHeader);
        lblSubTitle(page).SetCaption(PageTexts[page - 1].subtitle);
        lblSubTitle(page).Move(HiddenLeft, 375, 5880, 435);
    }
    ctlADOConnection1.SetContainer(&picStep(1));
    ctlADOConnection1.Move(120, 120, 6735, 3555);
    ctlFlasher1.SetContainer(&picStep(1));
    ctlFlasher1.Move(6960, 120, 375, 375);
    ctlADORecordset1.SetContainer(&picStep(2));
    ctlADORecordset1.Move(120, 120, 7215, 3255);
    chkSystem.SetContainer(&picStep(2));
    chkSystem.SetCaption("&Show system objects");
    chkSystem.Move(120, 3435, 3000, 255);
    ctlCodeFunction1.SetContainer(&picStep(3));
    ctlCodeFunction1.Move(720, 0, 5970, 3795);
    ctlADOField1.SetContainer(&picStep(4));
    ctlADOField1.Move(120, 120, 7215, 3555);
    txtCode.SetContainer(&picStep(8));
    txtCode.SetMultiLine(true);
    // Read-only for the user, who can still select and drag the text. WizardFinish places exactly
    // what this box holds, so the box is the generated code's store as well as its display.
    txtCode.SetLocked(true);
    // 3 is both scroll bars in VB. A multi-line box with a horizontal bar does not wrap, so long
    // code lines stay on one line.
    txtCode.SetScrollBars(3);
    txtCode.SetText("[Code should appear here]\r\n");
    txtCode.Move(120, 120, 7215, 3555);
}

// Two columns of width 3555 at 120 and 3780, which leaves a margin of 120 on the right: 3780 +
// 3555 + 120 = 7455.
void frmCodeWizardADO::ConnectionPageLayout() {
    ui::PictureBox& page = picStep(5);
    GroupPlace(ctlOptionConnection, page, "Open connection method", false, 120, 60, 3555, 1095);
    // GeneratorChoices reads this group by number and the choice is kept in the settings between
    // runs, so reordering the captions would change the meaning of both.
    OptionsAdd(*this, ctlOptionConnection, "optConnection", 0,
               {"Connection.Open(\"ConnectString\")", "Connection.Open(Variable)", "Connection object variable"});
    // Hidden at first because the default method, with a literal connect string, needs no variable
    // name. Their tops, 495 and 750, are those of options 1 and 2, which do.
    for (ui::ComboBox* combo : {&cmbConnection, &cmbConnectionObject}) {
        combo->SetContainer(&ctlOptionConnection);
        combo->SetVisible(false);
    }
    cmbConnection.Move(2160, 495, 1335, 315);
    cmbConnectionObject.Move(2160, 750, 1335, 315);
    GroupPlace(ctlOptionFields, page, "Reference fields by", false, 120, 1215, 3555, 1575);
    // "&&" shows as a single ampersand; a lone one would mark the next character as an access key.
    OptionsAdd(*this, ctlOptionFields, "optFields", 0,
               {"Declare && set", "Recordset(\"Fieldname\")", "Recordset(FieldConstant)", "Recordset![Fieldname]",
                "Field array"});
    GroupPlace(ctlOptionQuery, page, "Reference query by", false, 120, 2850, 3555, 855);
    OptionsAdd(*this, ctlOptionQuery, "optQuery", 0, {"Name", "Creating SQL string"});
    GroupPlace(ctlOptionCursorType, page, "Specify cursor type", true, 3780, 60, 3555, 1215);
    // The captions are ADO constant names, and GeneratorChoices takes the text from OptionSelected
    // for this group and the next two, not the number. Treat them as data, not as labels to
    // reword.
    OptionsAdd(*this, ctlOptionCursorType, "optCursorType", 0,
               {"adOpenForwardOnly", "adOpenKeyset", "adOpenDynamic", "adOpenStatic"});
    GroupPlace(ctlOptionLockType, page, "Specify lock type", true, 3780, 1335, 3555, 1215);
    // The index is not the value of the constant: adLockReadOnly is index 0 here but 1 in ADO.
    OptionsAdd(*this, ctlOptionLockType, "optLockType", 0,
               {"adLockReadOnly", "adLockPessimistic", "adLockOptimistic", "adLockBatchOptimistic"});
    GroupPlace(ctlOptionRecordsetOption, page, "Specify options", true, 3780, 2610, 3555, 1215);
    OptionsAdd(*this, ctlOptionRecordsetOption, "optRecordset", 1,
               {"adCmdTable", "adCmdTableDirect", "adCmdStoredProc", "adCmdUnknown"});
    // The three optional groups start switched on, so a cursor type, lock type and command option
    // are specified unless the user unticks them.
    for (ctlOption* group : {&ctlOptionCursorType, &ctlOptionLockType, &ctlOptionRecordsetOption}) group->SetValue(1);
    // Five of the page's option arrays get their first button as default. optRecordset gets none
    // here, so its choice has to be made later, from the recordset.
    optConnection(0).SetValue(true);
    optFields(0).SetValue(true);
    optQuery(0).SetValue(true);
    optCursorType(0).SetValue(true);
    optLockType(0).SetValue(true);
}

void frmCodeWizardADO::ParametersPageLayout() {
    GroupPlace(ctlOptionParameters, picStep(6), "Recreate parameters", false, 120, 60, 7215, 1095);
    // Read by number as the parameter method in GeneratorChoices, so the order of the captions is
    // fixed.
    OptionsAdd(*this, ctlOptionParameters, "optParameters", 0,
               {"Parameters.Append", "Parameters.Refresh && Set", "Command.Execute( , Array of Parameters )"});
    optParameters(0).SetValue(true);
}

void frmCodeWizardADO::CodeOptionsPageLayout() {
    ui::PictureBox& page = picStep(7);
    GroupPlace(ctlOptionProcedure, page, "Create procedure", true, 120, 60, 7215, 2175);
    struct Placed {
        ui::Control* control;
        double left, top, width;
    };
    // Placed is spelled out on each element because the loop cannot deduce a list type from bare
    // braces. ctlOptionError is in the table too, so the error handler group lies inside the
    // procedure group rather than directly on the page.
    for (const Placed& p : {Placed{&cmbScope, 240, 300, 1095}, Placed{&cmbType, 1440, 300, 1095},
                            Placed{&lblReturns, 2640, 345, 735}, Placed{&cmbFunction, 3480, 300, 1335},
                            Placed{&lblName, 240, 705, 1095}, Placed{&txtName, 1440, 660, 3375},
                            Placed{&lblArguments, 240, 1065, 1095}, Placed{&txtArguments, 1440, 1020, 3375},
                            Placed{&lblProcedure, 240, 1380, 6855}, Placed{&ctlOptionError, 240, 1800, 3375}}) {
        p.control->SetContainer(&ctlOptionProcedure);
        p.control->Move(p.left, p.top, p.width, 315);
    }
    for (const char* scope : {"Private", "Public", "Friend"}) cmbScope.AddItem(scope);
    for (const char* type : {"Sub", "Function"}) cmbType.AddItem(type);
    // cmbFunction is not made a drop-down list as cmbScope and cmbType are, so it keeps its
    // default style, which in VB accepts text outside the list. These basic types do not cover a
    // function that returns an object, for example.
    for (const char* type : {"Boolean", "Currency", "Date", "Double", "Integer", "Long", "Single", "String", "Variant"})
        cmbFunction.AddItem(type);
    // Neither list gets a selected entry here; the choice must be set before the procedure header
    // is read from them.
    cmbScope.SetStyle(DropDownList);
    cmbType.SetStyle(DropDownList);
    lblReturns.SetCaption("Returns:");
    lblName.SetCaption("Name:");
    lblArguments.SetCaption("Arguments:");
    lblProcedure.SetCaption("[Example shown here]");
    ctlOptionError.SetCaption("Create error handler");
    ctlOptionError.SetCheckBox(true);
    ctlOptionError.SetEnabled(false);
    // A group of its own on the page, beside the procedure group and not inside it. It starts at
    // 2295, 60 below the other's end at 60 + 2175.
    GroupPlace(ctlOptionStatus, page, "Create status code", true, 120, 2295, 7215, 1095);
    lblStatus.SetContainer(&ctlOptionStatus);
    lblStatus.SetCaption("After:");
    lblStatus.Move(240, 345, 1095, 255);
    cmbStatus.SetContainer(&ctlOptionStatus);
    cmbStatus.SetStyle(DropDownList);
    // The intervals mix three measures: a number of records, a share of them, and elapsed time.
    for (const char* after : {"each record", "every 10th record", "1% records", "5% records", "0.5 seconds", "1 second"})
        cmbStatus.AddItem(after);
    cmbStatus.Move(1440, 300, 2175, 315);
    chkTime.SetContainer(&ctlOptionStatus);
    chkTime.SetCaption("Calculate time taken");
    chkTime.Move(240, 705, 3375, 255);
}

void frmCodeWizardADO::FooterLayout() {
    // The footer controls get no container, so they sit on the dialog itself and stay in place
    // while the panels above them change.
    ctlErrorShow1.Move(120, 4800, 3375, 375);
    struct Button {
        ui::CommandButton* button;
        const char* caption;
        double left;
    };
    for (const Button& b : {Button{&cmdNavBack, "< &Back", 3720}, Button{&cmdNavNext, "&Next >", 4905},
                            Button{&cmdCancel, "Cancel", 6210}}) {
        b.button->SetCaption(b.caption);
        b.button->Move(b.left, 4845, 1125, 345);
    }
    // The dialog starts at the introduction, which has nothing before it.
    cmdNavBack.SetEnabled(false);
    // Enter presses Next and Escape presses Cancel. The same Next button is Finish on the last
    // panel, where DestinationCheck disables it while the chosen destination is refused.
    cmdNavNext.SetDefault(true);
    cmdCancel.SetCancel(true);
}

}  // namespace qv
