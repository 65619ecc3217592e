#pragma once
// The "&Select" tab: two lists on the pages of its own tab strip.
//
//   "File"     the components of the current project, the one activated last first, each once;
//              clicking one activates it in the IDE. A project of another name clears the list;
//              projects are told apart by name, so one of the same name keeps it. With no
//              project left open the list is cleared.
//   "Control"  selects controls on the form designer of the current component (the one
//              activated last; the IDE's selected component while none was). Its first level:
//              "ALL" and "NONE" select every control placed on the form or none; "By Type",
//              "By Container" and "By Control Array" open a second level listing the classes,
//              the controls that contain others ("fraTab(3)" for an array element) or the
//              control arrays ("txtLine()"). A second-level entry selects exactly the controls of
//              that class, the contents of that container, or the members of that array;
//              "(Up)" goes back. The list is sorted, so "(Up)" comes first. Its tag names the
//              level: "Top" or empty, else the level's first-level caption.
//
// A second level is not rebuilt when another component becomes current: a click applies to the
// component current at the time. A component without a designer shows "Not relevant for this
// component - " and its name; a designer other than a form's does nothing.
#include <memory>
#include <string>

#include "host/SelectTab.h"

namespace ui {
class ListBox;
class TabStrip;
}  // namespace ui

namespace vb {
class ErrorTrap;
}

namespace vbide {
class VBForm;
}

namespace qv {

class IMessages;

class ctlSelect : public SelectTab {
public:
    // The object name its error reports give.
    static constexpr const char* ObjectName = "ctlSelect";

    ctlSelect();

    void ProjectActivated(std::shared_ptr<vbide::VBProject> oVBProject) override;
    void ComponentActivated(std::shared_ptr<vbide::VBComponent> oVBComponent) override;
    void Refresh() override { Resize(); }

    ui::TabStrip& tabSelect;
    ui::ListBox& lstComponent;
    ui::ListBox& lstSelect;

protected:
    void Resize() override;

private:
    void lstComponent_Click();
    void lstSelect_Click();
    void tabSelect_Click();
    void TopLevelShow();
    // The second level `level` with `entries` after "(Up)".
    void LevelShow(const std::string& level, const std::vector<std::string>& entries);
    void TopLevelChoose(vb::ErrorTrap& trap, vbide::VBForm& form, const std::string& entry);
    void SecondLevelChoose(vb::ErrorTrap& trap, vbide::VBForm& form, const std::string& entry);
    IMessages& MessagesWindow() const;

    std::shared_ptr<vbide::VBProject> CurrentProject;
    std::shared_ptr<vbide::VBComponent> CurrentComponent;
};

}  // namespace qv
