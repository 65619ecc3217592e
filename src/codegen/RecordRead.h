#pragma once
// What both code wizards write after opening a recordset to read one record or to count them:
//   FirstOrLast   If R.EOF = False Then / R.MoveFirst (or R.MoveLast) / the fields read into
//                 the target ("Variables", "UDT", "Class"), no indent
//   Count         If R.EOF = False Then / [DAO: TAB R.MoveLast, so that the count is complete] /
//                 TAB count = R.RecordCount, the count variable (Long "RecordCount") declared
// The caller closes the If ("End If ").
#include <string>

#include "codegen/CodeDialect.h"
#include "codegen/CodeSections.h"
#include "codegen/FieldBlocks.h"

namespace qv {

class RecordRead {
public:
    static std::string FirstOrLast(const FieldBlockChoices& fields, CodeSections& sections,
                                   const std::string& recordsetName, bool last, const std::string& target);
    static std::string Count(CodeDialect dialect, const std::string& recordsetName, CodeSections& sections);
};

}  // namespace qv
