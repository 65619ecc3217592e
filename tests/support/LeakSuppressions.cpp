// The leak checker of the sanitizer build reads these at the test program's exit. PostgreSQL's
// ODBC driver (13.02) loses one 48-byte block for each table a statement was described over
// (SQLDescribeColW) when another statement still reading that table (a half-read cursor) outlives
// an ALTER TABLE of it on the same connection: the block stays allocated after every statement,
// the connection and the environment are freed. A plain unixODBC program making those calls alone
// loses the same blocks; without the ALTER TABLE, or without the cursor left open, none. So leaks
// that lie wholly inside the driver are passed over. No narrower frame can be named: the leak
// checker's fast unwinder stops inside the driver, so the stack it matches holds only that module.
extern "C" const char* __lsan_default_suppressions() { return "leak:psqlodbcw.so\n"; }
