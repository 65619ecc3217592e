#pragma once
// The keyed, 1-based collections of the common controls (ListItems, ColumnHeaders, Tabs,
// Buttons, ButtonMenus, ListImages, ComboItems) with their error numbers: an index that is no
// element raises 35600, a key that names none 35601, a key already used 35602, and a key made of
// digits only 35603 (such a key could not be told from an index). Keys are compared exactly.
//
// `Add(index, key, values...)` passes the values to the new element's Init (its text, caption,
// picture...), as VB's Add takes them. The control that owns the collection is told of every
// element added and of every element about to go (`Watch`), so it can point the element back
// at itself and let go of a selected element that is removed.
#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Errors.h"

namespace ui {

template <class T>
class KeyedList;

// What every element of such a collection has: its Key, its Index (from 1) and a Tag.
class KeyedItem {
public:
    virtual ~KeyedItem() = default;
    const std::string& Key() const { return key_; }
    int Index() const { return index_; }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

private:
    template <class T>
    friend class KeyedList;
    std::string key_;
    int index_ = 0;
    std::string tag_;
};

template <class T>
class KeyedList {
public:
    int Count() const { return static_cast<int>(items_.size()); }

    void Watch(std::function<void(T&)> added, std::function<void(T&)> removing) {
        added_ = std::move(added);
        removing_ = std::move(removing);
    }

    // Adds a new element at `index` (0 for the end) under `key` ("" for none).
    template <class... Values>
    T& Add(int index, const std::string& key, Values&&... values) {
        if (index < 0 || index > Count() + 1) Raise(err::IndexOutOfBounds);
        CheckNewKey(key);
        auto item = std::make_unique<T>();
        item->key_ = key;
        if constexpr (sizeof...(Values) > 0) item->Init(std::forward<Values>(values)...);
        size_t place = index == 0 ? items_.size() : static_cast<size_t>(index - 1);
        T& added = *item;
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(place), std::move(item));
        Renumber(place);
        if (added_) added_(added);
        return added;
    }

    T& Item(int index) const {
        if (index < 1 || index > Count()) Raise(err::IndexOutOfBounds);
        return *items_[static_cast<size_t>(index - 1)];
    }
    T& Item(const std::string& key) const {
        if (T* item = Find(key)) return *item;
        Raise(err::ElementNotFound);
    }
    T* Find(const std::string& key) const {
        for (const auto& item : items_)
            if (!key.empty() && item->Key() == key) return item.get();
        return nullptr;
    }

    void Remove(int index) {
        T& item = Item(index);
        if (removing_) removing_(item);
        items_.erase(items_.begin() + (index - 1));
        Renumber(static_cast<size_t>(index - 1));
    }
    void Remove(const std::string& key) { Remove(Item(key).Index()); }
    // Removes the elements from the last to the first; no other element moves meanwhile.
    void Clear() {
        while (!items_.empty()) {
            if (removing_) removing_(*items_.back());
            items_.pop_back();
        }
    }

    // Puts the elements in the order `before` gives (stable) and numbers them anew.
    void Sort(const std::function<bool(const T&, const T&)>& before) {
        std::stable_sort(items_.begin(), items_.end(),
                         [&](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) { return before(*a, *b); });
        Renumber();
    }

    // Changes the key of `item`, with the rules of Add.
    void Rekey(T& item, const std::string& key) {
        if (key == item.Key()) return;
        CheckNewKey(key);
        item.key_ = key;
    }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    void CheckNewKey(const std::string& key) const {
        if (key.empty()) return;
        if (std::all_of(key.begin(), key.end(),
                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            Raise(err::InvalidKey);
        if (Find(key)) Raise(err::KeyNotUnique);
    }
    // Numbers the elements from `from` on (the ones before it kept their places).
    void Renumber(size_t from = 0) {
        for (size_t i = from; i < items_.size(); ++i) items_[i]->index_ = static_cast<int>(i + 1);
    }

    std::vector<std::unique_ptr<T>> items_;
    std::function<void(T&)> added_;
    std::function<void(T&)> removing_;
};

}  // namespace ui
