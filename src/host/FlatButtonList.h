#pragma once
// What the two owner-drawn flat button controls share (ctlGridLight stacks its buttons, ctlMenuBar
// puts them side by side): the caption list, the way a button is drawn flat, raised or pressed,
// the ButtonClick event and the mouse logic.
//
// ButtonList holds the captions separated by commas, nothing trimmed: spaces belong to the
// captions, two commas give an empty caption, an empty list gives no buttons. A button shows as
// plain text; the one under a resting mouse (the hot button) is drawn raised, a pressed one sunken.
// ButtonBorderStyle gives the edges: 0 thin, 1 thick, any other value none (text only).
//
// Mouse (every button of the mouse alike):
//   down  on a button: draw it pressed, raise ButtonClick with its caption (the host's handler
//         runs while it shows pressed), arm the leave watch;
//   move  with no button held: onto another button, draw it raised (the old hot button turns
//         flat) and make it the hot one; off every button, turn the hot one flat;
//   up    above the control: nothing; on a button, draw it raised (the hot button stays what it
//         was); off every button, turn the hot one flat; arm the leave watch.
// The leave watch: the first mouse message for another window turns the hot button flat.
// Hovering redraws only the two buttons concerned; a full redraw leaves every button flat.
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/DrawSurface.h"
#include "platform/ui/Event.h"
#include "platform/ui/UserControl.h"
#include "platform/vb/LateBound.h"

namespace ui {
class WinHook;
}

namespace qv {

class FlatButtonList : public ui::UserControl, public vb::LateBound {
public:
    struct Point {
        double x;
        double y;
    };

    const std::string& ButtonList() const { return buttonList_; }
    void SetButtonList(const std::string& list);
    long ButtonBorderStyle() const { return buttonBorderStyle_; }
    void SetButtonBorderStyle(long style);
    void SetListBorderStyle(int style);

    const std::vector<std::string>& Captions() const { return captions_; }
    // The hot button's row (ctlGridLight: counted from the top of the visible area; ctlMenuBar:
    // the caption's position); -1 for none.
    int HotRow() const { return hot_; }
    // Where a person presses the first button showing `caption`, in the control's pixels, after
    // bringing it into view; none when no button shows it.
    virtual std::optional<Point> ButtonPoint(const std::string& caption) = 0;

    const ui::DrawSurface& Surface() const { return surface_; }
    ui::DrawSurface& Surface() { return surface_; }

    const vb::MemberTable& Members() const override { return members_; }

    std::vector<std::string> DescribeItems() const override;

    // ButtonClick(sText): the pressed button's caption.
    ui::Event<std::string&> OnButtonClick;

    ui::WinHook& WinHook1;

protected:
    explicit FlatButtonList(std::string typeName);

    // The row under a mouse position; -1 when no button is there.
    virtual int HitRow(double x, double y) const = 0;
    // The caption a row shows.
    virtual int CaptionIndex(int row) const = 0;
    virtual ui::Rect RowRect(int row) const = 0;
    // How far right of a button's left edge its text starts.
    virtual long TextInset() const = 0;
    // The full redraw (after a resize, a scroll, a new caption list).
    virtual void DrawAll() = 0;

    // Splits ButtonList into the captions.
    void Split();
    // Draws `row` (-1: none) raised or pressed, turning the hot button flat first when it is
    // another one; then refreshes.
    void ButtonDraw(int row, bool pressed);
    void DrawCaption(const std::string& caption, ui::Rect rect, unsigned format);
    long InnerWidthPixels() const;
    long InnerHeightPixels() const;
    void SetStoredList(std::string list) { buttonList_ = std::move(list); }
    void SetStoredBorderStyle(long style) { buttonBorderStyle_ = style; }
    vb::MemberTable& MemberDeclarations() { return members_; }

    void Resize() override;
    void Show() override;
    void Hide() override;

private:
    void MouseDownOnList(double x, double y);
    void MouseMoveOnList(int button, double x, double y);
    void MouseUpOnList(double x, double y);
    void TurnHotFlat();
    // Whether `row` shows an existing caption.
    bool Shows(int row) const;
    void DrawFlat(int row);
    void DrawRaisedOrPressed(int row, bool pressed);
    void Arm() { armed_ = true; }
    void MouseElsewhere(const ui::Control& window);

    std::string buttonList_;
    std::vector<std::string> captions_;
    long buttonBorderStyle_ = 0;
    int hot_ = -1;
    bool armed_ = false;
    ui::DrawSurface surface_;
    vb::MemberTable members_;
};

}  // namespace qv
