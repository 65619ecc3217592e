#pragma once
// The rules of one group ("Variables" or "Objects"), keyed by their ObjectType. Lookups ignore
// letter case, as a keyed collection does; a key is added once, a second add fails with error 457
// and a missing key fails with error 5. The rules keep the order in which they were added.
#include <cstddef>
#include <string>
#include <vector>

#include "naming/clsNamingObject.h"

namespace qv {

class NamingRules {
public:
    void Add(const clsNamingObject& rule, const std::string& key);
    bool Exists(const std::string& key) const;
    const clsNamingObject& Item(const std::string& key) const;
    std::size_t Count() const { return rules_.size(); }

    auto begin() const { return rules_.begin(); }
    auto end() const { return rules_.end(); }

private:
    const clsNamingObject* Find(const std::string& key) const;

    std::vector<std::pair<std::string, clsNamingObject>> rules_;
};

}  // namespace qv
