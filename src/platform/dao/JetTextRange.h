#pragma once
// The range of an index that holds every text equal to a value in the engine's order
// (JetTextOrder), so that a lookup by a text key stays an index lookup.
//
// Text columns and their indexes keep SQLite's NOCASE order (A-Z folded to a-z, bytes otherwise),
// which the files the program made before already have; the engine's equality (letter case of the
// whole code page, full-width forms, blanks at the end) is no collation of theirs. But every text
// equal to a value begins, in NOCASE order, with the value's plain ASCII beginning: its bytes up
// to the first that is not ASCII, or that another character of the code page folds to as well
// (and "?", which stands for every character the page has not); up to the first, too, at which
// a text of the column departs from it with a full-width form (JetFullWidthProbe). So the
// translation writes, beside `column COLLATE JETTEXT = value`,
//     column COLLATE NOCASE >= JetTextFrom(value, 'source', 'column')
//     AND column COLLATE NOCASE < JetTextBefore(value, 'source', 'column')
// (each told to the planner as likely to hold few rows), which an index of the column serves,
// and which holds wherever the equality holds: the rows stay those of the equality alone. A value
// without such a beginning gives the whole range, as does an empty source (one not known).
#include <string>
#include <string_view>

struct sqlite3;

namespace dao {

class JetTextRange {
public:
    static constexpr const char* kFrom = "JetTextFrom";
    static constexpr const char* kBefore = "JetTextBefore";

    // The beginning of `utf8` every equal text shares in NOCASE order, in lower case.
    static std::string Beginning(std::string_view utf8);
    // Whether the beginning is the whole of `utf8`: every text equal to it is the same in
    // NOCASE order, so that a NOCASE index that holds it holds no other equal text.
    static bool WhollyPlain(std::string_view utf8);

    // Makes JetTextFrom and JetTextBefore known to `db`: the beginning of the value the texts of
    // the column share, and the first text after every text with that beginning (an empty blob,
    // after every text, when the beginning is empty); Null for Null.
    static void Register(sqlite3* db);
    // Tells the functions of `db` that a transaction or savepoint was taken back: the texts the
    // file holds are again those before it (a full ROLLBACK tells them itself).
    static void TakenBack(sqlite3* db);
    // Lets go of the statements the functions keep prepared on `db`, which must go before it
    // closes; lookups after it search the whole range.
    static void Release(sqlite3* db);
};

}  // namespace dao
