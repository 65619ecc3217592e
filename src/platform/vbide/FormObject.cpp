/*
 * Holds one block as an ordered list of entries and edits it so that untouched lines still come
 * out as read. Lookups scan for the first entry of a name, and a new property or group goes where
 * InsertPlace puts it. Edits clear the raw lines they make stale, and Write rebuilds those. A
 * nested block is held by an entry of its parent, while its pointer back is a plain one that
 * InsertChild, RemoveChild and Clone keep right.
 */
#include "platform/vbide/FormObject.h"

#include <algorithm>

#include "platform/vb/Strings.h"

namespace vbide {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    return vb::StrComp(a, b, vb::CompareMethod::Text) == 0;
}

bool IsNamed(const FormEntry& entry) { return entry.IsProperty() || entry.IsGroup(); }

std::string_view TrimLeft(std::string_view text) {
    return text.substr(std::min(text.size(), text.find_first_not_of(" \t")));
}

}  // namespace

FormObject::FormObject(std::string indent, std::string progId, std::string name)
    : indent_(std::move(indent)), progId_(std::move(progId)), name_(std::move(name)) {}

void FormObject::SetName(std::string name) {
    if (name == name_) return;
    name_ = std::move(name);
    // The name stands on the Begin line alone, so the End line stays as read.
    beginRaw_.clear();
}

FormEntry* FormObject::Find(std::string_view name) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const FormEntry& e) { return IsNamed(e) && SameName(e.name, name); });
    return it == entries_.end() ? nullptr : &*it;
}

const FormEntry* FormObject::Find(std::string_view name) const {
    return const_cast<FormObject*>(this)->Find(name);
}

std::size_t FormObject::Rank(std::string_view name) const {
    if (!bagOrder_) return 0;
    for (std::size_t i = 0; i < bagOrder_->size(); ++i)
        if (SameName((*bagOrder_)[i], name)) return i + 1;
    return 0;
}

// Finds the first entry the new one must precede: a nested block, an entry of higher rank, or,
// among alphabetical ones, a later name. With Caption and Icon present, Height goes before Icon;
// with a bag order of A, B, a new B (rank 2) passes the alphabetical entries (rank 0) and A (rank
// 1). Lines without a name are passed over, and with nothing to precede the place is the end.
std::vector<FormEntry>::iterator FormObject::InsertPlace(std::string_view name) {
    const std::size_t rank = Rank(name);
    return std::find_if(entries_.begin(), entries_.end(), [&](const FormEntry& e) {
        if (e.IsObject()) return true;
        if (!IsNamed(e)) return false;
        const std::size_t other = Rank(e.name);
        if (other != rank) return other > rank;
        return rank == 0 && vb::StrComp(e.name, name, vb::CompareMethod::Text) > 0;
    });
}

void FormObject::SetProperty(std::string_view name, std::string value, std::string comment) {
    if (FormEntry* entry = Find(name); entry && entry->IsProperty()) {
        // Returning early keeps the line's own spacing when nothing changes.
        if (entry->value == value && entry->comment == comment) return;
        entry->value = std::move(value);
        entry->comment = std::move(comment);
        entry->raw.clear();
        return;
    }
    // A group may hold this name; it goes first, so that the property replaces it instead of
    // standing beside it.
    Remove(name);
    entries_.insert(InsertPlace(name), FormEntry::Property(InnerIndent(), std::string(name), std::move(value),
                                                           std::move(comment)));
}

// An existing group loses its members but keeps its place. The caller refills it through the
// returned reference, which holds only until this block's entries are next inserted or removed.
FormEntry& FormObject::SetGroup(std::string_view name, std::string tail) {
    if (FormEntry* entry = Find(name); entry && entry->IsGroup()) {
        entry->entries.clear();
        if (entry->tail != tail) {
            entry->tail = std::move(tail);
            entry->raw.clear();
        }
        return *entry;
    }
    Remove(name);
    return *entries_.insert(InsertPlace(name), FormEntry::Group(InnerIndent(), std::string(name), std::move(tail)));
}

bool FormObject::Remove(std::string_view name) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const FormEntry& e) { return IsNamed(e) && SameName(e.name, name); });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

std::vector<std::shared_ptr<FormObject>> FormObject::Children() const {
    std::vector<std::shared_ptr<FormObject>> children;
    for (const FormEntry& entry : entries_)
        if (entry.IsObject()) children.push_back(entry.object);
    return children;
}

const FormObject* FormObject::FirstChild() const {
    for (const FormEntry& entry : entries_)
        if (entry.IsObject()) return entry.object.get();
    return nullptr;
}

std::vector<FormEntry>::iterator FormObject::ChildPlace(const FormObject* child) {
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const FormEntry& e) { return e.IsObject() && e.object.get() == child; });
}

// Sets the parent but neither detaches the child from an earlier block nor changes its
// indentation: when moving one, call RemoveChild before and Reindent after. A "before" that is not
// a child here counts as the end.
void FormObject::InsertChild(std::shared_ptr<FormObject> child, const FormObject* before) {
    child->parent_ = this;
    FormEntry entry;
    entry.kind = FormEntry::Kind::Object;
    entry.object = std::move(child);
    auto place = before ? ChildPlace(before) : entries_.end();
    entries_.insert(place, std::move(entry));
}

std::shared_ptr<FormObject> FormObject::RemoveChild(const FormObject& child) {
    auto it = ChildPlace(&child);
    if (it == entries_.end()) return nullptr;
    // Taken out before the erase, which could otherwise destroy the last owner of the block.
    std::shared_ptr<FormObject> taken = std::move(it->object);
    entries_.erase(it);
    taken->parent_ = nullptr;
    return taken;
}

void FormObject::MoveChild(const FormObject& child, bool toFront) {
    auto it = ChildPlace(&child);
    if (it == entries_.end()) return;
    FormEntry entry = std::move(*it);
    entries_.erase(it);
    if (toFront) {
        // Searched after the erase, which invalidates iterators; the entry lands behind the
        // properties, or last when no other nested block remains.
        auto first = std::find_if(entries_.begin(), entries_.end(), [](const FormEntry& e) { return e.IsObject(); });
        entries_.insert(first, std::move(entry));
    } else {
        entries_.push_back(std::move(entry));
    }
}

namespace {

void ReindentEntry(FormEntry& entry, const std::string& indent) {
    if (entry.IsObject()) return entry.object->Reindent(indent);
    // A line of kind Other has no parsed fields to rebuild it from, so its text is kept behind the
    // new indentation; the rest are emptied for Write to build anew.
    entry.raw = entry.kind == FormEntry::Kind::Other ? indent + std::string(TrimLeft(entry.raw)) : std::string();
    entry.endRaw.clear();
    entry.indent = indent;
    for (FormEntry& member : entry.entries) ReindentEntry(member, indent + "   ");
}

}  // namespace

std::shared_ptr<FormObject> FormObject::Clone(const std::string& indent) const {
    auto copy = std::make_shared<FormObject>(indent_, progId_, name_);
    copy->bagOrder_ = bagOrder_;
    copy->beginRaw_ = beginRaw_;
    copy->endRaw_ = endRaw_;
    for (const FormEntry& entry : entries_) {
        FormEntry cloned = entry;
        if (entry.IsObject()) {
            // Copying the entry copied only the shared pointer; without a clone of its own, the
            // Reindent below would change the original's controls too.
            cloned.object = entry.object->Clone(entry.object->indent_);
            cloned.object->parent_ = copy.get();
        }
        copy->entries_.push_back(std::move(cloned));
    }
    copy->Reindent(indent);
    return copy;
}

void FormObject::Reindent(const std::string& indent) {
    indent_ = indent;
    beginRaw_.clear();
    endRaw_.clear();
    // With an indentation of 3 blanks, the entries get 6 and the members of a group 9, and so on
    // down the tree.
    for (FormEntry& entry : entries_) ReindentEntry(entry, InnerIndent());
}

void FormObject::SetLines(std::string beginRaw, std::string endRaw) {
    beginRaw_ = std::move(beginRaw);
    endRaw_ = std::move(endRaw);
}

void FormObject::Adopt(std::shared_ptr<FormObject> child) { InsertChild(std::move(child)); }

void FormObject::Write(std::string& out, std::string_view eol) const {
    if (!beginRaw_.empty()) {
        out += beginRaw_;
    } else {
        out += indent_ + "Begin " + progId_ + " " + name_ + " ";
        out += eol;
    }
    for (const FormEntry& entry : entries_) entry.Write(out, eol);
    if (!endRaw_.empty()) {
        out += endRaw_;
    } else {
        out += indent_ + "End";
        out += eol;
    }
}

}  // namespace vbide
