#pragma once
// Puts a saved query of a real Jet file back together as Jet SQL from the rows the file keeps
// for it (table MSysQueries): type, parameters, tables, joins, columns, criteria, grouping and
// order, each row an attribute with its names, expression and flag.
#include <string>
#include <vector>

#include "platform/dao/Schema.h"

namespace dao {

struct SavedQueryRow {
    int attribute = 0;
    std::string name1;
    std::string name2;
    std::string expression;
    long flag = 0;
};

class SavedQueryText {
public:
    // Fills the SQL, type and parameters of `query` from its rows (in the file's order).
    static void Build(const std::vector<SavedQueryRow>& rows, QueryInfo& query);
};

}  // namespace dao
