#pragma once
// VB's Line control: a line from (X1, Y1) to (X2, Y2) in the container's scale. It shows
// nothing in the text rendering.
#include "platform/ui/Control.h"

namespace ui {

class Line : public Control {
public:
    std::string TypeName() const override { return "Line"; }
    bool HasTabIndex() const override { return false; }
    bool Rendered() const override { return false; }

    double X1() const;
    double Y1() const;
    double X2() const;
    double Y2() const;
    void SetX1(double x);
    void SetY1(double y);
    void SetX2(double x);
    void SetY2(double y);

    long BorderColor() const { return borderColor_; }
    void SetBorderColor(long color);
    // 1 to 8192 pixels; others raise 380.
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);

private:
    // The ends in twips.
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    long borderColor_ = color::WindowText;
    int borderWidth_ = 1;
};

}  // namespace ui
