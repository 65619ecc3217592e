#pragma once
// One hit of the Find tab. A code hit: the line's text without its leading and trailing spaces,
// its line number in the code module (from 1), the column of its first character and the
// column after its last one. A control hit: the control's name, with "(index)" for a member of
// a control array; line and columns are not set. Both keep the component they were found in.
#include <memory>
#include <string>

namespace vbide {
class VBComponent;
}

namespace qv {

struct FindResult {
    std::string Text;
    long Line = 0;
    long StartColumn = 0;
    long EndColumn = 0;
    std::shared_ptr<vbide::VBComponent> Component;
};

}  // namespace qv
