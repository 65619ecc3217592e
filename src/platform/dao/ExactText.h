#pragma once
// Finding rows by a text value exactly as written. The engine compares text without regard to
// letter case (as Jet does), so a criterion finds "C:\Data\X.mdb" for "c:\data\x.MDB"; callers
// that must tell such spellings apart (file paths, object names) find them here. The value is
// always bound as a parameter, never pasted into the SQL.
#include <memory>
#include <string>

#include "platform/dao/Database.h"

namespace dao {

// A dynaset over the rows of `table` whose column `column` equals `value` as the engine compares
// text, standing on the first row that holds exactly `value` (Eof when none does). `table` and
// `column` are the caller's own names, not user input.
std::shared_ptr<Recordset> OpenExactText(Database& db, const std::string& table,
                                         const std::string& column, const std::string& value);

// Moves on to the next row of such a dynaset that holds exactly `value` (Eof when none does).
void NextExactText(Recordset& rs, const std::string& column, const std::string& value);

}  // namespace dao
