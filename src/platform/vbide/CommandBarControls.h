#pragma once
// The controls of one command bar, in display order.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/vbide/CommandBarControl.h"

namespace vbide {

class CommandBar;

class CommandBarControls {
public:
    explicit CommandBarControls(CommandBar& bar) : bar_(bar) {}

    long Count() const { return static_cast<long>(items_.size()); }
    // By 1-based position, or by caption in any letter case; error 5 when there is none.
    std::shared_ptr<CommandBarControl> Item(long index) const;
    std::shared_ptr<CommandBarControl> Item(std::string_view caption) const;
    // Adds a control before the one at `before` (1 to Count + 1), or at the end when `before`
    // is 0; error 5 for another type or position.
    std::shared_ptr<CommandBarControl> Add(ControlType type = ControlType::Button, long before = 0,
                                           bool temporary = false);

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // For the controls of this bar.
    long PositionOf(const CommandBarControl& control) const;
    void Remove(CommandBarControl& control);
    void Clear();

private:
    CommandBar& bar_;
    std::vector<std::shared_ptr<CommandBarControl>> items_;
};

}  // namespace vbide
