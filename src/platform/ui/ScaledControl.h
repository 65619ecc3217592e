#pragma once
// A control with an inside of its own (a picture box, a user control): an optional border
// frame, and a coordinate system (ScaleMode and the Scale properties) that the controls inside
// it are placed in.
#include "platform/ui/Control.h"
#include "platform/ui/Scale.h"

namespace ui {

class ScaledControl : public Control {
public:
    // 0 none, 1 fixed single; others raise 380.
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int style);

    int ScaleMode() const { return scale_.Mode(); }
    void SetScaleMode(int mode) { scale_.SetMode(mode); }
    double ScaleWidth() const { return scale_.ScaleWidth(InnerWidthTwips()); }
    double ScaleHeight() const { return scale_.ScaleHeight(InnerHeightTwips()); }
    void SetScale(double left, double top, double width, double height);
    // The inside in twips: the size less the border frame.
    double InnerWidthTwips() const;
    double InnerHeightTwips() const;

protected:
    // `frameTwips`: the width of the border frame on each side when BorderStyle is 1.
    ScaledControl(int borderStyle, double frameTwips)
        : borderStyle_(borderStyle), frameTwips_(frameTwips) {}
    const Scale* InnerScale() const override { return &scale_; }
    const Scale& OwnScale() const { return scale_; }

private:
    int borderStyle_;
    double frameTwips_;
    Scale scale_;
};

}  // namespace ui
