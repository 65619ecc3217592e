/*
 * Lays captions out from left to right and keeps each button's horizontal extent in spans_.
 * ButtonsLayout measures and paints in one pass and fills spans_, which hit testing, RowRect and
 * ButtonPoint then read. Their answers are therefore those of the last layout, and spans_ must
 * hold one entry per caption.
 */
#include "host/ctlMenuBar.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {
using namespace ui::draw;
constexpr double DefaultMargin = 6;
}  // namespace

ctlMenuBar::ctlMenuBar() : FlatButtonList("ctlMenuBar") {
    SetDefaultSize(4800, 300);
    MemberDeclarations().Property("ButtonMargin", [this] { return vb::Value(margin_); },
                                  [this](const vb::Value& v) { SetButtonMargin(v.Number()); });
}

void ctlMenuBar::SetButtonMargin(double margin) {
    margin_ = margin;
    PropertyChanged("ButtonMargin");
}

void ctlMenuBar::ButtonsLayout() {
    long height = InnerHeightPixels();
    spans_.assign(Captions().size(), {0, 0});
    Surface().Clear(BackColor());
    double x = margin_;
    for (size_t i = 0; i < Captions().size(); ++i) {
        // Starts with no width; DT_CALCRECT then widens the rectangle to fit the text without
        // drawing it.
        ui::Rect rect{std::lround(x), 0, std::lround(x), height};
        Surface().DrawText(Captions()[i], rect, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
        // Measuring also changed the bottom to fit the text, so the full height is put back for
        // vertical centring.
        rect.bottom = height;
        DrawCaption(Captions()[i], rect, DT_SINGLELINE | DT_VCENTER);
        // With margin 6 and texts 30 and 20 pixels wide, the first text runs from 6 to 36 and its
        // span from 0 to 42. The next text starts at 48, and its span runs from 42 to 74.
        spans_[i] = {x - margin_, rect.right + margin_};
        x = rect.right + 2 * margin_;
    }
    Surface().Refresh();
}

// Neighbours share an edge, and the search from the left gives it to the left button: 42 in the
// layout example belongs to the first.
int ctlMenuBar::HitRow(double x, double) const {
    for (size_t i = 0; i < spans_.size(); ++i)
        if (x >= spans_[i].first && x <= spans_[i].second) return static_cast<int>(i);
    return -1;
}

// The row is not checked here, so it must be a valid index into spans_.
ui::Rect ctlMenuBar::RowRect(int row) const {
    const auto& span = spans_[static_cast<size_t>(row)];
    return ui::Rect{std::lround(span.first), 0, std::lround(span.second), InnerHeightPixels()};
}

std::optional<FlatButtonList::Point> ctlMenuBar::ButtonPoint(const std::string& caption) {
    auto found = std::find(Captions().begin(), Captions().end(), caption);
    if (found == Captions().end()) return std::nullopt;
    const auto& span = spans_[static_cast<size_t>(found - Captions().begin())];
    return Point{(span.first + span.second) / 2, 1};
}

void ctlMenuBar::ReadProperties(const ui::PropertyBag& bag) {
    SetStoredList(bag.ReadText("ButtonList", ""));
    SetStoredBorderStyle(bag.ReadLong("ButtonBorderStyle", 0));
    margin_ = bag.ReadDouble("ButtonMargin", DefaultMargin);
    SetBorderStyle(static_cast<int>(bag.ReadLong("BorderStyle", 0)));
    Split();
    // Keeps one entry per caption after loading, so indexing by caption stays in range; the
    // extents are zero until the next layout.
    spans_.assign(Captions().size(), {0, 0});
}

void ctlMenuBar::WriteProperties(ui::PropertyBag& bag) const {
    bag.WriteProperty("ButtonList", ButtonList(), std::string());
    bag.WriteProperty("ButtonBorderStyle", ButtonBorderStyle(), 0L);
    bag.WriteProperty("BorderStyle", static_cast<long>(BorderStyle()), 0L);
    bag.WriteProperty("ButtonMargin", margin_, DefaultMargin);
}

}  // namespace qv
