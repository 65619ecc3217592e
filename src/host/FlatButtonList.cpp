/*
 * Keeps a comma-separated caption list and draws its entries as flat, raised or pressed buttons on
 * an off-screen surface. Mouse events are turned into rows by the derived control's HitRow, and
 * rows into captions by its CaptionIndex; ButtonDraw then repaints the rows concerned. The hot row
 * and the armed flag are the state the mouse handlers share. ButtonDraw reads the hot row but
 * never changes it, so its callers update it after drawing.
 */
#include "host/FlatButtonList.h"

#include <cmath>

#include "platform/ui/Scale.h"
#include "platform/ui/WinHook.h"

namespace qv {

namespace {
using namespace ui::draw;
constexpr unsigned TextFormat = DT_SINGLELINE | DT_VCENTER;
}  // namespace

FlatButtonList::FlatButtonList(std::string typeName)
    : UserControl(std::move(typeName)), WinHook1(Add<ui::WinHook>("WinHook1")) {
    SetScaleMode(ui::scale::Pixels);
    surface_.SetFont(Font());
    OnMouseDown.Connect([this](int, int, double x, double y) { MouseDownOnList(x, y); });
    OnMouseMove.Connect([this](int button, int, double x, double y) { MouseMoveOnList(button, x, y); });
    OnMouseUp.Connect([this](int, int, double x, double y) { MouseUpOnList(x, y); });
    WinHook1.OnMouseMessage.Connect([this](const ui::Control& window) { MouseElsewhere(window); });
    // Late-bound writes go through the same setters as direct calls, so they redraw and notify
    // alike.
    members_.Property("ButtonList", [this] { return vb::Value(buttonList_); },
                      [this](const vb::Value& v) { SetButtonList(v.Text()); })
        .Property("ButtonBorderStyle", [this] { return vb::Value(buttonBorderStyle_); },
                  [this](const vb::Value& v) { SetButtonBorderStyle(v.Long()); })
        .Property("BorderStyle", [this] { return vb::Value(BorderStyle()); },
                  [this](const vb::Value& v) { SetListBorderStyle(v.Integer()); })
        .Event("ButtonClick", [this](vb::MemberTable::Sink sink) {
            OnButtonClick.Connect([sink](std::string& text) { sink({vb::Value(text)}); });
        });
}

void FlatButtonList::SetButtonList(const std::string& list) {
    buttonList_ = list;
    // The captions must be split before the redraw, which shows them.
    Split();
    DrawAll();
    // A shorter list may leave the hot row past the last caption.
    if (hot_ != -1 && !Shows(hot_)) hot_ = -1;
    PropertyChanged("ButtonList");
}

void FlatButtonList::SetButtonBorderStyle(long style) {
    buttonBorderStyle_ = style;
    PropertyChanged("ButtonBorderStyle");
}

void FlatButtonList::SetListBorderStyle(int style) {
    SetBorderStyle(style);
    PropertyChanged("BorderStyle");
}

void FlatButtonList::Split() {
    captions_.clear();
    // Without this return the last push below would give an empty list one empty caption.
    if (buttonList_.empty()) return;
    size_t start = 0;
    // "A,,B" gives "A" and "" here; the rest after the last comma, "B", is added below. A trailing
    // comma therefore gives a last empty caption.
    for (size_t comma; (comma = buttonList_.find(',', start)) != std::string::npos; start = comma + 1)
        captions_.push_back(buttonList_.substr(start, comma - start));
    captions_.push_back(buttonList_.substr(start));
}

long FlatButtonList::InnerWidthPixels() const { return std::lround(InnerWidthTwips() / ui::TwipsPerPixel); }
long FlatButtonList::InnerHeightPixels() const { return std::lround(InnerHeightTwips() / ui::TwipsPerPixel); }

void FlatButtonList::Resize() {
    surface_.Resize(InnerWidthPixels(), InnerHeightPixels());
    DrawAll();
}

void FlatButtonList::Show() {
    // The mouse hook is attached only in user mode, not while the control is being designed.
    if (!Ambient().UserMode) return;
    hot_ = -1;
    WinHook1.Attach();
    Arm();
}

void FlatButtonList::Hide() { WinHook1.Detach(); }

void FlatButtonList::DrawCaption(const std::string& caption, ui::Rect rect, unsigned format) {
    surface_.DrawText(caption, rect, format);
}

bool FlatButtonList::Shows(int row) const {
    // Row -1 is sorted out first, so that CaptionIndex is not asked about it.
    int index = row == -1 ? -1 : CaptionIndex(row);
    return index >= 0 && index < static_cast<int>(captions_.size());
}

void FlatButtonList::DrawFlat(int row) {
    if (!Shows(row)) return;
    ui::Rect rect = RowRect(row);
    surface_.DrawEdge(rect, EDGE_ETCHED, BF_MIDDLE);
    rect.left += TextInset();
    DrawCaption(captions_[static_cast<size_t>(CaptionIndex(row))], rect, TextFormat);
}

void FlatButtonList::DrawRaisedOrPressed(int row, bool pressed) {
    if (!Shows(row)) return;
    ui::Rect rect = RowRect(row);
    switch (buttonBorderStyle_) {
        case 0:
            if (pressed) {
                surface_.DrawEdge(rect, EDGE_ETCHED, BF_MIDDLE);
                surface_.DrawEdge(rect, EDGE_SUNKEN, BF_BOTTOMRIGHT);
                surface_.DrawEdge(rect, BDR_SUNKENOUTER, BF_TOPLEFT);
            } else {
                surface_.DrawEdge(rect, BDR_RAISEDINNER, BF_RECT | BF_MIDDLE);
            }
            break;
        case 1: surface_.DrawEdge(rect, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE); break;
        default: break;
    }
    // A pressed caption moves 1 pixel right. Raising the top by 2 moves the vertically centred
    // text down by 1: a row from 0 to 20 is centred on 10, one from 2 to 20 on 11.
    rect.left += TextInset() + (pressed ? 1 : 0);
    if (pressed) rect.top += 2;
    DrawCaption(captions_[static_cast<size_t>(CaptionIndex(row))], rect, TextFormat);
}

void FlatButtonList::ButtonDraw(int row, bool pressed) {
    if (hot_ != -1 && hot_ != row) DrawFlat(hot_);
    if (row != -1) DrawRaisedOrPressed(row, pressed);
    surface_.Refresh();
}

void FlatButtonList::TurnHotFlat() {
    // Has to come before the reset: ButtonDraw finds the button to flatten through hot_.
    ButtonDraw(-1, false);
    hot_ = -1;
}

void FlatButtonList::MouseDownOnList(double x, double y) {
    int row = HitRow(x, y);
    if (row == -1) return;
    ButtonDraw(row, true);
    // A copy, because the event passes its text by non-const reference and a handler may set a new
    // ButtonList while it runs.
    std::string caption = captions_[static_cast<size_t>(CaptionIndex(row))];
    OnButtonClick(caption);
    Arm();
}

void FlatButtonList::MouseMoveOnList(int button, double x, double y) {
    if (button != 0) return;
    int row = HitRow(x, y);
    if (row == -1) {
        TurnHotFlat();
        return;
    }
    if (row == hot_) return;
    ButtonDraw(row, false);
    // Set after drawing, so that ButtonDraw still sees the old row: going from row 2 to 3 flattens
    // 2, raises 3, then stores 3.
    hot_ = row;
    Arm();
}

void FlatButtonList::MouseUpOnList(double x, double y) {
    if (y < 0) return;
    int row = HitRow(x, y);
    if (row == -1)
        TurnHotFlat();
    else
        ButtonDraw(row, false);
    Arm();
}

void FlatButtonList::MouseElsewhere(const ui::Control& window) {
    // Disarming below makes this act once; further messages for other windows cost no redraw until
    // a mouse action on the list arms it again.
    if (!armed_ || &window == this) return;
    TurnHotFlat();
    armed_ = false;
}

std::vector<std::string> FlatButtonList::DescribeItems() const {
    std::vector<std::string> items;
    // The brackets keep empty captions and outer blanks visible.
    for (const std::string& caption : captions_) items.push_back("[" + caption + "]");
    return items;
}

}  // namespace qv
