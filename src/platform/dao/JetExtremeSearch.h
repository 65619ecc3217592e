#pragma once
// Max and Min of a text field in the engine's text order (JetTextOrder), found in an index of the
// field where one serves, as the row that holds them.
//
// Text fields and their indexes keep SQLite's NOCASE order (JetTextRange), which is not the
// engine's: there "-b" sorts as "b", "é" with "e", and blanks and signs before digits. But of the
// texts that begin alike (a beginning of plain ASCII bytes, letter case aside), those that go on
// with a byte that has a place of its own (JetTextOrder::AsciiWeight: no hyphen or apostrophe,
// nothing beyond ASCII) sort by that byte's place first; and taken in NOCASE order those bytes
// fall into a few runs whose places rise with the bytes (blanks and the first signs, then the
// other signs with the digits, the signs after them with the letters, ...). So the greatest text
// is found a byte at a time: for the beginning found so far, the index gives the greatest byte of
// each run that follows it in some text, and the byte of greatest place goes on the beginning.
// The texts that go on with a byte of no place (a hyphen, an apostrophe, a letter beyond ASCII)
// are read and compared whole. A text that ends (blanks at the end aside) sorts before every
// other it begins; blanks that end a text are passed over, so a beginning that goes on with a
// blank is followed only where some text goes on after the blanks. The least text likewise.
// Each step is a search of the index: a table read whole only where its texts part at a hyphen,
// an apostrophe or a letter beyond ASCII. Under a WHERE condition the rows it keeps are read
// first where an index finds them (SQLite's plan passes over no more than a thousand rows in a
// scan of the table), as far as a few thousand: where it keeps no more, the answer is read from
// them, as Max(field COLLATE JETTEXT) over them. Otherwise the index is walked, each search
// taking only the rows the condition keeps, as SQLite's own Max under a WHERE walks it: first to
// the last (first) row kept in the index's order, beyond which no search looks. The walk has a
// bound on its work, about a tenth of what reading the table costs: past it (a condition
// that keeps no row, or only rows far down the index) the rows are read as SQLite plans the
// condition, as where no index serves.
//
// Of the texts equal to the answer (letter case, blanks at the end), the row stored first is the
// one given, as reading the table in its order gives it. Where no index serves (none of the field
// in NOCASE order, holding every row), or the greatest value is no text (a binary value), or the
// least one is a number, the table is read whole, Max(field COLLATE JETTEXT) as before, and the
// row given is the first that holds that value.
#include <optional>
#include <string>

struct sqlite3;

namespace dao {

class JetExtremeSearch {
public:
    // JetExtremeRow(table, field, greatest): the rowid of the row of the greatest (greatest 1) or
    // least (0) value of the field; Null when the field holds none. JetExtremeRow(table, field,
    // greatest, label, condition): the same among the rows that meet `condition` (SQLite's text of
    // a WHERE condition over the table named `label`).
    static constexpr const char* kRowFunction = "JetExtremeRow";

    // The index that serves `field` of `table` (names in UTF-8): its first key the field in NOCASE
    // order, no WHERE of its own, in a table with rowids and no field named "rowid"; nullopt when
    // there is none.
    static std::optional<std::string> ServingIndex(sqlite3* db, const std::string& table, const std::string& field);

    static void Register(sqlite3* db);
};

}  // namespace dao
