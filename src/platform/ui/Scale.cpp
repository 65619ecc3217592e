/*
 * Reduces every scale to an origin and a number of twips per unit on each axis, which the
 * conversions in the header use. SetMode takes the unit from a table; SetUser works it out from
 * the visible area. Both check their arguments before changing anything.
 */
#include "platform/ui/Scale.h"

#include "platform/ui/Errors.h"

namespace ui {

namespace {

struct UnitSize {
    double x;
    double y;
};

UnitSize TwipsPerUnit(int mode) {
    switch (mode) {
        case scale::Points: return {20, 20};
        case scale::Pixels: return {TwipsPerPixel, TwipsPerPixel};
        // The one unit whose two axes differ.
        case scale::Characters: return {120, 240};
        case scale::Inches: return {1440, 1440};
        case scale::Millimeters: return {1440 / 25.4, 1440 / 25.4};
        case scale::Centimeters: return {1440 / 2.54, 1440 / 2.54};
        default: return {1, 1};
    }
}

}  // namespace

void Scale::SetMode(int mode) {
    if (mode < scale::User || mode > scale::Centimeters) Raise(err::InvalidPropertyValue);
    mode_ = mode;
    if (mode == scale::User) return;
    UnitSize unit = TwipsPerUnit(mode);
    xTwips_ = unit.x;
    yTwips_ = unit.y;
    left_ = 0;
    top_ = 0;
}

void Scale::SetUser(double left, double top, double width, double height, double innerWidth,
                    double innerHeight) {
    if (width == 0 || height == 0) Raise(err::InvalidPropertyValue);
    mode_ = scale::User;
    left_ = left;
    top_ = top;
    // An inside 3000 twips wide over 100 units gives 30 twips a unit.
    xTwips_ = innerWidth / width;
    yTwips_ = innerHeight / height;
    // An inside of no size would give 0 twips a unit, and the conversions from twips divide by
    // this.
    if (xTwips_ == 0) xTwips_ = 1;
    if (yTwips_ == 0) yTwips_ = 1;
}

}  // namespace ui
