#pragma once
// The SQL text behind a saved query or view put into the SQL variable of the generated code, the
// same in both code wizards: "'Create query: " with the object's description (or its name when it
// has none) on one line, the lines that build the text (every double quote of it doubled), an
// empty line. "" when the rebuild gives nothing (a cancelled report).
#include <string>

#include "codegen/CodeDialect.h"
#include "codegen/CodeSections.h"
#include "naming/clsRecordset.h"

namespace qv {

class StoredQuery {
public:
    static std::string Lines(CodeDialect dialect, const clsRecordset& recordset, const std::string& statement,
                             CodeSections& sections);
};

}  // namespace qv
