#pragma once
// Sink of the IDE's project events; override the events of interest.
#include <string>

namespace vbide {

class VBProject;

class VBProjectsEvents {
public:
    virtual ~VBProjectsEvents() = default;
    virtual void ItemAdded(VBProject&) {}
    virtual void ItemRemoved(VBProject&) {}
    virtual void ItemRenamed(VBProject&, const std::string& /*oldName*/) {}
    virtual void ItemActivated(VBProject&) {}
};

}  // namespace vbide
