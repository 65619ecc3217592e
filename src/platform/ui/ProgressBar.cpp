/*
 * Checks each new value before storing it, so Min stays below Max. The order of calls matters when
 * the range moves: from 0..100 to 200..300, SetMax comes first, because SetMin(200) raises 380
 * against the old Max.
 */
#include "platform/ui/ProgressBar.h"

#include <algorithm>
#include <sstream>

#include "platform/ui/Errors.h"

namespace ui {

void ProgressBar::SetMin(double min) {
    if (min >= max_) Raise(err::InvalidPropertyValue);
    min_ = min;
    value_ = std::max(value_, min_);
}

void ProgressBar::SetMax(double max) {
    if (max <= min_) Raise(err::InvalidPropertyValue);
    max_ = max;
    value_ = std::min(value_, max_);
}

void ProgressBar::SetValue(double value) {
    if (value < min_ || value > max_) Raise(err::InvalidPropertyValue);
    value_ = value;
}

std::string ProgressBar::Describe() const {
    std::ostringstream text;
    text << value_ << " of " << min_ << ".." << max_;
    return text.str();
}

}  // namespace ui
