#pragma once
// The controls selected in a form designer, in the order they were selected.
#include <memory>

#include "platform/vbide/VBControlList.h"

namespace vbide {

class VBForm;

class SelectedVBControls : public VBControlList {
public:
    explicit SelectedVBControls(VBForm& form) : form_(form) {}

    using VBControlList::Item;
    // By position, from 0.
    std::shared_ptr<VBControl> Item(long position) const { return At(position, 0); }
    // Unselects every control (ItemRemoved for each).
    void Clear();
    // Selects every control placed on the form itself, and nothing else: controls inside a
    // container are unselected.
    void SelectAll();

    std::vector<std::shared_ptr<VBControl>> Items() const override;

private:
    VBForm& form_;
};

}  // namespace vbide
