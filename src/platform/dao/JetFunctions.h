#pragma once
// What Jet SQL has and SQLite lacks, registered on every SQLite connection the engine opens
// (beside the collation JETTEXT every connection has, SqliteConnection, which the translated SQL
// and criteria compare, sort and group text by): LIKE ... ESCAPE as the engine matches patterns (LikeJet; the translated
// SQL names the pattern's wildcards with the escape operand), the conversions of text compared
// with numbers and dates (JetTextConversion) and the VBA functions Jet SQL uses: the text functions here (UCase, LCase, Len, Left, Right,
// Mid, Trim, Space, String, CStr; the others JetTextFunctions), Nz, IsNull, Switch and Choose, the numeric ones and
// the operators SQLite lacks (JetNumberFunctions) and the date ones (JetDateFunctions), and the
// search of an index for Max and Min of text (JetExtremeSearch).
// Left, Right and IsNull are SQLite keywords: the translation calls them JetLeft, JetRight and
// JetIsNull.
// The engine's own functions that Jet has not (Substr, Coalesce, Typeof, Pi, ...) are no
// functions of Jet SQL: a query that calls one fails 3085, as an unknown name does, instead of
// running the engine's.
#include <string_view>

struct sqlite3;

namespace dao {

class JetFunctions {
public:
    static void Register(sqlite3* db);

    // Whether `name` is a function of the engine's that Jet SQL lacks.
    static bool IsEngineOnly(std::string_view name);
};

}  // namespace dao
