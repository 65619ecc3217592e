#pragma once
// The engine a generated statement runs on, where the engines write a literal or a name
// differently: Jet SQL (Jet files, and SQLite files through DAO, which reads Jet SQL), SQLite's
// own SQL (the SQLite provider), and ODBC (escape clauses every driver reads, quoted names).
namespace qv {

enum class SqlEngine { Jet, Sqlite, Odbc };

}  // namespace qv
