#pragma once
// What the ADO and DAO object lists share: the records a reader made, the icon each kind of
// object shows, and the list view that shows them filtered by tab.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "naming/clsRecordset.h"

namespace ui {
class ListItem;
class ListView;
}

namespace qv {

using ObjectList = std::vector<std::shared_ptr<clsRecordset>>;

// Whether the user marked a name as a system object.
using MarkedTest = std::function<bool(const std::string& name)>;

// The image-list key of a record: a table "Table", or "AttachODBC" / "Attach" when its TableType
// is exactly 0x20000000 / 0x40000000; a view, query or procedure the key of its QueryType ("View"
// for a select query ... "Union"), "Unknown" for any other type.
std::string ObjectIcon(const clsRecordset& record);

// Refills `list` with the records of `objects` (none when it is null) that tab `tab` shows: tab
// 1 every record, tab n the records whose iType is n - 2; records whose SystemObject is True
// only when `showSystem`. Each item: the name, its icon, the record in its Tag. Selects the first
// item and returns its record; nullptr when the list stays empty.
std::shared_ptr<clsRecordset> ObjectListShow(ui::ListView& list, const ObjectList* objects,
                                             int tab, bool showSystem);

// The record an item of such a list holds (nullptr when none).
std::shared_ptr<clsRecordset> ObjectOf(const ui::ListItem& item);

// The record of the list's selected item; nullptr when none is selected.
std::shared_ptr<clsRecordset> SelectedObject(const ui::ListView& list);

}  // namespace qv
