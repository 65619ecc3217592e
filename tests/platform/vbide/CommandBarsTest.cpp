/*
 * Exercises the IDE's command bars as an add-in and its user would: bars are looked up, controls
 * added and deleted, buttons clicked and menus opened. Each test builds its own VBE, so bars,
 * sinks and hooks start fresh. The tests set controls up through the object model and then play
 * the user through HostActions, whose clicks reach Click handlers and whose opened menus reach
 * MessageHook subscribers. Handlers append to a list that is compared whole, which checks order
 * and count as well as arrival.
 */
#include "platform/vbide/CommandBars.h"

#include <gtest/gtest.h>

#include "platform/vbide/CommandBarEvents.h"
#include "platform/vbide/ErrorOf.h"
#include "platform/vbide/HostActions.h"
#include "platform/vbide/VBE.h"

using namespace vbide;
using vbide::test::ErrorOf;

namespace {

// Keeps the order of the controls, so comparing the result checks positions as well as texts. The
// pointers must not be null.
std::vector<std::string> Captions(const std::vector<std::shared_ptr<CommandBarControl>>& controls) {
    std::vector<std::string> captions;
    for (const auto& control : controls) captions.push_back(control->Caption());
    return captions;
}

// Copies the pointers into a vector first, so the result is a snapshot that later adds and deletes
// leave alone.
std::vector<std::string> Captions(const CommandBarControls& controls) {
    return Captions(std::vector<std::shared_ptr<CommandBarControl>>(controls.begin(), controls.end()));
}

// A sink as the add-in keeps one: its click appends to a log.
std::shared_ptr<CommandBarEvents> Sink(VBE& vbe, CommandBarControl& control, std::vector<std::string>& log,
                                       const std::string& name) {
    auto sink = vbe.Events().CommandBarEvents(control);
    // The log is held by reference and must outlive the sink, while the name is copied.
    sink->Click.Connect([&log, name](CommandBarControl& clicked, bool& handled, bool&) {
        // The flag is read before it is set below, so the first sink of a click logs the bare
        // caption and a later one adds ":handled".
        log.push_back(name + ":" + clicked.Caption() + (handled ? ":handled" : ""));
        handled = true;
    });
    // The caller has to keep this pointer, as a sink that is let go gets no more clicks.
    return sink;
}

}  // namespace

TEST(CommandBarsTest, TheIdeHasTheBarsTheAddInUses) {
    VBE vbe;
    CommandBars& bars = vbe.CommandBars();
    // Indexes start at 1, and both lookups must give the very same object, not an equal copy.
    EXPECT_EQ(&bars.Item(1), &bars.Item("Menu Bar"));
    EXPECT_EQ(bars.Item("menu bar").Type(), CommandBar::Kind::MenuBar);
    const auto menus = Captions(bars.Item("Menu Bar").Controls());
    auto addIns = std::find(menus.begin(), menus.end(), "&Add-Ins");
    ASSERT_NE(addIns, menus.end());
    EXPECT_EQ(*(addIns + 1), "&Window");
    for (const char* name : {"Toolbox", "Project Window Form Folder", "Project Window Project", "Code Window", "Forms",
                             "Controls", "1"})
        EXPECT_NE(bars.Find(name), nullptr) << name;
    EXPECT_EQ(ErrorOf([&] { bars.Item("No Such Bar"); }), 5);
    EXPECT_EQ(ErrorOf([&] { bars.Item(bars.Count() + 1); }), 5);
}

TEST(CommandBarsTest, ControlsAreAddedWhereAskedAndDeletedWithTheirPopup) {
    VBE vbe;
    CommandBar& menuBar = vbe.CommandBars().Item("Menu Bar");
    // Taken before the insert: the popup then gets this index and "&Window" moves up by one.
    const long window = menuBar.Controls().Item("&Window")->Index();
    auto popup = menuBar.Controls().Add(ControlType::Popup, window, true);
    popup->SetCaption("Quorvant&a");
    popup->SetBeginGroup(true);
    EXPECT_EQ(popup->Index(), window);
    EXPECT_EQ(menuBar.Controls().Item(window + 1)->Caption(), "&Window");
    EXPECT_TRUE(popup->Temporary());
    auto first = popup->Controls().Add(ControlType::Button);
    first->SetCaption("ADO code...");
    // Position 1 puts this button ahead of the one added before it, hence "Setup..." first in the
    // list below.
    auto second = popup->Controls().Add(ControlType::Button, 1);
    second->SetCaption("Setup...");
    second->SetStyle(button_style::Caption);
    second->SetState(button_state::Down);
    EXPECT_EQ(Captions(popup->Controls()), (std::vector<std::string>{"Setup...", "ADO code..."}));
    EXPECT_EQ(popup->CommandBar().Name(), "Quorvant&a");
    // With two buttons present, 4 lies beyond even the place just after the last one.
    EXPECT_EQ(ErrorOf([&] { popup->Controls().Add(ControlType::Button, 4); }), 5);
    EXPECT_EQ(ErrorOf([&] { popup->Style(); }), 5);
    EXPECT_EQ(ErrorOf([&] { first->Controls(); }), 5);

    // Counted with the popup still in the bar, so deleting it must leave one fewer.
    const long count = menuBar.Controls().Count();
    popup->Delete();
    EXPECT_EQ(menuBar.Controls().Count(), count - 1);
    // The shared pointers keep the objects alive after the delete, so they can still be asked
    // about it.
    EXPECT_TRUE(popup->Deleted());
    EXPECT_TRUE(first->Deleted()) << "the popup's buttons go with it";
    EXPECT_EQ(ErrorOf([&] { popup->Delete(); }), 5);
}

TEST(CommandBarsTest, ClickingAButtonReachesItsOwnSinks) {
    VBE vbe;
    HostActions host(vbe);
    std::vector<std::string> log;
    auto formNotepad = vbe.CommandBars().Item("Project Window Form Folder").Controls().Add();
    formNotepad->SetCaption("&Notepad");
    auto projectNotepad = vbe.CommandBars().Item("Project Window Project").Controls().Add();
    projectNotepad->SetCaption("&Notepad");
    auto ehFormNotepad = Sink(vbe, *formNotepad, log, "form");
    auto second = Sink(vbe, *formNotepad, log, "second");
    auto ehProjectNotepad = Sink(vbe, *projectNotepad, log, "project");

    host.Click(*formNotepad);
    host.Click(*projectNotepad);
    // The form button has two sinks, called in the order they were made, and the second finds the
    // click already handled. The project button has the same caption but reaches its own sink
    // alone.
    EXPECT_EQ(log, (std::vector<std::string>{"form:&Notepad", "second:&Notepad:handled", "project:&Notepad"}));

    log.clear();
    second = Sink(vbe, *projectNotepad, log, "second");  // the variable now follows another button
    // Of the three clicks that follow, the one on the disabled button and the one on the deleted
    // button must log nothing. The middle one logs a single entry, because "second" has left this
    // button.
    formNotepad->SetEnabled(false);
    host.Click(*formNotepad);
    formNotepad->SetEnabled(true);
    host.Click(*formNotepad);
    projectNotepad->Delete();
    host.Click(*projectNotepad);
    EXPECT_EQ(log, (std::vector<std::string>{"form:&Notepad"}));
}

TEST(CommandBarsTest, ThePopupWindowIsReportedOncePerDisplay) {
    VBE vbe;
    HostActions host(vbe);
    Window& popupWindow = vbe.CommandBars().PopupWindow();
    std::vector<std::string> reports;
    long added = 0;
    // Runs while the menu is being opened, early enough for an entry added here to be part of what
    // the user sees.
    const long id = vbe.MessageHook().Subscribe([&](long& hWnd, long, long, long) {
        reports.push_back(vbe.Desktop().GetClassName(hWnd) + "/" + vbe.Desktop().GetWindowText(hWnd));
        if (vbe.Desktop().GetWindowText(hWnd) == "Forms") {
            auto entry = vbe.CommandBars().Item("Forms").Controls().Add(ControlType::Button, 0, true);
            entry->SetCaption("Wizard " + std::to_string(++added));
        }
    });
    EXPECT_FALSE(popupWindow.Visible());
    // The popup window exists, hidden, before any menu has been opened.
    EXPECT_EQ(popupWindow.Owner(), vbe.MainWindow().Owner());
    EXPECT_NE(popupWindow.Owner(), 0);

    auto shown = Captions(host.OpenContextMenu("Forms"));
    EXPECT_EQ(shown.back(), "Wizard 1") << "an entry added while the popup opens is in that display";
    EXPECT_TRUE(popupWindow.Visible());
    EXPECT_EQ(vbe.Desktop().GetTopWindow(vbe.Desktop().GetDesktopWindow()), popupWindow.HWnd());
    host.CloseMenu();
    host.OpenContextMenu("Forms");
    host.CloseMenu();
    host.OpenContextMenu("Code Window");
    // One report for each opening: "Forms" is reported again after it was closed, and the window's
    // text follows the bar shown.
    EXPECT_EQ(reports, (std::vector<std::string>{"MsoCommandBarPopup/Forms", "MsoCommandBarPopup/Forms",
                                                 "MsoCommandBarPopup/Code Window"}));
    host.CloseMenu();
    EXPECT_FALSE(popupWindow.Visible());
    vbe.MessageHook().Unsubscribe(id);
    host.OpenContextMenu("Forms");
    // The fourth opening comes after the unsubscribing, so the count stays at three.
    EXPECT_EQ(reports.size(), 3u);
}

TEST(CommandBarsTest, OpeningAPopupControlRaisesItsClickFirst) {
    VBE vbe;
    HostActions host(vbe);
    auto popup = vbe.CommandBars().Item("Menu Bar").Controls().Add(ControlType::Popup, 0, true);
    popup->SetCaption("Quorvant&a");
    auto window = popup->Controls().Add();
    window->SetCaption("Window");
    std::vector<std::string> log;
    auto ehMain = vbe.Events().CommandBarEvents(*popup);
    ehMain->Click.Connect([&](CommandBarControl&, bool&, bool&) {
        // Sets the state of an entry from the popup's own Click, the way an add-in brings its menu
        // up to date on opening.
        window->SetState(button_state::Down);
        log.push_back("opened");
    });
    long reported = 0;
    vbe.MessageHook().Subscribe([&](long& hWnd, long, long, long) {
        EXPECT_EQ(vbe.Desktop().GetWindowText(hWnd), "Quorvant&a");
        ++reported;
    });
    EXPECT_EQ(Captions(host.OpenPopup(*popup)), (std::vector<std::string>{"Window"}));
    EXPECT_EQ(log, (std::vector<std::string>{"opened"}));
    EXPECT_EQ(window->State(), button_state::Down);
    EXPECT_EQ(reported, 1);
}
