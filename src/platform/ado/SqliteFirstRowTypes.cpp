/*
 * Builds a statement that asks for the storage classes of a query's first row, and maps each class
 * to an ODBC description.
 */
#include "platform/ado/SqliteFirstRowTypes.h"

#include <sqlext.h>

#include "platform/ado/SqlDialect.h"

namespace ado {

std::string SqliteFirstRowTypes::Query(const std::string& text, size_t count, const std::vector<size_t>& columns) {
    // The common table expression names the text's columns by position: its own names may
    // repeat, or be none.
    std::string names, types;
    for (size_t i = 0; i < count; ++i) names += (i ? ", qv_" : "qv_") + std::to_string(i + 1);
    for (size_t column : columns) types += (types.empty() ? "typeof(qv_" : ", typeof(qv_") + std::to_string(column + 1) + ")";
    // The line break before the closing parenthesis ends a trailing "--" comment in the text. With
    // count 3 and columns {0, 2} the outer select reads typeof(qv_1), typeof(qv_3).
    return "WITH qv_first(" + names + ") AS (\n" + text.substr(0, SqlDialect::Sqlite().StatementEnd(text)) + "\n) SELECT " + types +
           " FROM qv_first LIMIT 1";
}

std::optional<SqliteFirstRowTypes::Description> SqliteFirstRowTypes::Of(const std::string& storageClass) {
    if (storageClass == "integer") return Description{SQL_INTEGER, 10, false};
    if (storageClass == "real") return Description{SQL_DOUBLE, 54, true};
    if (storageClass == "blob") return Description{SQL_BINARY, 255, true};
    return std::nullopt;
}

}  // namespace ado
