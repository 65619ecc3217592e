/*
 * Takes a project as open while it has a VBE, and a component as present while its collection's
 * project does.
 */
#include "host/HeldObject.h"

#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBProject.h"

namespace qv {

bool StillInIde(const vbide::VBProject& project) { return project.VBE() != nullptr; }

bool StillInIde(const vbide::VBComponent& component) {
    const vbide::VBProject* project = component.Collection();
    return project && StillInIde(*project);
}

}  // namespace qv
