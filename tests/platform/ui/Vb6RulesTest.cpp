// The VB6 rules that dialogs written as their VB6 originals rely on, as a table of event logs:
// each case acts on a small dialog as its user or its code would and lists the events raised, in
// order, with their arguments.
#include <functional>
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListView.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UpDown.h"
#include "platform/ui/UserControl.h"
#include "support/VbErrors.h"

namespace {

using Log = std::vector<std::string>;

// Where the probes log their hooks.
Log* probeLog = nullptr;

// A user control that logs its hooks.
class ctlProbe : public ui::UserControl {
public:
    // The inner text box gives the focus somewhere to go, which the EnterFocus and ExitFocus hooks
    // depend on.
    ctlProbe() : UserControl("ctlProbe") { text = &Add<ui::TextBox>("txtInner"); }
    ui::TextBox* text;

protected:
    void Note(const std::string& what) const {
        // Hooks also run when no test is listening, hence the null check. A test that sets
        // probeLog must keep its log alive until its probes are destroyed, because Terminate still
        // writes to it.
        if (probeLog) probeLog->push_back(Name() + " " + what);
    }
    void InitProperties() override { Note("InitProperties"); }
    // Logs the stored caption as well, which proves that the bag passed at placement is the one
    // that arrives here.
    void ReadProperties(const ui::PropertyBag& bag) override { Note("ReadProperties " + bag.ReadText("Caption", "")); }
    void Resize() override { Note("Resize"); }
    void Show() override { Note("Show"); }
    void EnterFocus() override { Note("EnterFocus"); }
    void ExitFocus() override { Note("ExitFocus"); }
    void Terminate() override { Note("Terminate"); }
};

// The dialog: txtFirst, the label "&Name" and txtName, a multi-line txtNotes, the options
// optKind(0..2) in fraKind, chkSome "&Some", cmdOK "&OK" (Default) and cmdCancel (Cancel).
class Dialog : public ui::Form {
public:
    // The order of the Add calls is the tab order, and the expected logs in the table depend on
    // it. A control added in between changes where Tab, access keys and the first focus go. The
    // log is held by reference and must outlive the dialog.
    explicit Dialog(Log& log) : Form("frmDialog"), log_(log) {
        first = &Add<ui::TextBox>("txtFirst");
        // Must come right before txtName: a label cannot take the focus, so its access key passes
        // it to the next control in tab order.
        Add<ui::Label>("lblName").SetCaption("&Name");
        name = &Add<ui::TextBox>("txtName");
        notes = &Add<ui::TextBox>("txtNotes");
        notes->SetMultiLine(true);
        frame = &Add<ui::Frame>("fraKind");
        for (int i = 0; i < 3; ++i) {
            auto& option = AddElement<ui::OptionButton>("optKind", i);
            option.SetCaption("Kind " + std::to_string(i));
            // The shared container makes the three options one group, in which selecting one
            // clears the others.
            option.SetContainer(frame);
            Watch(option);
        }
        some = &Add<ui::CheckBox>("chkSome");
        some->SetCaption("&Some");
        ok = &Add<ui::CommandButton>("cmdOK");
        ok->SetCaption("&OK");
        ok->SetDefault(true);
        cancel = &Add<ui::CommandButton>("cmdCancel");
        cancel->SetCaption("Cancel");
        cancel->SetCancel(true);
        // The casts are needed because the braces hold pointers to different classes, and a list
        // in a range for must have a single element type.
        for (ui::Control* control : {static_cast<ui::Control*>(first), static_cast<ui::Control*>(name),
                                     static_cast<ui::Control*>(notes), static_cast<ui::Control*>(some),
                                     static_cast<ui::Control*>(ok), static_cast<ui::Control*>(cancel)})
            Watch(*control);
        OnLoad.Connect([this] {
            // Logged before the unload, so that "Load" precedes the "Unload" raised from inside
            // this handler.
            log_.push_back("Load");
            if (unloadInLoad) Unload();
        });
        OnActivate.Connect([this] { log_.push_back("Activate"); });
        OnDeactivate.Connect([this] { log_.push_back("Deactivate"); });
        OnResize.Connect([this] { log_.push_back("Resize"); });
        // The argument is VB's Cancel; it is left alone, so the unload goes ahead.
        OnUnload.Connect([this](int&) { log_.push_back("Unload"); });
    }

    void Watch(ui::Control& control) {
        // Taken once and copied into the handlers, as this local is gone when they run. For an
        // array element the name includes the index, as in "optKind(1)".
        std::string n = control.DisplayName();
        control.OnGotFocus.Connect([this, n] { log_.push_back(n + " GotFocus"); });
        control.OnLostFocus.Connect([this, n] { log_.push_back(n + " LostFocus"); });
        control.OnClick.Connect([this, n] { log_.push_back(n + " Click"); });
        control.OnValidate.Connect([this, n](bool& cancelIt) {
            log_.push_back(n + " Validate");
            // refuse is compared when the event is raised, so a case can set and clear it between
            // two keys.
            cancelIt = n == refuse;
        });
    }

    ui::TextBox* first;
    ui::TextBox* name;
    ui::TextBox* notes;
    ui::Frame* frame;
    ui::CheckBox* some;
    ui::CommandButton* ok;
    ui::CommandButton* cancel;
    bool unloadInLoad = false;
    // The display name of the control whose Validate handler refuses to let the focus go.
    std::string refuse;

private:
    Log& log_;
};

ui::OptionButton& Kind(Dialog& d, int i) { return d.Get<ui::OptionButton>("optKind", i); }

// One row of the table: act drives a fresh dialog and may add its own lines to the log, and events
// is the complete log expected afterwards. The name becomes part of the test's name, so it must be
// unique and consist of letters, digits and underscores.
struct RuleCase {
    const char* name;
    std::function<void(Dialog&, Log&)> act;
    Log events;
};

class Vb6Rule : public uitest::UiTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(Vb6Rule, RaisesTheEventsVbRaises) {
    // Declared before the dialog so that it is destroyed after it, since the dialog's handlers
    // write to it.
    Log log;
    Dialog dialog(log);
    GetParam().act(dialog, log);
    EXPECT_EQ(log, GetParam().events);
}

// Drops the events of the first show, so that a case lists just what its own actions raise. On
// return txtFirst has the focus.
void ShowQuietly(Dialog& d, Log& log) {
    d.Show();
    log.clear();
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Vb6Rule,
    ::testing::Values(
        RuleCase{"FirstShow",
                 [](Dialog& d, Log&) { d.Show(); },
                 {"Load", "Resize", "Activate", "txtFirst GotFocus"}},
        RuleCase{"UnloadMeInLoad",
                 [](Dialog& d, Log& log) {
                     // Unloading from Load makes the Show that is under way fail with error 364.
                     // The dialog object remains usable: with the flag cleared, the second Show
                     // starts again from Load.
                     d.unloadInLoad = true;
                     log.push_back("error " + std::to_string(qvtest::ErrorNumberOf([&] { d.Show(); })));
                     // Checks all three traces a half-finished show could leave: visible, loaded,
                     // or still the active form.
                     log.push_back(d.Visible() || d.Loaded() || ui::Screen::ActiveForm() == &d ? "shown" : "gone");
                     d.unloadInLoad = false;
                     d.Show(ui::showmode::Modeless);
                 },
                 {"Load", "Unload", "error 364", "gone", "Load", "Resize", "Activate", "txtFirst GotFocus"}},
        RuleCase{"UnloadRaisesNoDeactivate",
                 [](Dialog& d, Log& log) {
                     ShowQuietly(d, log);
                     // The focused text box logs no LostFocus either; "Unload" is the whole log.
                     d.Unload();
                 },
                 {"Unload"}},
        RuleCase{"ValidateCancelKeepsTheFocus",
                 [](Dialog& d, Log& log) {
                     ShowQuietly(d, log);
                     d.refuse = "txtFirst";
                     // The refused Validate stops the move before LostFocus, so the first Tab logs
                     // one line. After the refusal is cleared, the second Tab validates again and
                     // then moves on.
                     d.SendKey(ui::key::Tab);
                     d.refuse.clear();
                     d.SendKey(ui::key::Tab);
                 },
                 {"txtFirst Validate", "txtFirst Validate", "txtFirst LostFocus", "txtName GotFocus"}},
        RuleCase{"NoValidateTowardsAControlThatCausesNone",
                 [](Dialog& d, Log& log) {
                     ShowQuietly(d, log);
                     d.cancel->SetCausesValidation(false);
                     // Set so that a Validate, if one were raised, would hold the focus and show
                     // up in the log. The target's CausesValidation decides, so the click goes
                     // through.
                     d.refuse = "txtFirst";
                     d.cancel->Click();
                 },
                 {"txtFirst LostFocus", "cmdCancel GotFocus", "cmdCancel Click"}},
        RuleCase{"AHiddenFocusedControlPassesTheFocusOn",
                 [](Dialog& d, Log& log) {
                     ShowQuietly(d, log);
                     // The focus moves on by itself and without a Validate. The typed letter then
                     // shows where keys really go: into txtName, not into the hidden box.
                     d.first->SetVisible(false);
                     d.TypeText("x");
                     log.push_back("name \"" + d.name->Text() + "\", first \"" + d.first->Text() + "\"");
                 },
                 {"txtFirst LostFocus", "txtName GotFocus", "name \"x\", first \"\""}},
        RuleCase{"KeysNeverReachADisabledControl",
                 [](Dialog& d, Log& log) {
                     ShowQuietly(d, log);
                     d.ok->SetEnabled(false);
                     // Fixes the focus on txtFirst before the log is cleared, so that the empty
                     // log expected speaks for the two Return keys alone.
                     d.first->SetFocus();
                     log.clear();
                     d.SendKey(ui::key::Return);  // the Default button is disabled
                     d.ok->SetEnabled(true);
                     d.ok->SetVisible(false);
                     d.SendKey(ui::key::Return);  // and now hidden
                 },
                 {}},
        RuleCase{"EnterInAMultiLineBoxPressesTheDefault",
                 [](Dialog& d, Log& log) {
                     ShowQuietly(d, log);
                     d.notes->SetFocus();
                     log.clear();
                     // Goes to the Default button and not into the text, even in a multi-line box.
                     // The focus stays in txtNotes: cmdOK logs a Click but no GotFocus.
                     d.SendKey(ui::key::Return);
                 },
                 {"cmdOK Click"}},
        RuleCase{"AltLetterPressesTheButtonOrFocusesAfterTheLabel",
                 [](Dialog& d, Log& log) {
                     ShowQuietly(d, log);
                     // Three outcomes of an access key: Alt+O focuses and clicks the button, Alt+N
                     // belongs to a label and merely focuses the text box after it, and Alt+S
                     // focuses and clicks the check box.
                     d.SendKey('O', ui::shift::Alt);
                     d.SendKey('N', ui::shift::Alt);
                     d.SendKey('S', ui::shift::Alt);
                 },
                 {"txtFirst Validate", "txtFirst LostFocus", "cmdOK GotFocus", "cmdOK Click", "cmdOK Validate",
                  "cmdOK LostFocus", "txtName GotFocus", "txtName Validate", "txtName LostFocus",
                  "chkSome GotFocus", "chkSome Click"}},
        RuleCase{"TabStopsAtTheSelectedOptionAndArrowsMoveWithin",
                 [](Dialog& d, Log& log) {
                     // Done before ShowQuietly, which clears anything this selection logs.
                     Kind(d, 1).SetValue(true);
                     ShowQuietly(d, log);
                     d.notes->SetFocus();
                     log.clear();
                     // Enters the group at optKind(1), the selected option, rather than at
                     // optKind(0), the first in tab order.
                     d.SendKey(ui::key::Tab);
                     // An arrow key moves the focus and selects in one step, hence a Click with
                     // each move: 1 to 2, then 2 to 0.
                     d.SendKey(ui::key::Down);
                     d.SendKey(ui::key::Down);  // wraps to the first
                 },
                 {"txtNotes Validate", "txtNotes LostFocus", "optKind(1) GotFocus", "optKind(1) Validate",
                  "optKind(1) LostFocus", "optKind(2) GotFocus", "optKind(2) Click", "optKind(2) Validate",
                  "optKind(2) LostFocus", "optKind(0) GotFocus", "optKind(0) Click"}},
        RuleCase{"ClickingTheSelectedOptionRaisesClick",
                 [](Dialog& d, Log& log) {
                     Kind(d, 0).SetValue(true);
                     ShowQuietly(d, log);
                     Kind(d, 0).SetValue(true);  // from code: nothing
                     // A user's click raises Click even though the value does not change, and
                     // first takes the focus from txtFirst with the usual Validate.
                     Kind(d, 0).Click();
                 },
                 {"txtFirst Validate", "txtFirst LostFocus", "optKind(0) GotFocus", "optKind(0) Click"}}),
    [](const auto& info) { return std::string(info.param.name); });

class Vb6Rules : public uitest::UiTest {};

TEST_F(Vb6Rules, WhileAModalDialogShowsTheOtherFormsTakeNoUserInput) {
    Log log;
    Dialog dialog(log);
    dialog.Show();
    ui::Form modal("frmModal");
    // Runs inside modal.Show, while the modal form is up. The three attempts on the dialog must
    // come to nothing; hiding the form then lets Show return.
    prompts.ExpectModal("frmModal", [&](ui::Form& form) {
        dialog.ok->Click();
        dialog.SendKey(ui::key::Return);
        dialog.TypeText("typed");
        form.Hide();
    });
    log.clear();
    modal.Show(ui::showmode::Modal);
    // The dialog loses and regains activation around the modal form. A Click or a focus event
    // between the two would mean that input got through.
    EXPECT_EQ(log, (Log{"Deactivate", "Activate"}));
    EXPECT_EQ(dialog.first->Text(), "");
}

TEST_F(Vb6Rules, ControlArrayElementsLoadedAtRunTime) {
    Log log;
    Dialog dialog(log);
    dialog.frame->Move(100, 100, 3000, 2000);
    Kind(dialog, 0).Move(120, 240, 1500, 255);
    // The new element is copied from the one with the lowest index: container, caption and
    // position come from optKind(0). Visible is the exception and starts as False, so code that
    // loads an element must show it itself.
    auto& loaded = dialog.LoadElement<ui::OptionButton>("optKind", 5);
    EXPECT_EQ(loaded.Container(), dialog.frame);
    EXPECT_EQ(loaded.Caption(), "Kind 0");
    EXPECT_EQ(loaded.Left(), 120);
    EXPECT_FALSE(loaded.Visible());
    EXPECT_EQ(dialog.LBound("optKind"), 0);
    // The indexes are now 0, 1, 2 and 5. UBound gives the highest index and not the count, so a
    // loop from LBound to UBound would run into the gap at 3 and 4.
    EXPECT_EQ(dialog.UBound("optKind"), 5);
    EXPECT_EQ(dialog.Count("optKind"), 4);
    Kind(dialog, 1).SetValue(true);
    loaded.SetValue(true);  // in the frame's group
    EXPECT_FALSE(Kind(dialog, 1).Value());
    // Error 360 means that the index is already loaded. Error 362 below means that the element was
    // placed with the form; only those added by LoadElement can be unloaded.
    EXPECT_EQ(qvtest::ErrorNumberOf([&] { dialog.LoadElement<ui::OptionButton>("optKind", 5); }), 360);
    EXPECT_EQ(qvtest::ErrorNumberOf([&] { dialog.UnloadElement("optKind", 1); }), 362);
    dialog.UnloadElement("optKind", 5);
    EXPECT_EQ(dialog.UBound("optKind"), 2);
    EXPECT_EQ(dialog.Count("optKind"), 3);
}

TEST_F(Vb6Rules, UserControlHooksFollowHowTheControlWasPlacedAndFocused) {
    Log log;
    Log probe;
    // Set before the block and reset after it, because the dialog is destroyed at the closing
    // brace and its probes log Terminate there.
    probeLog = &probe;
    {
        Dialog dialog(log);
        dialog.Add<ctlProbe>("ctlFresh");
        ui::PropertyBag bag;
        bag.WriteProperty("Caption", std::string("Stored"), std::string());
        // A control placed with a bag gets ReadProperties in place of InitProperties, never both;
        // ctlFresh above takes the other path.
        auto& stored = ui::UserControl::PlaceStored<ctlProbe>(dialog, "ctlStored", bag);
        dialog.Show();
        // Focus on the inner text box counts as entering the user control, and moving to txtFirst
        // counts as leaving it. ctlFresh never holds the focus and logs neither hook.
        stored.text->SetFocus();
        dialog.first->SetFocus();
    }
    // probe is a local of this test, so the global pointer must not outlast it.
    probeLog = nullptr;
    EXPECT_EQ(probe, (Log{"ctlFresh InitProperties", "ctlStored ReadProperties Stored", "ctlFresh Resize",
                          "ctlFresh Show", "ctlStored Resize", "ctlStored Show", "ctlStored EnterFocus",
                          "ctlStored ExitFocus", "ctlFresh Terminate", "ctlStored Terminate"}));
}

TEST_F(Vb6Rules, ListViewSortsAndChecksAsTheControlDoes) {
    Log log;
    Dialog dialog(log);
    auto& view = dialog.Add<ui::ListView>("lvwItems");
    view.ColumnHeaders().Add(0, "", std::string("Name"));
    view.ColumnHeaders().Add(0, "", std::string("City"));
    for (const char* name : {"bravo", "Alpha", "charlie"}) view.ListItems().Add(0, "", std::string(name));
    // Items count from 1. Sub-item 1 is the second column, the city; the first column is the
    // item's own text.
    view.ListItems().Item(1).SetSubItems(1, "Zug");
    view.ListItems().Item(2).SetSubItems(1, "Bern");
    view.ListItems().Item(3).SetSubItems(1, "Aarau");
    // Joins the texts in collection order. Sorting reorders the collection itself, so Item(n)
    // means a different item after a sort.
    auto texts = [&] {
        std::string joined;
        for (const auto& item : view.ListItems()) joined += item->Text() + " ";
        return joined;
    };
    view.SetSorted(true);
    EXPECT_EQ(texts(), "Alpha bravo charlie ");
    view.SetSortOrder(1);
    EXPECT_EQ(texts(), "charlie bravo Alpha ");
    // Key 1 sorts by city, and order 0 is ascending again: Aarau, Bern, Zug gives charlie, Alpha,
    // bravo.
    view.SetSortKey(1);
    view.SetSortOrder(0);
    EXPECT_EQ(texts(), "charlie Alpha bravo ");
    view.ListItems().Add(0, "", std::string("delta"));  // no city: first
    EXPECT_EQ(texts(), "delta charlie Alpha bravo ");

    view.SetCheckboxes(true);
    view.OnItemCheck.Connect([&](ui::ListItem& item) { log.push_back("ItemCheck " + item.Text() + (item.Checked() ? " on" : " off")); });
    dialog.Show();
    log.clear();
    // The order is now delta, charlie, Alpha, bravo, so Item(2) is charlie and Item(3) is Alpha.
    view.ListItems().Item(2).SetChecked(true);  // code: no event
    // A user's click toggles: charlie was checked from code and goes off, Alpha was unchecked and
    // goes on.
    view.ClickCheckBox(view.ListItems().Item(2));
    view.ClickCheckBox(view.ListItems().Item(3));
    EXPECT_EQ(log, (Log{"ItemCheck charlie off", "ItemCheck Alpha on"}));
    view.ListItems().Item(3).SetSelected(true);
    view.SetView(ui::listview::Report);
    // In report view a line shows the selection as "*", the check box, and the columns joined by "
    // | ". Just this line is searched for, as the rest of the dialog is rendered too.
    EXPECT_NE(dialog.Render().find("* [x] Alpha | Bern\n"), std::string::npos) << dialog.Render();
}

TEST_F(Vb6Rules, AValueTypedIntoTheBuddyIsReadBeforeUpOrDown) {
    Log log;
    Dialog dialog(log);
    auto& spin = dialog.Add<ui::UpDown>("updCount");
    spin.SetBuddyControl(dialog.first);
    spin.SetSyncBuddy(true);
    dialog.Show();
    dialog.first->SetText("7");
    // The buddy's text is read before the step, so 7 becomes 8 and is written back. Stepping from
    // the control's own earlier value would lose what was typed. The same holds for the 3 below,
    // which becomes 2.
    spin.ClickUp();
    EXPECT_EQ(spin.Value(), 8);
    EXPECT_EQ(dialog.first->Text(), "8");
    dialog.first->SetText("3");
    spin.ClickDown();
    EXPECT_EQ(spin.Value(), 2);
}

TEST_F(Vb6Rules, SortedListsPutPunctuationBeforeDigitsBeforeLetters) {
    Log log;
    Dialog dialog(log);
    auto& list = dialog.Add<ui::ListBox>("lstSorted");
    list.SetSorted(true);
    // Character codes alone would put "_under" after "Alpha", since "_" is 95 and "A" is 65.
    // Digits compare as text, so "10" comes before "2nd".
    for (const char* item : {"beta", "2nd", "_under", "Alpha", "(paren)", "10"}) list.AddItem(item);
    Log items;
    for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
    EXPECT_EQ(items, (Log{"(paren)", "_under", "10", "2nd", "Alpha", "beta"}));
}

TEST_F(Vb6Rules, ATabStripIsRenderedBeforeThePageItSelects) {
    Log log;
    Dialog dialog(log);
    // Added before the tab strip, so tab order alone would render the page first; the strip has to
    // come out ahead of it all the same.
    auto& page = dialog.Add<ui::Frame>("fraPage");
    page.SetCaption("Page");
    auto& strip = dialog.Add<ui::TabStrip>("tabMain");
    strip.Tabs().Add(0, "", std::string("General"));
    std::string text = dialog.Render();
    EXPECT_LT(text.find("TabStrip tabMain"), text.find("Frame fraPage")) << text;
}

}  // namespace
