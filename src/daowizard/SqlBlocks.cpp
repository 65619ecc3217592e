/*
 * Hands the wizard's choices to the shared SQL generators: FindQuery composes a statement from
 * fields and keys, while RecordsetBySQL first fetches one stored in the user's database.
 */
#include "daowizard/SqlBlocks.h"

#include "codegen/FindQuery.h"
#include "codegen/SqlNames.h"
#include "codegen/StoredQuery.h"
#include "daowizard/UserDatabase.h"
#include "daowizard/frmCodeWizardDAO.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

std::string SqlBlocks::FindQuery(const DaoBlockChoices& choices, const std::string& table,
                                 const std::string& keys, CodeSections& sections) {
    // The lambda holds choices by reference, so the query description must be used up within this
    // call.
    const FindQueryChoice query{CodeDialect::DAO, choices.selectedFields,
                                [&choices](const std::string& name) -> clsField& { return choices.FieldNamed(name); },
                                table, keys, SqlNames::FieldNames(choices.allFields), SqlEngine::Jet};
    return qv::FindQuery::Lines(query, sections);
}

std::string SqlBlocks::RecordsetBySQL(const DaoBlockChoices& choices, bool force, CodeSections& sections) {
    if (!choices.queryBySql && !force) return {};
    std::string statement;
    vb::ErrorTrap trap(frmCodeWizardDAO::FormName, "CodeRecordsetBySQL");
    trap([&] {
        // This may be the database the wizard keeps open for its run, so it is only let go at the
        // end of the block, not closed.
        auto database = UserDatabase::For(choices);
        statement = database->QueryDefs()(choices.recordset->sName()).SQL();
    });
    if (trap.Cancelled()) return {};
    return StoredQuery::Lines(CodeDialect::DAO, *choices.recordset, statement, sections);
}

}  // namespace qv
