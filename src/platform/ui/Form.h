#pragma once
// A headless form: its controls (ControlHost), its life (Load, Show, Hide, Unload), focus and
// keyboard handling, and its text rendering.
//
// Life. `Load` raises Load once per load; `Show` loads the form when needed, makes it visible and
// activates it (the first control in tab order that can take the focus gets it). `Unload` asks
// QueryUnload and then Unload, either of which can cancel; an unloaded form keeps its control
// objects and their values, so loading the same object again shows them as they were (create a
// new form object for a fresh one). Timers stop while their form is unloaded. Destroying the
// form object raises nothing.
//
// Modal show. `Show(showmode::Modal)` returns only when the form has been hidden or unloaded.
// While it is shown the event loop runs what is posted; whenever nothing is pending, the current
// prompts are asked to act on the form (Prompts::ModalForm): the terminal's user types and
// clicks, a test's ScriptedPrompts runs the step it was given for that form. So a modal show is
// answered deterministically, one step at a time, and an unexpected modal form fails the test.
//
// Keyboard. `SendKey` delivers a key to the control with the focus as VB does: Tab moves the
// focus along the tab order; Enter presses a focused command button, else the Default button
// (a multi-line text box keeps its Enter); Esc presses the Cancel button; otherwise KeyDown (the
// form's first when KeyPreview is on), KeyPress for a character, then KeyUp.
#include <string>
#include <string_view>

#include "platform/ui/ControlHost.h"
#include "platform/ui/Event.h"
#include "platform/ui/Scale.h"

namespace ui {

class CommandButton;
class Menu;

namespace showmode {
inline constexpr int Modeless = 0;
inline constexpr int Modal = 1;
}  // namespace showmode

namespace unloadmode {
inline constexpr int FormControlMenu = 0;  // the user closed the window
inline constexpr int FormCode = 1;         // Unload in code
inline constexpr int AppWindows = 2;
inline constexpr int AppTaskManager = 3;
inline constexpr int FormMDIForm = 4;
inline constexpr int FormOwner = 5;
}  // namespace unloadmode

class Form : public ControlHost {
public:
    explicit Form(std::string name, std::string caption = {});
    ~Form() override;

    const std::string& Name() const { return name_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }

    bool Loaded() const { return loaded_; }
    void Load();
    // Returns false when QueryUnload or Unload cancelled.
    bool Unload(int mode = unloadmode::FormCode);
    // The user closes the window with its close box.
    bool CloseBox() { return Unload(unloadmode::FormControlMenu); }
    // Raises 5 for a mode other than 0 or 1, 400 for a modal show of a form already shown, and
    // 401 for a modeless show while a modal form is shown.
    void Show(int mode = showmode::Modeless, Form* owner = nullptr);
    void Hide();
    Form* Owner() const { return owner_; }
    bool ShownModally() const { return modal_; }

    bool Visible() const { return visible_; }
    // True shows the form modelessly, false hides it.
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // Outer position and size, always in twips. A negative size raises 380.
    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void Move(double left, double top);
    void Move(double left, double top, double width, double height);
    // 0 none, 1 fixed single, 2 sizable, 3 fixed dialog, 4 fixed tool window, 5 sizable tool
    // window; others raise 380. Borderless forms have no frame around their client area.
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int style);
    // The client area in twips, and setting the outer size from it.
    double ClientWidth() const;
    double ClientHeight() const;
    void SetClientSize(double width, double height);

    // The client area's coordinate system.
    int ScaleMode() const { return scale_.Mode(); }
    void SetScaleMode(int mode) { scale_.SetMode(mode); }
    double ScaleWidth() const { return scale_.ScaleWidth(ClientWidth()); }
    double ScaleHeight() const { return scale_.ScaleHeight(ClientHeight()); }
    double ScaleLeft() const { return scale_.ScaleLeft(); }
    double ScaleTop() const { return scale_.ScaleTop(); }
    void SetScale(double left, double top, double width, double height);

    long BackColor() const { return backColor_; }
    void SetBackColor(long color);
    int MousePointer() const { return mousePointer_; }
    void SetMousePointer(int pointer);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool preview) { keyPreview_ = preview; }

    // The control on this form that has the focus: a user control for a focused constituent.
    Control* ActiveControl() const;
    // The control that really has the focus (a constituent of a user control included).
    Control* FocusedControl() const { return focused_; }
    // Moves the focus to `control`: Validate of the control losing it first when `control`
    // causes validation (a Cancel keeps the focus where it was: false), then LostFocus, the user
    // controls' ExitFocus and EnterFocus, and GotFocus. Used by Control::SetFocus.
    bool FocusControl(Control* control);
    // `control` (or a user control holding the focused constituent) becomes hidden or disabled:
    // the focus goes to the next control in tab order that can take it.
    void FocusLeaving(Control& control);

    CommandButton* DefaultButton() const { return defaultButton_; }
    CommandButton* CancelButton() const { return cancelButton_; }

    // User input.
    void SendKey(int keyCode, int shift = 0);
    // Types each character of `text` into the focused control.
    void TypeText(std::string_view text);

    // VB's PopupMenu: raises the menu's Click (as opening it does), asks the prompts which of its
    // visible, enabled entries the user chooses, and raises that entry's Click.
    void PopupMenu(Menu& menu);

    // The text rendering: the caption, then the shown controls of the form in tab order (a
    // container's controls indented under it), each with its kind, name, value and flags; ">"
    // marks the control with the focus.
    std::string Render() const;

    Form* HostForm() const override { return const_cast<Form*>(this); }
    const Scale& HostScale() const override { return scale_; }
    bool HostShown() const override { return visible_; }
    bool HostEnabled() const override { return enabled_; }

    Event<> OnLoad;
    Event<> OnActivate;
    Event<> OnDeactivate;
    Event<int&, int> OnQueryUnload;  // Cancel, UnloadMode
    Event<int&> OnUnload;            // Cancel
    Event<> OnResize;
    Event<int&, int> OnKeyDown;
    Event<int&> OnKeyPress;
    Event<int&, int> OnKeyUp;
    Event<> OnClick;

private:
    friend class CommandButton;
    void SetDefaultButton(CommandButton* button, bool on);
    void SetCancelButton(CommandButton* button, bool on);
    void RunModal();
    void Activate();
    void FocusFirst();
    void MoveFocus(bool backwards);
    void DeliverKey(int keyCode, int shift, int keyAscii);
    bool PressButtonFor(int keyCode);
    // Alt+letter: presses (or focuses) the control whose caption has that access key.
    bool PressAccessKey(int keyCode);
    void ResizeTo(double width, double height);

    std::string name_;
    std::string caption_;
    bool loaded_ = false;
    bool shownSinceLoad_ = false;
    bool visible_ = false;
    bool enabled_ = true;
    bool modal_ = false;
    Form* owner_ = nullptr;
    double left_ = 0;
    double top_ = 0;
    double width_ = 4800;
    double height_ = 3600;
    int borderStyle_ = 2;
    Scale scale_;
    long backColor_;
    int mousePointer_ = 0;
    bool keyPreview_ = false;
    Control* focused_ = nullptr;
    CommandButton* defaultButton_ = nullptr;
    CommandButton* cancelButton_ = nullptr;
};

}  // namespace ui
