#pragma once
// Steps the ODBC read benchmarks share: a plain unixODBC program reading a table (SQLFetch, and
// SQLGetData of each column as text), a recordset opened on a table and read, and the ratio of
// two steps' figures.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "ChildFigures.h"
#include "PlainOdbc.h"
#include "StepRatio.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace bench {

// What a plain unixODBC program does to read `table` over `connectionString`; milliseconds.
inline double PlainOdbcRead(const std::string& connectionString, const std::string& table) {
    PlainOdbcConnection connection(connectionString);
    const auto start = Clock::now();
    connection.ReadAll("SELECT * FROM " + table);
    return Milliseconds(start);
}

// What a plain unixODBC program does to run each of `queries`, reading it to its end; milliseconds.
inline double PlainOdbcReadEach(const std::string& connectionString, const std::vector<std::string>& queries) {
    PlainOdbcConnection connection(connectionString);
    const auto start = Clock::now();
    for (const std::string& query : queries) connection.ReadAll(query);
    return Milliseconds(start);
}

// A recordset opened on `table` over `connectionString` with `cursorType`, then `read` of it;
// milliseconds of both.
inline double OpenTable(const std::string& connectionString, const std::string& table,
                        const std::function<void(ado::Recordset&)>& read, long cursorType = ado::adOpenKeyset) {
    auto connection = ado::Connection::Create();
    connection->Open(connectionString);
    const auto start = Clock::now();
    auto rs = ado::Recordset::Create();
    rs->Open(table, connection, cursorType, ado::adLockOptimistic, ado::adCmdTable);
    read(*rs);
    return Milliseconds(start);
}

// Every row of the recordset, each value read.
inline void ReadEveryValue(ado::Recordset& rs) {
    const long columns = rs.Fields().Count();
    for (; !rs.Eof(); rs.MoveNext())
        for (long i = 0; i < columns; ++i) rs.Fields()(i).Value();
}

}  // namespace bench
