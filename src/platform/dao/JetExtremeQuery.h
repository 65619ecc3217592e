#pragma once
// SELECT Max(field) FROM table, and Min, answered from an index of the field: a select list of
// nothing but Max and Min of one text field of one table, with no other clause than a WHERE,
// reads only the rows that hold the answers, which JetExtremeSearch finds in the field's index
// ("WHERE rowid IN (JetExtremeRow(table, field, 1), ...)"); the list itself is left as it is, so
// the columns keep their names, types and values. A WHERE clause goes to the search as SQLite's
// text of its condition, over the table under its label ("JetExtremeRow(table, field, 1, label,
// condition)"), when it reads the table's fields alone (no parameter, no subquery); the search
// then walks the index as far as the first rows the condition keeps. Where no index serves the
// field, or the condition is not of that kind, the statement is left alone.
#include <cstddef>
#include <vector>

#include "platform/dao/JetLexer.h"

namespace dao {

struct TranslationContext;

class JetExtremeQuery {
public:
    // Rewrites the query beginning at token `start` (after a PARAMETERS clause).
    static void Rewrite(std::vector<JetToken>& tokens, size_t start, const TranslationContext& context);
};

}  // namespace dao
