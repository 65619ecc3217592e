#pragma once
// The "Find" tab of the DAO code wizard: code that locates a record and reads it (9), edits it or
// adds it when it is not there (10), edits it (11) or deletes it (12), optionally for every
// record that matches.
//
//   method      locate                                 found test            next record
//   FindFirst   R.FindFirst "[F] = value"              R.NoMatch = False     R.FindNext "[F] = value"
//   Seek        R.Index = "I" / R.Seek "=", keys       R.NoMatch = False     (never looped)
//   Query       the recordset opened on a SELECT       R.EOF = False         R.MoveNext
//               WHERE the fields equal their values
// Text values in a criterion have their quotes doubled at run time, dates stand between "#".
// Code 10 with a loop adds when nothing matches and otherwise edits every match:
//   locate / If R.NoMatch = True Then (R.EOF for Query) / AddNew ... Update / Else /
//   loop: Edit ... Update, next record / End If
#include <string>

#include "codegen/CodeSections.h"
#include "daowizard/DaoGeneratorChoices.h"

namespace qv {

class DaoFindGenerator {
public:
    // The body with its placeholders; "" after a Cancel. "CodeCreateFind".
    static std::string Create(const DaoGeneratorChoices& choices, int code, CodeSections& sections);
};

}  // namespace qv
