#pragma once
// The tab manager: the Controls tab's editor for the one TabStrip selected in the form designer.
// A grid shows one row a tab (position, caption, key and the container control of the tab) and
// the code that switches the containers as the strip's tabs are clicked is built from it.
//
// Which container belongs to which tab is the tab's Tag in the designer: the container's name,
// "name(index)" for a member of a control array. The records m_aTabs mirror the tabs (record i is
// tab i and grid row i; record 0 stays empty) and are read anew by each ControlSelected.
//
// The "Control" column offers every control placed directly on the form except tab strips (by
// name, "name(index)" for an array member), then "-" (no container), "New PictureBox" and
// "New Frame".
//
// Errors raise ErrorMessage with the operation's name, ": " and the description; TabsLoad and
// TabShow append the number of the failing step.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Event.h"
#include "platform/ui/UserControl.h"

namespace dao {
class Value;
}

namespace ui {
class Grid;
}

namespace vbide {
class VBControl;
class VBE;
class VBForm;
class TabStripObject;
}  // namespace vbide

namespace qv {

class ctlTabManager : public ui::UserControl {
public:
    struct TabRecord {
        std::string Caption;
        std::string Key;
        std::string Control;  // "" = the tab has no container
    };

    ctlTabManager();

    vbide::VBE* VBInstance = nullptr;

    // Loads the designer tab strip into the grid.
    void ControlSelected(std::shared_ptr<vbide::VBControl> ctlSelected);
    // The container-switching code for the loaded strip.
    std::string tabCode();
    void Refresh();

    const std::vector<TabRecord>& Tabs() const { return m_aTabs; }

    ui::Grid& grdTabs;

    ui::Event<const std::string&> OnErrorMessage;

    // "name" or "name(index)" for the designer control.
    static std::string ControlNameCreate(vbide::VBControl& control);

protected:
    void Resize() override;

private:
    void ErrorRaise(const std::string& operation, const std::string& description, long step = 0);
    vbide::VBForm& SelectedForm() const;
    vbide::TabStripObject& Strip() const;
    void TabControlsLoad();
    void TabsLoad();
    std::string TabCodeCreate(bool withProcedure);
    void grdTabs_UnboundReadData(long row, std::vector<dao::Value>& values);

    std::shared_ptr<vbide::VBControl> m_oTabStrip;
    std::vector<TabRecord> m_aTabs;
};

}  // namespace qv
