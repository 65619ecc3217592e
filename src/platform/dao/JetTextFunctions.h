#pragma once
// Jet's text functions beyond the few of JetFunctions, and the tests of a value, as SQLite
// functions (JetFunctions registers them), with VB's meaning (the routines of the VB runtime):
// - InStr([start, ]text, find[, compare]) and InStrRev(text, find[, start[, compare]]) give a
//   position (0: not found); Replace(text, find, with[, start[, count[, compare]]]); StrComp(a,
//   b[, compare]) gives -1, 0 or 1. A compare argument of 1 or 2 (the database's order) compares
//   text as the engine's = and ORDER BY do (JetTextOrder: letter case aside, accents and the
//   order of accented letters kept), 0 compares bytes, any other number raises 5. Without one,
//   InStr, InStrRev and Replace compare text so, and StrComp compares bytes;
// - LTrim, RTrim, Asc, Chr, Str (a blank before a number that is not negative), Hex and Oct (of
//   the number rounded to a Long; a negative one in its 32 bits);
// - Format(value[, format]): a date by a date pattern or a named date format, a number (or a
//   text that is one) by a number pattern or a named number format, other text as it is;
// - IsNumeric and IsDate: True or False, also for Null (False).
// A Null argument gives Null, as in VB.
struct sqlite3;

namespace dao {

class JetTextFunctions {
public:
    static void Register(sqlite3* db);
};

}  // namespace dao
