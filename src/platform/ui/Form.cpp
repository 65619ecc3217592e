#include "platform/ui/Form.h"

#include <algorithm>
#include <cctype>

#include "platform/ui/CommandButton.h"
#include "platform/ui/Errors.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/FormRenderer.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/Screen.h"

namespace ui {

namespace {

// The frame around the client area of a form with a border: 4 pixels each side, and a 22-pixel
// caption bar.
constexpr double FrameWidth = 2 * 4 * TwipsPerPixel;
constexpr double FrameHeight = FrameWidth + 22 * TwipsPerPixel;
constexpr int NoCharacter = -1;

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
    loaded_ = true;
    Screen::Loaded(*this);
    for (Control* control : Controls()) control->FormLoaded();
    OnLoad();
}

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
    focused_ = nullptr;
    for (Control* control : Controls()) control->FormUnloaded();
    Screen::Unloaded(*this);
    return true;
}

void Form::Show(int mode, Form* owner) {
    if (mode != showmode::Modeless && mode != showmode::Modal) Raise(err::InvalidProcedureCall);
    if (mode == showmode::Modal && visible_) Raise(err::AlreadyDisplayedModal);
    Form* modal = Screen::ModalForm();
    if (mode == showmode::Modeless && modal && modal != this && !visible_)
        Raise(err::ModalFormDisplayed);
    Load();
    if (owner) owner_ = owner;
    bool wasVisible = visible_;
    visible_ = true;
    if (!wasVisible)
        for (Control* control : Controls()) control->FormShown();
    Activate();
    if (mode == showmode::Modal) RunModal();
}

void Form::RunModal() {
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
    while (visible_ && loaded_) {
        if (loop.HasPending())
            loop.DoEvents();
        else
            CurrentPrompts().ModalForm(*this);
    }
}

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
    if (changed && loaded_) OnResize();
}

void Form::SetBorderStyle(int style) {
    if (style < 0 || style > 5) Raise(err::InvalidPropertyValue);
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

void Form::FocusControl(Control* control) {
    if (control == focused_) return;
    Control* previous = focused_;
    focused_ = control;
    if (previous) previous->OnLostFocus();
    if (control && focused_ == control) control->OnGotFocus();
}

namespace {

// The controls the Tab key visits, in tab order, each as the control that takes the focus.
std::vector<Control*> FocusOrder(const ControlHost& host) {
    std::vector<Control*> order;
    for (Control* control : host.TabOrder()) {
        if (!control->TabStop() || !control->Shown() || !control->Usable()) continue;
        if (Control* target = control->FocusTarget()) order.push_back(target);
    }
    return order;
}

}  // namespace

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
    size_t next = backwards ? (at + order.size() - 1) % order.size() : (at + 1) % order.size();
    FocusControl(order[next]);
}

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

bool Form::PressButtonFor(int keyCode) {
    if (keyCode == key::Return) {
        if (auto* focusedButton = dynamic_cast<CommandButton*>(focused_)) {
            focusedButton->Press();
            return true;
        }
        if (focused_ && focused_->WantsReturn()) return false;
    }
    CommandButton* button = keyCode == key::Return ? defaultButton_ : cancelButton_;
    if (!button || !button->Shown() || !button->Usable()) return false;
    button->Press();
    return true;
}

void Form::SendKey(int keyCode, int shift) { DeliverKey(keyCode, shift, CharacterOf(keyCode, shift)); }

void Form::TypeText(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        auto character = static_cast<unsigned char>(text[i]);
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

void Form::DeliverKey(int keyCode, int shift, int keyAscii) {
    if (!visible_ || !enabled_) return;
    if (keyCode == key::Tab) {
        MoveFocus((shift & shift::Shift) != 0);
        return;
    }
    if ((keyCode == key::Return || keyCode == key::Escape) && PressButtonFor(keyCode)) return;
    Control* target = focused_;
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

void Form::PopupMenu(Menu& menu) { menu.PopUp(); }

std::string Form::Render() const { return FormRenderer(*this).Text(); }

}  // namespace ui
