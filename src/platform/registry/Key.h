#pragma once
// A registry key in memory: its name as created, its values in the order they were first set,
// and its sub-keys ordered by name without regard to case (the order in which they are listed).
// A key read from a Wine file keeps its values as the text of their lines until they are first
// used: a large file's keys are mostly listed, and few of their values are ever read.
// A sub-key is filed under its own name: the map's key views the name the sub-key holds, which
// lives as long as the sub-key and never changes.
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
    using SubKeyMap = std::map<std::string_view, std::unique_ptr<Key>, NameLess>;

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

    const std::vector<Value>& Values() const;
    const Value* FindValue(std::string_view name) const;
    // Sets a value; one that exists keeps its place and the case of its name.
    void SetValue(Value value);
    // Sets each of `values` in turn.
    void SetValues(std::vector<Value> values);
    // Sets the values of a Wine file's section (RegFileReader::Section::valueLines), read from
    // the text when first used; the text must last as long as the key.
    void SetWineValueLines(std::string_view valueLines);
    bool RemoveValue(std::string_view name);

    // A deep copy of this key and everything below it.
    std::unique_ptr<Key> Clone() const;
    // Merges `other` into this key: its values replace values of the same name, its sub-keys
    // merge into sub-keys of the same name.
    void Overlay(const Key& other);

private:
    // Files `key` under its name, `at` being where it goes.
    Key& Adopt(SubKeyMap::const_iterator at, std::unique_ptr<Key> key);

    // Reads the values left as text, if any.
    void ReadValueLines() const;

    std::string name_;
    mutable std::vector<Value> values_;
    mutable std::string_view valueLines_;  // values not read yet, in the text of a Wine file
    SubKeyMap subKeys_;
};

}  // namespace registry
