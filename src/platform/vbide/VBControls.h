#pragma once
// All controls of a form designer, at every depth, in the order the form file holds them. Add
// places a new control on the form itself unless a relative control says otherwise.
#include <memory>

#include "platform/vbide/ContainedVBControls.h"

namespace vbide {

class VBControls : public ContainedVBControls {
public:
    explicit VBControls(VBForm& form);

    std::vector<std::shared_ptr<VBControl>> Items() const override;
};

}  // namespace vbide
