#include "adowizard/AdoSqlBlocks.h"

#include "codegen/CodeLines.h"
#include "codegen/FindQuery.h"
#include "codegen/SqlNames.h"
#include "codegen/SqlRebuild.h"
#include "platform/vb/Error.h"

namespace qv {

namespace {

constexpr int kRoutine = 2;  // clsRecordset::iType of a stored procedure or function

// Whether FROM names the recordset's source as a call: a server's set-returning function is
// called ("f()"), while a Jet saved query, listed as a procedure too, is read by its name.
bool ReadAsCall(const AdoGeneratorChoices& choices) {
    return choices.recordset && choices.recordset->iType() == kRoutine && choices.blocks.syntax.engine != SqlEngine::Jet;
}

}  // namespace

std::string AdoSqlBlocks::RecordsetBySQL(const AdoGeneratorChoices& choices, bool force, CodeSections& sections) {
    if (!force && !choices.queryBySql) return {};
    if (!choices.recordset) vb::Raise(vb::err::ObjectVariableNotSet);
    const clsRecordset& recordset = *choices.recordset;
    const std::string statement = choices.recordsetSql ? choices.recordsetSql() : std::string();
    const std::string heading = CodeLines::Line(
        {"'Create query: ", CodeLines::OneLine(recordset.Description.empty() ? recordset.sName() : recordset.Description)});
    return heading + SqlRebuild::Lines(CodeDialect::ADO, statement, true, sections) + CodeLines::EmptyLine();
}

std::string AdoSqlBlocks::FindQuery(const AdoGeneratorChoices& choices, const std::string& table,
                                    const std::string& keys, CodeSections& sections) {
    const FindQueryChoice query{CodeDialect::ADO, choices.selectedFields,
                                [&choices](const std::string& name) -> clsField& { return choices.FieldNamed(name); },
                                table, keys, SqlNames::FieldNames(choices.allFields), choices.blocks.syntax,
                                ReadAsCall(choices)};
    return qv::FindQuery::Lines(query, sections);
}

}  // namespace qv
