#pragma once
// What a session through the SQLite ODBC driver reads of an ODBC connection string before it
// connects: whether the string names that driver (by its Driver, or by the data source it names
// in odbc.ini), and how long a statement waits for a lock another connection holds before it is
// refused with the engine's busy error: the Timeout the string names; else the Timeout of its
// data source, read from odbc.ini as the driver manager reads it (the user's file, then the
// system's); else five seconds. The session waits that bound itself and tells the driver to wait
// for nothing, connecting too: the driver's own wait, retried once, would take twice the bound,
// and a data source without a Timeout would wait its driver's default of 100 seconds.
#include <string>

namespace ado {

class SqliteDriverSettings {
public:
    static bool NamedBy(const std::string& odbc);
    // In milliseconds.
    static int BusyBound(const std::string& odbc);
    // The connection string the driver gave for `connected`, `odbc` told to wait for nothing, as
    // it gives it for `odbc` itself: the Timeout asked for.
    static std::string Reported(const std::string& connected, const std::string& odbc);
};

}  // namespace ado
