#pragma once
// The INSERT both code wizards build in the SQL variable of the generated code to add a record,
// one line a piece, one tab in:
//     sSQL = ""
//     sSQL = sSQL & "INSERT INTO "              (DAO: sSQL = sSQL+"INSERT INTO ")
//     sSQL = sSQL & " Table ("                  (ADO: bracketed when the name holds a blank or
//                                                "$"; DAO: always bracketed)
//     sSQL = sSQL & " [F1], "  ...  " [Fn]"
//     sSQL = sSQL & " ) "
//     sSQL = sSQL & " VALUES ("
//     sSQL = sSQL & "'" & Replace(CStr(v1), "'", "''") & "', "  ...  & "');"
// Every value is text between single quotes with its quotes doubled at run time, so that a value
// such as O'Brien neither breaks nor changes the statement.
#include <memory>
#include <string>
#include <vector>

#include "codegen/CodeDialect.h"
#include "naming/clsField.h"

namespace qv {

struct InsertChoice {
    CodeDialect dialect = CodeDialect::ADO;
    std::vector<std::shared_ptr<clsField>> fields;
    // The value source ("Variables", "UDT", "Class", "Controls") and the scope's prefix.
    std::string source;
    std::string scopePrefix;
    std::string table;
    std::string sqlVariable;
};

class InsertStatement {
public:
    // What a field's value is read from: the scope prefix and the variable ("Variables"), "." and
    // the property inside a With block on the object ("UDT", "Class"), the text box ("Controls").
    static std::string ValueOf(const std::string& source, const std::string& scopePrefix, const clsField& field);
    static std::string Lines(const InsertChoice& choice);
};

}  // namespace qv
