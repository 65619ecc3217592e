#pragma once
// Sink of the IDE's build events; override the events of interest.

namespace vbide {

class VBProject;

class VBBuildEvents {
public:
    virtual ~VBBuildEvents() = default;
    virtual void BeginCompile(VBProject&) {}
    virtual void EnterDesignMode() {}
    virtual void EnterRunMode() {}
    virtual void EnterBreakMode() {}
};

}  // namespace vbide
