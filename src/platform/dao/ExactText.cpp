/*
 * Narrows a query that ignores letter case to exact matches: the engine picks the candidate rows,
 * then the cursor steps over those whose text differs in any character. Both entry points finish
 * on an exact match or at Eof.
 */
#include "platform/dao/ExactText.h"

namespace dao {

namespace {

bool Holds(const Recordset& rs, const std::string& column, const std::string& value) {
    return rs.Fields(column).GetValue().Text() == value;
}

void SkipInexact(Recordset& rs, const std::string& column, const std::string& value) {
    while (!rs.Eof() && !Holds(rs, column, value)) rs.MoveNext();
}

}  // namespace

std::shared_ptr<Recordset> OpenExactText(Database& db, const std::string& table,
                                         const std::string& column, const std::string& value) {
    auto query = db.CreateQueryDef("", "PARAMETERS pValue LongText; SELECT * FROM [" + table +
                                           "] WHERE [" + column + "] = pValue;");
    query->Parameters().Item("pValue") = Value(value);
    auto rs = query->OpenRecordset(dbOpenDynaset);
    SkipInexact(*rs, column, value);
    return rs;
}

void NextExactText(Recordset& rs, const std::string& column, const std::string& value) {
    // Leaves the current match first; without this step the skip would stop on the same row again.
    rs.MoveNext();
    SkipInexact(rs, column, value);
}

}  // namespace dao
