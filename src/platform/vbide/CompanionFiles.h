#pragma once
// A form's file and its companion, which a save keeps together (never one save's .frm over
// another's .frx): .frm and .frx, and likewise for user controls, property pages, designers and
// user documents.
#include <string_view>

namespace vbide {

class CompanionFiles {
public:
    // Whether the files named `a` and `b` are one form's (or control's, page's, designer's) file
    // and its companion, in either order: the same stem, the extensions in any letter case.
    static bool ArePair(std::string_view a, std::string_view b);
};

}  // namespace vbide
