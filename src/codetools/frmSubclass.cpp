/*
 * Subscribes to the IDE's keyboard and message hooks, takes them down again and decides which
 * reported keys lead to an edit. MenuHook works out the thread setting, looks up the popup window,
 * subscribes both callbacks and loads the window unseen. A key passes two tests, the class of the
 * focused window and the identity of the active code pane, before Enter or "=" reaches its
 * routine. The subscription numbers and the IDE they came from are kept together, so removal can
 * be repeated. The small accessors at the end raise an error when an object is absent, and callers
 * run them inside error traps.
 */
#include "codetools/frmSubclass.h"

#include "host/Connect.h"
#include "host/IMessages.h"
#include "host/basMain.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Label.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/NotNothing.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/HostActions.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/Window.h"
#include "platform/vbide/WindowRegistry.h"

namespace qv {

namespace {

constexpr long KeyReturn = 13;
constexpr long KeyEquals = 187;
// The window class of the IDE's code windows; keys reported for any other class are logged and
// then dropped.
constexpr const char* CodeWindowClass = "VbaWindow";

}  // namespace

frmSubclass::frmSubclass() : HookWindow("frmSubclass") {
    SetBorderStyle(0);
    Add<ui::Label>("lblMenuEvents").SetCaption("<-  Menu events");
    Add<ui::Label>("lblCodepaneEvents").SetCaption("<-  Codepane events");
}

// Both callbacks hold `this`, so the subscriptions must end before the object does.
frmSubclass::~frmSubclass() { HooksRemove(); }

// --- Installation -----------------------------------------------------------------------------

void frmSubclass::MenuHook() {
    vb::ErrorTrap trap("frmSubclass", "MenuHook");
    long threadId = 0;
    trap([&] { threadId = IDE().Desktop().GetWindowThreadProcessId(IDE().MainWindow().HWnd()); });
    trap([&] {
        // In design mode the thread is dropped, which selects the whole-system settings below; a
        // thread lookup that failed has the same effect.
        if (basMain::IDEDesignMode) threadId = 0;
    });
    trap([&] { mToolbarHwnd = FindToolbarWindow(VBInstance); });
    trap([&] {
        // These records are what MenuEvents and CodepaneEvents hand out; HooksInstall doesn't read
        // them.
        whkMenuEvents = WinHook{threadId, threadId ? 8 : 6, true, true};
        whkCodepaneEvents = WinHook{threadId, threadId ? 4 : 2, false, true};
        HooksInstall();
        MessagesWindow().AddItem(threadId ? "Thread param used" : "Entire System hooked");
    });
    trap([&] {
        // Showing the window at zero size and hiding it again loads it without anything appearing
        // on screen.
        Move(0, 0, 0, 0);
        Show();
        Hide();
        ui::DoEvents();
    });
}

// The stand-in IDE has one user-interface thread: its hooks serve the watched thread and the
// whole system alike, so both settings subscribe to the same hooks.
void frmSubclass::HooksInstall() {
    // A second MenuHook would otherwise leave the earlier subscriptions in place, and each key
    // would be handled twice.
    HooksRemove();
    vbide::VBE& ide = IDE();
    keyboardSubscription_ = ide.KeyboardHook().Subscribe(
        {KeyReturn, KeyEquals}, [this](long& keyCode, long) { whkCodepaneEvents_KeyPressed(keyCode); });
    messageSubscription_ = ide.MessageHook().Subscribe(
        [this](long& hWnd, long message, long wParam, long lParam) {
            whkMenuEvents_WndMessage(hWnd, message, wParam, lParam);
        });
    // Set last: a non-null pointer tells HooksRemove that both subscription numbers are valid.
    hookedIde_ = &ide;
}

void frmSubclass::HooksRemove() {
    // Makes repeated calls harmless, since HooksInstall, MenuUnhook and the destructor all come
    // here. Removal uses the remembered IDE, so it doesn't depend on what VBInstance holds by
    // then.
    if (!hookedIde_) return;
    hookedIde_->KeyboardHook().Unsubscribe(keyboardSubscription_);
    hookedIde_->MessageHook().Unsubscribe(messageSubscription_);
    hookedIde_ = nullptr;
}

void frmSubclass::MenuUnhook() {
    vb::ErrorTrap trap("frmSubclass", "MenuUnhook");
    // The hooks go first, so no event arrives while the records are reset and the window unloads.
    // A failed step doesn't stop the later ones.
    trap.Ignore([&] { HooksRemove(); });
    trap.Ignore([&] { whkCodepaneEvents = WinHook{}; });
    trap.Ignore([&] { whkMenuEvents = WinHook{}; });
    trap.Ignore([&] { Unload(); });
}

// --- Window helpers ---------------------------------------------------------------------------

// The IDE's command-bar popup window with the main window's owner; the last such window in Z
// order wins.
long frmSubclass::FindToolbarWindow(vbide::VBE* vbInstance) {
    vb::ErrorTrap trap("frmSubclass", "FindToolbarWindow");
    long found = 0;
    trap([&] { ui::DoEvents(); });
    trap([&] {
        // A null `vbInstance` raises an error here, which the trap catches, and the result stays
        // 0, as it does when no window matches.
        long owner = WindowOwnerGet(vb::NotNothing(vbInstance).MainWindow().HWnd());
        vbide::WindowRegistry& desktop = vbInstance->Desktop();
        for (long hWnd = desktop.GetTopWindow(desktop.GetDesktopWindow()); hWnd != 0;
             hWnd = desktop.GetWindow(hWnd, vbide::get_window::Next)) {
            ui::DoEvents();
            // The loop goes on after a match, so a later window replaces an earlier one.
            if (GetWindowClassName(hWnd) == PopupWindowClass && WindowOwnerGet(hWnd) == owner) found = hWnd;
        }
    });
    return found;
}

std::string frmSubclass::GetWindowClassName(long hWnd) {
    vb::ErrorTrap trap("frmSubclass", "GetWindowClassName");
    std::string name;
    // A failed lookup leaves the name empty, which the key handler treats as not being a code
    // window.
    trap([&] { name = IDE().Desktop().GetClassName(hWnd).substr(0, 255); });
    return name;
}

std::string frmSubclass::GetCaption(long hWnd) {
    vb::ErrorTrap trap("frmSubclass", "GetCaption");
    std::string caption;
    trap([&] {
        long length = IDE().Desktop().GetWindowTextLength(hWnd);
        caption = IDE().Desktop().GetWindowText(hWnd).substr(0, static_cast<size_t>(length));
    });
    return caption;
}

long frmSubclass::WindowOwnerGet(long hWnd) {
    // There is no trap here, so a failure goes to the caller's trap.
    return IDE().Desktop().GetWindow(hWnd, vbide::get_window::Owner);
}

// --- Key dispatch -----------------------------------------------------------------------------

// Every statement runs even when the one before it failed; nothing is reported.
void frmSubclass::whkCodepaneEvents_KeyPressed(long& keyCode) {
    vb::ErrorTrap trap("frmSubclass", "whkCodepaneEvents_KeyPressed");
    std::string className;
    trap.Ignore([&] { className = GetWindowClassName(IDE().Desktop().GetFocus()); });
    // Logged before the class test, so keys pressed in other windows show up in the messages too.
    trap.Ignore([&] { MessagesWindow().AddItem(className + ":" + std::to_string(keyCode)); });
    if (className != CodeWindowClass) return;
    // Stays false when the check fails, so the key then changes no code.
    bool inPane = false;
    trap.Ignore([&] { inPane = FocusInActiveCodePane(); });
    if (keyCode == KeyReturn) {
        if (inPane) trap.Ignore([&] { CodeWindowKey_Return(); });
    } else if (keyCode == KeyEquals) {
        if (inPane) trap.Ignore([&] { CodeShortcutExpand(); });
    } else {
        // The subscription asks for Enter and "=" only; other codes get here only through a direct
        // call.
        trap.Ignore([&] { MessagesWindow().AddItem("KeyPressed: " + std::to_string(keyCode)); });
    }
}

// Only the active code pane's own window: a code window of another pane with the focus would
// have the completer edit a module the user is not typing in.
bool frmSubclass::FocusInActiveCodePane() const {
    auto pane = IDE().ActiveCodePane();
    // The addresses of the two window objects are compared, so a second code window of the same
    // class doesn't pass. Without an active pane the answer is false.
    return pane && IDE().FocusWindow() == &pane->Window();
}

// --- What the routines reach --------------------------------------------------------------------

vbide::VBE& frmSubclass::IDE() const { return vb::NotNothing(VBInstance); }

// Raises an error when no code pane is active, so call it, Module and CaretLine inside a trap.
vbide::CodePane& frmSubclass::Pane() const { return vb::NotNothing(IDE().ActiveCodePane()); }

vbide::CodeModule& frmSubclass::Module() const { return *Pane().CodeModule(); }

IMessages& frmSubclass::MessagesWindow() const {
    return vb::NotNothing(vb::NotNothing(Connect).Messages);
}

long frmSubclass::CaretLine() const {
    long startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
    Pane().GetSelection(startLine, startColumn, endLine, endColumn);
    return startLine;
}

// Sent without waiting: the keys reach the code window once the key event has returned.
void frmSubclass::SendKeys(const std::string& keys) { vbide::SendKeys(IDE(), keys, false); }

}  // namespace qv
