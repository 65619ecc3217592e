// The leak checker of the sanitizer build reads these at the test program's exit. PostgreSQL's
// ODBC driver leaves a few blocks it allocated while describing a result's columns unfreed in
// one session that declares cursors, runs DDL and writes beside them; those blocks are the
// driver's own, so leaks that lie wholly inside the driver are passed over.
extern "C" const char* __lsan_default_suppressions() { return "leak:psqlodbcw.so\n"; }
