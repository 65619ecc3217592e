/*
 * Supplies the inherited collection with the form's whole control tree, fetched afresh per call.
 */
#include "platform/vbide/VBControls.h"

#include "platform/vbide/VBForm.h"

namespace vbide {

VBControls::VBControls(VBForm& form) : ContainedVBControls(form, nullptr) {}

std::vector<std::shared_ptr<VBControl>> VBControls::Items() const { return Form().AllControls(); }

}  // namespace vbide
