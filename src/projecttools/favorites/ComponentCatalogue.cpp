/*
 * Entries sit in a vector in order of arrival, and a map from upper-cased key to vector index
 * serves both lookup and the duplicate check.
 */
#include "projecttools/favorites/ComponentCatalogue.h"

#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

namespace qv {

clsComponent& ComponentCatalogue::Item(long position) const {
    if (position < 1 || position > Count()) vb::Raise(vb::err::SubscriptOutOfRange);
    return *items_[static_cast<std::size_t>(position - 1)];
}

clsComponent* ComponentCatalogue::Find(std::string_view key) const {
    auto found = byKey_.find(vb::UCase(key));
    return found == byKey_.end() ? nullptr : items_[found->second].get();
}

bool ComponentCatalogue::Add(std::shared_ptr<clsComponent> entry, std::string_view key) {
    // The map is filled first: a refused key leaves the vector untouched, and size() is still the
    // new entry's index.
    if (!byKey_.emplace(vb::UCase(key), items_.size()).second) return false;
    items_.push_back(std::move(entry));
    return true;
}

}  // namespace qv
