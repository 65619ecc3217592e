#pragma once
// VB's Toolbar: keyed buttons, each pressed by the user (PressButton), and drop-down buttons
// whose menu the user opens (OpenButtonMenu asks the prompts which entry is chosen) or chooses
// from directly (ChooseButtonMenu).
//
// Pressing raises ButtonClick with the button, after a check button has toggled its Value and
// a button of a group has become the pressed one of its group (the run of group buttons it
// stands in). Separators, placeholders and disabled or hidden buttons do nothing. Choosing a
// menu entry raises ButtonMenuClick with the entry.
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/KeyedList.h"

namespace ui {

class Toolbar : public Control {
public:
    Toolbar() { SetDefaultSize(4800, 420); }
    std::string TypeName() const override { return "Toolbar"; }

    KeyedList<Button>& Buttons() { return buttons_; }
    const KeyedList<Button>& Buttons() const { return buttons_; }
    Control* ImageList() const { return imageList_; }
    void SetImageList(Control* imageList) { imageList_ = imageList; }

    void PressButton(Button& button);
    void OpenButtonMenu(Button& button);
    void ChooseButtonMenu(ButtonMenu& menu);

    std::vector<std::string> DescribeItems() const override;

    Event<Button&> OnButtonClick;
    Event<Button&> OnButtonDropDown;
    Event<ButtonMenu&> OnButtonMenuClick;

private:
    bool Pressable(const Button& button) const;
    void PressInGroup(Button& button);

    KeyedList<Button> buttons_;
    Control* imageList_ = nullptr;
};

}  // namespace ui
