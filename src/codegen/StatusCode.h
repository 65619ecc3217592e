#pragma once
// The progress ("status") code that loop generators put around a record loop: set-up lines before
// the loop, with the status variables declared, and update lines inside it that count the record,
// work out the percentage and, at the chosen interval, build the progress text and yield.
//
//   interval             test in the loop                           after the status lines
//   0 each record        none (the lines stand at one tab)          none
//   1 every 10th record  If C Mod 10 = 0 Then                       End If
//   2 1% records         If PC <> PP Then                           End If, then PP = PC
//   3 5% records         If C Mod ST = 0 Then (ST = RC / 20, >= 1)  End If
//   4 0.5 seconds        If (Timer() - TC) > 0.5 Then               TC = Timer(), End If
//   5 1 second           the same with 1
// The DAO text moves to the last record before it reads the record count (a DAO recordset counts
// only the records it has visited); the ADO text reads it at once.
#include <string>

#include "codegen/CodeOptions.h"
#include "codegen/CodeSections.h"

namespace qv {

class StatusCode {
public:
    // "" without the status code. Otherwise the set-up lines, and the declarations of the status
    // variables appended to `sections`. Errors are reported as the form's "CodeStatusOpen".
    static std::string Open(const CodeOptions& options, const std::string& recordsetName,
                            CodeSections& sections);
    // "" without the status code; otherwise the update lines for inside the loop.
    static std::string Update(const CodeOptions& options);
};

}  // namespace qv
