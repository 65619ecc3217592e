#pragma once
// The function and field pages both code wizards have: the code-function chooser on "Select
// function" and the field grid on "Select fields", two controls the wizard creates in its own
// dialect under the names it reads them by. The wizard reads them through their answers
// (CodeFunctionChoice, FieldChoice), which are the hosted controls unless a test puts another
// answerer in place of one.
//
// Leaving either page with Next is refused with a message for the status strip: "Select function"
// while the selected tab offers no valid function, "Select fields" while no field is selected
// (the code of every function that shows the page lists the chosen fields, and with none its
// lists and Type blocks come out broken). A Find function finds its record by a field, so one whose
// field page is passed over (Delete) is refused on "Select function" with the same message when the
// grid, filled with every field of the object, has none: an object whose fields could not be read.
#include "codegen/CodeFunctionChoice.h"
#include "codegen/FieldChoice.h"

namespace qv {

class ctlCodeFunction;
class ctlField;

class CodeFunctionPages {
public:
    CodeFunctionPages(ctlCodeFunction& chooser, ctlField& grid);

    CodeFunctionChoice& Chooser() const { return *chooser_; }
    FieldChoice& Grid() const { return *grid_; }
    void SetCodeFunction(CodeFunctionChoice& chooser) { chooser_ = &chooser; }
    void SetFieldGrid(FieldChoice& grid) { grid_ = &grid; }

    // Why Next may not leave the page, or nullptr when it may.
    const char* FunctionPageRefusal() const;
    const char* FieldPageRefusal() const;
    // For a function whose field page is passed over, after the grid was filled.
    const char* PassedFieldPageRefusal() const;

private:
    CodeFunctionChoice* chooser_;
    FieldChoice* grid_;
};

}  // namespace qv
