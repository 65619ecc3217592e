#pragma once
// The hidden hook window of the code completer. The add-in's start-up creates it, hands it the
// IDE (`VBInstance`) and the add-in object (`Connect`) and calls `MenuHook`, which sets up its two
// hooks: a keyboard hook on the keys Enter (13) and "=" (187) of code windows, and a window-message
// hook for the IDE's command-bar popups. A key reported while the active code pane has the focus
// goes to block completion (Enter) or to the line shortcuts ("="); both run after the code window
// has applied the key. `MenuUnhook` removes both hooks and unloads the window, so that an add-in
// connected again never completes a block twice.
#include <string>

#include "host/HookWindow.h"

namespace vbide {
class CodeModule;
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

    WinHook whkMenuEvents;
    WinHook whkCodepaneEvents;
    long mToolbarHwnd = 0;
    // The IDE whose hooks this window subscribed to, and its subscriptions.
    vbide::VBE* hookedIde_ = nullptr;
    long keyboardSubscription_ = 0;
    long messageSubscription_ = 0;
};

}  // namespace qv
