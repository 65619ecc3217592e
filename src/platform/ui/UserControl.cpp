/*
 * Makes one object act as a control on its host and as host to its own controls. Siting runs the
 * set-up hooks, and the form's load, show, hide and unload calls are passed on to the
 * constituents. Focus questions are answered by climbing from a control through its hosts.
 */
#include "platform/ui/UserControl.h"

#include <algorithm>

#include "platform/ui/Form.h"

namespace ui {

UserControl::UserControl(std::string typeName)
    : ScaledControl(0, TwipsPerPixel), typeName_(std::move(typeName)) {}

// Done here because the overrides of this class are no longer reached once the base destructors
// run.
UserControl::~UserControl() { DestroyControls(); }

AmbientProperties UserControl::Ambient() const {
    AmbientProperties ambient = ambient_;
    if (ambient.DisplayName.empty()) ambient.DisplayName = DisplayName();
    return ambient;
}

std::vector<Control*> UserControl::ContainedControls() const {
    std::vector<Control*> contained;
    for (Control* control : Host().Controls())
        if (control->Container() == this) contained.push_back(control);
    return contained;
}

PropertyBag UserControl::Save() const {
    PropertyBag bag;
    WriteProperties(bag);
    return bag;
}

void UserControl::PropertyChanged(const std::string& name) {
    if (std::find(changed_.begin(), changed_.end(), name) == changed_.end())
        changed_.push_back(name);
}

Control* UserControl::ActiveControl() const {
    Form* form = ParentForm();
    Control* focused = form ? form->FocusedControl() : nullptr;
    // Climbs until the host is this control, so the answer is a direct constituent: with the focus
    // in a box inside B, itself inside this control, it is B.
    for (Control* c = focused; c; c = dynamic_cast<Control*>(&c->Host())) {
        if (&c->Host() == this) return c;
    }
    return nullptr;
}

Control* UserControl::FocusTarget() {
    for (Control* control : TabOrder()) {
        if (!control->TabStop() || !control->Visible() || !control->Enabled()) continue;
        if (Control* target = control->FocusTarget()) return target;
    }
    return nullptr;
}

void UserControl::Sited() {
    const PropertyBag* stored = &Host() == storedHost_ ? storedBag_ : nullptr;
    // The bag serves one control. It is cleared before Initialize, so a control that Initialize
    // adds to the same host doesn't take it too.
    if (stored) storedBag_ = nullptr;
    Initialize();
    if (stored)
        ReadProperties(*stored);
    else
        InitProperties();
}

void UserControl::FocusMoved(Control* from, Control* to) {
    auto chain = [](Control* control) {
        std::vector<UserControl*> users;
        for (Control* c = control; c; c = dynamic_cast<Control*>(&c->Host()))
            if (auto* user = dynamic_cast<UserControl*>(c)) users.push_back(user);
        return users;
    };
    // Both lists run from the innermost control outwards. Exits follow that order and entries the
    // reverse. Moving from B to C, both inside A, exits B and enters C, and A hears nothing.
    std::vector<UserControl*> left = chain(from);
    std::vector<UserControl*> entered = chain(to);
    auto holds = [](const std::vector<UserControl*>& list, UserControl* user) {
        return std::find(list.begin(), list.end(), user) != list.end();
    };
    for (UserControl* user : left)
        if (!holds(entered, user)) user->ExitFocus();
    for (auto it = entered.rbegin(); it != entered.rend(); ++it)
        if (!holds(left, *it)) (*it)->EnterFocus();
}

void UserControl::FormShown() {
    // The flag pairs each Show with one Hide, as both the form and SetVisible lead here.
    if (!Visible() || showing_) return;
    showing_ = true;
    if (!resized_) Resized();
    Show();
    for (Control* control : Controls()) control->FormShown();
}

void UserControl::FormHidden() {
    if (!showing_) return;
    showing_ = false;
    for (Control* control : Controls()) control->FormHidden();
    Hide();
}

void UserControl::FormLoaded() {
    for (Control* control : Controls()) control->FormLoaded();
}

void UserControl::FormUnloaded() {
    for (Control* control : Controls()) control->FormUnloaded();
}

void UserControl::SetVisible(bool visible) {
    // Comes first because FormShown tests Visible().
    Control::SetVisible(visible);
    Form* form = ParentForm();
    if (!form || !form->Visible()) return;
    if (visible)
        FormShown();
    else
        FormHidden();
}

}  // namespace ui
