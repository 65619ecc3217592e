#pragma once
// What a find does with the records it locates, the same shape in both code wizards:
//
//   no loop      locate / If <end test> = False Then / action / End If
//   loop         locate / loop start on the end test / action / next record / loop end
//   code 10      with a loop: locate / If <end test> = True Then / add / Else / loop start /
//                edit / next record / loop end / End If (so that nothing found adds a record);
//                without: locate / If <end test> = False Then / edit / Else / add / End If
//   once         a locate that cannot move on to the next match (Seek) writes the no-loop form
//                whatever the loop choice: a loop without a next-record line never ends
//
// Actions by code: 9 reads the fields into the values (no indent), 11 edits (the values into the
// fields, then the update), 12 deletes, 10 edits or adds. An edit starts with the dialect's edit
// line (DAO "R.Edit"; ADO has none), an add with "R.AddNew"; both end with "R.Update"; all of
// them one tab in.
#include <string>

#include "codegen/CodeDialect.h"
#include "codegen/CodeSections.h"
#include "codegen/FieldBlocks.h"

namespace qv {

struct FindLocate {
    std::string locate;      // whole lines before the found test
    std::string endTest;     // "R.EOF", "R.NoMatch"
    std::string nextRecord;  // a whole line, or "" when the locate cannot move on
};

struct FindBodyChoice {
    CodeDialect dialect = CodeDialect::ADO;
    int code = 9;
    long loopType = 0;
    // The value source: "Variables", "UDT", "Class", "Controls".
    std::string source;
    std::string recordsetName;
};

class FindBody {
public:
    static std::string Lines(const FindBodyChoice& choice, const FieldBlockChoices& fields, const FindLocate& locate,
                             CodeSections& sections);
};

}  // namespace qv
