// The leak checker of the sanitizer build reads these at the test program's exit. PostgreSQL's
// ODBC driver keeps a few blocks of a statement's column descriptions it never frees once a
// table's definition changes under a described statement (ALTER TABLE beside an open cursor);
// the program frees every handle it allocates, so only the driver's own blocks are passed over.
extern "C" const char* __lsan_default_suppressions() { return "leak:psqlodbcw.so\n"; }
