/*
 * Keeps shared pointers in one vector, so items stand in the order they were appended and a lookup
 * by name is a scan from the front. Item and the call operators raise on a miss, while Find and
 * Exists report it without an error.
 */
#pragma once
// The collections of the object model (Fields, Parameters, Properties, Tables, Columns ...):
// items in order, found by position from 0 or by name without regard to case; a missing item
// raises 3265 as ADO does.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ado/ConnectionString.h"
#include "platform/ado/Constants.h"
#include "platform/vb/Error.h"

namespace ado {

[[noreturn]] inline void RaiseItemNotFound() {
    vb::Raise(adErrItemNotFound,
              "Item cannot be found in the collection corresponding to the requested name or "
              "ordinal.",
              "ADODB.Collection");
}

template <class T>
class Items {
public:
    long Count() const { return static_cast<long>(items_.size()); }

    T& Item(long index) const {
        if (index < 0 || index >= Count()) RaiseItemNotFound();
        return *items_[static_cast<size_t>(index)];
    }
    T& Item(std::string_view name) const {
        if (T* found = Find(name)) return *found;
        RaiseItemNotFound();
    }
    T& operator()(long index) const { return Item(index); }
    // Without this overload a literal 0 would fit both long and const char* equally well, and the
    // call would not compile.
    T& operator()(int index) const { return Item(static_cast<long>(index)); }
    T& operator()(std::string_view name) const { return Item(name); }
    T& operator()(const char* name) const { return Item(std::string_view(name)); }

    // The first match wins when several items share a name; the pointer remains owned by the
    // collection.
    T* Find(std::string_view name) const {
        for (const auto& item : items_)
            if (SameText(item->Name(), name)) return item.get();
        return nullptr;
    }
    bool Exists(std::string_view name) const { return Find(name) != nullptr; }

    std::shared_ptr<T> Shared(long index) const {
        // Called for its range check, which raises before the vector is indexed.
        Item(index);
        return items_[static_cast<size_t>(index)];
    }

    void Append(std::shared_ptr<T> item) { items_.push_back(std::move(item)); }
    void Clear() { items_.clear(); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::shared_ptr<T>> items_;
};

}  // namespace ado
