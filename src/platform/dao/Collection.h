/*
 * Keeps shared pointers in one vector in the order they were added, so removing an item moves the
 * later ones down a position. Name lookups scan from the front and the first match wins. Find
 * reports a miss as nullptr, while Item, Shared and Remove raise.
 */
#pragma once
// A DAO collection (Fields, Indexes, TableDefs, QueryDefs, Parameters): items by position from 0
// or by name without regard to case; an unknown item raises 3265.
#include <memory>
#include <string>
#include <vector>

#include "platform/dao/JetError.h"
#include "platform/dao/JetLexer.h"

namespace dao {

template <class T>
class Collection {
public:
    long Count() const { return static_cast<long>(items_.size()); }

    T& operator()(long index) const { return Item(index); }
    T& operator()(const std::string& name) const { return Item(name); }
    T& operator()(const char* name) const { return Item(std::string(name)); }

    // The reference stays valid only while someone owns the item; use Shared to keep it beyond a
    // Remove or Clear.
    T& Item(long index) const {
        if (index < 0 || index >= Count()) RaiseJet(err::ItemNotFound);
        return *items_[static_cast<size_t>(index)];
    }
    T& Item(const std::string& name) const {
        if (T* item = Find(name)) return *item;
        RaiseJet(err::ItemNotFound);
    }
    T* Find(const std::string& name) const {
        for (const auto& item : items_)
            if (EqualsNoCase(item->Name(), name)) return item.get();
        return nullptr;
    }

    // Names are not checked: a second item of the same name is reachable by position but hidden
    // from name lookups until the first is removed.
    void Add(std::shared_ptr<T> item) { items_.push_back(std::move(item)); }
    void Clear() { items_.clear(); }
    void Remove(const std::string& name) {
        for (auto it = items_.begin(); it != items_.end(); ++it) {
            if (EqualsNoCase((*it)->Name(), name)) {
                items_.erase(it);
                return;
            }
        }
        RaiseJet(err::ItemNotFound);
    }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::shared_ptr<T> Shared(const std::string& name) const {
        for (const auto& item : items_)
            if (EqualsNoCase(item->Name(), name)) return item;
        RaiseJet(err::ItemNotFound);
    }
    std::shared_ptr<T> Shared(long index) const {
        // Called only for its range check, which raises before the vector is indexed.
        Item(index);
        return items_[static_cast<size_t>(index)];
    }

private:
    std::vector<std::shared_ptr<T>> items_;
};

}  // namespace dao
