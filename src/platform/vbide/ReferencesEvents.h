#pragma once
// Sink of the IDE's reference events; override the events of interest.

namespace vbide {

class Reference;

class ReferencesEvents {
public:
    virtual ~ReferencesEvents() = default;
    virtual void ItemAdded(Reference&) {}
    virtual void ItemRemoved(Reference&) {}
};

}  // namespace vbide
