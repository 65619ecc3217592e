#pragma once
// VB's rule for a call on an object variable that is Nothing.
#include "platform/vb/Error.h"

namespace vb {

// What `pointer` points to; a null pointer raises 91 (object variable not set), as a call on
// Nothing does in VB. Lets a trapped procedure go on after a failed Set as VB's does.
template <class Pointer>
auto& NotNothing(const Pointer& pointer) {
    if (!pointer) Raise(err::ObjectVariableNotSet);
    return *pointer;
}

}  // namespace vb
