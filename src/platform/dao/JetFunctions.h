#pragma once
// What Jet SQL has and SQLite lacks, registered on every SQLite connection the engine opens: the
// collation JETTEXT (the engine's case-insensitive text order over Windows-1252 letters, used by
// criteria; never written into a table's definition, so other tools can still read the file)
// and the VBA functions Jet SQL uses most (Nz, UCase, LCase, Len, Left, Right, Mid, Trim, Year,
// Month, Day, DatePart, Now, Date, CLng, CDbl, CCur, CStr, Val).
struct sqlite3;

namespace dao {

class JetFunctions {
public:
    static void Register(sqlite3* db);
};

}  // namespace dao
