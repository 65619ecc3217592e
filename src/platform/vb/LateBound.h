#pragma once
// An object whose members a host reaches by name (a user control, a shared dialog).
#include "platform/vb/MemberTable.h"

namespace vb {

class LateBound {
public:
    virtual ~LateBound() = default;
    virtual const MemberTable& Members() const = 0;
};

}  // namespace vb
