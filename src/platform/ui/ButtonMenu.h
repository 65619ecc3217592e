#pragma once
// An entry of a toolbar button's drop-down menu (ButtonMenus).
#include "platform/ui/KeyedList.h"

namespace ui {

class Button;

class ButtonMenu : public KeyedItem {
public:
    void Init(std::string text) { text_ = std::move(text); }

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    // The button whose menu this entry is.
    Button* Parent() const { return parent_; }

private:
    friend class Button;
    std::string text_;
    bool enabled_ = true;
    bool visible_ = true;
    Button* parent_ = nullptr;
};

}  // namespace ui
