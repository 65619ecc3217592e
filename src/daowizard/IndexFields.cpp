/*
 * Reads an index's fields from the user's database and joins their variable names or declarations
 * with commas. The result is decided after the trap has run: a missing item comes first, then a
 * cancel, then any other error.
 */
#include "daowizard/IndexFields.h"

#include "daowizard/UserDatabase.h"
#include "platform/dao/JetError.h"
#include "platform/dao/TableDef.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

// The trailing $ is VB's String suffix, so the name serves both as a variable and as a
// declaration.
constexpr const char* kFallback = "sFind$";

}  // namespace

std::optional<std::string> IndexFields::TableIndexFields(const DaoBlockChoices& choices, const std::string& table,
                                          const std::string& index, bool declarations) {
    std::string joined;
    bool missing = false;
    vb::ErrorTrap trap("frmCodeWizardDAO", "TableIndexFields");
    // A missing table, index or field ends the step quietly and is remembered in the flag.
    trap.Handle(dao::err::ItemNotFound, [&](const vb::Error&) {
        missing = true;
        return vb::ErrorTrap::Handled::Exit;
    });
    trap([&] {
        auto database = UserDatabase::For(choices);
        const auto& fields = database->TableDefs()(table).Indexes()(index).Fields();
        // An index whose fields the file does not tell has no key to seek on.
        if (fields.Count() == 0) missing = true;
        for (long i = 0; i < fields.Count(); ++i) {
            clsField field;
            // Type and name are both set before asking, as the convention builds the variable from
            // the two.
            field.iType(TableFieldType(*database, table, fields(i).Name()));
            field.sName(fields(i).Name());
            if (i > 0) joined += ",";
            joined += declarations ? field.VariableDeclare() : field.VariableName();
        }
    });
    if (missing) return kFallback;
    if (trap.Cancelled()) return std::nullopt;
    // After an error the keys joined so far are dropped, so a partial key is not returned.
    return trap.LastError() != 0 ? kFallback : joined;
}

int IndexFields::TableFieldType(dao::Database& database, const std::string& table, const std::string& field) {
    return database.TableDefs()(table).Fields()(field).Type();
}

}  // namespace qv
