#pragma once
// The members of a code module in the order of their declarations.
#include <string_view>
#include <vector>

#include "platform/vbide/Member.h"

namespace vbide {

class Members {
public:
    explicit Members(std::vector<Member> members) : members_(std::move(members)) {}

    long Count() const { return static_cast<long>(members_.size()); }
    // 1-based position; error 9 outside the collection.
    const Member& Item(long index) const;
    // By name, ignoring letter case; error 9 when there is none.
    const Member& Item(std::string_view name) const;

    auto begin() const { return members_.begin(); }
    auto end() const { return members_.end(); }

private:
    std::vector<Member> members_;
};

}  // namespace vbide
