/*
 * Checks the scroll bar's settings and turns small steps, large steps and thumb drags into value
 * changes; these three do nothing unless Usable() holds.
 */
#include "platform/ui/FlatScrollBar.h"

#include <algorithm>

#include "platform/ui/Errors.h"

namespace ui {

void FlatScrollBar::SetOrientation(int orientation) {
    CheckRange(orientation, 0, 1);
    orientation_ = orientation;
}

void FlatScrollBar::SetSmallChange(long change) {
    CheckRange(change, 1, 32767);
    smallChange_ = change;
}

void FlatScrollBar::SetLargeChange(long change) {
    CheckRange(change, 1, 32767);
    largeChange_ = change;
}

void FlatScrollBar::ScrollSmall(long steps) {
    if (Usable()) Step(steps * smallChange_, false);
}

void FlatScrollBar::ScrollLarge(long steps) {
    if (Usable()) Step(steps * largeChange_, false);
}

void FlatScrollBar::DragThumb(long value) {
    if (!Usable()) return;
    long target = std::clamp(value, Low(), High());
    // OnScroll comes before SetValue, so code it runs still finds the old value.
    OnScroll();
    SetValue(target);
}

}  // namespace ui
