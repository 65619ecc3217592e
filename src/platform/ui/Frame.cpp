/*
 * Stores a frame's border style once CheckRange has accepted it.
 */
#include "platform/ui/Frame.h"

#include "platform/ui/Errors.h"

namespace ui {

void Frame::SetBorderStyle(int style) {
    CheckRange(style, 0, 1);
    borderStyle_ = style;
}

}  // namespace ui
