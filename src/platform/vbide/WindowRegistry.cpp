/*
 * Answers window queries from one vector of pointers whose order is the Z order, so raising a
 * window is a move to the front and GetWindow is a step to a neighbour. The pointers are borrowed:
 * a window must be taken out with Remove before it dies, since lookups call HWnd() on what is
 * stored. Focus and the update lock sit beside the list, and Remove clears them when they belong
 * to the window that leaves.
 */
#include "platform/vbide/WindowRegistry.h"

#include <algorithm>

#include "platform/vbide/Window.h"

namespace vbide {

void WindowRegistry::Add(Window& window) { zOrder_.insert(zOrder_.begin(), &window); }

void WindowRegistry::Remove(Window& window) {
    std::erase(zOrder_, &window);
    if (focus_ == &window) focus_ = nullptr;
    // The whole count goes at once; a dead handle left in locked_ would make LockWindowUpdate
    // refuse other windows.
    if (locked_ == window.HWnd()) {
        locked_ = 0;
        lockCount_ = 0;
    }
}

// A window not yet listed is added too, as erase then removes nothing.
void WindowRegistry::BringToTop(Window& window) {
    std::erase(zOrder_, &window);
    zOrder_.insert(zOrder_.begin(), &window);
}

Window* WindowRegistry::Find(long hWnd) const {
    auto it = std::find_if(zOrder_.begin(), zOrder_.end(), [&](const Window* w) { return w->HWnd() == hWnd; });
    return it == zOrder_.end() ? nullptr : *it;
}

long WindowRegistry::GetFocus() const { return focus_ ? focus_->HWnd() : 0; }

long WindowRegistry::GetTopWindow(long parent) const {
    if ((parent != 0 && parent != kDesktopWindow) || zOrder_.empty()) return 0;
    return zOrder_.front()->HWnd();
}

long WindowRegistry::GetWindow(long hWnd, long command) const {
    auto it = std::find_if(zOrder_.begin(), zOrder_.end(), [&](const Window* w) { return w->HWnd() == hWnd; });
    if (it == zOrder_.end()) return 0;
    switch (command) {
        case get_window::First: return zOrder_.front()->HWnd();
        case get_window::Last: return zOrder_.back()->HWnd();
        // Next goes towards the back: with A, B, C from the front, Next of B is C and Previous is
        // A.
        case get_window::Next: return it + 1 == zOrder_.end() ? 0 : (*(it + 1))->HWnd();
        case get_window::Previous: return it == zOrder_.begin() ? 0 : (*(it - 1))->HWnd();
        case get_window::Owner: return (*it)->Owner();
        // Child ends up here as well and answers 0.
        default: return 0;
    }
}

std::string WindowRegistry::GetClassName(long hWnd) const {
    const Window* window = Find(hWnd);
    return window ? window->ClassName() : "";
}

std::string WindowRegistry::GetWindowText(long hWnd) const {
    const Window* window = Find(hWnd);
    return window ? window->Caption() : "";
}

bool WindowRegistry::IsWindowVisible(long hWnd) const {
    const Window* window = Find(hWnd);
    return window && window->Visible();
}

long WindowRegistry::GetWindowThreadProcessId(long hWnd, long* processId) const {
    const bool known = Find(hWnd) != nullptr;
    if (processId) *processId = known ? kProcessId : 0;
    return known ? kThreadId : 0;
}

long WindowRegistry::SetOwner(long hWnd, long owner) {
    Window* window = Find(hWnd);
    if (!window) return 0;
    const long old = window->Owner();
    window->SetOwner(owner);
    return old;
}

// Locks on one window nest: two calls with handle 7 make the count 2, the first 0 leaves 7 locked
// and the second frees it. A surplus release still answers true.
bool WindowRegistry::LockWindowUpdate(long hWnd) {
    if (hWnd == 0) {
        if (lockCount_ > 0) --lockCount_;
        if (lockCount_ == 0) locked_ = 0;
        return true;
    }
    if (!Find(hWnd) || (locked_ != 0 && locked_ != hWnd)) return false;
    locked_ = hWnd;
    ++lockCount_;
    return true;
}

}  // namespace vbide
