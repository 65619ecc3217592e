#pragma once
// A code wizard's own lines around an opened recordset, handed to the bodies both wizards share
// (the "Loop" and "Recordset" tabs): the query comment and the SQL text rebuilt in the SQL
// variable ("" unless the recordset is opened from it); the connection or database declaration
// with its line end and the recordset declaration; the lines that open them (their close lines
// go into the sections). Called in the order their lines stand.
#include <functional>
#include <string>

#include "codegen/CodeSections.h"

namespace qv {

struct RecordsetOpening {
    std::function<std::string(CodeSections&)> queryLines;
    std::function<std::string()> objectDeclarations;
    std::function<std::string(CodeSections&)> objectOpening;
};

}  // namespace qv
