/*
 * Stores a host's controls and looks them up by position, name or array index. controls_ owns the
 * objects, while view_ holds plain pointers in the same creation order and serves lookups and
 * iteration. Add, Remove and Clear must therefore change both. Add also keeps a name either plain
 * or an array, which the error choices in Item rely on.
 */
#include "platform/ui/ControlCollection.h"

#include <algorithm>
#include <cctype>

#include "platform/ui/Errors.h"

namespace ui {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts matter too: tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

[[noreturn]] void NotFound(std::string_view name) {
    Raise(err::ControlNotFound, "Control '" + std::string(name) + "' not found");
}

}  // namespace

Control& ControlCollection::Item(size_t position) const {
    if (position >= view_.size()) Raise(9);
    return *view_[position];
}

Control* ControlCollection::Find(std::string_view name) const {
    for (Control* control : view_)
        if (!control->IsArrayElement() && SameName(control->Name(), name)) return control;
    return nullptr;
}

Control* ControlCollection::Find(std::string_view name, int index) const {
    for (Control* control : view_)
        if (control->IsArrayElement() && control->index_ == index && SameName(control->Name(), name))
            return control;
    return nullptr;
}

std::vector<Control*> ControlCollection::Array(std::string_view name) const {
    std::vector<Control*> elements;
    for (Control* control : view_)
        if (control->IsArrayElement() && SameName(control->Name(), name)) elements.push_back(control);
    // Elements may be created in any index order: 0, 3, 1 comes back as 0, 1, 3.
    std::sort(elements.begin(), elements.end(),
              [](const Control* a, const Control* b) { return a->index_ < b->index_; });
    return elements;
}

Control& ControlCollection::Item(std::string_view name) const {
    if (Control* control = Find(name)) return *control;
    // The plain lookup skips array elements, so a miss may still be an array name, which gets its
    // own error.
    if (!Array(name).empty()) Raise(err::NotAnArray, "'" + std::string(name) + "' is a control array");
    NotFound(name);
}

Control& ControlCollection::Item(std::string_view name, int index) const {
    if (Control* control = Find(name, index)) return *control;
    // Tells three misses apart: a plain control of that name, no such name, and an array lacking
    // this index.
    if (Find(name)) Raise(err::NotAnArray);
    if (Array(name).empty()) NotFound(name);
    Raise(err::ArrayElementMissing,
          "Control array element '" + std::to_string(index) + "' doesn't exist");
}

Control& ControlCollection::Add(std::unique_ptr<Control> control, std::string name, int index) {
    if (name.empty() || index < NoIndex) Raise(err::InvalidProcedureCall);
    // A plain name must be wholly unused. An element only clashes with its own index or a plain
    // control: beside opt(0), opt(3) is accepted, but a plain "OPT" is not.
    bool taken = index == NoIndex ? (Find(name) || !Array(name).empty())
                                  : (Find(name, index) || Find(name));
    if (taken) Raise(err::AlreadyLoaded, "Object already loaded: " + name);
    control->name_ = std::move(name);
    control->index_ = index;
    view_.push_back(control.get());
    controls_.push_back(std::move(control));
    return *view_.back();
}

void ControlCollection::Clear() {
    // Every control is told while all still exist and can be found. The view is emptied next, so
    // lookups made during destruction cannot return a dead control.
    for (Control* control : view_) control->Terminating();
    view_.clear();
    while (!controls_.empty()) controls_.pop_back();
}

void ControlCollection::Remove(const Control& control) {
    auto owned = std::find_if(controls_.begin(), controls_.end(), [&](const auto& c) { return c.get() == &control; });
    if (owned == controls_.end()) return;
    (*owned)->Terminating();
    // The view entry goes first, while the owning pointer can still supply the address to search
    // for.
    view_.erase(std::find(view_.begin(), view_.end(), owned->get()));
    controls_.erase(owned);
}

}  // namespace ui
