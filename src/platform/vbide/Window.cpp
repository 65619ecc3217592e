#include "platform/vbide/Window.h"

#include <atomic>

#include "platform/vbide/VBE.h"

namespace vbide {

namespace {

long NextHandle() {
    static std::atomic<long> next{0x10010};
    return next.fetch_add(4);
}

}  // namespace

Window::Window(VBE* vbe, WindowType type, std::string caption, std::string className)
    : vbe_(vbe), type_(type), caption_(std::move(caption)), className_(std::move(className)),
      hWnd_(NextHandle()) {}

void Window::SetFocus() {
    visible_ = true;
    if (vbe_) vbe_->SetFocusWindow(this);
}

}  // namespace vbide
