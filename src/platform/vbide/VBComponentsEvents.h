#pragma once
// Sink of the IDE's component events; override the events of interest.
#include <string>

namespace vbide {

class VBComponent;

class VBComponentsEvents {
public:
    virtual ~VBComponentsEvents() = default;
    virtual void ItemAdded(VBComponent&) {}
    virtual void ItemRemoved(VBComponent&) {}
    virtual void ItemRenamed(VBComponent&, const std::string& /*oldName*/) {}
    virtual void ItemSelected(VBComponent&) {}
    virtual void ItemActivated(VBComponent&) {}
    virtual void ItemReloaded(VBComponent&) {}
};

}  // namespace vbide
