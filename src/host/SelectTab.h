#pragma once
// The page of the "&Select" tab (the code tools' component selector), as the tool window uses it.
#include <memory>

#include "host/TabPage.h"

namespace vbide {
class VBComponent;
class VBProject;
}

namespace qv {

class SelectTab : public TabPage {
public:
    static constexpr const char* ClassName = "ctlSelect";
    using TabPage::TabPage;

    virtual void ProjectActivated(std::shared_ptr<vbide::VBProject> oVBProject) = 0;
    virtual void ComponentActivated(std::shared_ptr<vbide::VBComponent> oVBComponent) = 0;
    virtual void Refresh() = 0;
};

}  // namespace qv
