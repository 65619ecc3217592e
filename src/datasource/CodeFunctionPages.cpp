/*
 * Judges whether Next may leave the function and field pages. Each answer is a fixed message, or
 * null to let the user go on, taken afresh from whichever chooser and grid are currently set.
 */
#include "datasource/CodeFunctionPages.h"

#include "datasource/ctlCodeFunction.h"
#include "datasource/ctlField.h"

namespace qv {

CodeFunctionPages::CodeFunctionPages(ctlCodeFunction& chooser, ctlField& grid) : chooser_(&chooser), grid_(&grid) {}

const char* CodeFunctionPages::FunctionPageRefusal() const {
    return chooser_->FunctionSelectedValid() ? nullptr : "Please select a valid function.";
}

const char* CodeFunctionPages::FieldPageRefusal() const {
    return grid_->SelectedCount() > 0 ? nullptr : "Please select at least one field.";
}

const char* CodeFunctionPages::PassedFieldPageRefusal() const {
    return chooser_->FunctionMain() == "Find" ? FieldPageRefusal() : nullptr;
}

}  // namespace qv
