// The add-in's entries in the IDE's command bars: the "Quorvant&a" popup on the menu bar right
// after "&Add-Ins", and entries at the end of the Toolbox's and the Project window's context
// menus. Every button gets a sink of its own; what a click does is the dispatcher's.
#include "host/Connect.h"

#include "host/ToolDialogs.h"
#include "platform/shell/Environment.h"
#include "platform/vbide/CommandBar.h"
#include "platform/vbide/CommandBarControls.h"
#include "platform/vbide/CommandBars.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/Window.h"
#include "platform/vb/NotNothing.h"

namespace qv {

namespace {

// Shared by all the buttons MenuButtonAdd makes, so none of them has a help topic number of its
// own.
constexpr long HelpContext = 7000;

std::string HelpFile() { return shell::AddinFolder() + "/Quorvanta.chm"; }

}  // namespace

// Looks the menu bar up by name. When that raises InvalidProcedureCall, the handler takes the
// first command bar instead and leaves the procedure, so it has to be registered before the lookup
// runs. The result starts as null and stays so if neither way sets it, hence the vb::NotNothing
// around MenuBar in the callers.
vbide::CommandBar* Connect::GetVBMenuBar() {
    vbide::CommandBar* bar = nullptr;
    vb::ErrorTrap trap("Connect", "GetVBMenuBar");
    trap.Handle(vb::err::InvalidProcedureCall, [&](const vb::Error&) {
        bar = &IDE().CommandBars().Item(1);
        return vb::ErrorTrap::Handled::Exit;
    });
    trap([&] { bar = &IDE().CommandBars().Item("Menu Bar"); });
    return bar;
}

// Each context menu is looked up on its own: a bar the IDE does not have drops only its entries.
vbide::CommandBar* Connect::ContextMenuBar(const char* name) {
    return IDE().CommandBars().Find(name);
}

// Stores the control's event object in the caller's sink member, which keeps it until SinksRelease
// resets it. The click's own arguments are ignored and left unchanged; onClick is copied into the
// connection because it runs long after this call has returned.
void Connect::SinkConnect(Sink& sink, vbide::CommandBarControl& control,
                          std::function<void()> onClick) {
    sink = IDE().Events().CommandBarEvents(control);
    sink->Click.Connect([onClick](vbide::CommandBarControl&, bool&, bool&) { onClick(); });
}

// There is no trap here, so an error in any step goes up to the caller and the steps after it are
// not run.
void Connect::ContextButtonAdd(vbide::CommandBar& bar, const char* caption, Sink& sink,
                               std::function<void()> onClick, bool beginGroup) {
    auto button = bar.Controls().Add(vbide::ControlType::Button);
    // Recorded at once, so that a later step that fails leaves nothing the disconnection misses.
    MenuControls.push_back(button);
    button->SetCaption(caption);
    SinkConnect(sink, *button, std::move(onClick));
    // The separator goes above the button; callers ask for it on the first entry of a block, to
    // set the block off from the entries before it.
    if (beginGroup) button->SetBeginGroup(true);
}

void Connect::ToolboxMenuSetup() {
    vbide::CommandBar* toolbox = ContextMenuBar("Toolbox");
    // Without a Toolbox context menu both entries are left out and their sinks stay empty.
    if (!toolbox) return;
    ContextButtonAdd(*toolbox, "&Favorites...", evtProjectFavorites,
                     [this] { ProjectFavoritesAddShow(); }, true);
    // This entry does not pass through CommandBarClicked: each click makes a new dialog and hands
    // it straight to FormShow, which also tracks it for closing.
    ContextButtonAdd(*toolbox, "&Setup...", evtProjectFavoritesSetup,
                     [this] { FormShow(ToolDialogs::New("frmProjectFavorites")); }, false);
}

void Connect::ProjectMenusSetup() {
    // Makes the click action for an entry. The returned lambda keeps only the pointer to the name,
    // so pass string literals, which live as long as the program. The name must be one that
    // CommandBarClicked compares against, or the click does nothing.
    auto clicked = [this](const char* name) {
        return [this, name] { CommandBarClicked(name); };
    };
    if (vbide::CommandBar* forms = ContextMenuBar("Project Window Form Folder")) {
        ContextButtonAdd(*forms, "&Copy...", ehFormCopy, clicked("ehFormCopy"), true);
        ContextButtonAdd(*forms, "&Notepad", ehFormNotepad, clicked("ehFormNotepad"), false);
        ContextButtonAdd(*forms, "&Error log", ehFormErrorLog, clicked("ehFormErrorLog"), false);
    }
    if (vbide::CommandBar* project = ContextMenuBar("Project Window Project")) {
        ContextButtonAdd(*project, "&Open folder", ehProjectFolder, clicked("ehProjectFolder"),
                         true);
        ContextButtonAdd(*project, "&Notepad", ehProjectNotepad, clicked("ehProjectNotepad"),
                         false);
    }
}

// Buttons made here are not put in MenuControls, because they go when MenusRemove deletes their
// popup. The description serves as tooltip too.
std::shared_ptr<vbide::CommandBarControl> Connect::MenuButtonAdd(vbide::CommandBarControl& popup,
                                                                 const std::string& caption,
                                                                 const std::string& description) {
    auto button = popup.Controls().Add(vbide::ControlType::Button);
    button->SetCaption(caption);
    button->SetDescriptionText(description);
    button->SetTooltipText(description);
    button->SetEnabled(true);
    button->SetHelpFile(HelpFile());
    button->SetHelpContextID(HelpContext);
    return button;
}

// Two separate trapped steps, so a button that could not be made is reported by the caller's trap.
// The button itself is not handed back; entries that need more set on them are built step by step
// in WizardCommandBarSetup.
void Connect::PopupButtonAdd(vb::ErrorTrap& trap, const char* caption, const char* description,
                             Sink& sink, const char* sinkName) {
    std::shared_ptr<vbide::CommandBarControl> button;
    trap([&] { button = MenuButtonAdd(vb::NotNothing(MainPopup), caption, description); });
    trap([&] {
        // Copied into a string because the click action outlives this call.
        std::string name = sinkName;
        SinkConnect(sink, vb::NotNothing(button), [this, name] { CommandBarClicked(name); });
    });
}

// Builds the popup in small trapped steps that all use the same trap. The order matters: the bar
// must be found before the position is counted, the popup must exist before its buttons are added,
// and the buttons appear in the order in which they are added.
void Connect::WizardCommandBarSetup() {
    vb::ErrorTrap trap("Connect", "WizardCommandBarSetup");
    long position = 1;
    bool found = false;
    trap([&] { MenuBar = GetVBMenuBar(); });
    trap([&] {
        for (const auto& control : vb::NotNothing(MenuBar).Controls()) {
            // The whole caption is compared, ampersand included. On a match the loop stops before
            // counting on, so position is then the 1-based place of that menu.
            if (control->Caption() == "&Add-Ins") {
                found = true;
                break;
            }
            ++position;
        }
    });
    trap([&] {
        // Moves from the found menu to the place after it: with "&Add-Ins" as item 9 of 11, the
        // popup goes in at 10. If it was not found, the popup goes to the end, at 12 for a bar of
        // 11.
        ++position;
        if (!found) position = vb::NotNothing(MenuBar).Controls().Count() + 1;
    });
    trap([&] { MainPopup = vb::NotNothing(MenuBar).Controls().Add(vbide::ControlType::Popup, position); });
    trap([&] { vb::NotNothing(MainPopup).SetCaption("Quorvant&a"); });
    trap([&] { vb::NotNothing(MainPopup).SetDescriptionText("Quorvanta"); });
    trap([&] { vb::NotNothing(MainPopup).SetBeginGroup(true); });
    // A click on the popup itself brings the "Window" button's state up to date.
    trap([&] { SinkConnect(ehMain, vb::NotNothing(MainPopup), [this] { WindowButtonSync(); }); });
    trap([&] {
        // Continuing the example, the bar now has 12 items and the menu after the popup is item
        // 11, which gets a separator so that the popup stands in a group of its own. When the
        // popup is the last item there is nothing to separate. The returns leave only this step,
        // and the setup goes on.
        if (!found || position + 1 > vb::NotNothing(MenuBar).Controls().Count()) return;
        auto next = vb::NotNothing(MenuBar).Controls().Item(position + 1);
        if (next->BeginGroup()) return;  // the IDE's own separator stays the IDE's
        next->SetBeginGroup(true);
        // Remembered only when the separator was set here, so that MenusRemove clears no other.
        groupedByUs_ = next;
    });
    PopupButtonAdd(trap, "ADO code...", "ADO Code Wizard", ehCodeWizardADO, "ehCodeWizardADO");
    PopupButtonAdd(trap, "DAO code...", "DAO Code Wizard", ehCodeWizardDAO, "ehCodeWizardDAO");
    PopupButtonAdd(trap, "Find code...", "Find code from other projects", ehCodeFind,
                   "ehCodeFind");
    PopupButtonAdd(trap, "String to code...", "String wizard", ehCodeStrings, "ehCodeStrings");
    // Built by hand rather than with PopupButtonAdd, because the button is needed once more for
    // its separator.
    std::shared_ptr<vbide::CommandBarControl> setup;
    trap([&] { setup = MenuButtonAdd(vb::NotNothing(MainPopup), "Setup...", "Setup Quorvanta"); });
    trap([&] { SinkConnect(ehSetup, vb::NotNothing(setup), [this] { CommandBarClicked("ehSetup"); }); });
    trap([&] { vb::NotNothing(setup).SetBeginGroup(true); });
    PopupButtonAdd(trap, "Naming conventions...", "Setup naming conventions", ehCodeNaming,
                   "ehCodeNaming");
    // Kept in a member, since WindowButtonSync changes its state later.
    trap([&] { WindowButton = MenuButtonAdd(vb::NotNothing(MainPopup), "Window", "Show Quorvanta window"); });
    trap([&] { SinkConnect(ehWindow, vb::NotNothing(WindowButton), [this] { ShowWindow(true); }); });
    trap([&] { vb::NotNothing(WindowButton).SetState(vbide::button_state::Down); });
}

// The "Window" button shows whether the tool window is visible; errors ignored.
void Connect::WindowButtonSync() {
    vb::ErrorTrap trap("Connect", "ehMain_Click");
    trap.Ignore([&] {
        vb::NotNothing(WindowButton).SetState(Tool().Visible() ? vbide::button_state::Down
                                                : vbide::button_state::Up);
    });
}

// Deletes the popup with its buttons, clears the separator the add-in set on the menu bar, and
// deletes the context-menu entries; each step with errors ignored.
void Connect::MenusRemove(vb::ErrorTrap& trap) {
    trap.Ignore([&] {
        if (MainPopup) MainPopup->Delete();
    });
    trap.Ignore([&] {
        if (groupedByUs_) groupedByUs_->SetBeginGroup(false);
    });
    // Each deletion has its own Ignore, so one entry that cannot be deleted does not keep the
    // others in the menus.
    for (const auto& control : MenuControls) trap.Ignore([&] { control->Delete(); });
    // The references are dropped only after the deletions, which need them. Cleared members also
    // make a second call harmless: it finds nothing left to delete.
    MenuControls.clear();
    MainPopup.reset();
    WindowButton.reset();
    groupedByUs_.reset();
    MenuBar = nullptr;
    SinksRelease();
}

// The list is written out by hand: a sink member added for a new menu entry has to be added here
// too, or its click action, which holds a plain pointer to this object, stays connected after the
// menus are removed.
void Connect::SinksRelease() {
    for (Sink* sink : {&evtProjectFavorites, &evtProjectFavoritesSetup, &ehFormCopy,
                       &ehFormNotepad, &ehFormErrorLog, &ehProjectFolder, &ehProjectNotepad,
                       &ehMain, &ehCodeWizardADO, &ehCodeWizardDAO, &ehCodeFind, &ehCodeStrings,
                       &ehSetup, &ehCodeNaming, &ehWindow})
        sink->reset();
}

// Takes the popup's Enabled state as the answer. No trap surrounds it, so an error while reading
// it reaches the caller.
bool Connect::IDERunning() {
    return vb::NotNothing(MainPopup).Enabled();
}

}  // namespace qv
