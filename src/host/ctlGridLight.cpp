/*
 * Draws a scrollable column of captions and maps between points, rows and captions. Rows are
 * counted from the top of the view, and the scroll bar's value is the offset from a row to its
 * caption, so no separate position is stored. Each change of the bar calls ButtonsDraw, which
 * first places the bar and then paints from the scroll position down. Hit testing and ButtonPoint
 * use the whole-pixel row height from HeightPixels.
 */
#include "host/ctlGridLight.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/FlatScrollBar.h"

namespace qv {

namespace {
using namespace ui::draw;
constexpr double DefaultHeight = 17;
}  // namespace

ctlGridLight::ctlGridLight()
    : FlatButtonList("ctlGridLight"), FlatScrollBar1(Add<ui::FlatScrollBar>("FlatScrollBar1")) {
    SetDefaultSize(2400, 1350);
    FlatScrollBar1.SetVisible(false);
    FlatScrollBar1.SetMin(0);
    FlatScrollBar1.SetMax(0);
    FlatScrollBar1.OnChange.Connect([this] { ButtonsDraw(); });
    MemberDeclarations().Property("ButtonHeight", [this] { return vb::Value(buttonHeight_); },
                                  [this](const vb::Value& v) { SetButtonHeight(v.Number()); });
}

void ctlGridLight::SetButtonHeight(double height) {
    buttonHeight_ = std::max(1.0, height);
    PropertyChanged("ButtonHeight");
}

// Halves round to the even number in the default rounding mode, so 16.5 gives 16 and 17.5 gives
// 18. The floor of 1 keeps the divisions by this height from dividing by zero.
long ctlGridLight::HeightPixels() const { return std::max(1L, std::lround(std::nearbyint(buttonHeight_))); }

long ctlGridLight::ScrollPosition() const { return FlatScrollBar1.Value(); }

long ctlGridLight::RowsThatFit() const { return InnerHeightPixels() / HeightPixels(); }

// Returns the row in view, not the caption's index, which CaptionIndex derives. With height 17 and
// scroll position 3, y 40 gives row 2, which is caption 5. A row past the last caption gives -1.
int ctlGridLight::HitRow(double, double y) const {
    long row = std::lround(std::nearbyint(y)) / HeightPixels();
    long index = ScrollPosition() + row;
    if (index < 0 || index >= static_cast<long>(Captions().size())) return -1;
    return static_cast<int>(row);
}

int ctlGridLight::CaptionIndex(int row) const { return static_cast<int>(ScrollPosition() + row); }

// The width depends on whether the scroll bar is visible, so the bar has to be placed before rows
// are measured. At height 17, row 3 runs from 51 to 68.
ui::Rect ctlGridLight::RowRect(int row) const {
    long right = InnerWidthPixels() - (FlatScrollBar1.Visible() ? ScrollBarWidth : 0);
    long top = std::lround(std::nearbyint(row * buttonHeight_));
    long bottom = std::lround(std::nearbyint(top + buttonHeight_));
    return ui::Rect{0, top, right, bottom};
}

// With 10 captions of height 17 in an inner height of 90, 5 whole rows fit and the maximum is 5. A
// hidden bar gets the maximum 0, which leaves the top as the only position. The page step is at
// least 1 even when no whole row fits.
void ctlGridLight::PlaceScrollBar(bool shown) {
    FlatScrollBar1.Move(std::max(0L, InnerWidthPixels() - ScrollBarWidth), 0, ScrollBarWidth, InnerHeightPixels());
    long count = static_cast<long>(Captions().size());
    FlatScrollBar1.SetMax(shown ? std::max(0L, count - RowsThatFit()) : 0);
    FlatScrollBar1.SetLargeChange(std::max(1L, RowsThatFit()));
    FlatScrollBar1.SetVisible(shown);
}

void ctlGridLight::ButtonsDraw() {
    long count = static_cast<long>(Captions().size());
    // Comes before the loop because RowRect leaves room for the bar only when it is already
    // visible.
    PlaceScrollBar(count * buttonHeight_ > InnerHeightPixels());
    Surface().Clear(BackColor());
    for (long index = ScrollPosition(); index < count; ++index) {
        ui::Rect rect = RowRect(static_cast<int>(index - ScrollPosition()));
        if (rect.top >= Surface().Height()) break;  // below the bitmap: clipped away
        rect.left += TextInset();
        DrawCaption(Captions()[static_cast<size_t>(index)], rect, DT_SINGLELINE | DT_VCENTER);
    }
    Surface().Refresh();
}

// Gives a point inside the first button with exactly this caption, scrolling it into view if
// needed. With 10 captions, 5 rows fitting, height 17 and position 0, caption 8 scrolls to 5, the
// clamped maximum.
std::optional<FlatButtonList::Point> ctlGridLight::ButtonPoint(const std::string& caption) {
    auto found = std::find(Captions().begin(), Captions().end(), caption);
    if (found == Captions().end()) return std::nullopt;
    long index = found - Captions().begin();
    long fit = std::max(1L, RowsThatFit());
    if (index < ScrollPosition() || index >= ScrollPosition() + fit)
        FlatScrollBar1.SetValue(std::clamp(index, FlatScrollBar1.Min(), FlatScrollBar1.Max()));
    // The row is worked out only now, since the position may just have changed. In the example it
    // is 8 - 5 = 3, and the point's y is 3 * 17 + 8 = 59.
    long row = index - ScrollPosition();
    return Point{1, static_cast<double>(row * HeightPixels() + HeightPixels() / 2)};
}

void ctlGridLight::ReadProperties(const ui::PropertyBag& bag) {
    SetStoredList(bag.ReadText("ButtonList", ""));
    SetStoredBorderStyle(bag.ReadLong("ButtonBorderStyle", 0));
    // Applies the same lower limit as SetButtonHeight but reports no property change while
    // loading.
    buttonHeight_ = std::max(1.0, bag.ReadDouble("ButtonHeight", DefaultHeight));
    SetBorderStyle(static_cast<int>(bag.ReadLong("BorderStyle", 0)));
    Split();
}

void ctlGridLight::WriteProperties(ui::PropertyBag& bag) const {
    bag.WriteProperty("ButtonList", ButtonList(), std::string());
    bag.WriteProperty("ButtonBorderStyle", ButtonBorderStyle(), 0L);
    bag.WriteProperty("ButtonHeight", buttonHeight_, DefaultHeight);
    bag.WriteProperty("BorderStyle", static_cast<long>(BorderStyle()), 0L);
}

}  // namespace qv
