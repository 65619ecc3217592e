#pragma once
// What the up-down and the flat scroll bar share: a whole-number Value between Min and Max
// (Min may be the larger; the range is then reversed), raising Change whenever the value
// changes, from code or from the user. A value outside the range raises 380 and changes nothing;
// setting the value it already has raises nothing. Moving an end keeps Value inside the range.
#include "platform/ui/Control.h"

namespace ui {

class RangeControl : public Control {
public:
    long Min() const { return min_; }
    void SetMin(long min);
    long Max() const { return max_; }
    void SetMax(long max);
    long Value() const { return value_; }
    void SetValue(long value);

    std::string Describe() const override;

    Event<> OnChange;

protected:
    RangeControl(long min, long max) : min_(min), max_(max) {}
    long Low() const { return min_ < max_ ? min_ : max_; }
    long High() const { return min_ < max_ ? max_ : min_; }
    // Moves the value by `steps` towards Max (negative: towards Min), stopping at the ends or
    // wrapping around them; raises Change when it moved.
    void Step(long steps, bool wrap);

private:
    void KeepInRange();

    long min_;
    long max_;
    long value_ = 0;
};

}  // namespace ui
