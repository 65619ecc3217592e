#include "platform/ui/ControlHost.h"

#include <algorithm>

namespace ui {

std::vector<Control*> ControlHost::TabOrder() const {
    std::vector<Control*> order;
    for (Control* control : controls_)
        if (control->HasTabIndex()) order.push_back(control);
    std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
        return a->TabIndex() < b->TabIndex();
    });
    return order;
}

void ControlHost::Sited(Control& control) {
    control.host_ = this;
    control.z_ = FrontZ();
    if (control.HasTabIndex()) control.tabIndex_ = static_cast<int>(TabOrder().size()) - 1;
    control.Sited();
}

void ControlHost::MoveInTabOrder(Control& control, int tabIndex) {
    if (!control.HasTabIndex()) return;
    std::vector<Control*> order = TabOrder();
    order.erase(std::find(order.begin(), order.end(), &control));
    size_t place = std::min(static_cast<size_t>(tabIndex), order.size());
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(place), &control);
    for (size_t i = 0; i < order.size(); ++i) order[i]->tabIndex_ = static_cast<int>(i);
}

}  // namespace ui
