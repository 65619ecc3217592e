/*
 * Returns a stored error by position, rejecting negative indexes before the unsigned cast.
 */
#include "platform/ado/Errors.h"

#include "platform/ado/Items.h"

namespace ado {

const Error& Errors::Item(long index) const {
    if (index < 0 || index >= Count()) RaiseItemNotFound();
    return errors_[static_cast<size_t>(index)];
}

}  // namespace ado
