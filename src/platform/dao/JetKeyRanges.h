#pragma once
// The ranges of an index, in SQLite's NOCASE order, that between them hold every text the
// engine's comparison (JetTextOrder) holds equal to a value, however the value is written:
// letter case of any letter, full-width forms, blanks at the end. A key check looks in them and
// nowhere else, so it stays a few index lookups whatever the size of the table.
//
// Two equal texts are the same character for character once blanks at the end are gone, each
// character one the comparison holds equal to the other's (its class: 'a', 'A', full-width 'ａ'
// and 'Ａ'; 'ã' and 'Ã'; 'α' and 'Α'). So every equal text either begins with the value's own
// characters (NOCASE folds A-Z) and has at most blanks after them, or departs from them first at
// some character with another member of its class. The ranges are: texts beginning with the
// value's characters; and for each character and each other member of its class, texts
// beginning with the characters before it and that member (members beginning with the same byte
// in one range). A text of blanks has no characters: its ranges are the empty text and texts
// beginning with a blank or an ideographic blank. A long value (a Memo key) has ranges for its
// first 64 characters alone, made as for a value of those characters: every equal text begins
// with them or departs from them among them, so it lies in one of those ranges. Since a range
// repeats the characters before it, ranges for every character would grow with the square of
// the value's length; these stay a few small lookups however long it is.
//
// A class is found by asking the comparison itself which of a character's possible partners
// (the other letter case in the code page and beyond it, the other width) it holds equal.
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace dao {

class JetKeyRanges {
public:
    static constexpr const char* kFunction = "JetKeyRanges";

    // The beginnings in NOCASE order (ASCII letters in lower case) of the ranges, as a JSON array
    // of strings: a range holds the texts that begin with its beginning, except the empty
    // beginning, whose range holds the empty text alone (it comes only for a text of blanks).
    static std::string Json(std::string_view utf8);
    // The characters `character` (one UTF-8 character) is equal to, itself among them, each as
    // NOCASE orders it.
    static std::vector<std::string> ClassOf(std::string_view character);
    // The beginnings, as NOCASE orders them, of the texts that depart from `character` with
    // another member of its class (members beginning with the same bytes share one).
    static const std::vector<std::string>& DeparturesOf(std::string_view character);

    // Makes JetKeyRanges(text) known to `db`: Json(text), for json_each; Null for Null.
    static void Register(sqlite3* db);
};

}  // namespace dao
