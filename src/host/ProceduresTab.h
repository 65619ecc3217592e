#pragma once
// The page of the "&Procedures" tab (the code tools' procedure navigator), as the tool window
// uses it.
#include <memory>

#include "host/TabPage.h"

namespace vbide {
class VBComponent;
class VBProject;
}

namespace qv {

class ProceduresTab : public TabPage {
public:
    static constexpr const char* ClassName = "ctlProcedures";
    using TabPage::TabPage;

    // The active project (activated, added or removed).
    virtual void ProjectActivated(std::shared_ptr<vbide::VBProject> oVBProject) = 0;
    // The component to work on; may be empty.
    virtual void ComponentActivated(std::shared_ptr<vbide::VBComponent> oVBComponent) = 0;
    // Brings the page's lists to their starting state (reloads its code-insert buttons).
    virtual void Setup() = 0;
    virtual void Refresh() = 0;
};

}  // namespace qv
