#pragma once
// The INSERT both code wizards build in the SQL variable of the generated code to add a record,
// one line a piece, one tab in:
//     sSQL = ""
//     sSQL = sSQL & "INSERT INTO "              (DAO: sSQL = sSQL+"INSERT INTO ")
//     sSQL = sSQL & " [Table] ("                (names quoted as SqlNames does for the engine)
//     sSQL = sSQL & " [F1], "  ...  " [Fn]"
//     sSQL = sSQL & " ) "
//     sSQL = sSQL & " VALUES ("
//     sSQL = sSQL & v1 & ", "  ...  & vn & ");"
// Each value is written by its field's type (clsField::SqlValue): numbers and dates without the
// regional settings, Booleans as the engine reads them, texts between single quotes with their
// quotes doubled at run time (O'Brien neither breaks nor changes the statement), a Variant's Null
// as NULL. A text box holds text: its value goes in as text, for the engine to convert.
// Binary fields have no SQL literal: they are left out, and a comment line says so. A query's
// calculated columns take no value and are left out too (FieldBlocks::Writable).
#include <memory>
#include <string>
#include <vector>

#include "codegen/CodeDialect.h"
#include "codegen/SqlNames.h"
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
    SqlSyntax syntax = SqlEngine::Jet;
};

class InsertStatement {
public:
    // What a field's value is read from: the scope prefix and the variable ("Variables"), "." and
    // the property inside a With block on the object ("UDT", "Class"), the text box ("Controls").
    static std::string ValueOf(const std::string& source, const std::string& scopePrefix, const clsField& field);
    // The value's SQL literal as a Visual Basic expression (see above).
    static std::string SqlValueOf(const InsertChoice& choice, const clsField& field);
    static std::string Lines(const InsertChoice& choice);
};

}  // namespace qv
