#include "platform/ui/GridColumn.h"

#include "platform/ui/Errors.h"

namespace ui {

void GridColumn::SetEditType(int editType) {
    CheckRange(editType, gridedit::None, gridedit::DropDownList);
    editType_ = editType;
}

}  // namespace ui
