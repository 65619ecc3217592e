/*
 * Sets up a list view column, passing width and alignment through their checking setters.
 */
#include "platform/ui/ColumnHeader.h"

namespace ui {

void ColumnHeader::Init(std::string text, double width, int alignment) {
    text_ = std::move(text);
    SetWidth(width);
    SetAlignment(alignment);
}

void ColumnHeader::SetWidth(double width) {
    if (width < 0) Raise(err::InvalidPropertyValue);
    width_ = width;
}

void ColumnHeader::SetAlignment(int alignment) {
    CheckRange(alignment, columnalign::Left, columnalign::Center);
    // Index 1 is the first column, so Right or Center is refused there although in range.
    if (Index() == 1 && alignment != columnalign::Left) Raise(err::InvalidPropertyValue);
    alignment_ = alignment;
}

}  // namespace ui
