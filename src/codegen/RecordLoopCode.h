#pragma once
// The body both code wizards write for the "Loop" tab: the chosen recordset opened and walked
// record by record, for the five loop functions
//
//   13 "Just loop"              a comment where the user's code goes
//   14 "Read"                   each record read into variables, a UDT or class object (single,
//                               array, collection), or, for the target "String", exported
//   18 "Read, Edit && Update"   read into variables, written back, updated
//   19 "Edit && Update"         variables written into each record, updated
//   20 "Delete"                 deleted from the last record to the first
//
// and the record exports of code 14 ("Clipboard", "CSV", "HTML [Table]", "XML"). The lines that
// declare and open the connection or database and the recordset are each wizard's own blocks,
// handed in as its RecordsetOpening; the rest is one text with these differences of dialect:
//
//                                        ADO                     DAO
//   first-record move, 13 and 14         none                    unless forward-only
//   first-record move, 18 and 19         none                    always
//   edit line before the write-back      none                    R.Edit
//   last-record move of 20               always                  only without status code (the
//                                                                status set-up has moved there)
//   first-record move of an export       always                  unless forward-only
//   loop of the delimited exports        While...Wend            the chosen loop type
//   loop of the HTML and XML exports     While...Wend            While...Wend
//
// Every other code, and code 14 with a format no export has, gives only the opening and closing
// lines. Errors are reported as the dialect's form's "CodeCreateLoop" (the exports under their
// own names); Cancel gives "".
#include <string>

#include "codegen/CodeOptions.h"
#include "codegen/CodeSections.h"
#include "codegen/ExportBlocks.h"
#include "codegen/FieldBlocks.h"
#include "codegen/RecordsetOpening.h"

namespace qv {

// The wizard's own lines (RecordsetOpening) and the choices the loop reads.
struct RecordLoopChoices : RecordsetOpening {
    // The dialect, the reference style, the selected fields, the recordset, the scope and the
    // status flag the field blocks read.
    FieldBlockChoices fields;
    // The "Code options" page: the status code and its interval.
    CodeOptions options;
    // The chooser: loop type (1 to 5), target ("Variables", "UDT", "Class", "String"), dimension
    // ("Single", "Array", "Collection") and the export format's caption.
    int loopType = 1;
    std::string source = "Variables";
    std::string variableType = "Single";
    std::string format;
    // The recordset is opened forward-only (DAO refuses to move back to the first record).
    bool forwardOnly = false;
};

class RecordLoopCode {
public:
    // The body for function `code`, with "$CONSTANTS$", "$OBJECTSCLOSE$" and "$OBJECTSNOTHING$"
    // on lines of their own.
    static std::string Create(const RecordLoopChoices& choices, long code, CodeSections& sections);
    // The opening, the loop that adds each record to the text and its end; the lines before and
    // after the loop go into `sections`.
    static std::string Export(const RecordLoopChoices& choices, ExportFormat format, CodeSections& sections);
};

}  // namespace qv
