/*
 * Writes the VB code that finds records and then reads, edits, adds or deletes them.
 * CodeCreateFind splits the chosen find method into a method and a value, writes the declarations
 * and the opening, and leaves the body to FindBody. LocateBy supplies what differs between the
 * methods: the lines that locate a record, the end test and the lines that move on.
 */
#include "adowizard/AdoFindGenerator.h"

#include "adowizard/AdoGeneratorChoices.h"
#include "adowizard/AdoSqlBlocks.h"
#include "adowizard/ConnectionBlocks.h"
#include "adowizard/frmCodeWizardADO.h"
#include "codegen/CodeLines.h"
#include "codegen/CodeText.h"
#include "codegen/FieldBlocks.h"
#include "codegen/FindBody.h"
#include "codegen/FindMethodChoice.h"
#include "codegen/SqlNames.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

// The one function code this file treats specially; the others pass through to FindBody unchanged.
constexpr int Delete = 12;

FindLocate LocateBy(frmCodeWizardADO& wizard, const AdoGeneratorChoices& choices, const std::string& method,
                    const std::string& value) {
    const std::string r = choices.RecordsetName();
    if (method == "Find") {
        // The VB string literal opened here is continued by ForFindFirst: for the field City the
        // text begins "[City] = and the field adds the rest. A value that names no field raises
        // error 5 in FieldNamed.
        const std::string criterion = "\"" + SqlNames::QuotedInLiteral(value, SqlEngine::Jet) + " = " +
                                      choices.FieldNamed(value).ForFindFirst();
        // The 1 skips the current record; without it the repeated search would stop at the same
        // match again and the loop would not end.
        return {CodeLines::Line({r, ".Find ", criterion}), r + ".EOF",
                CodeLines::Line({r, ".Find ", criterion, ",1 ,adSearchForward"})};
    }
    // Index is written before Seek because Seek searches the index that is current.
    if (method == "Seek")
        return {CodeLines::Line({r, ".Index = ", CodeLines::StringLiteral(value)}) +
                    CodeLines::Line({r, ".Seek Array(", wizard.ADOTableIndexFields(choices.recordset->ObjectText(), value, false),
                                     "), adSeekFirstEQ"}),
                r + ".EOF", ""};
    // The recordset already holds only the matching records, so there is nothing to locate.
    return {"", r + ".EOF", CodeLines::Line({r, ".MoveNext"})};
}

}  // namespace

std::string AdoFindGenerator::CodeCreateFind(frmCodeWizardADO& wizard, long& code) {
    CodeSections& sections = wizard.Sections();
    AdoGeneratorChoices choices;
    std::string method, value;
    vb::ErrorTrap trap("frmCodeWizardADO", "CodeCreateFind");
    trap([&] {
        choices = wizard.GeneratorChoices();
        const FindMethodChoice find = FindMethodChoice::Of(choices.findMethod);
        method = find.method;
        value = find.value;
    });
    const bool byQuery = method == "Query";
    // The key condition exists only in the SQL text, so a query must open by SQL even when the
    // user chose to reference it by name.
    const bool bySql = byQuery || choices.queryBySql;
    // If the third and fifth fields are selected, their positions are 2 and 4 on the whole object,
    // but 0 and 1 in the SELECT a query opens.
    const FieldBlockChoices fields = choices.Fields(byQuery);
    const ConnectionBlockChoices& blocks = choices.blocks;
    std::string text;
    trap([&] { text += "$CONSTANTS$\r\n" + AdoSqlBlocks::RecordsetBySQL(choices, false, sections); });
    trap([&] {
        if (bySql) text += AdoSqlBlocks::FindQuery(choices, choices.recordset->ObjectText(), value, sections);
    });
    trap([&] { text += ConnectionBlocks::ConnectionDim(blocks) + "\r\n" + ConnectionBlocks::RecordsetDim(blocks); });
    trap([&] {
        // Deleting uses no field values, so the field declarations and settings are left out.
        if (code == Delete)
            CodeText(text) << ConnectionBlocks::ConnectionSet(blocks, true, sections)
                           << ConnectionBlocks::RecordsetSet(blocks, bySql, sections) << CodeLines::EmptyLine();
        else
            CodeText(text) << FieldBlocks::Dim(fields, sections) << ConnectionBlocks::ConnectionSet(blocks, true, sections)
                           << ConnectionBlocks::RecordsetSet(blocks, bySql, sections) << FieldBlocks::Set(fields)
                           << CodeLines::EmptyLine();
    });
    trap([&] {
        const FindBodyChoice body{CodeDialect::ADO, static_cast<int>(code), choices.loopType, choices.source,
                                  choices.RecordsetName()};
        text += FindBody::Lines(body, fields, LocateBy(wizard, choices, method, value), sections);
    });
    trap([&] { text += "\r\n$OBJECTSCLOSE$\r\n$OBJECTSNOTHING$\r\n"; });
    return text;
}

}  // namespace qv
