/*
 * Keeps Value between Low() and High(), which put Min and Max in order when the range is reversed.
 * SetValue stores the value before raising Change, so a handler reads the new one. Step goes
 * through SetValue as well.
 */
#include "platform/ui/RangeControl.h"

#include <algorithm>

#include "platform/ui/Errors.h"

namespace ui {

void RangeControl::SetMin(long min) {
    min_ = min;
    KeepInRange();
}

void RangeControl::SetMax(long max) {
    max_ = max;
    KeepInRange();
}

void RangeControl::KeepInRange() { value_ = std::clamp(value_, Low(), High()); }

void RangeControl::SetValue(long value) {
    CheckRange(value, Low(), High());
    if (value == value_) return;
    value_ = value;
    OnChange();
}

void RangeControl::Step(long steps, bool wrap) {
    long direction = max_ >= min_ ? 1 : -1;
    // With Min 10, Max 0 and Value 4, three steps have direction -1 and give 1.
    long target = value_ + steps * direction;
    // Wrapping lands on the opposite end, however far the target overshoots: in 0..10, three steps
    // from 9 give 0.
    if (target > High()) target = wrap ? Low() : High();
    if (target < Low()) target = wrap ? High() : Low();
    SetValue(target);
}

std::string RangeControl::Describe() const {
    return std::to_string(value_) + " of " + std::to_string(min_) + ".." + std::to_string(max_);
}

}  // namespace ui
