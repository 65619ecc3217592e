#pragma once
// The controls of a form or user control in creation order (VB's Controls collection), with
// lookup by name (case-insensitive, as VB names are) and by (name, index) for control arrays.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Control.h"

namespace ui {

class ControlCollection {
public:
    size_t Count() const { return controls_.size(); }
    // By position in creation order, from 0; raises 9 past the end.
    Control& Item(size_t position) const;

    // The control named `name`. Raises 730 when there is none, and 343 when the name is a
    // control array (its elements need an index).
    Control& Item(std::string_view name) const;
    // Element `index` of control array `name`. Raises 730 when there is no such name, 343 when
    // it is no array and 340 when the array has no such element.
    Control& Item(std::string_view name, int index) const;
    // The same lookups without raising: nullptr when missing.
    Control* Find(std::string_view name) const;
    Control* Find(std::string_view name, int index) const;
    // The elements of control array `name`, by index (empty when there is none).
    std::vector<Control*> Array(std::string_view name) const;

    auto begin() const { return view_.begin(); }
    auto end() const { return view_.end(); }

    // Adds a new control; raises 360 when (name, index) is taken, or when the name is used by a
    // plain control and an array element (or the reverse) is added.
    Control& Add(std::unique_ptr<Control> control, std::string name, int index);
    // Destroys every control, the last created first (each told first, in creation order).
    void Clear();
    // Destroys one control.
    void Remove(const Control& control);

private:
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<Control*> view_;
};

}  // namespace ui
