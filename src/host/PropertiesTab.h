#pragma once
// The page of the "&Controls" tab (the project tools' control-properties editor), as the tool
// window uses it.
#include <memory>
#include <string>

#include "host/TabPage.h"
#include "platform/ui/Event.h"

namespace vbide {
class VBComponent;
class VBControl;
}

namespace qv {

class PropertiesTab : public TabPage {
public:
    static constexpr const char* ClassName = "ctlProperties";
    using TabPage::TabPage;

    virtual void Setup() = 0;
    // The component whose designer holds the selection.
    virtual void ComponentActivated(std::shared_ptr<vbide::VBComponent> oVBComponent) = 0;
    // The designer's selection gained or lost a control.
    virtual void ControlSelected(std::shared_ptr<vbide::VBControl> ctlVBControl) = 0;
    virtual void ControlUnselected(std::shared_ptr<vbide::VBControl> ctlVBControl) = 0;
    virtual void Refresh() = 0;

    // An error text of the page's inner editor, for the window's status strip.
    ui::Event<const std::string&> OnErrorMessage;
};

}  // namespace qv
