/*
 * Puts a heading comment and a closing empty line around the lines SqlRebuild makes.
 */
#include "codegen/StoredQuery.h"

#include "codegen/CodeLines.h"
#include "codegen/SqlRebuild.h"

namespace qv {

std::string StoredQuery::Lines(CodeDialect dialect, const clsRecordset& recordset, const std::string& statement,
                               CodeSections& sections) {
    // OneLine matters here: a line break in the description would end the comment and leave the
    // rest as code.
    const std::string heading = CodeLines::Line(
        {"'Create query: ", CodeLines::OneLine(recordset.Description.empty() ? recordset.sName() : recordset.Description)});
    const std::string rebuilt = SqlRebuild::Lines(dialect, statement, true, sections);
    return rebuilt.empty() ? std::string() : heading + rebuilt + CodeLines::EmptyLine();
}

}  // namespace qv
