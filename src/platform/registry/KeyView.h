#pragma once
// A key as the registry shows it: the hive's own key, which can be written, in front of the
// read-only keys of the same path (a Wine prefix's). Either part may be missing.
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/Key.h"

namespace registry {

class KeyView {
public:
    KeyView(Key* own, std::vector<const Key*> readOnly);

    bool Exists() const { return own_ || !readOnly_.empty(); }
    // The hive's own key; nullptr when the key is only in a read-only source.
    Key* Own() const { return own_; }
    // Whether a read-only source has the key (it then cannot be deleted).
    bool InReadOnlySource() const { return !readOnly_.empty(); }

    // The value `name`; the own key's wins over a read-only one.
    const Value* FindValue(std::string_view name) const;
    bool ValueInReadOnlySource(std::string_view name) const;
    // The values: the own key's in their order, then the read-only ones not hidden by them.
    std::vector<const Value*> Values() const;
    // The names of the sub-keys of all parts, ordered without regard to case.
    std::vector<std::string> SubKeyNames() const;
    bool HasSubKeys() const;

private:
    std::vector<const Key*> Parts() const;

    Key* own_;
    std::vector<const Key*> readOnly_;
};

}  // namespace registry
