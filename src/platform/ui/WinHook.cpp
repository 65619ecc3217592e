#include "platform/ui/WinHook.h"

#include <algorithm>
#include <vector>

namespace ui {

namespace {
// The attached hooks, in the order they were attached, as the system keeps its hook chain.
std::vector<WinHook*>& Chain() {
    static std::vector<WinHook*> chain;
    return chain;
}
}  // namespace

WinHook::~WinHook() { Detach(); }

void WinHook::Attach() {
    if (attached_) return;
    attached_ = true;
    Chain().push_back(this);
}

void WinHook::Detach() {
    if (!attached_) return;
    attached_ = false;
    auto& chain = Chain();
    chain.erase(std::remove(chain.begin(), chain.end(), this), chain.end());
}

void WinHook::Report(const Control& window) {
    const std::vector<WinHook*> chain = Chain();
    for (WinHook* hook : chain)
        if (std::find(Chain().begin(), Chain().end(), hook) != Chain().end()) hook->OnMouseMessage(window);
}

}  // namespace ui
