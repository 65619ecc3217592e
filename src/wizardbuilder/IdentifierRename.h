#pragma once
// Renames identifiers in VB code: each name of the table, where it stands as a whole identifier
// in code (never inside a longer name, a string literal or a comment), becomes its new name,
// compared exactly (case-sensitively), each occurrence replaced once.
//
// Type-declaration characters follow the renamed names: a new name that ends in one ("%", "&",
// "$", "!", "#", "@") takes the place of the old name and its character, so that "iStep%" never
// becomes "nStep%%"; and an identifier directly followed by "%", "&" or "$" and " As" loses that
// character (a declaration with an As clause may not have one), as in "nStep% As Integer".
// Nothing else of the text changes: line breaks, blanks and letter case stay as they were.
//
// Names a table gives may meet: a convention with fixed names (every Integer "i", every control
// "ctl") names a parameter and a local of one procedure alike, or gives a name the code already
// holds. Distinct() makes such a table safe before it is applied.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

class IdentifierRename {
public:
    using Table = std::vector<std::pair<std::string, std::string>>;

    static std::string Apply(std::string_view code, const Table& renames);
    // The table with each new name a valid VB name that no earlier new name and no name the code
    // keeps (one it holds in code that the table does not rename) already is, in any letter case
    // and type character aside: a name that is taken gets the lowest number from 2 that frees
    // it, before its type character ("i", "i2", "i3").
    static Table Distinct(std::string_view code, Table renames);
};

}  // namespace qv
