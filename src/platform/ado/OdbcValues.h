#pragma once
// How a value crosses the ODBC driver: a parameter bound to a statement in the C type that keeps
// it (a value read from the source in the source's own form), and a column's value read in the
// C type that suits its SQL type.
#include <sql.h>

#include <string>
#include <vector>

#include "platform/ado/RowSet.h"
#include "platform/ado/Variant.h"

namespace ado {

namespace OdbcValues {

// A bound parameter value that lives until the statement has run.
struct BoundValue {
    SQLLEN indicator = 0;
    long long integer = 0;
    double number = 0;
    unsigned char bit = 0;
    std::basic_string<SQLWCHAR> text;
    std::string digits;
    Variant::Bytes bytes;
};

// Binds `parameters` in order to `statement`, their values held in `bound`; the first failure's
// code, or success.
SQLRETURN BindParameters(SQLHSTMT statement, const std::vector<Variant>& parameters, std::vector<BoundValue>& bound);

// Reads one value of column `column` (of SQL type `sqlType`) of the statement's current row; rc
// tells whether it worked.
Variant ReadValue(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT sqlType, SQLRETURN& rc);

}  // namespace OdbcValues

}  // namespace ado
