#pragma once
// A control on a command bar: a button, or a popup that opens a bar of its own. Headless: the
// host clicks it (Execute), which raises its click events; a disabled or deleted control does
// nothing.
#include <memory>
#include <string>
#include <vector>

namespace vbide {

class CommandBar;
class CommandBarControls;
class CommandBarEvents;

enum class ControlType { Button = 1, Popup = 10 };

namespace button_style {
inline constexpr long Automatic = 0;
inline constexpr long Icon = 1;
inline constexpr long Caption = 2;
inline constexpr long IconAndCaption = 3;
}  // namespace button_style

namespace button_state {
inline constexpr long Up = 0;
inline constexpr long Down = -1;
}  // namespace button_state

class CommandBarControl : public std::enable_shared_from_this<CommandBarControl> {
public:
    CommandBarControl(vbide::CommandBar* parent, ControlType type, bool temporary);
    ~CommandBarControl();

    ControlType Type() const { return type_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    const std::string& DescriptionText() const { return description_; }
    void SetDescriptionText(std::string text) { description_ = std::move(text); }
    const std::string& TooltipText() const { return tooltip_; }
    void SetTooltipText(std::string text) { tooltip_ = std::move(text); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    const std::string& HelpFile() const { return helpFile_; }
    void SetHelpFile(std::string file) { helpFile_ = std::move(file); }
    long HelpContextID() const { return helpContext_; }
    void SetHelpContextID(long id) { helpContext_ = id; }
    bool BeginGroup() const { return beginGroup_; }
    void SetBeginGroup(bool begins) { beginGroup_ = begins; }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool Temporary() const { return temporary_; }
    // Buttons only; error 5 on a popup.
    long Style() const;
    void SetStyle(long style);
    long State() const;
    void SetState(long state);

    // The bar the control stands on; nullptr once deleted.
    vbide::CommandBar* Parent() const { return parent_; }
    // 1-based position on its bar.
    long Index() const;
    // The bar a popup opens; error 5 for a button.
    vbide::CommandBar& CommandBar();
    CommandBarControls& Controls();
    // Takes the control (a popup with its bar) off its bar.
    void Delete();
    bool Deleted() const { return parent_ == nullptr; }

    // The host's click: raises Click on each connected events object. Returns cancelDefault.
    bool Execute();
    void Connect(const std::shared_ptr<CommandBarEvents>& events);
    // For the bar that deletes it.
    void Detach();

private:
    vbide::CommandBar* parent_;
    ControlType type_;
    bool temporary_;
    std::string caption_, description_, tooltip_, helpFile_, tag_;
    bool enabled_ = true;
    bool visible_ = true;
    bool beginGroup_ = false;
    long helpContext_ = 0;
    long style_ = button_style::Automatic;
    long state_ = button_state::Up;
    std::unique_ptr<vbide::CommandBar> popup_;
    std::vector<std::weak_ptr<CommandBarEvents>> events_;
};

}  // namespace vbide
