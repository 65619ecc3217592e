#pragma once
// SELECT Max(field) FROM table, and Min, answered from an index of the field: a select list of
// nothing but Max and Min of one text field of one table, with no other clause, reads only the
// rows that hold the answers, which JetExtremeSearch finds in the field's index ("WHERE rowid IN
// (JetExtremeRow(table, field, 1), ...)"); the list itself is left as it is, so the columns keep
// their names, types and values. Where no index serves the field, the statement is left alone.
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
