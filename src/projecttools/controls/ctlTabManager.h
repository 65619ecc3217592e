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
// Every edit of the grid goes straight to the designer's strip: a changed row sets its tab's
// caption, key and container and selects it; a new row adds a tab; a deleted row removes its tab
// (the container stays on the form; when the strip refuses, the row and the records stay).
// Choosing "New PictureBox" or "New Frame" puts a new borderless "picTab" or "fraTab" on the
// form itself and names it in the cell; when the IDE makes that name a control array, every
// record and tab that named the single control names member 0. Choosing "-" leaves the tab
// without a container.
//
// Moving to a row shows its tab: the tab becomes the strip's selected tab and its container
// covers the strip's client area, in front; the containers of the other tabs move to the
// form's width plus 10000 to the left. The client area is measured on a live strip "tabTemp"
// of the tab manager's own, set up as the designer's strip (with the pictures of its image
// list read from the saved files) and removed again on every way out; a measurement that fails
// leaves the container where it is.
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
class ImageList;
class TabStrip;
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
    ui::ImageList& imlTemp;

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
    static std::shared_ptr<vbide::VBControl> ControlFromName(const std::string& name, vbide::VBForm& form);
    std::string ContainerControlCreate(const std::string& className, const std::string& wanted);
    // Every record and designer tab naming `name` names `name(0)`.
    void ArrayMemberRename(const std::string& name);
    void TabAdd(const std::string& caption, const std::string& key, const std::string& control);
    void TabEdit(long index, const std::string& caption, const std::string& key, const std::string& control);
    void TabShow(long index);
    // The client area of the loaded strip; false (reported) when it could not be measured.
    bool TabStripLoad(double& left, double& top, double& width, double& height);
    void ImageListFromFrx(vbide::VBControl& imageList, ui::TabStrip& strip);
    // The record of a row's values: "-" is no container.
    static TabRecord RecordOf(const std::vector<dao::Value>& values);

    void grdTabs_UnboundReadData(long row, std::vector<dao::Value>& values);
    void grdTabs_UnboundUpdate(long row, std::vector<dao::Value>& values);
    void grdTabs_UnboundAddNew(std::vector<dao::Value>& values);
    void grdTabs_UnboundDelete(long row, bool& cancel);
    void grdTabs_RowColChange();
    void grdTabs_ControlColumnChange(long column, const dao::Value& value);

    std::shared_ptr<vbide::VBControl> m_oTabStrip;
    std::vector<TabRecord> m_aTabs;
};

}  // namespace qv
