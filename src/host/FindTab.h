#pragma once
// The page of the "&Find" tab (the code tools' find page), as the tool window uses it.
#include <memory>

#include "host/TabPage.h"

namespace vbide {
class VBProject;
}

namespace qv {

class FindTab : public TabPage {
public:
    static constexpr const char* ClassName = "ctlFind";
    using TabPage::TabPage;

    virtual void ProjectActivated(std::shared_ptr<vbide::VBProject> oVBProject) = 0;
};

}  // namespace qv
