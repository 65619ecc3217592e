/*
 * Checks a toolbar button's style and value before storing them, so a refused number leaves the
 * old one in place.
 */
#include "platform/ui/Button.h"

namespace ui {

Button::Button() {
    // Menus passed to this callback point back to this button.
    menus_.Watch([this](ButtonMenu& menu) { menu.parent_ = this; }, {});
}

void Button::Init(std::string caption, int style, std::string image) {
    caption_ = std::move(caption);
    SetStyle(style);
    image_ = std::move(image);
}

void Button::SetStyle(int style) {
    CheckRange(style, buttonstyle::Default, buttonstyle::DropDown);
    style_ = style;
}

void Button::SetValue(int value) {
    CheckRange(value, 0, 1);
    value_ = value;
}

}  // namespace ui
