#pragma once
// How ODBC's SQL data types are seen through ADO, as the OLE DB provider for ODBC maps them, and
// the conversions between ANSI text and ODBC's wide characters.
#include <string>

#include <sql.h>

namespace ado {

class OdbcTypes {
public:
    // The ADO data type of an ODBC SQL type (SQL_VARCHAR -> adVarChar ...).
    static long ToAdo(SQLSMALLINT sqlType, bool isUnsigned);
    // The ADO defined size of a column of `adoType` whose ODBC column size is `columnSize`.
    static long DefinedSize(long adoType, SQLULEN columnSize);

    static std::basic_string<SQLWCHAR> Wide(const std::string& ansi);
    static std::basic_string<SQLWCHAR> WideFromUtf8(const std::string& utf8);
    static std::string Ansi(const SQLWCHAR* text, size_t length);
    static std::string Utf8(const SQLWCHAR* text, size_t length);
};

}  // namespace ado
