/*
 * Tracks the selected tab and works out the space left for pages. Clicks, arrow keys and code all
 * select through Choose, which raises the events, while the callbacks given to the tab list in the
 * constructor adjust the selection silently as tabs come and go. Sizes are computed on each call
 * from the current properties: ClientTwips subtracts the border and the header rows counted by
 * Rows, and the Client getters convert its result to the container's scale.
 */
#include "platform/ui/TabStrip.h"

#include <algorithm>

#include "platform/ui/Errors.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Scale.h"

namespace ui {

namespace {
constexpr double Border = 2 * TwipsPerPixel;
constexpr double RowMargin = 7 * TwipsPerPixel;
constexpr double CaptionMargin = 12 * TwipsPerPixel;
constexpr int FixedWidthStyle = 2;
}  // namespace

TabStrip::TabStrip() {
    SetDefaultSize(2415, 1815);
    tabs_.Watch(
        [this](Tab& tab) {
            tab.owner_ = this;
            if (!selected_) selected_ = &tab;
        },
        [this](Tab& tab) {
            if (selected_ != &tab) return;
            int at = tab.Index();
            // The removed tab still counts in the list at this point, hence the minus 1. Of three
            // tabs, removing tab 2 selects tab 3, which then moves into its place; removing tab 3
            // selects tab 2.
            int remaining = tabs_.Count() - 1;
            if (remaining == 0)
                selected_ = nullptr;
            else
                selected_ = &tabs_.Item(at <= remaining ? at + 1 : at - 1);
        });
}

// BeforeClick handlers still see the old selection and Click handlers the new one. Any nonzero
// cancel value keeps the old tab and skips Click.
void TabStrip::Choose(Tab* tab) {
    if (tab == selected_) return;
    int cancel = 0;
    OnBeforeClick(cancel);
    if (cancel != 0) return;
    selected_ = tab;
    OnClick();
}

void TabStrip::SetSelectedItem(Tab* tab) {
    if ((tab && tab->owner_ != this) || (!tab && tabs_.Count() > 0))
        Raise(err::InvalidPropertyValue);
    Choose(tab);
}

void TabStrip::ClickTab(Tab& tab) {
    // This check comes first, so a click on an unusable strip is ignored without an error,
    // whatever tab is passed.
    if (!Usable()) return;
    if (tab.owner_ != this) Raise(err::InvalidPropertyValue);
    Form* form = ParentForm();
    // Focus is requested before the choice, so a cancelled BeforeClick does not hold it back.
    if (form && form->Visible() && Shown()) form->FocusControl(this);
    Choose(&tab);
}

bool TabStrip::PressKey(int keyCode, int) {
    if (!selected_ || (keyCode != key::Left && keyCode != key::Right)) return false;
    // Positions start at 1 and do not wrap: Right on the last of three tabs gives 4, which changes
    // nothing, yet the key still counts as handled.
    int next = selected_->Index() + (keyCode == key::Right ? 1 : -1);
    if (next >= 1 && next <= tabs_.Count()) Choose(&tabs_.Item(next));
    return true;
}

void TabStrip::SetPlacement(int placement) {
    CheckRange(placement, 0, 3);
    placement_ = placement;
}

void TabStrip::SetStyle(int style) {
    CheckRange(style, 0, 2);
    style_ = style;
}

void TabStrip::SetTabFixedHeight(double height) {
    if (height < 0) Raise(err::InvalidPropertyValue);
    tabFixedHeight_ = height;
}

void TabStrip::SetTabFixedWidth(double width) {
    if (width < 0) Raise(err::InvalidPropertyValue);
    tabFixedWidth_ = width;
}

void TabStrip::SetTabMinWidth(double width) {
    if (width < 0) Raise(err::InvalidPropertyValue);
    tabMinWidth_ = width;
}

void TabStrip::SetTabWidthStyle(int style) {
    CheckRange(style, 0, 2);
    tabWidthStyle_ = style;
}

void TabStrip::SetTabStyle(int style) {
    CheckRange(style, 0, 1);
    tabStyle_ = style;
}

int TabStrip::Rows() const {
    if (!multiRow_) return 1;
    const bool across = placement_ <= 1;
    // Tabs run along the width for top and bottom placement and along the height for left and
    // right.
    const double room = (across ? WidthTwips() : HeightTwips()) - 2 * Border;
    int rows = 1;
    double used = 0;
    for (const auto& tab : tabs_) {
        double width = tabWidthStyle_ == FixedWidthStyle && tabFixedWidth_ > 0
                           ? tabFixedWidth_
                           : std::max(tabMinWidth_, TextWidth(Font(), tab->Caption()) + CaptionMargin);
        // With room for 3000, three tabs of 1200 reach 2400 after two, so the third starts row 2.
        // The test for used > 0 keeps a tab wider than the room from leaving an empty row before
        // it.
        if (used > 0 && used + width > room) {
            ++rows;
            used = 0;
        }
        used += width;
    }
    return rows;
}

TabStrip::Area TabStrip::ClientTwips() const {
    Area area{LeftTwips() + Border, TopTwips() + Border, WidthTwips() - 2 * Border, HeightTwips() - 2 * Border};
    const double row = tabFixedHeight_ > 0 ? tabFixedHeight_ : TextHeight(Font()) + RowMargin;
    const double headers = row * Rows();
    bool across = placement_ <= 1;
    (across ? area.height : area.width) -= headers;
    // Headers at the top or left also push the origin. Two rows of 300 at the top move it down 600
    // and take 600 off the height; at the bottom only the height shrinks.
    if (placement_ == 0) area.top += headers;
    if (placement_ == 2) area.left += headers;
    // A strip too small for its border and headers gives a size of 0, not a negative one.
    area.width = std::max(0.0, area.width);
    area.height = std::max(0.0, area.height);
    return area;
}

double TabStrip::ClientLeft() const { return ContainerScale().XFromTwips(ClientTwips().left); }
double TabStrip::ClientTop() const { return ContainerScale().YFromTwips(ClientTwips().top); }
double TabStrip::ClientWidth() const {
    return ContainerScale().WidthFromTwips(ClientTwips().width);
}
double TabStrip::ClientHeight() const {
    return ContainerScale().HeightFromTwips(ClientTwips().height);
}

std::vector<std::string> TabStrip::DescribeItems() const {
    std::vector<std::string> lines;
    for (const auto& tab : tabs_) lines.push_back((tab.get() == selected_ ? "* " : "  ") + tab->Caption());
    return lines;
}

}  // namespace ui
