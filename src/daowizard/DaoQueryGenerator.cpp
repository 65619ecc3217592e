/*
 * Writes the code that executes a query or creates one, as one switch between a fixed start and
 * end. The start declares the database variable and the end holds the placeholders for closing and
 * releasing objects. In between, each case opens the database before any line that uses it. A
 * cancel in any step discards the text.
 */
#include "daowizard/DaoQueryGenerator.h"

#include "codegen/CodeLines.h"
#include "codegen/CodeText.h"
#include "codegen/QueryCodes.h"
#include "daowizard/DatabaseBlocks.h"
#include "daowizard/SqlBlocks.h"
#include "naming/basNaming.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {


// Without parameters one Execute line is enough. Otherwise the values have to be set on a QueryDef
// first: a parameter "pID" gives .Parameters("pID") = followed by its variable, inside the With
// block, and defQuery.Execute comes last.
std::string ExecuteByNameLines(const DaoBlockChoices& blocks) {
    const clsRecordset& query = *blocks.recordset;
    const std::string d = DatabaseBlocks::DatabaseVariable(blocks);
    const std::string name = CodeLines::StringLiteral(query.sName());
    if (!query.HasParameters) return CodeLines::Line({d, ".Execute ", name});
    std::string lines = CodeLines::Line({"Dim defQuery as DAO.QueryDef"}) +
                        CodeLines::Line({"Set defQuery = ", d, ".QueryDefs(", name, ")"}) +
                        CodeLines::Line({"With defQuery"});
    for (const auto& p : query.Parameters)
        lines += CodeLines::Line(1, {".Parameters(", CodeLines::StringLiteral(p->sName()), ") = ", p->VariableName()});
    return lines + CodeLines::Line({"End With"}) + CodeLines::Line({"defQuery.Execute"});
}

}  // namespace

std::string DaoQueryGenerator::Create(const DaoGeneratorChoices& choices, int code, CodeSections& sections) {
    const DaoBlockChoices& blocks = choices.blocks;
    std::string text;
    vb::ErrorTrap trap("frmCodeWizardDAO", "CodeCreateQuery");
    // DatabaseDim ends without a line end, so the CR LF closes its Dim line. For an object
    // variable it returns nothing, and only the CR LF remains.
    trap([&] { text += DatabaseBlocks::DatabaseDim(blocks) + "\r\n"; });
    trap([&] {
        const std::string d = DatabaseBlocks::DatabaseVariable(blocks);
        // The generated lines refer to the SQL text by this variable name, so the lines from
        // RecordsetBySQL must stand before the ones that use it.
        const std::string sql = basNaming::SQLVariable(false);
        switch (code) {
            case QueryCode::ExecuteSql:
                CodeText(text) << DatabaseBlocks::DatabaseSet(blocks, false, sections) << "\r\n"
                               << SqlBlocks::RecordsetBySQL(blocks, true, sections) << CodeLines::Line({d, ".Execute ", sql});
                break;
            case QueryCode::ExecuteByName:
                text += DatabaseBlocks::DatabaseSet(blocks, false, sections) + "\r\n" + ExecuteByNameLines(blocks);
                break;
            case QueryCode::CreateQuery:
                // New gives a QueryDef that belongs to no database yet, so it can be created
                // before the database is opened.
                CodeText(text) << CodeLines::Line({"Dim defQuery as DAO.QueryDef"})
                               << CodeLines::Line({"Set defQuery = New DAO.QueryDef"})
                               << DatabaseBlocks::DatabaseSet(blocks, false, sections) << "\r\n"
                               << SqlBlocks::RecordsetBySQL(blocks, true, sections);
                // Name and SQL are set before Append, because DAO saves the query under that name
                // when it is appended.
                text += CodeLines::Line({"With defQuery"}) +
                        CodeLines::Line(1, {".Name = ", CodeLines::StringLiteral(blocks.recordset->sName())}) +
                        CodeLines::Line(1, {".SQL = ", sql}) + CodeLines::Line({"End With"}) +
                        CodeLines::Line({d, ".QueryDefs.Append defQuery"});
                break;
            // Any other code adds nothing, leaving just the declaration and the placeholders.
            default: break;
        }
    });
    trap([&] { text += "\r\n$OBJECTSCLOSE$$OBJECTSNOTHING$"; });
    return trap.Cancelled() ? std::string() : text;
}

}  // namespace qv
