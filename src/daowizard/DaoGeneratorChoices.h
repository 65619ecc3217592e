#pragma once
// Everything a DAO generator reads of the wizard at one generation: the choices its blocks read
// (database, recordset, fields), the "Reference fields by" style, and the answers of the
// function chooser's tab.
#include <string>

#include "codegen/CodeOptions.h"
#include "codegen/FieldBlocks.h"
#include "codegen/RecordTypeCode.h"
#include "codegen/RecordsetOpening.h"
#include "daowizard/DaoBlockChoices.h"

namespace qv {

struct DaoGeneratorChoices {
    DaoBlockChoices blocks;
    // "Reference fields by": 0 "Declare && set" ... 4 "Field array".
    int fieldStyle = 0;
    // The chooser: the value source ("Variables", "UDT", "Class", "Controls", "String"), the Find tab's
    // method and value ("FindFirst:Field", "Seek:Index", "Query:F1,F2"), the loop type (0 none),
    // the Recordset tab's target, the scope's prefix and name, the UDT tab's scope word
    // ("Private", "Public") and dimension ("Private Array" ... "Public Collection").
    std::string source = "Variables";
    std::string findMethod;
    long loopType = 0;
    std::string returnType = "Variables";
    std::string scopePrefix;
    std::string scopeName;
    std::string scopeWord = "Private";
    std::string dimensionAs;
    // The Loop tab: the dimension ("Single", "Array", "Collection") and, for the target "String",
    // the export format's caption ("Clipboard", "CSV", "HTML [Table]", "XML").
    std::string variableType = "Single";
    std::string format;
    // The "Code options" page (status code and its interval, the progress word).
    CodeOptions options;

    // The wizard's lines around the opened recordset for the bodies both wizards share: the
    // query comment, the database and recordset declarations, their opening. The functions read
    // these choices, which must outlive them.
    RecordsetOpening Opening() const;

    // What the shared class body and Type block read: the chosen object, its ticked fields, the
    // UDT tab's scope word and dimension.
    RecordTypeChoice RecordType() const;

    // What the shared field blocks read. The field constants address the fields in the recordset
    // the code opens: by their place in the table or query, or, when `openedSelection` (a SELECT
    // of the selected fields), by their place among the selected ones.
    FieldBlockChoices Fields(bool openedSelection = false) const {
        FieldBlockChoices fields;
        fields.dialect = CodeDialect::DAO;
        fields.fieldStyle = fieldStyle;
        fields.fields = blocks.selectedFields;
        for (std::size_t i = 0; i < blocks.selectedFields.size(); ++i)
            fields.positions.push_back(openedSelection ? static_cast<long>(i) : blocks.selectedFields[i]->Ordinal());
        fields.recordset = blocks.recordset;
        fields.scopePrefix = scopePrefix;
        fields.scopeName = scopeName;
        fields.status = options.status;
        return fields;
    }
};

}  // namespace qv
