/*
 * Carries a control from creation through clicks to deletion. A popup makes its own bar when
 * constructed; a button has none, and asking for it raises an error. Delete goes through the
 * parent's collection, which removes the control and calls Detach; from then on a null parent_
 * marks it as deleted.
 */
#include "platform/vbide/CommandBarControl.h"

#include "platform/vb/Error.h"
#include "platform/vbide/CommandBar.h"
#include "platform/vbide/CommandBarEvents.h"

namespace vbide {

CommandBarControl::CommandBarControl(vbide::CommandBar* parent, ControlType type, bool temporary)
    : parent_(parent), type_(type), temporary_(temporary) {
    // The name can stay empty because a bar with an owner takes the owner's caption.
    if (type_ == ControlType::Popup) popup_ = std::make_unique<vbide::CommandBar>("", CommandBar::Kind::Popup, this);
}

// Defined where CommandBar is a complete type, which unique_ptr needs to destroy popup_.
CommandBarControl::~CommandBarControl() = default;

long CommandBarControl::Style() const {
    if (type_ != ControlType::Button) vb::Raise(vb::err::InvalidProcedureCall);
    return style_;
}

void CommandBarControl::SetStyle(long style) {
    if (type_ != ControlType::Button || style < 0 || style > 3) vb::Raise(vb::err::InvalidProcedureCall);
    style_ = style;
}

long CommandBarControl::State() const {
    if (type_ != ControlType::Button) vb::Raise(vb::err::InvalidProcedureCall);
    return state_;
}

void CommandBarControl::SetState(long state) {
    if (type_ != ControlType::Button) vb::Raise(vb::err::InvalidProcedureCall);
    state_ = state;
}

long CommandBarControl::Index() const {
    if (!parent_) vb::Raise(vb::err::InvalidProcedureCall, "The control was deleted");
    return parent_->Controls().PositionOf(*this);
}

vbide::CommandBar& CommandBarControl::CommandBar() {
    if (!popup_) vb::Raise(vb::err::InvalidProcedureCall, "A button opens no command bar");
    return *popup_;
}

CommandBarControls& CommandBarControl::Controls() { return CommandBar().Controls(); }

void CommandBarControl::Delete() {
    if (!parent_) vb::Raise(vb::err::InvalidProcedureCall, "The control was deleted");
    // The bar's list may hold the last reference, so this one keeps the control alive until the
    // call returns.
    auto keep = shared_from_this();
    parent_->Controls().Remove(*this);
}

void CommandBarControl::Detach() {
    parent_ = nullptr;
    // Clear detaches the popup's entries in turn, so a whole submenu becomes deleted.
    if (popup_) popup_->Controls().Clear();
}

bool CommandBarControl::Execute() {
    bool handled = false, cancelDefault = false;
    if (!parent_ || !enabled_) return false;
    auto keep = shared_from_this();
    // Live objects are gathered before the first click, so a handler may call Connect, which
    // changes events_, without disturbing the loop.
    std::vector<std::shared_ptr<CommandBarEvents>> live;
    for (const auto& events : events_)
        if (auto held = events.lock()) live.push_back(held);
    for (const auto& events : live) events->Click(*this, handled, cancelDefault);
    return cancelDefault;
}

void CommandBarControl::Connect(const std::shared_ptr<CommandBarEvents>& events) {
    // Drops entries whose objects are gone, so the list does not fill with dead ones.
    std::erase_if(events_, [](const auto& e) { return e.expired(); });
    events_.push_back(events);
}

}  // namespace vbide
