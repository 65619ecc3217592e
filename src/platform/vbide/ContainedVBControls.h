#pragma once
// The controls placed directly in one container (the form or a control), front-most first.
#include <memory>
#include <string>

#include "platform/vbide/VBControlList.h"

namespace vbide {

class FormObject;
class VBForm;

class ContainedVBControls : public VBControlList {
public:
    // A null container stands for the form itself.
    ContainedVBControls(VBForm& form, std::shared_ptr<FormObject> container)
        : form_(form), container_(std::move(container)) {}

    using VBControlList::Item;
    // By position, from 1.
    std::shared_ptr<VBControl> Item(long position) const { return At(position, 1); }
    // Adds a control of the class (a ProgID such as "VB.PictureBox") with the IDE's next free
    // name and the class's defaults, in front of the others in this container; with `relative`
    // and `container` inside `relative`; with `relative` alone beside it, in front of it.
    std::shared_ptr<VBControl> Add(const std::string& progId, const VBControl* relative = nullptr,
                                   bool container = false);
    // Removes the control with the controls it contains.
    void Remove(VBControl& control);

    std::vector<std::shared_ptr<VBControl>> Items() const override;

protected:
    VBForm& Form() const { return form_; }

private:
    std::shared_ptr<FormObject> Container() const;

    VBForm& form_;
    std::shared_ptr<FormObject> container_;
};

}  // namespace vbide
