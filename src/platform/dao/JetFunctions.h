#pragma once
// What Jet SQL has and SQLite lacks, registered on every SQLite connection the engine opens: the
// collation JETTEXT (the engine's case-insensitive text order over Windows-1252 letters, used by
// criteria; never written into a table's definition, so other tools can still read the file)
// and the VBA functions Jet SQL uses: the text functions here (UCase, LCase, Len, Left, Right,
// Mid, Trim, Space, String, StrComp, CStr), Nz, IsNull, Switch and Choose, the numeric ones and
// the operators SQLite lacks (JetNumberFunctions) and the date ones (JetDateFunctions).
// Left, Right and IsNull are SQLite keywords: the translation calls them JetLeft, JetRight and
// JetIsNull.
struct sqlite3;

namespace dao {

class JetFunctions {
public:
    static void Register(sqlite3* db);
};

}  // namespace dao
