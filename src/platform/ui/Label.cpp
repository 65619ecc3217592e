/*
 * Range-checks the label's style properties before storing them and, while AutoSize is on, fits
 * the label to its caption, keeping the left and top edges in place.
 */
#include "platform/ui/Label.h"

#include "platform/ui/Errors.h"

namespace ui {

Label::Label() { SetDefaultSize(1215, 255); }

void Label::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    FitToCaption();
}

void Label::CaptionChanged() {
    // The resize comes first, so a Change handler already finds the new size.
    FitToCaption();
    OnChange();
}

void Label::FitToCaption() {
    if (autoSize_) MoveTwips(LeftTwips(), TopTwips(), TextWidth(Font(), Caption()), TextHeight(Font()));
}

void Label::SetAlignment(int alignment) {
    CheckRange(alignment, 0, 2);
    alignment_ = alignment;
}

void Label::SetBackStyle(int style) {
    CheckRange(style, 0, 1);
    backStyle_ = style;
}

void Label::SetBorderStyle(int style) {
    CheckRange(style, 0, 1);
    borderStyle_ = style;
}

}  // namespace ui
