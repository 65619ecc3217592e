#pragma once
// A member of a code module: a procedure, property, event, module-level variable or constant.
#include <string>

#include "platform/vbide/Enums.h"

namespace vbide {

class Member {
public:
    Member(std::string name, MemberType type, Scope scope, long codeLocation)
        : name_(std::move(name)), type_(type), scope_(scope), codeLocation_(codeLocation) {}

    const std::string& Name() const { return name_; }
    MemberType Type() const { return type_; }
    vbide::Scope Scope() const { return scope_; }
    // The line of the member's declaration; for a property, of its first property procedure.
    long CodeLocation() const { return codeLocation_; }

private:
    std::string name_;
    MemberType type_;
    vbide::Scope scope_;
    long codeLocation_;
};

}  // namespace vbide
