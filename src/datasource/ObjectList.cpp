/*
 * Shows the records of a reader in a list view and gets them back from it. ObjectListShow filters
 * by tab and system mark and puts each record in its item's Tag, where ObjectOf and SelectedObject
 * find it again.
 */
#include "datasource/ObjectList.h"

#include <any>

#include "platform/ui/ListView.h"

namespace qv {

namespace {

constexpr long kAttachedOdbc = 0x20000000;
constexpr long kAttachedTable = 0x40000000;

struct QueryIcon {
    long queryType;
    const char* icon;
};

constexpr QueryIcon kQueryIcons[] = {
    {0, "View"},       {64, "Append"},     {16, "CrossTab"},   {32, "Delete"}, {80, "MakeTable"},
    {224, "Procedure"}, {112, "Passthrough"}, {48, "Update"}, {128, "Union"},
};

}  // namespace

std::string ObjectIcon(const clsRecordset& record) {
    if (record.iType() == 0) {
        // The whole value is compared, not single bits: a table with 0x40000000 and a further bit
        // set shows the plain "Table" icon.
        if (record.TableType == kAttachedOdbc) return "AttachODBC";
        if (record.TableType == kAttachedTable) return "Attach";
        return "Table";
    }
    for (const QueryIcon& row : kQueryIcons)
        if (record.QueryType == row.queryType) return row.icon;
    return "Unknown";
}

std::shared_ptr<clsRecordset> ObjectListShow(ui::ListView& list, const ObjectList* objects,
                                             int tab, bool showSystem) {
    list.ListItems().Clear();
    if (!objects) return nullptr;
    for (const auto& record : *objects) {
        // Tab 2 shows iType 0, tab 3 iType 1 and tab 4 iType 2; tab 1 skips this test.
        if (tab != 1 && record->iType() != tab - 2) continue;
        if (record->SystemObject && !showSystem) continue;
        ui::ListItem& item = list.ListItems().Add(0, "", record->sName(), "", ObjectIcon(*record));
        item.SetTagObject(record);
    }
    // Items are counted from 1, and the filters may have left none, so this test must come before
    // Item(1) is used.
    if (list.ListItems().Count() == 0) return nullptr;
    list.SetSelectedItem(&list.ListItems().Item(1));
    return ObjectOf(list.ListItems().Item(1));
}

std::shared_ptr<clsRecordset> ObjectOf(const ui::ListItem& item) {
    const auto* record = std::any_cast<std::shared_ptr<clsRecordset>>(&item.TagObject());
    return record ? *record : nullptr;
}

std::shared_ptr<clsRecordset> SelectedObject(const ui::ListView& list) {
    const ui::ListItem* item = list.SelectedItem();
    return item ? ObjectOf(*item) : nullptr;
}

}  // namespace qv
