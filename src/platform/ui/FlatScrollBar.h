#pragma once
// The flat scroll bar: RangeControl's Value moved by the user a SmallChange (arrows) or a
// LargeChange (the track) at a time, raising Change; dragging the thumb raises Scroll for each
// position and Change at the end.
#include "platform/ui/RangeControl.h"

namespace ui {

class FlatScrollBar : public RangeControl {
public:
    FlatScrollBar() : RangeControl(0, 32767) { SetDefaultSize(255, 1215); }
    std::string TypeName() const override { return "FlatScrollBar"; }

    // 0 vertical, 1 horizontal; others raise 380.
    int Orientation() const { return orientation_; }
    void SetOrientation(int orientation);
    // 1 to 32767; others raise 380.
    long SmallChange() const { return smallChange_; }
    void SetSmallChange(long change);
    long LargeChange() const { return largeChange_; }
    void SetLargeChange(long change);

    // User actions: `steps` arrow clicks or page clicks (negative: towards Min); dragging the
    // thumb to `value`.
    void ScrollSmall(long steps);
    void ScrollLarge(long steps);
    void DragThumb(long value);

    Event<> OnScroll;

private:
    int orientation_ = 0;
    long smallChange_ = 1;
    long largeChange_ = 1;
};

}  // namespace ui
