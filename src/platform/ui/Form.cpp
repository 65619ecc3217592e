/*
 * Runs a form's life, its focus and its keyboard input without drawing anything. Load, Show, Hide
 * and Unload change the loaded_ and visible_ flags and pass the change on to the controls and to
 * Screen; a modal Show stays in RunModal until one of those flags drops. SendKey and TypeText both
 * end in DeliverKey, which tries Tab, access keys and the default and cancel buttons before the
 * focused control sees the key. The focus is the single pointer focused_, moved by FocusControl
 * when Validate may refuse and by FocusLeaving when it may not.
 */
#include "platform/ui/Form.h"

#include <algorithm>
#include <cctype>

#include "platform/ui/Captioned.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Errors.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/FormRenderer.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UserControl.h"

namespace ui {

namespace {

// The frame around the client area of a form with a border: 4 pixels each side, and a 22-pixel
// caption bar.
constexpr double FrameWidth = 2 * 4 * TwipsPerPixel;
constexpr double FrameHeight = FrameWidth + 22 * TwipsPerPixel;
constexpr int NoCharacter = -1;

// Gives the character a key types, or NoCharacter, which sends DeliverKey to PressKey instead of
// KeyPress. Letters follow Shift, so 'A' gives 'a' without it; a digit with Shift gives
// NoCharacter.
int CharacterOf(int keyCode, int shift) {
    if (keyCode >= 'A' && keyCode <= 'Z')
        return (shift & shift::Shift) ? keyCode : std::tolower(keyCode);
    if (keyCode >= '0' && keyCode <= '9' && !(shift & shift::Shift)) return keyCode;
    switch (keyCode) {
        case key::Space:
        case key::Return:
        case key::Escape:
        case key::Back: return keyCode;
        default: return NoCharacter;
    }
}

// The access key of a caption: the character after a single "&"; 0 for none.
int AccessKeyOf(const std::string& caption) {
    // In "Save && E&xit" the first "&" is followed by another, so both are stepped over and the
    // result is 'x'. An "&" at the very end marks nothing.
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&') return static_cast<unsigned char>(caption[i + 1]);
        ++i;
    }
    return 0;
}

int KeyCodeOf(unsigned char character) {
    if (std::isalpha(character)) return std::toupper(character);
    return character;
}

}  // namespace

Form::Form(std::string name, std::string caption)
    : name_(std::move(name)), caption_(caption.empty() ? name_ : std::move(caption)),
      backColor_(color::ButtonFace) {}

Form::~Form() {
    // No events now: the handlers may belong to a derived form that is already gone.
    Screen::Forget(*this);
    DestroyControls();
}

void Form::Load() {
    if (loaded_) return;
    // Set before any event is raised, so a Load handler that calls Load or Show on this form does
    // not start a second load.
    loaded_ = true;
    Screen::Loaded(*this);
    for (Control* control : Controls()) control->FormLoaded();
    OnLoad();
}

// Both events can refuse before anything has changed; only then are the flags cleared and the
// controls told. A form that is not loaded counts as unloaded already, hence true. Clearing the
// flags also ends a modal loop running on this form.
bool Form::Unload(int mode) {
    if (!loaded_) return true;
    int cancel = 0;
    OnQueryUnload(cancel, mode);
    if (cancel != 0) return false;
    OnUnload(cancel);
    if (cancel != 0) return false;
    if (visible_)
        for (Control* control : Controls()) control->FormHidden();
    visible_ = false;
    loaded_ = false;
    shownSinceLoad_ = false;
    focused_ = nullptr;
    for (Control* control : Controls()) control->FormUnloaded();
    Screen::Unloaded(*this);
    return true;
}

void Form::Show(int mode, Form* owner) {
    if (mode != showmode::Modeless && mode != showmode::Modal) Raise(err::InvalidProcedureCall);
    if (mode == showmode::Modal && visible_) Raise(err::AlreadyDisplayedModal);
    // A modeless show is refused only for a form that is not yet visible, so Show may be called
    // again on one that is already up when the modal form appears.
    Form* modal = Screen::ModalForm();
    if (mode == showmode::Modeless && modal && modal != this && !visible_)
        Raise(err::ModalFormDisplayed);
    Load();
    // Unload Me inside Form_Load: the Show that loaded the form fails.
    if (!loaded_) Raise(err::ObjectUnloaded);
    if (owner) owner_ = owner;
    bool wasVisible = visible_;
    visible_ = true;
    // Resize comes once per load, at the first Show; a later Hide and Show does not repeat it.
    if (!shownSinceLoad_) {
        shownSinceLoad_ = true;
        OnResize();
    }
    if (!wasVisible)
        for (Control* control : Controls()) control->FormShown();
    Activate();
    if (mode == showmode::Modal) RunModal();
}

void Form::RunModal() {
    // The destructor undoes the modal state on each way out, including an exception thrown from a
    // handler or a prompt.
    struct ModalScope {
        Form& form;
        explicit ModalScope(Form& f) : form(f) {
            form.modal_ = true;
            Screen::EnterModal(form);
        }
        ~ModalScope() {
            form.modal_ = false;
            Screen::LeaveModal(form);
        }
    } scope(*this);
    EventLoop& loop = EventLoop::Instance();
    // Both flags are looked at again after each round, since a handler or a prompt may hide or
    // unload the form. A prompt is asked only when nothing is queued, so it meets the form after
    // posted work has run.
    while (visible_ && loaded_) {
        if (loop.HasPending())
            loop.DoEvents();
        else
            CurrentPrompts().ModalForm(*this);
    }
}

// The form stays loaded and focused_ is kept, so a later Show returns to the same control if that
// can still take the focus.
void Form::Hide() {
    if (!visible_) return;
    visible_ = false;
    for (Control* control : Controls()) control->FormHidden();
    Screen::Deactivate(*this);
}

void Form::SetVisible(bool visible) {
    if (visible)
        Show();
    else
        Hide();
}

void Form::Activate() {
    Screen::Activate(*this);
    if (!focused_ || !focused_->Shown() || !focused_->Usable()) FocusFirst();
}

void Form::Move(double left, double top) {
    left_ = left;
    top_ = top;
}

void Form::Move(double left, double top, double width, double height) {
    if (width < 0 || height < 0) Raise(err::InvalidPropertyValue);
    Move(left, top);
    ResizeTo(width, height);
}

void Form::ResizeTo(double width, double height) {
    bool changed = width != width_ || height != height_;
    width_ = width;
    height_ = height;
    // An unchanged size raises nothing, so a Resize handler that sets the same size again does not
    // recurse. Before loading, the size is only stored.
    if (changed && loaded_) OnResize();
}

void Form::SetBorderStyle(int style) {
    if (style < 0 || style > 5) Raise(err::InvalidPropertyValue);
    // Measured under the old style, because both results depend on borderStyle_. The outer size
    // then changes around the client area.
    double clientWidth = ClientWidth();
    double clientHeight = ClientHeight();
    borderStyle_ = style;
    SetClientSize(clientWidth, clientHeight);
}

double Form::ClientWidth() const {
    return std::max(0.0, width_ - (borderStyle_ == 0 ? 0 : FrameWidth));
}

double Form::ClientHeight() const {
    return std::max(0.0, height_ - (borderStyle_ == 0 ? 0 : FrameHeight));
}

void Form::SetClientSize(double width, double height) {
    if (width < 0 || height < 0) Raise(err::InvalidPropertyValue);
    if (borderStyle_ == 0)
        ResizeTo(width, height);
    else
        ResizeTo(width + FrameWidth, height + FrameHeight);
}

void Form::SetScale(double left, double top, double width, double height) {
    scale_.SetUser(left, top, width, height, ClientWidth(), ClientHeight());
}

void Form::SetBackColor(long color) {
    CheckColor(color);
    backColor_ = color;
}

void Form::SetMousePointer(int pointer) {
    pointer::Check(pointer);
    mousePointer_ = pointer;
}

Control* Form::ActiveControl() const {
    Control* control = focused_;
    while (control) {
        auto* host = dynamic_cast<Control*>(&control->Host());
        if (!host) break;
        control = host;
    }
    return control;
}

// Validate runs while focused_ still names the old control, so a cancel leaves nothing to undo. It
// is skipped when the old control is hidden or disabled, or when `control` is null or does not
// cause validation. The result tells whether the move was refused, not whether `control` still has
// the focus at the end.
bool Form::FocusControl(Control* control) {
    if (control == focused_) return true;
    Control* previous = focused_;
    if (previous && control && control->CausesValidation() && previous->Shown() && previous->Usable()) {
        bool cancel = false;
        previous->OnValidate(cancel);
        if (cancel) return false;
    }
    focused_ = control;
    if (previous) previous->OnLostFocus();
    UserControl::FocusMoved(previous, control);
    // A handler run just above may have moved the focus on; GotFocus is then not raised here for a
    // control that has already lost it.
    if (control && focused_ == control) control->OnGotFocus();
    return true;
}


namespace {

// Whether the Tab key stops at an option button: only at the selected one of its group, or at
// the first of a group with none selected.
bool TabStopsAtOption(const ControlHost& host, const OptionButton& option) {
    // A group is the option buttons with the same container. With A, B and C in one frame and B
    // selected, only B is a stop; with none selected it is A, or B if A is disabled.
    if (option.Value()) return true;
    for (Control* control : host.TabOrder()) {
        auto* other = dynamic_cast<OptionButton*>(control);
        if (!other || other->Container() != option.Container() || !other->Shown() || !other->Usable()) continue;
        if (other->Value()) return false;
    }
    for (Control* control : host.TabOrder()) {
        auto* other = dynamic_cast<OptionButton*>(control);
        if (other && other->Container() == option.Container() && other->Shown() && other->Usable())
            return other == &option;
    }
    return false;
}

// The controls the Tab key visits, in tab order, each as the control that takes the focus.
std::vector<Control*> FocusOrder(const ControlHost& host) {
    std::vector<Control*> order;
    for (Control* control : host.TabOrder()) {
        if (!control->TabStop() || !control->Shown() || !control->Usable()) continue;
        if (auto* option = dynamic_cast<OptionButton*>(control); option && !TabStopsAtOption(host, *option))
            continue;
        if (Control* target = control->FocusTarget()) order.push_back(target);
    }
    return order;
}

// The controls of the tab order that come after `after` (wrapping round), each as the control
// that would take the focus; `after` itself and controls without a target are left out.
std::vector<Control*> TabOrderTargets(const ControlHost& host, const Control* after) {
    std::vector<Control*> all = host.TabOrder();
    auto at = std::find_if(all.begin(), all.end(), [&](Control* c) { return c == after || after->IsInside(c); });
    std::vector<Control*> targets;
    if (at == all.end()) return targets;
    // Starts one past the found place and wraps: with four controls and the place at 2, it visits
    // 3, 0 and 1.
    for (size_t i = 1; i < all.size(); ++i) {
        Control* control = all[(static_cast<size_t>(at - all.begin()) + i) % all.size()];
        if (Control* target = control->FocusTarget()) targets.push_back(target);
    }
    return targets;
}

// Whether `inner` is `outer`, lies in it as a container, or is a constituent of it (a user
// control), at any depth.
bool Holds(const Control& outer, const Control& inner) {
    for (const Control* c = &inner; c; c = dynamic_cast<const Control*>(&c->Host()))
        if (c == &outer || c->IsInside(&outer)) return true;
    return false;
}

// The control of the form itself that holds `control` (a user control for its constituent).
const Control& OnForm(const Control& control) {
    const Control* c = &control;
    while (auto* host = dynamic_cast<const Control*>(&c->Host())) c = host;
    return *c;
}

}  // namespace

// Unlike FocusControl this asks no Validate, because a control being hidden or disabled cannot
// keep the focus. Two lists are needed: TabOrderTargets gives the order from the leaving control
// onwards even when that is no longer a stop, and FocusOrder tells which of the others are stops.
// With no match focused_ becomes null.
void Form::FocusLeaving(Control& control) {
    if (!focused_ || !Holds(control, *focused_)) return;
    // The next control in tab order after the one losing the focus, else none.
    std::vector<Control*> order = FocusOrder(*this);
    Control* next = nullptr;
    for (Control* candidate : TabOrderTargets(*this, &OnForm(control)))
        if (std::find(order.begin(), order.end(), candidate) != order.end()) {
            next = candidate;
            break;
        }
    Control* previous = focused_;
    focused_ = next;
    previous->OnLostFocus();
    UserControl::FocusMoved(previous, next);
    if (next) next->OnGotFocus();
}

void Form::FocusFirst() {
    std::vector<Control*> order = FocusOrder(*this);
    if (!order.empty()) FocusControl(order.front());
}

void Form::MoveFocus(bool backwards) {
    std::vector<Control*> order = FocusOrder(*this);
    if (order.empty()) return;
    auto current = std::find(order.begin(), order.end(), focused_);
    if (current == order.end()) {
        FocusControl(backwards ? order.back() : order.front());
        return;
    }
    size_t at = static_cast<size_t>(current - order.begin());
    // Adding the size before subtracting keeps the unsigned value from going below zero: with
    // three stops, backwards from 0 gives (0 + 3 - 1) % 3 = 2.
    size_t next = backwards ? (at + order.size() - 1) % order.size() : (at + 1) % order.size();
    FocusControl(order[next]);
}

// Switching a button off clears the pointer only if that button still holds it, so one that was
// replaced earlier cannot remove its successor.
void Form::SetDefaultButton(CommandButton* button, bool on) {
    if (on)
        defaultButton_ = button;
    else if (defaultButton_ == button)
        defaultButton_ = nullptr;
}

void Form::SetCancelButton(CommandButton* button, bool on) {
    if (on)
        cancelButton_ = button;
    else if (cancelButton_ == button)
        cancelButton_ = nullptr;
}

// A focused command button wins over the Default button for Enter, while Esc looks only at the
// Cancel button. False lets DeliverKey go on with the key as ordinary input.
bool Form::PressButtonFor(int keyCode) {
    if (keyCode == key::Return) {
        if (auto* focusedButton = dynamic_cast<CommandButton*>(focused_);
            focusedButton && focusedButton->Shown() && focusedButton->Usable()) {
            focusedButton->Press();
            return true;
        }
    }
    CommandButton* button = keyCode == key::Return ? defaultButton_ : cancelButton_;
    // Without a usable Default button a multi-line text box keeps its Enter.
    if (!button || !button->Shown() || !button->Usable()) return false;
    button->Press();
    return true;
}

void Form::SendKey(int keyCode, int shift) { DeliverKey(keyCode, shift, CharacterOf(keyCode, shift)); }

void Form::TypeText(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        auto character = static_cast<unsigned char>(text[i]);
        // Of a CR LF pair only the LF counts, so "a\r\nb" types a, one Enter and b.
        if (character == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (character == '\n' || character == '\r') {
            DeliverKey(key::Return, 0, key::Return);
        } else if (character == '\t') {
            DeliverKey(key::Tab, 0, NoCharacter);
        } else {
            int shift = std::isupper(character) ? shift::Shift : shift::None;
            DeliverKey(KeyCodeOf(character), shift, character);
        }
    }
}

// Tab, access keys and the two buttons come first, and a key they use raises no key events. What
// is left goes to the form's handlers when keyPreview_ is set, then to the control. `target` is
// fixed before the first handler runs, so one key's events go to one control even if a handler
// moves the focus.
void Form::DeliverKey(int keyCode, int shift, int keyAscii) {
    if (!visible_ || !enabled_ || !Screen::TakesUserInput(*this)) return;
    if (keyCode == key::Tab) {
        if (!focused_ || !focused_->WantsTab()) {
            MoveFocus((shift & shift::Shift) != 0);
            return;
        }
        keyAscii = key::Tab;
    }
    if ((shift & shift::Alt) && PressAccessKey(keyCode)) return;
    if ((keyCode == key::Return || keyCode == key::Escape) && PressButtonFor(keyCode)) return;
    Control* target = focused_;
    // Keys never reach a control that is hidden or disabled.
    if (target && (!target->Shown() || !target->Usable())) target = nullptr;
    // Handlers get the codes by reference and may change them: 0 in downCode keeps the key from
    // PressKey, and 0 in keyAscii keeps it from the control's KeyPress and TypeCharacter. KeyUp
    // starts again from the original keyCode.
    int downCode = keyCode;
    if (keyPreview_) OnKeyDown(downCode, shift);
    if (target) target->OnKeyDown(downCode, shift);
    if (keyAscii != NoCharacter) {
        if (keyPreview_) OnKeyPress(keyAscii);
        if (target && keyAscii != 0) target->OnKeyPress(keyAscii);
        if (target && keyAscii != 0) target->TypeCharacter(keyAscii);
    } else if (target && downCode != 0) {
        target->PressKey(downCode, shift);
    }
    int upCode = keyCode;
    if (keyPreview_) OnKeyUp(upCode, shift);
    if (target) target->OnKeyUp(upCode, shift);
}

// Takes the first usable control in tab order whose caption has the letter. True means the key is
// used up, even when a label finds no control to pass the focus to.
bool Form::PressAccessKey(int keyCode) {
    if (keyCode < 'A' || keyCode > 'Z') return false;
    std::vector<Control*> order = TabOrder();
    for (Control* control : order) {
        auto* captioned = dynamic_cast<Captioned*>(control);
        if (!captioned || !control->Shown() || !control->Usable()) continue;
        if (std::toupper(AccessKeyOf(captioned->Caption())) != keyCode) continue;
        if (dynamic_cast<Label*>(control) || dynamic_cast<Frame*>(control)) {
            // A label or frame passes the focus to the next control in tab order that takes it.
            std::vector<Control*> stops = FocusOrder(*this);
            for (Control* target : TabOrderTargets(*this, control))
                if (std::find(stops.begin(), stops.end(), target) != stops.end()) {
                    FocusControl(target);
                    break;
                }
            return true;
        }
        // A Validate that cancels stops the click too, and the key still counts as used.
        if (control->CanFocus() && !FocusControl(control)) return true;
        if (auto* button = dynamic_cast<CommandButton*>(control))
            button->Press();
        else
            control->Click();
        return true;
    }
    return false;
}

void Form::PopupMenu(Menu& menu) { menu.PopUp(); }

std::string Form::Render() const { return FormRenderer(*this).Text(); }

}  // namespace ui
