#include "platform/registry/Key.h"

#include <algorithm>
#include <utility>

namespace registry {

Key::Key(std::string name) : name_(std::move(name)) {}

Key* Key::SubKey(std::string_view name) const {
    auto found = subKeys_.find(name);
    return found == subKeys_.end() ? nullptr : found->second.get();
}

Key& Key::CreateSubKey(std::string_view name) {
    if (Key* present = SubKey(name)) return *present;
    std::string own(name);
    auto key = std::make_unique<Key>(own);
    return *subKeys_.emplace(std::move(own), std::move(key)).first->second;
}

bool Key::RemoveSubKey(std::string_view name) {
    auto found = subKeys_.find(name);
    if (found == subKeys_.end()) return false;
    subKeys_.erase(found);
    return true;
}

Key* Key::Find(const std::vector<std::string>& path) {
    Key* key = this;
    for (const std::string& part : path) {
        key = key->SubKey(part);
        if (!key) return nullptr;
    }
    return key;
}

const Key* Key::Find(const std::vector<std::string>& path) const {
    return const_cast<Key*>(this)->Find(path);
}

const Value* Key::FindValue(std::string_view name) const {
    auto found = std::find_if(values_.begin(), values_.end(),
                              [&](const Value& v) { return SameName(v.name, name); });
    return found == values_.end() ? nullptr : &*found;
}

void Key::SetValue(Value value) {
    auto found = std::find_if(values_.begin(), values_.end(),
                              [&](const Value& v) { return SameName(v.name, value.name); });
    if (found == values_.end()) {
        values_.push_back(std::move(value));
        return;
    }
    found->type = value.type;
    found->data = std::move(value.data);
}

bool Key::RemoveValue(std::string_view name) {
    auto found = std::find_if(values_.begin(), values_.end(),
                              [&](const Value& v) { return SameName(v.name, name); });
    if (found == values_.end()) return false;
    values_.erase(found);
    return true;
}

std::unique_ptr<Key> Key::Clone() const {
    auto copy = std::make_unique<Key>(name_);
    copy->values_ = values_;
    for (const auto& [name, sub] : subKeys_) copy->subKeys_.emplace(name, sub->Clone());
    return copy;
}

void Key::Overlay(const Key& other) {
    for (const Value& value : other.values_) SetValue(value);
    for (const auto& [name, sub] : other.subKeys_) CreateSubKey(name).Overlay(*sub);
}

}  // namespace registry
