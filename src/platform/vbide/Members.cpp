/*
 * Finds a member by checked position or by a linear scan in declaration order, where the first
 * matching name wins; the returned references point into the collection itself.
 */
#include "platform/vbide/Members.h"

#include "platform/vb/Error.h"
#include "platform/vbide/AnsiText.h"

namespace vbide {

const Member& Members::Item(long index) const {
    if (index < 1 || index > Count()) vb::Raise(vb::err::SubscriptOutOfRange);
    return members_[static_cast<size_t>(index - 1)];
}

const Member& Members::Item(std::string_view name) const {
    for (const Member& member : members_)
        if (EqualsNoCase(member.Name(), name)) return member;
    vb::Raise(vb::err::SubscriptOutOfRange);
}

}  // namespace vbide
