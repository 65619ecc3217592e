#pragma once
// The two pictures of the status strip, as 16 × 16 bitmaps drawn in code: the error picture (a
// red warning triangle with a white exclamation mark) and the information picture (a dark-blue
// round sign with a white "i").
#include "platform/ui/Picture.h"

namespace qv::StatusPictures {

ui::Picture Error();
ui::Picture Information();

}  // namespace qv::StatusPictures
