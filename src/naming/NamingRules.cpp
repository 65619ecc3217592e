/*
 * Keeps the rules in a plain vector and finds them by one linear search that yields a pointer or
 * null; adding, testing and reading each turn that result into an error or an answer.
 */
#include "naming/NamingRules.h"

#include <algorithm>
#include <cctype>

#include "platform/vb/Error.h"

namespace qv {

namespace {

// The casts are needed: std::tolower is undefined for a negative char, which a letter above 127
// can be.
bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

void NamingRules::Add(const clsNamingObject& rule, const std::string& key) {
    if (Find(key)) vb::Raise(vb::err::KeyAlreadyAssociated);
    rules_.emplace_back(key, rule);
}

bool NamingRules::Exists(const std::string& key) const { return Find(key) != nullptr; }

const clsNamingObject& NamingRules::Item(const std::string& key) const {
    const clsNamingObject* rule = Find(key);
    if (!rule) vb::Raise(vb::err::InvalidProcedureCall);
    return *rule;
}

// The pointer leads into rules_, so a later Add can invalidate it, and with it the reference Item
// returns.
const clsNamingObject* NamingRules::Find(const std::string& key) const {
    auto it = std::find_if(rules_.begin(), rules_.end(),
                           [&](const auto& entry) { return SameTextIgnoringCase(entry.first, key); });
    return it == rules_.end() ? nullptr : &it->second;
}

}  // namespace qv
