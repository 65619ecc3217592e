#pragma once
// The record export both code wizards write when a loop reads into a String: the lines before the
// loop, the lines that add one record to the text, and the lines after it (the clipboard or a
// file in the application's folder named after the recordset). The loop frame around them is the
// wizard's own.
//
//   format          text variable   one record                                      after
//   "Clipboard"     sClipboard$     "v1"<tab>"v2"<CR LF>                            Clipboard.SetText
//   "CSV"           sCSV$           "v1","v2"<CR LF>                                S.CSV
//   "HTML [Table]"  sHTML$          <TR><CR LF><TD>v1</TD><TD>v2</TD></TR><CR LF>   S.HTM
//   "XML"           sXML$           <tab><S F1="v1"><CR LF><tab><tab><F2>v2</F2>... S.XML
// Values are escaped at run time: delimited values between double quotes with their quotes
// doubled; HTML and XML values with &, <, > and " as entities and carriage returns, line feeds and
// tabs as character references (so that a reader gives them back unchanged). Field names and the title are
// escaped as they are written. Numbers and Booleans are read Null-safe (a Null is 0); dates and
// texts as "" & value (a Null is empty). Binary fields have no text form: they are left out, and
// a comment before the loop names them.
#include <optional>
#include <string>

#include "codegen/FieldBlocks.h"

namespace qv {

enum class ExportFormat { Clipboard, Csv, Html, Xml };

class ExportBlocks {
public:
    // The format a chooser caption names; nullopt for any other caption.
    static std::optional<ExportFormat> FormatOf(const std::string& caption);
    static std::string Variable(ExportFormat format);
    // The routine errors of the format's export are reported as: "CodeLoopString" (Clipboard and
    // CSV), "CodeLoopStringHTML", "CodeLoopStringXML".
    static const char* Routine(ExportFormat format);
    // The constants or the start of the text into `sections.before`, and the text variable
    // declared. Errors are reported as the form's export routine ("CodeLoopString" ...).
    static void Before(const FieldBlockChoices& choices, ExportFormat format, CodeSections& sections);
    // The lines that add the current record to the text, at two tabs.
    static std::string RecordLines(const FieldBlockChoices& choices, ExportFormat format);
    // The end of the text and where it goes into `sections.after`.
    static void After(const FieldBlockChoices& choices, ExportFormat format, CodeSections& sections);
};

}  // namespace qv
