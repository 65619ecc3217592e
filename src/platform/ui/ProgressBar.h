#pragma once
// VB's ProgressBar: Value between Min and Max. A value outside them raises 380 and changes
// nothing; so does a Max not above Min (or a Min not below Max). Moving the range keeps Value
// inside it.
#include "platform/ui/Control.h"

namespace ui {

class ProgressBar : public Control {
public:
    ProgressBar() { SetDefaultSize(1935, 255); }
    std::string TypeName() const override { return "ProgressBar"; }
    bool HasTabIndex() const override { return false; }

    double Min() const { return min_; }
    void SetMin(double min);
    double Max() const { return max_; }
    void SetMax(double max);
    double Value() const { return value_; }
    void SetValue(double value);

    std::string Describe() const override;

private:
    double min_ = 0;
    double max_ = 100;
    double value_ = 0;
};

}  // namespace ui
