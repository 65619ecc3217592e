#pragma once
// Sink of a form designer's selection events; override the events of interest.
namespace vbide {

class VBControl;

class SelectedVBControlsEvents {
public:
    virtual ~SelectedVBControlsEvents() = default;
    virtual void ItemAdded(VBControl&) {}
    virtual void ItemRemoved(VBControl&) {}
};

}  // namespace vbide
