#pragma once
// One column of a Grid, addressed by its key: the caption over it (changeable at run time), the
// table column it shows in bound mode, whether it is shown, how the user edits its cells (not at
// all, as free text, or by a choice from a fixed list of values).
#include <string>
#include <vector>

namespace ui {

namespace gridedit {
inline constexpr int None = 0;          // the user cannot change the cell
inline constexpr int Text = 1;          // any text
inline constexpr int DropDownList = 2;  // one of the column's value list, nothing else
}  // namespace gridedit

class GridColumn {
public:
    GridColumn(std::string key, std::string caption, std::string dataField)
        : key_(std::move(key)), caption_(std::move(caption)), dataField_(std::move(dataField)) {}

    const std::string& Key() const { return key_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    // The table column read and written in bound mode; "" for a column of no table column.
    const std::string& DataField() const { return dataField_; }
    void SetDataField(std::string field) { dataField_ = std::move(field); }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    // gridedit::None, Text or DropDownList; others raise 380.
    int EditType() const { return editType_; }
    void SetEditType(int editType);
    // The values a drop-down list offers, in order.
    const std::vector<std::string>& ValueList() const { return valueList_; }
    void SetValueList(std::vector<std::string> values) { valueList_ = std::move(values); }

private:
    std::string key_;
    std::string caption_;
    std::string dataField_;
    bool visible_ = true;
    int editType_ = gridedit::Text;
    std::vector<std::string> valueList_;
};

}  // namespace ui
