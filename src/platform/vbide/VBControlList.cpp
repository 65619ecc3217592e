/*
 * Looks up and enumerates controls through the list that Items() supplies. Each lookup or loop
 * takes its own copy of that list, so shared pointers keep the controls alive meanwhile.
 */
#include "platform/vbide/VBControlList.h"

#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/VBControl.h"

namespace vbide {

std::shared_ptr<VBControl> VBControlList::Item(std::string_view name, long index) const {
    const auto items = Items();
    auto named = [&](const VBControl& control, long wanted) {
        return vb::StrComp(control.Name(), name, vb::CompareMethod::Text) == 0 && control.Index() == wanted;
    };
    for (const auto& control : items)
        if (named(*control, index)) return control;
    // An exact match on index 0 has already failed here, so an array's element 0 wins over a
    // single control.
    if (index == 0)
        for (const auto& control : items)
            if (named(*control, -1)) return control;
    vb::Raise(vb::err::SubscriptOutOfRange);
}

std::shared_ptr<VBControl> VBControlList::At(long position, long base) const {
    const auto items = Items();
    const long at = position - base;
    if (at < 0 || at >= static_cast<long>(items.size())) vb::Raise(vb::err::SubscriptOutOfRange);
    return items[static_cast<std::size_t>(at)];
}

// Must run before end(), which reads the same snapshot.
std::vector<std::shared_ptr<VBControl>>::const_iterator VBControlList::begin() const {
    snapshot_ = Items();
    return snapshot_.begin();
}

}  // namespace vbide
