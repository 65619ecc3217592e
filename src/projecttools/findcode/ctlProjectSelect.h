#pragma once
// The recent-project picker: the add-in's own list of chosen projects (tab "Quorvanta", from
// tblProject, newest first) and the IDE's recent files (tab "Visual Basic", from the registry),
// a read-only box with the path last chosen and a browse button. A project chosen by a click, a
// double click or the browse button is shown in the box, recorded in tblProject when its file
// exists, and announced (ProjectSelected; ProjectDblClicked after it for a double click). The
// context menu of the add-in's list removes a project from it.
#include <string>

#include "platform/ui/Event.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UserControl.h"

namespace vbide {
class VBE;
}

namespace qv {

class ctlBrowse;

class ctlProjectSelect : public ui::UserControl {
public:
    // The object name its error reports give.
    static constexpr const char* ObjectName = "ctlProjectSelect";

    ctlProjectSelect();

    vbide::VBE* VBInstance = nullptr;
    // Reloads the list of the tab that is selected.
    void Refresh();

    ui::Event<const std::string&> OnProjectSelected;
    ui::Event<const std::string&> OnProjectDblClicked;

    ui::Label& lbl(int index) const;
    ui::TextBox& txtProject;
    ctlBrowse& ctlButton1;
    ui::TabStrip& tabMain;
    ui::ListView& lvwRecentFiles;
    ui::ImageList& imgProject;
    ui::Menu& mnuProjectRemoveParent;
    ui::Menu& mnuProjectRemove(int index) const;

    // "C:\Work\Billing.vbp" gives "Billing.vbp" and "C:\Work\".
    static void PathSplit(const std::string& path, std::string& file, std::string& folder);
    // Moves the item at `from` to `to` (positions from 1) with its texts and images.
    void ListItemMove(int from, int to);

protected:
    void Resize() override;

private:
    void Layout();
    void RecentFilesOwn();
    void RecentFilesVB();
    void ItemAdd(int position, const std::string& path);
    void ItemChosen(bool doubleClick);
    void txtProject_Change();
    void lvwRecentFiles_MouseDown(int button);
    void mnuProjectRemove_Click(int index);
    void lvwRecentFiles_Drop(double x, double y);
};

}  // namespace qv
