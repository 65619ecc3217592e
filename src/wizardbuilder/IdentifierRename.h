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
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

class IdentifierRename {
public:
    using Table = std::vector<std::pair<std::string, std::string>>;

    static std::string Apply(std::string_view code, const Table& renames);
};

}  // namespace qv
