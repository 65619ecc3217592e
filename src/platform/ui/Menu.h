#pragma once
// VB's Menu control: a menu title or entry. Entries name their menu with SetParentMenu; a
// caption of "-" makes a separator. A popup menu (Form::PopupMenu) asks the prompts which
// entry the user chooses and raises that entry's Click. Menus show nothing in the rendering.
#include <vector>

#include "platform/ui/Control.h"

namespace ui {

class Menu : public Control {
public:
    std::string TypeName() const override { return "Menu"; }
    bool HasTabIndex() const override { return false; }
    bool Rendered() const override { return false; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked) { checked_ = checked; }
    bool IsSeparator() const { return caption_ == "-"; }

    Menu* ParentMenu() const { return parent_; }
    // Raises 380 for a menu of another host, or one that would contain itself.
    void SetParentMenu(Menu* parent);
    // The entries of this menu, in creation order.
    std::vector<Menu*> Entries() const;

    // The user chooses this entry: raises Click when it is enabled.
    void Choose();
    // Pops this menu up (VB's PopupMenu of a form or a user control): raises its Click, as
    // opening it does, asks the prompts which of its visible, enabled entries the user chooses,
    // and raises that entry's Click.
    void PopUp();

private:
    std::string caption_;
    bool checked_ = false;
    Menu* parent_ = nullptr;
};

}  // namespace ui
