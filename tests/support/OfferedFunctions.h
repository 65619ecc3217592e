#pragma once
// Test helper: every function a code wizard's chooser offers for the object chosen: each enabled
// option of each tab's function group, on the Find tab under each find method offered (by "Query"
// keyed on the first field the list shows). The two wizards' choosers differ in two groups: the
// ADO chooser's Add tab has a third function (an INSERT) and its saved-query tab is "Procedure";
// the DAO chooser's Add tab has two and its tab is "Query".
#include <string>
#include <vector>

namespace qv {
class ctlCodeFunction;
}

namespace qvtest {

enum class CodeWizard { Ado, Dao };

struct OfferedFunction {
    // "<object>: <tab> <index>", and " by method <m>" on the Find tab.
    std::string name;
    const char* tab;
    const char* array;
    int index;
    // The Find tab's method (0 Seek, 1 Find, 2 Query), -1 elsewhere; for a find by "Query" the
    // key field.
    int findMethod = -1;
    std::string key;
};

std::vector<OfferedFunction> OfferedFunctions(qv::ctlCodeFunction& chooser, CodeWizard wizard,
                                              const std::string& object);

}  // namespace qvtest
