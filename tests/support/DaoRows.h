#pragma once
// Test helper: the rows a query gives through the DAO stand-in, each row's columns as texts
// joined by "|" (Null as ""), for comparing a table with what a test expects.
#include <string>
#include <vector>

#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"

namespace qvtest {

inline std::vector<std::string> DaoRows(dao::Database& db, const std::string& sql) {
    auto rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
    std::vector<std::string> rows;
    for (; !rs->Eof(); rs->MoveNext()) {
        std::string row;
        for (long i = 0; i < rs->Fields().Count(); ++i) row += (i ? "|" : "") + rs->Fields(i).GetValue().Text();
        rows.push_back(row);
    }
    rs->Close();
    return rows;
}

}  // namespace qvtest
