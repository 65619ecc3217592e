/*
 * Writes the generated code's lines that declare and open the database and the recordset.
 * DatabaseVariable is the one source of the database's name, so declaration, opening and later use
 * agree. The two Set methods also register what they open in sections, from which the close and
 * release lines come; callers must therefore ask for the database before the recordset. Both run
 * under a trap and return an empty string after a cancel, while the Dim methods leave errors to
 * their caller.
 */
#include "daowizard/DatabaseBlocks.h"

#include "codegen/CodeLines.h"
#include "daowizard/frmCodeWizardDAO.h"
#include "naming/basNaming.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

// The order is the numbering of openMethod, 0 to 3, so inserting a value in the middle would shift
// the meaning of the choices.
enum OpenMethod { DefaultDatabase, OpenByPath, OpenByVariable, DatabaseObject };
// Compared with the recordset's iType: 0 is a table, 1 a query.
enum Kind { Table, Query };

// Turns a wizard state with no recordset chosen into VB's "object variable not set" error, which a
// trap can report, instead of dereferencing null.
const clsRecordset& RecordsetOf(const DaoBlockChoices& choices) {
    if (!choices.recordset) vb::Raise(vb::err::ObjectVariableNotSet);
    return *choices.recordset;
}

// The lines that give a parameter query its values and open it.
std::string ParameterQueryLines(const DaoBlockChoices& choices, const std::string& recordsetName,
                                const std::string& source) {
    const clsRecordset& recordset = RecordsetOf(choices);
    std::string lines = CodeLines::Line(1, {"Dim defQuery As DAO.QueryDef"}) +
                        CodeLines::Line(2, {"'Set the parameters for the query"}) +
                        CodeLines::Line(2, {"Set defQuery = ", DatabaseBlocks::DatabaseVariable(choices),
                                            ".QueryDefs(", source, ")"});
    // Values are assigned before OpenRecordset, since DAO refuses to open a query whose parameters
    // have no value.
    for (const auto& p : recordset.Parameters)
        lines += CodeLines::Line(2, {"defQuery.Parameters(", CodeLines::StringLiteral(p->sName()), ").Value = ",
                                     p->VariableName()});
    return lines + CodeLines::Line(1, {"Set ", recordsetName, " = defQuery.OpenRecordset(", choices.recordsetType, ")"});
}

}  // namespace

std::string DatabaseBlocks::DatabaseVariable(const DaoBlockChoices& choices) {
    // The user's own object variable is used as named; otherwise the naming convention supplies
    // the name.
    if (choices.openMethod == DatabaseObject) return choices.databaseObject;
    return basNaming::CurrentNaming().NameObject("DAO.Database", "Database");
}

std::string DatabaseBlocks::DatabaseDim(const DaoBlockChoices& choices) {
    if (choices.openMethod == DatabaseObject) return {};
    return CodeLines::Line({"'Declare and set database variables"}) + "Dim " + DatabaseVariable(choices) +
           " As DAO.Database";
}

std::string DatabaseBlocks::DatabaseSet(const DaoBlockChoices& choices, bool indent, CodeSections& sections) {
    std::string line;
    vb::ErrorTrap trap(frmCodeWizardDAO::FormName, "CodeDatabaseSet");
    trap([&] {
        const int tabs = indent ? 1 : 0;
        const std::string database = DatabaseVariable(choices);
        switch (choices.openMethod) {
            case DefaultDatabase: line = CodeLines::Line(tabs, {"Set ", database, " = DBEngine(0)(0)"}); break;
            case OpenByPath:
                line = CodeLines::Line(tabs, {"Set ", database, " = DBEngine(0).OpenDatabase(",
                                              CodeLines::StringLiteral(choices.databasePath), ")"});
                break;
            // The variable's name is written without quotes, so the path is read when the
            // generated code runs; the case above fixes it as a literal.
            case OpenByVariable:
                line = CodeLines::Line(tabs, {"Set ", database, " = DBEngine(0).OpenDatabase(",
                                              choices.pathVariable, ")"});
                break;
            default: break;
        }
        // The line is empty for an object variable, which is then not registered: the generated
        // code did not open that database and must not close it.
        if (!line.empty()) sections.Opened(database);
    });
    return trap.Cancelled() ? std::string() : line;
}

std::string DatabaseBlocks::RecordsetDim(const DaoBlockChoices& choices) {
    return CodeLines::Line({"Dim ", RecordsetOf(choices).VBName(), " as DAO.Recordset"});
}

std::string DatabaseBlocks::RecordsetSet(const DaoBlockChoices& choices, bool bySql, CodeSections& sections) {
    std::string lines;
    vb::ErrorTrap trap(frmCodeWizardDAO::FormName, "CodeRecordsetSet");
    trap([&] {
        const clsRecordset& recordset = RecordsetOf(choices);
        const std::string r = recordset.VBName();
        const std::string d = DatabaseVariable(choices);
        const std::string sql = basNaming::SQLVariable(false);
        const std::string source = bySql ? sql : CodeLines::StringLiteral(recordset.sName());
        // The order of the tests matters. A query set to be opened by SQL takes the SQL variable
        // whatever bySql says, and is tested before the parameters, so it needs no QueryDef. A
        // table "Orders" opened by name as dbOpenDynaset gives
        // OpenRecordset("Orders",dbOpenDynaset).
        if (recordset.iType() == Table)
            lines = CodeLines::Line(1, {"Set ", r, " = ", d, ".OpenRecordset(", source, ",", choices.recordsetType, ")"});
        else if (recordset.iType() == Query && choices.queryBySql)
            lines = CodeLines::Line(1, {"Set ", r, "= ", d, ".OpenRecordset(", sql, ", ", choices.recordsetType, ")"});
        else if (recordset.iType() == Query && recordset.HasParameters)
            lines = ParameterQueryLines(choices, r, source);
        else if (recordset.iType() == Query)
            lines = CodeLines::Line(1, {"Set ", r, " = ", d, ".OpenRecordset(", source, ", ", choices.recordsetType, ")"});
        sections.Opened(r);
    });
    return trap.Cancelled() ? std::string() : lines;
}

}  // namespace qv
