#include "platform/vbide/SelectedVBControls.h"

#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBForm.h"

namespace vbide {

void SelectedVBControls::Clear() {
    for (const auto& control : Items()) form_.Select(*control, false);
}

void SelectedVBControls::SelectAll() {
    for (const auto& control : form_.ContainedVBControls().Items()) form_.Select(*control, true);
}

std::vector<std::shared_ptr<VBControl>> SelectedVBControls::Items() const { return form_.Selection(); }

}  // namespace vbide
