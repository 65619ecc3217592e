#pragma once
// A toolbar button (Buttons): Caption, Key, Tag, ToolTipText, Style, Value, Image, Enabled,
// Visible and, for a drop-down button, its ButtonMenus.
#include "platform/ui/ButtonMenu.h"
#include "platform/ui/KeyedList.h"

namespace ui {

namespace buttonstyle {
inline constexpr int Default = 0;
inline constexpr int Check = 1;
inline constexpr int ButtonGroup = 2;
inline constexpr int Separator = 3;
inline constexpr int Placeholder = 4;
inline constexpr int DropDown = 5;
}  // namespace buttonstyle

class Button : public KeyedItem {
public:
    Button();
    void Init(std::string caption, int style = buttonstyle::Default, std::string image = {});

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    const std::string& ToolTipText() const { return toolTip_; }
    void SetToolTipText(std::string text) { toolTip_ = std::move(text); }
    const std::string& Image() const { return image_; }
    void SetImage(std::string image) { image_ = std::move(image); }
    // 0 to 5 (buttonstyle); others raise 380.
    int Style() const { return style_; }
    void SetStyle(int style);
    // 0 unpressed, 1 pressed; others raise 380. Setting it raises no event.
    int Value() const { return value_; }
    void SetValue(int value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    KeyedList<ButtonMenu>& ButtonMenus() { return menus_; }
    const KeyedList<ButtonMenu>& ButtonMenus() const { return menus_; }

private:
    std::string caption_;
    std::string toolTip_;
    std::string image_;
    int style_ = buttonstyle::Default;
    int value_ = 0;
    bool enabled_ = true;
    bool visible_ = true;
    KeyedList<ButtonMenu> menus_;
};

}  // namespace ui
