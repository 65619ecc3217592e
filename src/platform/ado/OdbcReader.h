#pragma once
// A second connection to a PostgreSQL server that reads one recordset's rows from a cursor, in a
// transaction of its own that ends when the rows do.
//
// A cursor lives in a transaction. Held on the connection the program writes through, it is
// bound to whatever that connection does next: a commit (every write made outside a transaction
// of the program's own is committed at once) makes the server read the rest of the cursor's
// query into its own storage first, running it again from its first row; a failing statement
// rolls it back with the transaction. Read on a connection of its own, the cursor meets none of
// that: the rows still to come arrive as they were when it opened, a write costs what a write
// costs, and what the query itself writes (a function it calls) is committed once, when its rows
// end or its recordset closes.
#include <memory>
#include <string>

#include <sql.h>

namespace ado {

class OdbcReader {
public:
    // Connects with ODBC connection string `odbc` through environment `env`, automatic commit
    // off; nothing when the server refuses the connection.
    static std::unique_ptr<OdbcReader> Connect(SQLHENV env, const std::string& odbc);
    ~OdbcReader();
    OdbcReader(const OdbcReader&) = delete;
    OdbcReader& operator=(const OdbcReader&) = delete;

    SQLHDBC Handle() const { return dbc_; }
    // Whether the transaction has written or locked a row (the query called a function that
    // writes, or locks the rows it reads): another connection writing the same rows would wait
    // for it.
    bool HasWritten() const;
    // Ends the transaction, committing what the query wrote; false when the connection no longer
    // answers (it is then not to be used again).
    bool Finish();

private:
    OdbcReader() = default;
    SQLHDBC dbc_ = nullptr;
    bool connected_ = false;
};

}  // namespace ado
