#pragma once
// A registry key in memory: its name as created, its values in the order they were first set,
// and its sub-keys ordered by name without regard to case (the order in which they are listed).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/KeyName.h"
#include "platform/registry/Value.h"

namespace registry {

class Key {
public:
    using SubKeyMap = std::map<std::string, std::unique_ptr<Key>, NameLess>;

    explicit Key(std::string name = {});

    const std::string& Name() const { return name_; }

    const SubKeyMap& SubKeys() const { return subKeys_; }
    Key* SubKey(std::string_view name) const;
    // The sub-key `name`, created when missing.
    Key& CreateSubKey(std::string_view name);
    bool RemoveSubKey(std::string_view name);
    // The key at `path` below this one (this key for an empty path); nullptr when missing.
    Key* Find(const std::vector<std::string>& path);
    const Key* Find(const std::vector<std::string>& path) const;

    const std::vector<Value>& Values() const { return values_; }
    const Value* FindValue(std::string_view name) const;
    // Sets a value; one that exists keeps its place and the case of its name.
    void SetValue(Value value);
    bool RemoveValue(std::string_view name);

    // A deep copy of this key and everything below it.
    std::unique_ptr<Key> Clone() const;
    // Merges `other` into this key: its values replace values of the same name, its sub-keys
    // merge into sub-keys of the same name.
    void Overlay(const Key& other);

private:
    std::string name_;
    std::vector<Value> values_;
    SubKeyMap subKeys_;
};

}  // namespace registry
