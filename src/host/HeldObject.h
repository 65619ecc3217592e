#pragma once
// An IDE object (project, component, control) that the add-in keeps for later, the way a VB
// object variable keeps it: holding it does not keep the object alive, and using it once the
// IDE has let go of it (the component was removed, the project closed) raises "Object
// required" (424) rather than touching something that is gone. Using it before anything was
// held raises 91.
#include <memory>

#include "platform/vb/Error.h"

namespace vbide {
class VBComponent;
class VBProject;
}  // namespace vbide

namespace qv {

// Whether the IDE still has the object: a project still open, a component still in an open
// project.
bool StillInIde(const vbide::VBProject& project);
bool StillInIde(const vbide::VBComponent& component);

template <class T>
class HeldObject {
public:
    HeldObject() = default;
    HeldObject& operator=(const std::shared_ptr<T>& object) {
        object_ = object;
        held_ = object != nullptr;
        return *this;
    }

    // VB's `Is Nothing`: nothing was ever held (or nothing was set).
    bool IsNothing() const { return !held_; }

    // The held object as VB passes a variable on: nothing when nothing is held (holding
    // nothing is legal; only using it raises), 424 when the IDE has let go of it.
    std::shared_ptr<T> Value() const {
        if (!held_) return nullptr;
        return Get();
    }

    std::shared_ptr<T> Get() const {
        if (!held_) vb::Raise(vb::err::ObjectVariableNotSet);
        std::shared_ptr<T> object = object_.lock();
        if (!object || !StillInIde(*object)) vb::Raise(vb::err::ObjectRequired);
        return object;
    }

private:
    std::weak_ptr<T> object_;
    bool held_ = false;
};

}  // namespace qv
