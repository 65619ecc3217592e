/*
 * Turns a failed IsValidColor into an error; 0x1000000 fails.
 */
#include "platform/ui/Color.h"

#include "platform/ui/Errors.h"

namespace ui {

void CheckColor(long value) {
    if (!IsValidColor(value)) Raise(err::InvalidPropertyValue);
}

}  // namespace ui
