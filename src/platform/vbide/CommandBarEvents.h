#pragma once
// The click events of one command-bar control, as the IDE's events object hands them out
// (Events.CommandBarEvents(control)). The control raises Click on every event object that is
// still held, in the order they were made; dropping the object disconnects it.
#include <memory>

#include "platform/ui/Event.h"

namespace vbide {

class CommandBarControl;

class CommandBarEvents {
public:
    // Click(control, handled, cancelDefault): the flags start False and pass from sink to sink.
    ui::Event<CommandBarControl&, bool&, bool&> Click;

    static std::shared_ptr<CommandBarEvents> For(CommandBarControl& control);
};

}  // namespace vbide
