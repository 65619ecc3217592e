/*
 * Finds error texts and raises errors through vb::Raise. The table here is asked first, then
 * vb::ErrorText; Raise does this lookup only when the description is empty.
 */
#include "platform/ui/Errors.h"

#include <map>

#include "platform/vb/Error.h"

namespace ui {

std::string ErrorText(long number) {
    static const std::map<long, const char*> texts = {
        {err::ArrayElementMissing, "Control array element doesn't exist"},
        {err::NotAnArray, "Object not an array"},
        {err::AlreadyLoaded, "Object already loaded"},
        {err::CantUnloadDesigned, "Can't unload controls created at design time"},
        {err::ObjectUnloaded, "Object was unloaded"},
        {err::ControlNotFound, "Control not found"},
        {err::IndexOutOfBounds, "Index out of bounds"},
        {err::ElementNotFound, "Element not found"},
        {err::KeyNotUnique, "Key is not unique in collection"},
        {err::InvalidKey, "Invalid key"},
    };
    auto it = texts.find(number);
    // Numbers such as 5 and 380 are not in the table, so vb::ErrorText supplies theirs.
    return it == texts.end() ? vb::ErrorText(number) : it->second;
}

void Raise(long number, std::string description) {
    vb::Raise(number, description.empty() ? ErrorText(number) : std::move(description));
}

void CheckRange(long value, long first, long last) {
    // Both ends are allowed: for 1 to 32767, 0 raises and 32767 passes.
    if (value < first || value > last) Raise(err::InvalidPropertyValue);
}

}  // namespace ui
