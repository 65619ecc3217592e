/*
 * Creates an events object and connects it; the control holds it weakly, so the caller must keep
 * the result.
 */
#include "platform/vbide/CommandBarEvents.h"

#include "platform/vbide/CommandBarControl.h"

namespace vbide {

std::shared_ptr<CommandBarEvents> CommandBarEvents::For(CommandBarControl& control) {
    auto events = std::make_shared<CommandBarEvents>();
    control.Connect(events);
    return events;
}

}  // namespace vbide
