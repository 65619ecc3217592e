#pragma once
// The aggregate functions of Jet SQL that SQLite has not: First and Last (the value of a group's
// first or last row, Null included), StDev and Var (of a sample) and StDevP and VarP (of the
// whole population), which skip Null values and are Null where too few values are left.
// First and Last also take a second argument, a condition that keeps a row out of the group
// when it is not true: a crosstab's cell counts only the rows of its heading.
struct sqlite3;

namespace dao {

class JetAggregates {
public:
    static void Register(sqlite3* db);
};

}  // namespace dao
