#pragma once
// A catalogue of the Components and References dialog: entries in the order they were added,
// found by position (from 1) or by key. Keys compare without regard to letter case; adding under
// a key that is present adds nothing. Entries are never removed, so a position stays valid.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "projecttools/favorites/clsComponent.h"

namespace qv {

class ComponentCatalogue {
public:
    long Count() const { return static_cast<long>(items_.size()); }
    // Position from 1; error 9 outside the catalogue.
    clsComponent& Item(long position) const;
    // The entry with `key`, nullptr when none.
    clsComponent* Find(std::string_view key) const;
    // False, adding nothing, when the key is present.
    bool Add(std::shared_ptr<clsComponent> entry, std::string_view key);

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::shared_ptr<clsComponent>> items_;
    std::unordered_map<std::string, std::size_t> byKey_;  // upper-cased key
};

}  // namespace qv
