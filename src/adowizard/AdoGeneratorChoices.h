#pragma once
// Everything an ADO generator reads of the wizard at one generation, as plain values: the
// choices its connection and recordset blocks read, the fields, the "Reference fields by" style,
// how the recordset is referenced, the answers of the function chooser and the "Code options"
// page. The dialog fills it (frmCodeWizardADO::GeneratorChoices); a test may fill it itself.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "adowizard/ConnectionBlocks.h"
#include "codegen/CodeOptions.h"
#include "codegen/FieldBlocks.h"
#include "codegen/RecordsetOpening.h"

namespace qv {

struct AdoGeneratorChoices {
    // What `blocks` points to, kept alive with the choices.
    std::shared_ptr<clsRecordset> recordset;
    std::shared_ptr<clsConnection> dataEnvironment;
    ConnectionBlockChoices blocks;
    // "Reference fields by": 0 "Declare && set" ... 4 "Field array".
    int fieldStyle = 0;
    // Every field of the object in its order, and the fields the user left selected, in grid order.
    std::vector<std::shared_ptr<clsField>> allFields;
    std::vector<std::shared_ptr<clsField>> selectedFields;
    // "Reference query by": "Creating SQL string" instead of "Name".
    bool queryBySql = false;
    // The SQL text behind the object ("" when it cannot be read), read only when asked for.
    std::function<std::string()> recordsetSql;
    // The chooser: the value source or loop target ("Variables", "UDT", "Class", "Controls",
    // "String"), the dimension ("Single", "Array", "Collection"), the scope's prefix and name, the
    // export format's caption, the Find tab's method and value, the loop type (0 none).
    std::string source = "Variables";
    std::string variableType = "Single";
    std::string scopePrefix;
    std::string scopeName;
    std::string format;
    std::string findMethod;
    long loopType = 0;
    // The Recordset tab's target of a first or last record ("Variables", "UDT", "Class").
    std::string returnType = "Variables";
    // The provider of the wizard's open connection ("" without one).
    std::string provider;
    // The "Code options" page.
    CodeOptions options;

    // What the shared field blocks read; the field constants address the fields by their place
    // among all the object's fields, as the recordset opened on the object has them, or, when
    // `openedSelection` (a SELECT of the selected fields), by their place among the selected ones.
    FieldBlockChoices Fields(bool openedSelection = false) const {
        FieldBlockChoices fields;
        fields.dialect = CodeDialect::ADO;
        fields.fieldStyle = fieldStyle;
        fields.fields = selectedFields;
        for (std::size_t i = 0; i < selectedFields.size(); ++i)
            fields.positions.push_back(openedSelection ? static_cast<long>(i) : PositionOf(*selectedFields[i]));
        fields.recordset = recordset.get();
        fields.scopePrefix = scopePrefix;
        fields.scopeName = scopeName;
        fields.status = options.status;
        return fields;
    }
    // The field of `allFields` named `name` in any letter case; error 5, as a collection raises,
    // when there is none.
    clsField& FieldNamed(const std::string& name) const;
    // The recordset variable (the object's VBName); error 91 without an object.
    std::string RecordsetName() const;
    // The wizard's lines around the opened recordset for the bodies both wizards share: the
    // query comment, the connection and recordset declarations, their opening (by SQL text when
    // "Creating SQL string"). The functions read these choices, which must outlive them.
    RecordsetOpening Opening() const;

private:
    long PositionOf(const clsField& field) const {
        for (std::size_t i = 0; i < allFields.size(); ++i)
            if (allFields[i].get() == &field) return static_cast<long>(i);
        return field.Ordinal();
    }
};

}  // namespace qv
