/*
 * Keeps the state that controls share and the rules for changing it. Positions and sizes are
 * stored in twips, and the public getters and setters convert through the container's scale at the
 * moment of the call. Shown, Usable and IsInside walk up container_, the first two ending at the
 * host, so that chain must stay free of loops. Focus changes go to the parent form, tab order and
 * stacking to the host. Mouse actions must pass TakesUserInput before their event is raised.
 */
#include "platform/ui/Control.h"

#include "platform/ui/ControlHost.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Scale.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WinHook.h"

namespace ui {

namespace {

// Static because ContainerScale hands out references, which must outlive the call.
const Scale& TwipsScale() {
    static const Scale twips;
    return twips;
}

void CheckSize(double size) {
    if (size < 0) Raise(err::InvalidPropertyValue);
}

}  // namespace

int Control::Index() const {
    if (index_ == NoIndex) Raise(err::NotAnArray);
    return index_;
}

std::string Control::DisplayName() const {
    if (index_ == NoIndex) return name_;
    return name_ + "(" + std::to_string(index_) + ")";
}

Form* Control::ParentForm() const { return host_ ? host_->HostForm() : nullptr; }

void Control::SetContainer(Control* container) {
    if (container) {
        // The last two tests keep the chain free of loops: with A inside B, putting B into A would
        // make Shown, Usable and IsInside run forever. The twips stay as they are, so Left may
        // read differently in the new container's scale.
        bool fits = container->IsContainer() && container->host_ == host_ && container != this &&
                    !container->IsInside(this);
        if (!fits) Raise(err::InvalidPropertyValue);
    }
    container_ = container;
}

bool Control::IsInside(const Control* ancestor) const {
    // The walk starts at the container, so a control is not inside itself; SetContainer therefore
    // tests for that case separately.
    for (const Control* c = container_; c; c = c->container_)
        if (c == ancestor) return true;
    return false;
}

void Control::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // enabled_ is already false here, so Usable answers for the new state while the form deals
    // with the focus.
    if (!enabled) FocusLeaves();
}

void Control::SetVisible(bool visible) {
    visible_ = visible;
    if (!visible) FocusLeaves();
}

// Name, index, host, stacking and tab index are left alone, since they identify this control and
// were set when it was placed. The container pointer is shared, so both controls must belong to
// the same host.
void Control::CopyDesign(const Control& from) {
    container_ = from.container_;
    enabled_ = from.enabled_;
    visible_ = false;
    left_ = from.left_;
    top_ = from.top_;
    width_ = from.width_;
    height_ = from.height_;
    tag_ = from.tag_;
    toolTip_ = from.toolTip_;
    tabStop_ = from.tabStop_;
    backColor_ = from.backColor_;
    foreColor_ = from.foreColor_;
    mousePointer_ = from.mousePointer_;
    font_ = from.font_;
    oleDragMode_ = from.oleDragMode_;
    oleDropMode_ = from.oleDropMode_;
    causesValidation_ = from.causesValidation_;
}

void Control::FocusLeaves() {
    if (Form* form = host_ ? ParentForm() : nullptr) form->FocusLeaving(*this);
}

bool Control::Shown() const {
    if (!visible_) return false;
    if (container_) return container_->Shown();
    return host_ && host_->HostShown();
}

bool Control::Usable() const {
    if (!enabled_) return false;
    if (container_) return container_->Usable();
    return host_ && host_->HostEnabled();
}

const Scale& Control::ContainerScale() const {
    if (container_) {
        const Scale* inner = container_->InnerScale();
        // A container without an inner scale means twips, not the host's scale: a control in a
        // frame is measured in twips even when the form uses other units.
        return inner ? *inner : TwipsScale();
    }
    return host_ ? host_->HostScale() : TwipsScale();
}

double Control::Left() const { return ContainerScale().XFromTwips(left_); }
double Control::Top() const { return ContainerScale().YFromTwips(top_); }
double Control::Width() const { return ContainerScale().WidthFromTwips(width_); }
double Control::Height() const { return ContainerScale().HeightFromTwips(height_); }

void Control::SetLeft(double left) { left_ = ContainerScale().XToTwips(left); }
void Control::SetTop(double top) { top_ = ContainerScale().YToTwips(top); }

void Control::SetWidth(double width) {
    CheckSize(width);
    // Goes through MoveTwips rather than setting width_, so that Resized runs.
    MoveTwips(left_, top_, ContainerScale().WidthToTwips(width), height_);
}

void Control::SetHeight(double height) {
    CheckSize(height);
    MoveTwips(left_, top_, width_, ContainerScale().HeightToTwips(height));
}

void Control::Move(double left) { SetLeft(left); }

void Control::Move(double left, double top) {
    SetLeft(left);
    SetTop(top);
}

void Control::Move(double left, double top, double width) {
    CheckSize(width);
    const Scale& scale = ContainerScale();
    MoveTwips(scale.XToTwips(left), scale.YToTwips(top), scale.WidthToTwips(width), height_);
}

void Control::Move(double left, double top, double width, double height) {
    CheckSize(width);
    CheckSize(height);
    const Scale& scale = ContainerScale();
    // One call for all four values, so Resized runs at most once and sees the final geometry.
    MoveTwips(scale.XToTwips(left), scale.YToTwips(top), scale.WidthToTwips(width),
              scale.HeightToTwips(height));
}

void Control::MoveTwips(double left, double top, double width, double height) {
    CheckSize(width);
    CheckSize(height);
    // Compared before the fields are overwritten. A 1215 by 375 control moved without a size
    // change gets no Resized call; one widened to 1300 gets it after all four fields are set.
    bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (resized) Resized();
}

void Control::ZOrder(int position) {
    if (position != 0 && position != 1) Raise(err::InvalidProcedureCall);
    // Siblings are not renumbered; the host's counters just move outwards. Three new controls get
    // 1, 2 and 3; bringing the first to the front gives it 4, and sending it to the back then
    // gives it -1.
    if (host_) z_ = position == 0 ? host_->FrontZ() : host_->BackZ();
}

void Control::SetTabIndex(int tabIndex) {
    // Must be refused here, because MoveInTabOrder casts the value to an unsigned type.
    if (tabIndex < 0) Raise(err::InvalidPropertyValue);
    if (host_) host_->MoveInTabOrder(*this, tabIndex);
}

void Control::SetBackColor(long color) {
    CheckColor(color);
    backColor_ = color;
}

void Control::SetForeColor(long color) {
    CheckColor(color);
    foreColor_ = color;
}

void Control::SetMousePointer(int pointer) {
    pointer::Check(pointer);
    mousePointer_ = pointer;
}

void Control::SetFocus() {
    // The kind is tested before the state, so a label raises NotSupported even while hidden or
    // disabled.
    if (!CanFocus()) Raise(err::NotSupported);
    Form* form = ParentForm();
    if (!form || !form->Visible() || !Shown() || !Usable()) Raise(err::InvalidProcedureCall);
    // The result is dropped: a focus move that is refused raises nothing here, whereas Click stops
    // on it.
    form->FocusControl(this);
}

bool Control::HasFocus() const {
    Form* form = ParentForm();
    return form && form->FocusedControl() == this;
}

void Control::SetOLEDragMode(int mode) {
    if (mode != 0 && mode != 1) Raise(err::InvalidPropertyValue);
    oleDragMode_ = mode;
}

void Control::SetOLEDropMode(int mode) {
    if (mode < 0 || mode > 2) Raise(err::InvalidPropertyValue);
    oleDropMode_ = mode;
}

void Control::DropText(const std::string&, double, double) {}

bool Control::TakesUserInput() const {
    Form* form = ParentForm();
    // Without a form there is no modal state to ask about, so Usable alone decides.
    return Usable() && (!form || Screen::TakesUserInput(*form));
}

void Control::Click() {
    if (!TakesUserInput()) return;
    Form* form = ParentForm();
    // A click that moves the focus is lost when the control left refuses it (Validate).
    if (CanFocus() && form && form->Visible() && Shown() && !form->FocusControl(this)) return;
    UserClick();
}

void Control::DblClick() {
    if (TakesUserInput()) OnDblClick();
}

void Control::MouseDown(int button, int shift, double x, double y) {
    // Reported before the input test, so the hook hears of the mouse over a disabled control too.
    WinHook::Report(*this);
    if (TakesUserInput()) OnMouseDown(button, shift, x, y);
}

void Control::MouseUp(int button, int shift, double x, double y) {
    WinHook::Report(*this);
    if (TakesUserInput()) OnMouseUp(button, shift, x, y);
}

void Control::MouseMove(int button, int shift, double x, double y) {
    WinHook::Report(*this);
    if (TakesUserInput()) OnMouseMove(button, shift, x, y);
}

bool Control::TypeCharacter(int) { return false; }
bool Control::PressKey(int, int) { return false; }

void Control::SetDefaultColors(long back, long fore) {
    backColor_ = back;
    foreColor_ = fore;
}

// Takes twips and skips Resized, as there is no earlier size to react to in a constructor.
void Control::SetDefaultSize(double widthTwips, double heightTwips) {
    width_ = widthTwips;
    height_ = heightTwips;
}

}  // namespace ui
