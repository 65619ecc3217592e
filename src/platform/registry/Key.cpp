/*
 * Keeps a tree of keys whose values may still be unparsed text. The methods that use the values
 * first go through ReadValueLines, which turns pending text into values_ once; SetWineValueLines
 * is what leaves text pending. Sub-keys are filed through Adopt, so that the map's name view and
 * the key it leads to belong together. Values are found by a linear scan, sub-keys through the
 * ordered map.
 */
#include "platform/registry/Key.h"

#include <algorithm>
#include <utility>

#include "platform/registry/RegFileReader.h"

namespace registry {

namespace {

bool DistinctNames(const std::vector<Value>& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (SameName(values[i].name, values[j].name)) return false;
    return true;
}

// Sets `value` in `values`: one that exists keeps its place and the case of its name.
void Store(std::vector<Value>& values, Value value) {
    auto found = std::find_if(values.begin(), values.end(), [&](const Value& v) { return SameName(v.name, value.name); });
    if (found == values.end()) {
        values.push_back(std::move(value));
        return;
    }
    found->type = value.type;
    found->data = std::move(value.data);
}

void StoreAll(std::vector<Value>& values, std::vector<Value> more) {
    // A key read from a file mostly has no values yet and gets a few of distinct names: they are
    // taken as they are.
    if (values.empty() && DistinctNames(more)) {
        values = std::move(more);
        return;
    }
    // Duplicates come this way: "Path" followed by "PATH" leaves one value, in the first one's
    // place and still named "Path", with the type and data of the second.
    for (Value& value : more) Store(values, std::move(value));
}

}  // namespace

Key::Key(std::string name) : name_(std::move(name)) {}

Key* Key::SubKey(std::string_view name) const {
    auto found = subKeys_.find(name);
    return found == subKeys_.end() ? nullptr : found->second.get();
}

Key& Key::CreateSubKey(std::string_view name) {
    // Files list the keys in name order: a name after the last one is added without a search.
    if (!subKeys_.empty() && CompareNames(subKeys_.rbegin()->first, name) < 0)
        return Adopt(subKeys_.end(), std::make_unique<Key>(std::string(name)));
    // The first sub-key not ordered before `name` is either the key itself or the place where the
    // new one belongs, so one search serves both cases.
    const auto at = subKeys_.lower_bound(name);
    if (at != subKeys_.end() && SameName(at->first, name)) return *at->second;
    return Adopt(at, std::make_unique<Key>(std::string(name)));
}

// The view is taken from the key's own name before the pointer is moved. Moving the pointer leaves
// the Key object where it is, so the view stays valid; a view of the caller's string could outlive
// its text.
Key& Key::Adopt(SubKeyMap::const_iterator at, std::unique_ptr<Key> key) {
    const std::string_view name = key->Name();
    return *subKeys_.emplace_hint(at, name, std::move(key))->second;
}

bool Key::RemoveSubKey(std::string_view name) {
    auto found = subKeys_.find(name);
    if (found == subKeys_.end()) return false;
    subKeys_.erase(found);
    return true;
}

Key* Key::Find(const std::vector<std::string>& path) {
    Key* key = this;
    for (const std::string& part : path) {
        key = key->SubKey(part);
        if (!key) return nullptr;
    }
    return key;
}

const Key* Key::Find(const std::vector<std::string>& path) const {
    return const_cast<Key*>(this)->Find(path);
}

const std::vector<Value>& Key::Values() const {
    ReadValueLines();
    return values_;
}

void Key::ReadValueLines() const {
    if (valueLines_.empty()) return;
    const std::string_view lines = valueLines_;
    // Emptying the text marks it as read. The local view still reaches the characters, which this
    // key does not own.
    valueLines_ = {};
    StoreAll(values_, RegFileReader::ReadWineValues(lines));
}

void Key::SetWineValueLines(std::string_view valueLines) {
    if (values_.empty() && valueLines_.empty()) {
        valueLines_ = valueLines;
        return;
    }
    // A second section for the same key cannot wait as text, as there is room for one view only.
    // SetValues reads the pending section first, so the later section's values win.
    SetValues(RegFileReader::ReadWineValues(valueLines));
}

const Value* Key::FindValue(std::string_view name) const {
    ReadValueLines();
    auto found = std::find_if(values_.begin(), values_.end(),
                              [&](const Value& v) { return SameName(v.name, name); });
    return found == values_.end() ? nullptr : &*found;
}

void Key::SetValue(Value value) {
    ReadValueLines();
    Store(values_, std::move(value));
}

void Key::SetValues(std::vector<Value> values) {
    ReadValueLines();
    StoreAll(values_, std::move(values));
}

bool Key::RemoveValue(std::string_view name) {
    ReadValueLines();
    auto found = std::find_if(values_.begin(), values_.end(),
                              [&](const Value& v) { return SameName(v.name, name); });
    if (found == values_.end()) return false;
    values_.erase(found);
    return true;
}

std::unique_ptr<Key> Key::Clone() const {
    auto copy = std::make_unique<Key>(name_);
    copy->values_ = Values();
    // The source is walked in name order, so each copy belongs at the end and the hint is right.
    for (const auto& [name, sub] : subKeys_) copy->Adopt(copy->subKeys_.end(), sub->Clone());
    return copy;
}

void Key::Overlay(const Key& other) {
    for (const Value& value : other.Values()) SetValue(value);
    for (const auto& [name, sub] : other.subKeys_) CreateSubKey(name).Overlay(*sub);
}

}  // namespace registry
