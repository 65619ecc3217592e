/*
 * Works out the inside of a control from its size and border, and fits user scales to it.
 */
#include "platform/ui/ScaledControl.h"

#include <algorithm>

#include "platform/ui/Errors.h"

namespace ui {

void ScaledControl::SetBorderStyle(int style) {
    CheckRange(style, 0, 1);
    borderStyle_ = style;
}

double ScaledControl::InnerWidthTwips() const {
    // The frame takes both sides; a control narrower than that gets 0, not a negative width.
    return std::max(0.0, WidthTwips() - (borderStyle_ ? 2 * frameTwips_ : 0));
}

double ScaledControl::InnerHeightTwips() const {
    return std::max(0.0, HeightTwips() - (borderStyle_ ? 2 * frameTwips_ : 0));
}

void ScaledControl::SetScale(double left, double top, double width, double height) {
    // Fixes the unit from the present inside; a later resize changes ScaleWidth, not the unit.
    scale_.SetUser(left, top, width, height, InnerWidthTwips(), InnerHeightTwips());
}

}  // namespace ui
