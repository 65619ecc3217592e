/*
 * Holds no list of its own: the selection is read from the form and changed through the form's
 * Select, one control at a time.
 */
#include "platform/vbide/SelectedVBControls.h"

#include <algorithm>

#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBForm.h"

namespace vbide {

void SelectedVBControls::Clear() {
    // Items() returns a vector by value, so unselecting cannot disturb this loop.
    for (const auto& control : Items()) form_.Select(*control, false);
}

void SelectedVBControls::SelectAll() {
    const auto onForm = form_.ContainedVBControls().Items();
    // Controls that stay selected are skipped here, not unselected and selected again.
    for (const auto& control : Items())
        if (std::find(onForm.begin(), onForm.end(), control) == onForm.end()) form_.Select(*control, false);
    for (const auto& control : onForm) form_.Select(*control, true);
}

std::vector<std::shared_ptr<VBControl>> SelectedVBControls::Items() const { return form_.Selection(); }

}  // namespace vbide
