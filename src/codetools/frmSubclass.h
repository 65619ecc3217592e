#pragma once
// The hidden hook window of the code completer. The add-in's start-up creates it, hands it the
// IDE (`VBInstance`) and the add-in object (`Connect`) and calls `MenuHook`, which sets up its two
// hooks: a keyboard hook on the keys Enter (13) and "=" (187) of code windows, and a window-message
// hook for the IDE's command-bar popups. A key reported while the active code pane has the focus
// goes to block completion (Enter) or to the line shortcuts ("="); both run after the code window
// has applied the key. `MenuUnhook` removes both hooks and unloads the window, so that an add-in
// connected again never completes a block twice.
//
// The window-message hook also extends the IDE's context menus as they open (while the add-in's
// menu is enabled, that is while the IDE is not running the project):
//   "Forms"        on a wizard form (its component has a "WizardManager" property) a submenu
//                  "Wizard" after a separator: "Introduction", "Step 1" ... (at most 20 steps;
//                  more shows "Can only show the first 20 steps in menu !") and "Finish", the
//                  page the designer shows ("WizardCurrentStep") pressed; an entry has the Wizard
//                  tab show its page. Each display replaces the submenu of the one before.
//   a numbered popup (a control of another library): "Edit UserControl" after a separator when
//                  the first selected control is a user control of the active project; it shows
//                  that user control's designer. The entry of an earlier display is deleted
//                  first, so entries never pile up on a popup the IDE keeps.
// Every report counts in "Calls to MenuHook"; each display of the popup window is logged as
// caption ":" class.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "host/HookWindow.h"

namespace vb {
class ErrorTrap;
}

namespace vbide {
class CodeModule;
class CommandBarControl;
class CommandBarEvents;
class CodePane;
class VBE;
class Window;
}  // namespace vbide

namespace qv {

class CompleterLine;
class IMessages;
struct BlockOpener;

class frmSubclass : public HookWindow {
public:
    // The settings of a hook control, by their roles.
    struct WinHook {
        long thread = 0;    // the thread to watch; 0 for every thread
        long scope = 0;     // 8 or 4 with a thread, 6 or 2 for the whole system
        bool enabled = false;
        bool installed = false;
    };

    frmSubclass();
    ~frmSubclass() override;

    // Installs both hooks, remembers the IDE's command-bar popup window and loads the window.
    void MenuHook() override;
    // Removes both hooks and unloads the window.
    void MenuUnhook() override;

    // Window helpers (also used by the designer's context-menu handling).
    long FindToolbarWindow(vbide::VBE* vbInstance);
    std::string GetWindowClassName(long hWnd);
    std::string GetCaption(long hWnd);
    long WindowOwnerGet(long hWnd);

    // The keyboard hook's event, raised after the focused window has handled the key.
    void whkCodepaneEvents_KeyPressed(long& keyCode);
    // The window-message hook's event; the designer's context menu acts on it.
    void whkMenuEvents_WndMessage(long& hWnd, long message, long wParam, long lParam);

    // The clicks on the entries the context menus got.
    void evtTest_Click(vbide::CommandBarControl& control);
    void evtWizardIntro_Click();
    void evtWizardFinish_Click();
    void evtWizardStep_Click(int step);

    // Block completion on Enter.
    void CodeWindowKey_Return();
    // Whether the current scope holds as many closers of the kind as openers ("IF", "FOR", ...).
    bool CodeClosed(const std::string& kind);
    // Line shortcuts on "=".
    void CodeShortcutExpand();

    long ToolbarHwnd() const { return mToolbarHwnd; }
    const WinHook& MenuEvents() const { return whkMenuEvents; }
    const WinHook& CodepaneEvents() const { return whkCodepaneEvents; }

private:
    // The window class of a command bar's pop-up menu.
    static constexpr const char* PopupWindowClass = "MsoCommandBarPopup";

    struct LineRange {
        long first = 0;
        long last = 0;
    };

    vbide::VBE& IDE() const;
    vbide::CodePane& Pane() const;
    vbide::CodeModule& Module() const;
    IMessages& MessagesWindow() const;
    long CaretLine() const;
    LineRange CurrentScope(const vbide::CodeModule& module, long caretLine) const;
    // The statement that physical line `last` ends, with the lines above it that go on (" _").
    std::string StatementEndingAt(const vbide::CodeModule& module, long last) const;
    static std::string LoopVariable(const CompleterLine& line);
    bool FocusInActiveCodePane() const;
    void SendKeys(const std::string& keys);
    void HooksInstall();
    void HooksRemove();
    // The two context-menu cases; each says whether the display is logged.
    bool WizardMenuBuild(vb::ErrorTrap& trap, const std::string& barName);
    bool UserControlEntryAdd(vb::ErrorTrap& trap, const std::string& barName);
    // A new events object for `control`'s clicks that runs `click`.
    std::shared_ptr<vbide::CommandBarEvents> ClickSink(vbide::CommandBarControl& control, std::function<void()> click);

    WinHook whkMenuEvents;
    WinHook whkCodepaneEvents;
    long mToolbarHwnd = 0;
    long mMenuHookCalls = 0;
    std::shared_ptr<vbide::CommandBarControl> mWizardPopup;
    // The newest "Edit UserControl" entry, which evtTest follows.
    std::shared_ptr<vbide::CommandBarControl> mEditEntry;
    std::shared_ptr<vbide::CommandBarEvents> evtTest;
    std::shared_ptr<vbide::CommandBarEvents> evtWizardIntro;
    std::shared_ptr<vbide::CommandBarEvents> evtWizardFinish;
    // The sink of step N is element N - 1.
    std::array<std::shared_ptr<vbide::CommandBarEvents>, 20> evtWizardStep;
    // The IDE whose hooks this window subscribed to, and its subscriptions.
    vbide::VBE* hookedIde_ = nullptr;
    long keyboardSubscription_ = 0;
    long messageSubscription_ = 0;
};

}  // namespace qv
