#pragma once
// The base of every control: what VB gives all of them (Name, Index, Enabled, Visible, the
// position in twips shown in the container's scale, Move, ZOrder, Tag, ToolTipText, TabIndex,
// TabStop, colours, Container, focus) and the events most of them share.
//
// A control belongs to a host (a form, or a user control for its constituent controls) and is
// created by the host (`form.Add<TextBox>("txtName")`), never on its own. Its Container is the
// host itself (nullptr) or a container control of the same host (Frame, PictureBox, a user
// control that accepts contained controls).
//
// User actions (`Click`, key presses sent through the form) run what the user's action does;
// setting a property from code raises the same event synchronously where VB does.
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/DataObject.h"
#include "platform/ui/Event.h"
#include "platform/ui/Font.h"

namespace ui {

class ControlHost;
class Form;
class Scale;

inline constexpr int NoIndex = -1;

// BorderStyle of forms and of controls that have one (a control knows only None and FixedSingle).
namespace borderstyle {
inline constexpr int None = 0;
inline constexpr int FixedSingle = 1;
inline constexpr int Sizable = 2;
inline constexpr int FixedDialog = 3;
}  // namespace borderstyle

// Alignment of the text in a text box or a label.
namespace alignment {
inline constexpr int LeftJustify = 0;
inline constexpr int RightJustify = 1;
inline constexpr int Center = 2;
}  // namespace alignment

// OLEDragMode: Automatic starts a drag from the control by itself.
namespace dragmode {
inline constexpr int Manual = 0;
inline constexpr int Automatic = 1;
}  // namespace dragmode

// The mouse buttons of MouseDown, MouseUp and MouseMove (vbLeftButton ...).
namespace mousebutton {
inline constexpr int Left = 1;
inline constexpr int Right = 2;
inline constexpr int Middle = 4;
}  // namespace mousebutton

class Control {
public:
    Control() = default;
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // VB's TypeName of the control ("TextBox").
    virtual std::string TypeName() const = 0;

    const std::string& Name() const { return name_; }
    // The control's place in its control array; raises 343 for a control that is no element.
    int Index() const;
    bool IsArrayElement() const { return index_ != NoIndex; }
    // "txtName", or "optKind(2)" for an array element.
    std::string DisplayName() const;

    ControlHost& Host() const { return *host_; }
    // The form the control sits on (through its user control, for a constituent control).
    Form* ParentForm() const;

    // nullptr when the control sits directly on its host.
    Control* Container() const { return container_; }
    // Moves the control into `container` (nullptr: the host). Raises 380 for a control that holds
    // no controls, one of another host, or the control itself or one inside it.
    void SetContainer(Control* container);
    virtual bool IsContainer() const { return false; }
    // True when `ancestor` is this control's container or contains it at any depth.
    bool IsInside(const Control* ancestor) const;

    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    // Visible, inside visible containers, on a host that is shown.
    bool Shown() const;
    // Enabled, inside enabled containers, on an enabled host.
    bool Usable() const;

    // Position and size in the container's scale units (twips unless the container says
    // otherwise). A negative width or height raises 380.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void SetLeft(double left);
    void SetTop(double top);
    void SetWidth(double width);
    void SetHeight(double height);
    // Arguments left out keep their value, as in VB.
    void Move(double left);
    void Move(double left, double top);
    void Move(double left, double top, double width);
    void Move(double left, double top, double width, double height);
    // The same in twips, whatever the container's scale.
    double LeftTwips() const { return left_; }
    double TopTwips() const { return top_; }
    double WidthTwips() const { return width_; }
    double HeightTwips() const { return height_; }
    void MoveTwips(double left, double top, double width, double height);

    // 0 brings the control to the front of its siblings, 1 sends it to the back; others raise 5.
    void ZOrder(int position = 0);
    // Higher is nearer the front.
    long ZPosition() const { return z_; }

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& ToolTipText() const { return toolTip_; }
    void SetToolTipText(std::string text) { toolTip_ = std::move(text); }

    // The place in the host's tab order, from 0. Setting it moves the control there and
    // renumbers the others, as VB does; a negative value raises 380, a value past the end puts
    // the control last.
    int TabIndex() const { return tabIndex_; }
    void SetTabIndex(int tabIndex);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop) { tabStop_ = tabStop; }
    // Whether this kind of control has a place in the tab order at all.
    virtual bool HasTabIndex() const { return true; }

    long BackColor() const { return backColor_; }
    void SetBackColor(long color);
    long ForeColor() const { return foreColor_; }
    void SetForeColor(long color);
    int MousePointer() const { return mousePointer_; }
    void SetMousePointer(int pointer);
    ui::Font& Font() { return font_; }
    const ui::Font& Font() const { return font_; }

    // Focus. A kind that cannot take the focus (a label, a frame) raises 438 on SetFocus; a
    // control that is hidden or disabled, or on a form that is not shown, raises 5.
    virtual bool CanFocus() const { return false; }
    // The control that takes the focus when this one is tabbed to or clicked: itself when it
    // can, a constituent for a user control, nullptr for none.
    virtual Control* FocusTarget() { return CanFocus() ? this : nullptr; }
    void SetFocus();
    bool HasFocus() const;
    // Whether moving the focus onto this control first asks the control losing it to Validate.
    bool CausesValidation() const { return causesValidation_; }
    void SetCausesValidation(bool on) { causesValidation_ = on; }

    // OLE drag and drop of text: 0 manual, 1 automatic drag; 0 none, 1 manual, 2 automatic drop.
    int OLEDragMode() const { return oleDragMode_; }
    void SetOLEDragMode(int mode);
    int OLEDropMode() const { return oleDropMode_; }
    void SetOLEDropMode(int mode);
    // The text an automatic drag offers (a text box's selection); empty for others.
    virtual std::string DragText() const { return {}; }
    // Where an automatic drop lands: inserts `text` at the drop position.
    virtual void DropText(const std::string& text, double x, double y);
    // An automatic drag out of this control ended with `effect` (a text box removes moved text).
    virtual void DragCompleted(long) {}

    // User actions.
    // The user clicks the control: it takes the focus when it can, then the click does what it
    // does for the kind (a check box toggles, a button raises Click).
    void Click();
    void DblClick();
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);

    // Whether a user's action reaches the control: it is usable, and no other form is shown
    // modally.
    bool TakesUserInput() const;

    // Called by the host just before the control is destroyed (a user control's Terminate).
    virtual void Terminating() {}
    // A control-array element loaded at run time takes the properties of element 0: position,
    // size, container, enabled state, colours, font, tag, tip, tab stop (and, by kind, more);
    // it starts hidden.
    virtual void CopyDesign(const Control& from);

    // The text rendering. `Rendered` is false for kinds that show nothing (a timer, a line);
    // `Describe` gives the control's value (caption, text, value) and `DescribeItems` the
    // further lines (list items, each marked "*" when selected).
    virtual bool Rendered() const { return true; }
    virtual std::string Describe() const { return {}; }
    virtual std::vector<std::string> DescribeItems() const { return {}; }
    // Flags the rendering adds in brackets ("default", "locked"); "disabled" is added for all.
    virtual std::vector<std::string> DescribeFlags() const { return {}; }

    Event<> OnClick;
    Event<> OnDblClick;
    Event<> OnGotFocus;
    Event<> OnLostFocus;
    Event<bool&> OnValidate;  // Cancel: the focus stays
    Event<int&, int> OnKeyDown;  // KeyCode (0 swallows the key), Shift
    Event<int&> OnKeyPress;      // KeyAscii (0 swallows the character)
    Event<int&, int> OnKeyUp;
    Event<int, int, double, double> OnMouseDown;  // Button, Shift, X, Y (container units)
    Event<int, int, double, double> OnMouseUp;
    Event<int, int, double, double> OnMouseMove;
    Event<DataObject&, long&> OnOLEStartDrag;  // Data, AllowedEffects
    Event<long> OnOLECompleteDrag;              // Effect
    Event<DataObject&, long&, int, int, double, double> OnOLEDragDrop;  // Data, Effect, Button,
                                                                         // Shift, X, Y

    // Keyboard handling, called by the form for the control with the focus. `TypeCharacter`
    // receives a character that got through KeyPress; `PressKey` a key that got through
    // KeyDown. Each returns true when the control used it (the form then does nothing else).
    virtual bool TypeCharacter(int keyAscii);
    // True for a control that takes Enter itself (a multi-line text box) rather than letting it
    // press the form's Default button.
    virtual bool WantsReturn() const { return false; }
    // True for a control that takes Tab as a character (KeyPress 9) instead of the focus moving
    // on: a box of code that is meant to hold tabs.
    virtual bool WantsTab() const { return false; }
    virtual bool PressKey(int keyCode, int shift);

protected:
    // What a click does; the default raises Click.
    virtual void UserClick() { OnClick(); }
    // Called once the control has its host, name and index.
    virtual void Sited() {}
    // Called after the size changed.
    virtual void Resized() {}
    // Called when the form is loaded or unloaded (a timer starts and stops with it), and when
    // it is shown or hidden (a user control's Show and Hide).
    virtual void FormLoaded() {}
    virtual void FormUnloaded() {}
    virtual void FormShown() {}
    virtual void FormHidden() {}
    // The scale this control's children are placed in; nullptr for twips (a frame).
    virtual const Scale* InnerScale() const { return nullptr; }
    // A control becoming hidden or disabled passes the focus on when it (or a control inside it)
    // has it.
    void FocusLeaves();
    // Design-time defaults of a kind, set by its constructor.
    void SetDefaultColors(long back, long fore);
    void SetDefaultSize(double widthTwips, double heightTwips);
    void SetDefaultTabStop(bool tabStop) { tabStop_ = tabStop; }

    // The scale of the container the control sits in (its Left, Top, Width, Height are in it).
    const Scale& ContainerScale() const;

private:
    friend class ControlCollection;
    friend class ControlHost;
    friend class Form;
    friend class UserControl;

    ControlHost* host_ = nullptr;
    std::string name_;
    int index_ = NoIndex;
    Control* container_ = nullptr;
    bool enabled_ = true;
    bool visible_ = true;
    double left_ = 0;
    double top_ = 0;
    double width_ = 1215;
    double height_ = 375;
    long z_ = 0;
    std::string tag_;
    std::string toolTip_;
    int tabIndex_ = 0;
    bool tabStop_ = true;
    long backColor_ = color::ButtonFace;
    long foreColor_ = color::ButtonText;
    int mousePointer_ = 0;
    ui::Font font_;
    int oleDragMode_ = 0;
    int oleDropMode_ = 0;
    bool causesValidation_ = true;
};

}  // namespace ui
