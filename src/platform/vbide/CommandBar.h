#pragma once
// A command bar of the IDE: the menu bar, a toolbar, a context menu, or the bar a popup control
// opens. A popup control's bar is named after the control's caption.
#include <string>

#include "platform/vbide/CommandBarControls.h"

namespace vbide {

class CommandBarControl;

class CommandBar {
public:
    enum class Kind { Normal = 0, MenuBar = 1, Popup = 2 };

    CommandBar(std::string name, Kind kind, CommandBarControl* owner = nullptr)
        : name_(std::move(name)), kind_(kind), owner_(owner), controls_(*this) {}
    CommandBar(const CommandBar&) = delete;
    CommandBar& operator=(const CommandBar&) = delete;

    std::string Name() const;
    Kind Type() const { return kind_; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    CommandBarControls& Controls() { return controls_; }
    const CommandBarControls& Controls() const { return controls_; }
    // The popup control that opens this bar; nullptr for a bar of the IDE's own.
    CommandBarControl* Owner() const { return owner_; }

private:
    std::string name_;
    Kind kind_;
    CommandBarControl* owner_;
    bool visible_ = false;
    bool enabled_ = true;
    CommandBarControls controls_;
};

}  // namespace vbide
