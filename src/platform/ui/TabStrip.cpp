#include "platform/ui/TabStrip.h"

#include <algorithm>

#include "platform/ui/Errors.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Scale.h"

namespace ui {

namespace {
constexpr double Border = 2 * TwipsPerPixel;
constexpr double HeaderRow = 20 * TwipsPerPixel;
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
            int remaining = tabs_.Count() - 1;
            if (remaining == 0)
                selected_ = nullptr;
            else
                selected_ = &tabs_.Item(at <= remaining ? at + 1 : at - 1);
        });
}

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
    if (!Usable()) return;
    if (tab.owner_ != this) Raise(err::InvalidPropertyValue);
    Form* form = ParentForm();
    if (form && form->Visible() && Shown()) form->FocusControl(this);
    Choose(&tab);
}

bool TabStrip::PressKey(int keyCode, int) {
    if (!selected_ || (keyCode != key::Left && keyCode != key::Right)) return false;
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

TabStrip::Area TabStrip::ClientTwips() const {
    Area area{LeftTwips() + Border, TopTwips() + Border, WidthTwips() - 2 * Border,
              HeightTwips() - 2 * Border};
    bool across = placement_ <= 1;
    (across ? area.height : area.width) -= HeaderRow;
    if (placement_ == 0) area.top += HeaderRow;
    if (placement_ == 2) area.left += HeaderRow;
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
