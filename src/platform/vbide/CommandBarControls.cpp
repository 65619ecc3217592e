/*
 * Keeps a bar's controls in a vector and turns 1-based positions into indexes. Add makes each
 * control with this bar as its parent; Remove and Clear take controls off the list first and then
 * detach them. A bad position, type or caption raises an error, whereas PositionOf answers 0 for a
 * control it does not hold.
 */
#include "platform/vbide/CommandBarControls.h"

#include <algorithm>

#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

namespace vbide {

std::shared_ptr<CommandBarControl> CommandBarControls::Item(long index) const {
    if (index < 1 || index > Count()) vb::Raise(vb::err::InvalidProcedureCall);
    return items_[static_cast<std::size_t>(index - 1)];
}

std::shared_ptr<CommandBarControl> CommandBarControls::Item(std::string_view caption) const {
    // Captions need not be unique; the first in display order wins.
    for (const auto& control : items_)
        if (vb::StrComp(control->Caption(), caption, vb::CompareMethod::Text) == 0) return control;
    vb::Raise(vb::err::InvalidProcedureCall);
}

std::shared_ptr<CommandBarControl> CommandBarControls::Add(ControlType type, long before, bool temporary) {
    if (type != ControlType::Button && type != ControlType::Popup) vb::Raise(vb::err::InvalidProcedureCall);
    if (before < 0 || before > Count() + 1) vb::Raise(vb::err::InvalidProcedureCall);
    auto control = std::make_shared<CommandBarControl>(&bar_, type, temporary);
    // With three controls, `before` 0 and 4 both give index 3, the end, and 1 gives index 0.
    const long at = before == 0 ? Count() : before - 1;
    items_.insert(items_.begin() + at, control);
    return control;
}

long CommandBarControls::PositionOf(const CommandBarControl& control) const {
    auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& c) { return c.get() == &control; });
    return it == items_.end() ? 0 : static_cast<long>(it - items_.begin()) + 1;
}

void CommandBarControls::Remove(CommandBarControl& control) {
    auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& c) { return c.get() == &control; });
    if (it == items_.end()) return;
    // Keeps the control alive for Detach after the list has dropped its reference.
    auto removed = *it;
    items_.erase(it);
    removed->Detach();
}

void CommandBarControls::Clear() {
    // The list is emptied before the first Detach, so no control is detached while this bar still
    // lists it.
    auto removed = std::move(items_);
    items_.clear();
    for (const auto& control : removed) control->Detach();
}

}  // namespace vbide
