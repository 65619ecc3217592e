/*
 * Passes the requests made of one container on to the form, which adds, removes and lists the
 * controls itself; the form's own node serves when no container was given.
 */
#include "platform/vbide/ContainedVBControls.h"

#include "platform/vbide/FormObject.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBForm.h"

namespace vbide {

std::shared_ptr<FormObject> ContainedVBControls::Container() const {
    return container_ ? container_ : form_.FormControl()->Node();
}

std::shared_ptr<VBControl> ContainedVBControls::Add(const std::string& progId, const VBControl* relative,
                                                    bool container) {
    if (relative && container) return form_.Add(progId, relative->Node(), nullptr);
    // The form has no sibling, so a relative that is the form falls through to this container.
    if (relative && !relative->IsForm())
        return form_.Add(progId, relative->Node()->Parent()->shared_from_this(), relative->Node().get());
    return form_.Add(progId, Container(), nullptr);
}

void ContainedVBControls::Remove(VBControl& control) { form_.Remove(control); }

std::vector<std::shared_ptr<VBControl>> ContainedVBControls::Items() const { return form_.ChildrenOf(*Container()); }

}  // namespace vbide
