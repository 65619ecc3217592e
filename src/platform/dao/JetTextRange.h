#pragma once
// The ranges of an index that between them hold every text equal to a value in the engine's
// order (JetTextOrder), so that a lookup by a text key stays a few index searches.
//
// Text columns and their indexes keep SQLite's NOCASE order (A-Z folded to a-z, bytes otherwise),
// which the files the program made before already have; the engine's equality (letter case of the
// whole code page, full-width forms, blanks at the end) is no collation of theirs. The texts
// equal to a value lie in the few NOCASE ranges JetKeyRanges gives: those beginning with the
// value's own characters, and for each character those that depart from the value there with
// another character equal to it ('Ａ' for 'a', 'É' for 'é'). So the translation writes, beside
// `column COLLATE JETTEXT = value`, an OR of ranges
//     (column COLLATE NOCASE >= JetTextFrom(value, 0, n) AND column COLLATE NOCASE < JetTextBefore(value, 0, n))
//     OR ... OR (... JetTextFrom(value, n - 1, n) ... JetTextBefore(value, n - 1, n))
// which SQLite answers as searches of an index of the column, one a range, and which holds
// wherever the equality holds: the rows stay those of the equality alone. A value whose ranges
// are more than n is given n: the first n - 1 of them, and one beginning with the characters
// the rest share (the value's characters before the first of the rest departs), which holds
// them all. A literal gets as many as it has (up to kMost); a parameter or a column, whose
// value is known only when the statement runs, kSlots. (A literal or a parameter compared with a
// field of a table an index serves is looked up otherwise: JetComparisons.)
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace dao {

class JetTextRange {
public:
    static constexpr const char* kFrom = "JetTextFrom";
    static constexpr const char* kBefore = "JetTextBefore";
    // The ranges written for a value known only when the statement runs: every value of up to
    // 11 characters gets its own ranges exactly. Fewer would make a longer key's last range
    // hold every key that begins with its first characters (a code's prefix).
    static constexpr size_t kSlots = 12;
    // The ranges written at most for a literal.
    static constexpr size_t kMost = 32;

    // The beginnings of the ranges that hold every text equal to `utf8` (in NOCASE order, ASCII
    // letters in lower case), at most `most` of them: a range holds the texts that begin with
    // its beginning.
    static std::vector<std::string> Beginnings(std::string_view utf8, size_t most);
    // The first text after every text that begins with `beginning`.
    static std::string After(std::string beginning);
    // SQL: `column` (SQL) in NOCASE order among the texts that begin with `beginning` (SQL), one
    // of JetKeyRanges' beginnings as it gives them (the empty one: the empty text alone).
    static std::string Within(const std::string& column, const std::string& beginning);

    // Makes JetTextFrom(value, i, n) and JetTextBefore(value, i, n) known to `db` (and
    // JetKeyRanges, whose ranges they are): the first
    // text of the i-th of the value's ranges, cut to n, and the first text after it; Null for a
    // Null value and where the value has fewer ranges.
    static void Register(sqlite3* db);
};

}  // namespace dao
