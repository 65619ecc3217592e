/*
 * Checks a column's edit type and translates between cell values and the texts shown for them, by
 * a linear search through one ordered list of pairs, so among duplicates the first pair wins.
 */
#include "platform/ui/GridColumn.h"

#include "platform/ui/Errors.h"

namespace ui {

void GridColumn::SetEditType(int editType) {
    CheckRange(editType, gridedit::None, gridedit::CheckBox);
    editType_ = editType;
}

std::vector<std::string> GridColumn::ValueList() const {
    std::vector<std::string> texts;
    for (const ValueItem& item : valueItems_) texts.push_back(item.text);
    return texts;
}

void GridColumn::SetValueList(const std::vector<std::string>& texts) {
    valueItems_.clear();
    for (const std::string& text : texts) valueItems_.push_back({dao::Value(text), text});
}

// The pointer leads into the column's own vector, so it must not be kept once the list is set
// again.
const GridColumn::ValueItem* GridColumn::ItemOfText(const std::string& text) const {
    for (const ValueItem& item : valueItems_)
        if (item.text == text) return &item;
    return nullptr;
}

std::string GridColumn::TextOf(const dao::Value& value) const {
    for (const ValueItem& item : valueItems_)
        if (item.value == value) return item.text;
    return value.Text();
}

}  // namespace ui
