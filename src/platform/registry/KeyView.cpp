/*
 * Answers lookups over several keys as if they were one. Parts puts the own key first, and the
 * lookups keep the first match, which is what gives that key precedence. The pointers handed out
 * lead into the keys themselves, so they last only until those values change.
 */
#include "platform/registry/KeyView.h"

#include <set>
#include <utility>

namespace registry {

KeyView::KeyView(Key* own, std::vector<const Key*> readOnly) : own_(own), readOnly_(std::move(readOnly)) {}

std::vector<const Key*> KeyView::Parts() const {
    std::vector<const Key*> parts;
    if (own_) parts.push_back(own_);
    parts.insert(parts.end(), readOnly_.begin(), readOnly_.end());
    return parts;
}

const Value* KeyView::FindValue(std::string_view name) const {
    for (const Key* part : Parts())
        if (const Value* value = part->FindValue(name)) return value;
    return nullptr;
}

bool KeyView::ValueInReadOnlySource(std::string_view name) const {
    for (const Key* part : readOnly_)
        if (part->FindValue(name)) return true;
    return false;
}

std::vector<const Value*> KeyView::Values() const {
    std::vector<const Value*> values;
    // Names compare without case, so an own "Path" hides a read-only "PATH".
    std::set<std::string_view, NameLess> seen;
    for (const Key* part : Parts())
        for (const Value& value : part->Values())
            if (seen.insert(value.name).second) values.push_back(&value);
    return values;
}

std::vector<std::string> KeyView::SubKeyNames() const {
    const std::vector<const Key*> parts = Parts();
    std::vector<std::string> names;
    // A single part is already ordered and free of duplicates, so no merging is needed.
    if (parts.size() == 1) {
        for (const auto& [name, key] : parts.front()->SubKeys()) names.push_back(key->Name());
        return names;
    }
    // The set keeps the spelling inserted first, hence the own key's.
    std::set<std::string_view, NameLess> merged;
    for (const Key* part : parts)
        for (const auto& [name, key] : part->SubKeys()) merged.insert(key->Name());
    return {merged.begin(), merged.end()};
}

bool KeyView::HasSubKeys() const {
    for (const Key* part : Parts())
        if (!part->SubKeys().empty()) return true;
    return false;
}

}  // namespace registry
