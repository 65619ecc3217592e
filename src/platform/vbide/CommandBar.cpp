/*
 * Reads the owner's caption at each call, so a new caption renames the bar at once.
 */
#include "platform/vbide/CommandBar.h"

#include "platform/vbide/CommandBarControl.h"

namespace vbide {

std::string CommandBar::Name() const { return owner_ ? owner_->Caption() : name_; }

}  // namespace vbide
