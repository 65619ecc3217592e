#pragma once
// The "Loop" generator of the DAO code wizard: the shared loop body (RecordLoopCode) written with
// the wizard's database, recordset and SQL blocks; the database opened with its line indented,
// the recordset by the table's or query's name, no move to the first record on a forward-only
// recordset.
#include <string>

#include "codegen/CodeSections.h"
#include "daowizard/DaoGeneratorChoices.h"

namespace qv {

class DaoLoopGenerator {
public:
    static std::string Create(const DaoGeneratorChoices& choices, int code, CodeSections& sections);
};

}  // namespace qv
