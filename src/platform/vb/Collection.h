#pragma once
// VB's Collection: items in order, counted from 1, each with an optional text key that is unique
// in any letter case. Errors as VB raises them: 9 for an index out of range, 5 for a key no item
// has (and for a bad Before/After position), 457 for a key already in use.
// For Each is a range-for over the items, in order.
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

namespace vb {

template <typename T>
class Collection {
public:
    long Count() const { return static_cast<long>(items_.size()); }

    // An empty key means "no key".
    void Add(T item, std::string_view key = {}) { Insert(items_.size(), std::move(item), key); }
    void AddBefore(T item, long before, std::string_view key = {}) {
        Insert(PositionFor(before), std::move(item), key);
    }
    void AddBefore(T item, std::string_view beforeKey, std::string_view key = {}) {
        Insert(PositionOf(beforeKey), std::move(item), key);
    }
    void AddAfter(T item, long after, std::string_view key = {}) {
        Insert(PositionFor(after) + 1, std::move(item), key);
    }
    void AddAfter(T item, std::string_view afterKey, std::string_view key = {}) {
        Insert(PositionOf(afterKey) + 1, std::move(item), key);
    }

    T& Item(long index) { return items_[PositionAt(index)]; }
    const T& Item(long index) const { return items_[PositionAt(index)]; }
    T& Item(std::string_view key) { return items_[PositionOf(key)]; }
    const T& Item(std::string_view key) const { return items_[PositionOf(key)]; }

    // Not in VB, where code tests a key by trapping error 5; here a plain question.
    bool Exists(std::string_view key) const { return Find(key) != npos; }

    void Remove(long index) { Erase(PositionAt(index)); }
    void Remove(std::string_view key) { Erase(PositionOf(key)); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // Keys are kept folded to upper case, so that comparing them ignores letter case.
    static std::string Folded(std::string_view key) { return UCase(key); }

    std::size_t Find(std::string_view key) const {
        if (key.empty()) return npos;
        std::string folded = Folded(key);
        for (std::size_t i = 0; i < keys_.size(); ++i)
            if (keys_[i] == folded) return i;
        return npos;
    }

    std::size_t PositionAt(long index) const {
        if (index < 1 || index > Count()) Raise(err::SubscriptOutOfRange);
        return static_cast<std::size_t>(index - 1);
    }

    std::size_t PositionOf(std::string_view key) const {
        std::size_t at = Find(key);
        if (at == npos) Raise(err::InvalidProcedureCall);
        return at;
    }

    // A Before/After index must name an existing item; VB raises 5 here, not 9.
    std::size_t PositionFor(long index) const {
        if (index < 1 || index > Count()) Raise(err::InvalidProcedureCall);
        return static_cast<std::size_t>(index - 1);
    }

    void Insert(std::size_t at, T item, std::string_view key) {
        if (Find(key) != npos) Raise(err::KeyAlreadyAssociated);
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
        keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(at), Folded(key));
    }

    void Erase(std::size_t at) {
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
        keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(at));
    }

    std::vector<T> items_;
    std::vector<std::string> keys_;  // folded; "" for an item without a key
};

}  // namespace vb
