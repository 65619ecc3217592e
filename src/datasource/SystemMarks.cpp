/*
 * Flips the system-object mark of a list's selected record in two steps joined by `chosen`:
 * MenuOpen caches the record and words the menu entry by its present mark, and Toggle later
 * changes that cached record and, when marking, may take the selected item out of the list.
 */
#include "datasource/SystemMarks.h"

#include "datasource/ObjectList.h"
#include "naming/basNaming.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menu.h"

namespace qv::SystemMarks {

bool MenuOpen(int button, ui::ListView& list, ui::Menu& toggle,
              std::shared_ptr<clsRecordset>& chosen) {
    if (button != ui::mouse::Right || !list.SelectedItem()) return false;
    chosen = SelectedObject(list);
    if (!chosen) return false;
    toggle.SetCaption(chosen->SystemObject ? "Record as Normal Object" : "Record as System Object");
    return true;
}

void Toggle(const std::string& control, ui::ListView& list, const std::shared_ptr<clsRecordset>& chosen,
            bool hideMarked) {
    ui::ListItem* item = list.SelectedItem();
    if (!item || !chosen) return;
    if (chosen->SystemObject) {
        basNaming::NamingSystemDelete(control, chosen->sName());
        chosen->SystemObject = false;
        return;
    }
    // The naming entry is added first, so an error raised there leaves the list and the flag
    // untouched.
    basNaming::NamingSystemAdd(control, chosen->sName());
    if (hideMarked) list.ListItems().Remove(item->Index());
    chosen->SystemObject = true;
}

}  // namespace qv::SystemMarks
