#pragma once
// Every window of the IDE by handle, with what Windows would answer about it: its class, text,
// owner, visibility, the keyboard focus and the Z order of the top-level windows (the front-most
// first; a new or shown window comes to the front). It also keeps LockWindowUpdate's lock, as a
// count that each release lowers, so that a test can see every lock released.
#include <string>
#include <vector>

namespace vbide {

class Window;

namespace get_window {
inline constexpr long First = 0;
inline constexpr long Last = 1;
inline constexpr long Next = 2;
inline constexpr long Previous = 3;
inline constexpr long Owner = 4;
inline constexpr long Child = 5;
}  // namespace get_window

class WindowRegistry {
public:
    static constexpr long kDesktopWindow = 0x10004;
    static constexpr long kThreadId = 1;
    static constexpr long kProcessId = 1;

    WindowRegistry() = default;
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    // For the windows themselves.
    void Add(Window& window);
    void Remove(Window& window);
    void BringToTop(Window& window);

    Window* Find(long hWnd) const;
    Window* Focus() const { return focus_; }
    void SetFocus(Window* window) { focus_ = window; }

    // The Windows calls the add-in makes; an unknown handle answers 0 or "".
    long GetFocus() const;
    long GetDesktopWindow() const { return kDesktopWindow; }
    long GetTopWindow(long parent) const;
    long GetWindow(long hWnd, long command) const;
    std::string GetClassName(long hWnd) const;
    std::string GetWindowText(long hWnd) const;
    long GetWindowTextLength(long hWnd) const { return static_cast<long>(GetWindowText(hWnd).size()); }
    bool IsWindowVisible(long hWnd) const;
    long GetWindowThreadProcessId(long hWnd, long* processId = nullptr) const;
    // SetWindowLong with GWL_HWNDPARENT: gives the window a new owner; returns the old one.
    long SetOwner(long hWnd, long owner);

    // LockWindowUpdate: a handle locks that window's painting (false when another window holds
    // the lock or the handle is unknown); 0 releases one lock.
    bool LockWindowUpdate(long hWnd);
    long LockedWindow() const { return locked_; }
    long LockCount() const { return lockCount_; }

private:
    std::vector<Window*> zOrder_;  // front-most first
    Window* focus_ = nullptr;
    long locked_ = 0;
    long lockCount_ = 0;
};

}  // namespace vbide
