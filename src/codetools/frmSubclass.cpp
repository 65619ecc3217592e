#include "codetools/frmSubclass.h"

#include <functional>
#include <thread>

#include "host/Connect.h"
#include "host/IMessages.h"
#include "host/basMain.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Label.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/Window.h"

namespace qv {

namespace {

constexpr long KeyReturn = 13;
constexpr long KeyEquals = 187;
constexpr const char* CodeWindowClass = "VbaWindow";

// Every window of the IDE stand-in belongs to the one user-interface thread.
long ThreadOfWindow(long /*hWnd*/) {
    return static_cast<long>(std::hash<std::thread::id>{}(std::this_thread::get_id()) | 1);
}

}  // namespace

frmSubclass::frmSubclass() : HookWindow("frmSubclass") {
    SetBorderStyle(0);
    Add<ui::Label>("lblMenuEvents").SetCaption("<-  Menu events");
    Add<ui::Label>("lblCodepaneEvents").SetCaption("<-  Codepane events");
}

// --- Installation -----------------------------------------------------------------------------

void frmSubclass::MenuHook() {
    vb::ErrorTrap trap("frmSubclass", "MenuHook");
    long threadId = 0;
    trap([&] { threadId = ThreadOfWindow(IDE().MainWindow().HWnd()); });
    trap([&] {
        if (basMain::IDEDesignMode) threadId = 0;
    });
    trap([&] { mToolbarHwnd = FindToolbarWindow(VBInstance); });
    trap([&] {
        whkMenuEvents = WinHook{threadId, threadId ? 8 : 6, true, true};
        whkCodepaneEvents = WinHook{threadId, threadId ? 4 : 2, false, true};
        MessagesWindow().AddItem(threadId ? "Thread param used" : "Entire System hooked");
    });
    trap([&] {
        Move(0, 0, 0, 0);
        Show();
        Hide();
        ui::DoEvents();
    });
}

void frmSubclass::MenuUnhook() {
    vb::ErrorTrap trap("frmSubclass", "MenuUnhook");
    trap.Ignore([&] { whkCodepaneEvents = WinHook{}; });
    trap.Ignore([&] { whkMenuEvents = WinHook{}; });
    trap.Ignore([&] { Unload(); });
}

// --- Window helpers ---------------------------------------------------------------------------

// The IDE's command-bar popup window with the main window's owner, the last such window in Z
// order. The IDE stand-in keeps no list of top-level windows to walk yet, so none is found and
// the designer's context menu finds its popup when it opens.
long frmSubclass::FindToolbarWindow(vbide::VBE* vbInstance) {
    vb::ErrorTrap trap("frmSubclass", "FindToolbarWindow");
    trap([&] { ui::DoEvents(); });
    trap([&] {
        if (!vbInstance) vb::Raise(vb::err::ObjectVariableNotSet);
    });
    return 0;
}

std::string frmSubclass::GetWindowClassName(long hWnd) {
    vb::ErrorTrap trap("frmSubclass", "GetWindowClassName");
    std::string name;
    trap([&] {
        if (vbide::Window* window = WindowFromHandle(hWnd)) name = window->ClassName().substr(0, 255);
    });
    return name;
}

std::string frmSubclass::GetCaption(long hWnd) {
    vb::ErrorTrap trap("frmSubclass", "GetCaption");
    std::string caption;
    trap([&] {
        if (vbide::Window* window = WindowFromHandle(hWnd)) caption = window->Caption();
    });
    return caption;
}

// The IDE stand-in's windows have no owner windows yet.
long frmSubclass::WindowOwnerGet(long /*hWnd*/) { return 0; }

vbide::Window* frmSubclass::WindowFromHandle(long hWnd) const {
    if (!VBInstance || hWnd == 0) return nullptr;
    if (VBInstance->MainWindow().HWnd() == hWnd) return &VBInstance->MainWindow();
    if (vbide::Window* focus = VBInstance->FocusWindow(); focus && focus->HWnd() == hWnd) return focus;
    if (auto pane = VBInstance->ActiveCodePane(); pane && pane->Window().HWnd() == hWnd)
        return &pane->Window();
    return nullptr;
}

// --- Key dispatch -----------------------------------------------------------------------------

// Every statement runs even when the one before it failed; nothing is reported.
void frmSubclass::whkCodepaneEvents_KeyPressed(long& keyCode) {
    vb::ErrorTrap trap("frmSubclass", "whkCodepaneEvents_KeyPressed");
    std::string className;
    trap.Ignore([&] {
        vbide::Window* focus = IDE().FocusWindow();
        className = GetWindowClassName(focus ? focus->HWnd() : 0);
    });
    trap.Ignore([&] { MessagesWindow().AddItem(className + ":" + std::to_string(keyCode)); });
    if (className != CodeWindowClass) return;
    bool inPane = false;
    trap.Ignore([&] { inPane = FocusInActiveCodePane(); });
    if (keyCode == KeyReturn) {
        if (inPane) trap.Ignore([&] { CodeWindowKey_Return(); });
    } else if (keyCode == KeyEquals) {
        if (inPane) trap.Ignore([&] { CodeShortcutExpand(); });
    } else {
        trap.Ignore([&] { MessagesWindow().AddItem("KeyPressed: " + std::to_string(keyCode)); });
    }
}

// Only the active code pane's own window: a code window of another pane with the focus would
// have the completer edit a module the user is not typing in.
bool frmSubclass::FocusInActiveCodePane() const {
    auto pane = IDE().ActiveCodePane();
    return pane && IDE().FocusWindow() == &pane->Window();
}

// --- What the routines reach --------------------------------------------------------------------

vbide::VBE& frmSubclass::IDE() const {
    if (!VBInstance) vb::Raise(vb::err::ObjectVariableNotSet);
    return *VBInstance;
}

vbide::CodePane& frmSubclass::Pane() const {
    auto pane = IDE().ActiveCodePane();
    if (!pane) vb::Raise(vb::err::ObjectVariableNotSet);
    return *pane;
}

vbide::CodeModule& frmSubclass::Module() const { return *Pane().CodeModule(); }

IMessages& frmSubclass::MessagesWindow() const {
    if (!Connect || !Connect->Messages) vb::Raise(vb::err::ObjectVariableNotSet);
    return *Connect->Messages;
}

long frmSubclass::CaretLine() const {
    long startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
    Pane().GetSelection(startLine, startColumn, endLine, endColumn);
    return startLine;
}

void frmSubclass::SendKeys(const std::string& keys) {
    if (sendKeys_) sendKeys_(keys);
}

}  // namespace qv
