#pragma once
// The SQLite ODBC driver types a result column that is no table's column (an expression, an
// aggregate, a literal) by the value it holds in the result's first row when it reads a result
// whole: an integer as INTEGER, a real as DOUBLE, a blob as BINARY, a text or a Null as it
// describes the column. Stepping through the rows, it describes every such column as text. These
// are the pieces that type them the first way while stepping: a statement that gives the storage
// class of each such column in the first row of a command text, and the ODBC description that
// storage class stands for.
#include <optional>
#include <string>
#include <vector>

#include <sql.h>

namespace ado {

class SqliteFirstRowTypes {
public:
    // The ODBC description of a column as the driver gives it.
    struct Description {
        SQLSMALLINT sqlType = 0;
        SQLULEN size = 0;
        bool isUnsigned = false;
    };

    // A statement that reads the first row of `text` (one SELECT) and gives typeof() of each of
    // its columns `columns` (0-based) of the `count` it has, in that order.
    static std::string Query(const std::string& text, size_t count, const std::vector<size_t>& columns);
    // The description the driver gives a column whose first value has storage class
    // `storageClass` ("integer", "real", "blob"); nothing for a text or a Null, which keep the
    // driver's own.
    static std::optional<Description> Of(const std::string& storageClass);
};

}  // namespace ado
