#pragma once
// The mark menu both object lists offer on their list: a right-button press with an item
// selected pops up one entry, "Record as Normal Object" for a system object and "Record as
// System Object" for any other; choosing it takes the mark off or puts it on, in tblNamingSystem
// and the convention in use (as the list's control, for error reports).
#include <memory>
#include <string>

#include "naming/clsRecordset.h"

namespace ui {
class ListView;
class Menu;
}

namespace qv::SystemMarks {

// The right-button press on `list`: caches the selected item's record in `chosen`, sets the
// caption of `toggle`; the caller then pops its menu up. Returns false,
// doing nothing, for another button or without a selected item.
bool MenuOpen(int button, ui::ListView& list, ui::Menu& toggle,
              std::shared_ptr<clsRecordset>& chosen);

// The menu entry chosen: un-marks `chosen` (which stays listed) or marks it, taking the selected
// item out of `list` when `hideMarked`. Nothing without a selected item.
void Toggle(const std::string& control, ui::ListView& list, const std::shared_ptr<clsRecordset>& chosen,
            bool hideMarked);

}  // namespace qv::SystemMarks
