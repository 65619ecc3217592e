#pragma once
// Every SQLite connection the program opens is opened here, so that all of them read SQL alike.
// SQLite by default takes a "double-quoted" word that names no column for a text literal; Jet
// SQL written as SQLite text quotes names that way, so a misspelt name or one that Jet takes for
// a parameter ([Enter city:]) would come back as its own text, as data. The connections opened
// here have that fallback off, for statements and for schema changes alike: such a name fails
// with "no such column", and the Jet translation decides what it is. (Schemas a file already
// holds are still read as SQLite wrote them.)
// Each has the engine's text order as the collation JETTEXT (JetTextOrder): every connection of
// the program, the providers' among them, compares and sorts text alike.
#include <string>

struct sqlite3;

namespace dao {

class SqliteConnection {
public:
    // sqlite3_open_v2 of `utf8Path` with `flags`, then the settings above. Returns SQLite's
    // result code; `db` is set as sqlite3_open_v2 sets it, and the caller closes it either way.
    static int Open(const std::string& utf8Path, int flags, sqlite3** db);
};

}  // namespace dao
