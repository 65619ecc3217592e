/*
 * Checks that a number is an accepted mouse pointer.
 */
#include "platform/ui/Keys.h"

#include "platform/ui/Errors.h"

namespace ui::pointer {

void Check(int value) {
    if ((value < 0 || value > 15) && value != Custom) Raise(err::InvalidPropertyValue);
}

}  // namespace ui::pointer
