/*
 * Gives each window a handle number, enters it in its IDE's registry until it is destroyed, and
 * passes changes of visibility on to the hosted document.
 */
#include "platform/vbide/Window.h"

#include <atomic>

#include "platform/vbide/ToolWindowDocument.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/WindowRegistry.h"

namespace vbide {

namespace {

// Counts up atomically, so windows made on different threads get different numbers: 0x10010,
// 0x10014, 0x10018.
long NextHandle() {
    static std::atomic<long> next{0x10010};
    return next.fetch_add(4);
}

}  // namespace

Window::Window(VBE* vbe, WindowType type, std::string caption, std::string className)
    : vbe_(vbe), type_(type), caption_(std::move(caption)), className_(std::move(className)),
      hWnd_(NextHandle()) {
    if (!vbe_) return;
    registry_ = vbe_->DesktopRegistry();
    vbe_->Desktop().Add(*this);
}

Window::~Window() {
    // The weak pointer lets a window outlive the registry; nothing is removed then.
    if (auto registry = registry_.lock()) registry->Remove(*this);
}

void Window::SetVisible(bool visible) {
    if (visible == visible_) return;
    if (visible) BringToTop();
    visible_ = visible;
    if (!document_) return;
    if (visible)
        document_->WindowShown();
    else
        document_->WindowHidden();
}

void Window::BringToTop() {
    if (auto registry = registry_.lock()) registry->BringToTop(*this);
}

void Window::SetFocus() {
    SetVisible(true);
    if (vbe_) vbe_->SetFocusWindow(this);
}

}  // namespace vbide
