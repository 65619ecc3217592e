#pragma once
// The "Find" tab of the ADO code wizard: code that finds records of the chosen table and reads
// (9), edits or adds (10), edits (11) or deletes (12) them, located by
//   "Find:Field"      R.Find "[Field] = " & value; a loop moves on with the same search from the
//                     next record (",1 ,adSearchForward");
//   "Seek:Index"      R.Index and R.Seek Array(index columns), adSeekFirstEQ; the record found is
//                     handled once, loop or not: nothing moves a Seek on to a next match;
//   "Query:F1,F2"     the recordset opened on a SELECT of the selected fields WHERE each key field
//                     equals its variable; a loop moves on with R.MoveNext.
// The shape of the body (found test, loop, edit-or-add) is the one both wizards share.
#include <string>

namespace qv {

class frmCodeWizardADO;

class AdoFindGenerator {
public:
    // The body, with the placeholders; after a Cancel the text built so far. "CodeCreateFind".
    static std::string CodeCreateFind(frmCodeWizardADO& wizard, long& code);
};

}  // namespace qv
