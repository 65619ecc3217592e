#pragma once
// The scripting runtime's Dictionary: exact keys, items kept in the order they were added.
// Errors as it raises them: 457 for Add with a key already present, 32811 for removing a key
// that is not there.
#include <iterator>
#include <list>
#include <map>
#include <utility>
#include <vector>

#include "platform/vb/Error.h"

namespace vb {

template <typename K, typename V>
class Dictionary {
public:
    Dictionary() = default;
    // The index points into entries_, so a copy must rebuild it.
    Dictionary(const Dictionary& other) : entries_(other.entries_) { Reindex(); }
    Dictionary& operator=(const Dictionary& other) {
        if (this != &other) {
            entries_ = other.entries_;
            Reindex();
        }
        return *this;
    }
    Dictionary(Dictionary&&) noexcept = default;
    Dictionary& operator=(Dictionary&&) noexcept = default;

    long Count() const { return static_cast<long>(entries_.size()); }
    bool Exists(const K& key) const { return index_.contains(key); }

    void Add(K key, V item) {
        if (Exists(key)) Raise(err::KeyAlreadyAssociated);
        entries_.emplace_back(key, std::move(item));
        index_.emplace(std::move(key), std::prev(entries_.end()));
    }

    // As in VB, reading the item of a missing key adds that key with an empty item.
    V& Item(const K& key) {
        if (!Exists(key)) Add(key, V{});
        return index_.find(key)->second->second;
    }
    // A const dictionary cannot add the key, so a missing key raises 32811.
    const V& Item(const K& key) const { return Locate(key)->second; }

    void Remove(const K& key) {
        auto entry = Locate(key);
        index_.erase(key);
        entries_.erase(entry);
    }

    void RemoveAll() {
        index_.clear();
        entries_.clear();
    }

    std::vector<K> Keys() const {
        std::vector<K> keys;
        for (const auto& entry : entries_) keys.push_back(entry.first);
        return keys;
    }

    std::vector<V> Items() const {
        std::vector<V> items;
        for (const auto& entry : entries_) items.push_back(entry.second);
        return items;
    }

private:
    using Entries = std::list<std::pair<K, V>>;

    typename Entries::iterator Locate(const K& key) const {
        auto found = index_.find(key);
        if (found == index_.end()) Raise(err::ElementNotFound);
        return found->second;
    }

    void Reindex() {
        index_.clear();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) index_.emplace(it->first, it);
    }

    Entries entries_;
    std::map<K, typename Entries::iterator> index_;
};

}  // namespace vb
