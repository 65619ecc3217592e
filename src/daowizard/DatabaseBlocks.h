#pragma once
// The blocks every DAO generator starts with: the database variable declared and opened, the
// recordset declared and opened; each opening puts its close and release lines in front of the
// earlier ones, so the recordset closes before its database.
//
//   open method  database line                                    close/release
//   0            Set D = DBEngine(0)(0)                           yes
//   1            Set D = DBEngine(0).OpenDatabase("path")         yes
//   2            Set D = DBEngine(0).OpenDatabase(variable)       yes
//   3            none: the object variable named is used as D     no
//
//   recordset                          opening
//   table                              Set R = D.OpenRecordset(source,type)   (no blank)
//   query by name                      Set R = D.OpenRecordset(source, type)
//   query by name with parameters      through defQuery, a QueryDef given the parameter values
//   query by "Creating SQL string"     Set R= D.OpenRecordset(SQL, type)      (no blank before =)
// The source is the name as a literal, or the convention's SQL variable when the generator built
// the SQL text first.
#include <string>

#include "codegen/CodeSections.h"
#include "daowizard/DaoBlockChoices.h"

namespace qv {

class DatabaseBlocks {
public:
    // The name the generated code addresses the database by.
    static std::string DatabaseVariable(const DaoBlockChoices& choices);
    // "'Declare and set database variables", CR LF, "Dim D As DAO.Database" (no line end); "" for
    // an object variable.
    static std::string DatabaseDim(const DaoBlockChoices& choices);
    // The opening line, a tab in front with `indent`. "CodeDatabaseSet"; "" after a Cancel.
    static std::string DatabaseSet(const DaoBlockChoices& choices, bool indent, CodeSections& sections);
    // "Dim R as DAO.Recordset" and the line end.
    static std::string RecordsetDim(const DaoBlockChoices& choices);
    // The opening lines; `bySql`: the generator built the SQL text in the SQL variable.
    // "CodeRecordsetSet"; "" after a Cancel.
    static std::string RecordsetSet(const DaoBlockChoices& choices, bool bySql, CodeSections& sections);
};

}  // namespace qv
