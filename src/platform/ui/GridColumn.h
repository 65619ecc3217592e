#pragma once
// One column of a Grid, addressed by its key: the caption over it (changeable at run time), the
// table column it shows in bound mode, whether it is shown, how the user edits its cells (not at
// all, as free text, or by a choice from a fixed list of values). A value list pairs each value
// with the text shown for it; a list of texts alone uses each text as its own value.
#include <string>
#include <vector>

#include "platform/dao/Value.h"

namespace ui {

namespace gridedit {
inline constexpr int None = 0;          // the user cannot change the cell
inline constexpr int Text = 1;          // any text
inline constexpr int DropDownList = 2;  // one of the column's value list, nothing else
inline constexpr int CheckBox = 3;      // a tick box: the user's click turns a Boolean over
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
    // In twips.
    double Width() const { return width_; }
    void SetWidth(double width) { width_ = width; }
    // gridedit::None, Text, DropDownList or CheckBox; others raise 380.
    int EditType() const { return editType_; }
    void SetEditType(int editType);
    struct ValueItem {
        dao::Value value;
        std::string text;
    };
    // The texts a drop-down list offers, in order.
    std::vector<std::string> ValueList() const;
    void SetValueList(const std::vector<std::string>& texts);
    void SetValueItems(std::vector<ValueItem> items) { valueItems_ = std::move(items); }
    // The name of the format style of the column's header ("" for the grid's default).
    const std::string& HeaderStyle() const { return headerStyle_; }
    void SetHeaderStyle(std::string style) { headerStyle_ = std::move(style); }
    // The item whose text is `text`; nullptr when the list has none.
    const ValueItem* ItemOfText(const std::string& text) const;
    // The text shown for a cell's value: its item's text when the list has the value, else the
    // value as text.
    std::string TextOf(const dao::Value& value) const;

private:
    std::string key_;
    std::string caption_;
    std::string dataField_;
    bool visible_ = true;
    double width_ = 1440;
    int editType_ = gridedit::Text;
    std::string headerStyle_;
    std::vector<ValueItem> valueItems_;
};

}  // namespace ui
