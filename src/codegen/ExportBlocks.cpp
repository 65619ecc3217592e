/*
 * Generates the Visual Basic lines that turn the records of a recordset into one text. Before
 * writes the declaration and the opening, RecordLines the lines that append one record, and After
 * the closing and the delivery. They need the same choices and format in all three calls, because
 * they agree on the variable's name, on the separator constants and on the tags that one opens and
 * another closes. The C++ strings hold Visual Basic source that itself holds HTML or XML, so a
 * quote may be escaped at several levels.
 */
#include "codegen/ExportBlocks.h"

#include <vector>

#include "codegen/CodeLines.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Strings.h"

namespace qv {

namespace {

// Text escaped for HTML and XML as it is written into the generated code.
std::string Escaped(const std::string& text) {
    // The ampersand has to go first: replaced after "<", it would turn the fresh "&lt;" into
    // "&amp;lt;".
    std::string escaped = vb::Replace(text, "&", "&amp;");
    escaped = vb::Replace(escaped, "<", "&lt;");
    escaped = vb::Replace(escaped, ">", "&gt;");
    return vb::Replace(escaped, "\"", "&quot;");
}

// The expression that escapes `value` for HTML and XML when the generated code runs. Carriage
// returns, line feeds and tabs become character references as well: an XML reader would turn a
// CR LF into a line feed and, in the first field's attribute, any of them into a blank.
std::string EscapedAtRunTime(const std::string& value) {
    // The innermost Replace runs first in the generated code, and it is the one for "&", so the
    // ampersands of the entities added further out are not escaped again. The four quotes in a row
    // are the Visual Basic literal for a single double quote.
    return "Replace(Replace(Replace(Replace(Replace(Replace(Replace(" + value +
           ", \"&\", \"&amp;\"), \"<\", \"&lt;\"), \">\", \"&gt;\"), \"\"\"\", \"&quot;\"), vbCr, \"&#13;\"), "
           "vbLf, \"&#10;\"), vbTab, \"&#9;\")";
}

// The field's value as text: numbers and Booleans Null-safe, dates and texts as "" & value.
std::string ValueText(const FieldBlockChoices& choices, std::size_t i) {
    const clsField& field = *choices.fields[i];
    const std::string reference = FieldBlocks::FieldReference(choices, i);
    // Joining a Null to "" gives an empty string in Visual Basic, so texts and dates need no
    // NullSafe; CStr would fail on a Null, so numbers go through it first.
    return field.HoldsNumber() ? "CStr(" + field.NullSafe(reference) + ")" : "\"\" & " + reference;
}

// The places of the fields whose values are text: bytes have no text form and are left out.
std::vector<std::size_t> TextFields(const FieldBlockChoices& choices) {
    // Places in choices.fields are returned, not the fields, because FieldReference takes such a
    // place and a count over the filtered fields alone would name the wrong one.
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i < choices.fields.size(); ++i)
        if (!choices.fields[i]->HoldsBytes()) places.push_back(i);
    return places;
}

// "'Binary fields are left out of the text: F1, F2", or nothing when there are none.
std::string LeftOutComment(const FieldBlockChoices& choices) {
    std::vector<std::string> names;
    for (const auto& field : choices.fields)
        if (field->HoldsBytes()) names.push_back(field->sName());
    // The names are flattened to one line, since a line break inside a field name would end the
    // comment early and leave the rest as code.
    if (names.empty()) return {};
    return CodeLines::Line({"'Binary fields are left out of the text: ", CodeLines::OneLine(CodeLines::List(names, ", "))});
}

// V = V & <parts>, at `tabs` tabs.
std::string Append(int tabs, const std::string& variable, const std::string& parts) {
    return CodeLines::Line(tabs, {variable, " = ", variable, " & ", parts});
}

// With the name S and the extension CSV, the generated Open line reads: Open App.Path & "\S.CSV"
// For Output As #iFreeFile%. For Output replaces a file that is already there, so each run starts
// afresh.
std::string FileLines(const std::string& simpleName, const char* extension, const std::string& variable) {
    return CodeLines::EmptyLine() + CodeLines::Line({"'Save to file"}) +
           CodeLines::Line(1, {"Dim iFreeFile%"}) + CodeLines::Line(1, {"iFreeFile% = FreeFile()"}) +
           CodeLines::Line(1, {"Open App.Path & \"\\", simpleName, ".", extension,
                               "\" For Output As #iFreeFile%"}) +
           CodeLines::Line(1, {"Print #iFreeFile%, ", variable}) + CodeLines::Line(1, {"Close #iFreeFile%"});
}

std::string HtmlStart(const FieldBlockChoices& choices, const std::string& v) {
    const clsRecordset& recordset = *choices.recordset;
    // The title falls back on the recordset's simple name when there is no description. Escaping
    // works on the HTML level and StringLiteral on the Visual Basic level after it.
    const std::string title = recordset.Description.empty() ? recordset.SimpleName() : recordset.Description;
    std::string lines = CodeLines::Line({"'Start HTML"}) + CodeLines::Line({v, " = \"\""});
    for (const std::string& tag : {std::string("<html>"), std::string("<head>"),
                                   "<title>" + Escaped(title) + "</title>", std::string("</head>"),
                                   std::string("<body>"), std::string("<table>"), std::string("<TR>")})
        lines += Append(0, v, CodeLines::StringLiteral(tag));
    // The header cells skip the same binary fields as TextFields does, so headings and the cells
    // written by RecordLines stay in step.
    for (const auto& field : choices.fields)
        if (!field->HoldsBytes())
            lines += Append(0, v, CodeLines::StringLiteral("<TH>" + Escaped(field->sName()) + "</TH>"));
    return lines + Append(0, v, "\"</TR>\"") + CodeLines::EmptyLine();
}

}  // namespace

// Captions must match exactly, case and brackets included.
std::optional<ExportFormat> ExportBlocks::FormatOf(const std::string& caption) {
    if (caption == "Clipboard") return ExportFormat::Clipboard;
    if (caption == "CSV") return ExportFormat::Csv;
    if (caption == "HTML [Table]") return ExportFormat::Html;
    if (caption == "XML") return ExportFormat::Xml;
    return std::nullopt;
}

const char* ExportBlocks::Routine(ExportFormat format) {
    switch (format) {
        case ExportFormat::Html: return "CodeLoopStringHTML";
        case ExportFormat::Xml: return "CodeLoopStringXML";
        default: return "CodeLoopString";
    }
}

// Each name ends in the type character "$"; Before relies on that when it cuts the last character
// off for the declaration.
std::string ExportBlocks::Variable(ExportFormat format) {
    switch (format) {
        case ExportFormat::Clipboard: return "sClipboard$";
        case ExportFormat::Csv: return "sCSV$";
        case ExportFormat::Html: return "sHTML$";
        case ExportFormat::Xml: return "sXML$";
    }
    return {};
}

void ExportBlocks::Before(const FieldBlockChoices& choices, ExportFormat format, CodeSections& sections) {
    const std::string v = Variable(format);
    vb::ErrorTrap trap(DialectForm(choices.dialect), Routine(format));
    trap([&] {
        // "sCSV$" is declared as "Dim sCSV As String"; the other lines keep the "$", which names
        // the same variable.
        sections.Declare("Dim " + v.substr(0, v.size() - 1) + " As String");
        sections.before += LeftOutComment(choices);
        switch (format) {
            case ExportFormat::Clipboard:
            case ExportFormat::Csv:
                // RecordLines refers to SEP_COLUMN and SEP_RECORD by name, so these constants have
                // to stand ahead of the loop.
                sections.before += CodeLines::Line({"'", format == ExportFormat::Csv ? "CSV" : "Clipboard", " constants"}) +
                                   CodeLines::Line({"Const SEP_COLUMN = ", format == ExportFormat::Csv ? "\",\"" : "vbTab"}) +
                                   CodeLines::Line({"Const SEP_RECORD = vbCrLf"}) + CodeLines::EmptyLine();
                break;
            case ExportFormat::Html: sections.before += HtmlStart(choices, v); break;
            case ExportFormat::Xml:
                // The element opened here is the root, named after the recordset; After writes its
                // end tag.
                sections.before +=
                    CodeLines::Line({"'Start XML"}) +
                    CodeLines::Line({v, " = \"<?xml version='1.0' encoding='windows-1252' ?>\" & vbCrLf"}) +
                    Append(0, v, CodeLines::StringLiteral("<" + choices.recordset->SimpleName() + ">") + " & vbCrLf") +
                    CodeLines::EmptyLine();
                break;
        }
    });
}

std::string ExportBlocks::RecordLines(const FieldBlockChoices& choices, ExportFormat format) {
    const std::string v = Variable(format);
    const std::vector<std::size_t> places = TextFields(choices);
    // The count covers text fields only. With F1, a binary F2 and F3 the places are 0 and 2 and n
    // is 2, so F3 is recognised as the last one.
    const std::size_t n = places.size();
    std::string lines;
    vb::ErrorTrap trap(DialectForm(choices.dialect), Routine(format));
    if (format == ExportFormat::Html) lines += Append(2, v, "\"<TR>\" & vbCrLf");
    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t i = places[j];
        trap([&] {
            const std::string value = ValueText(choices, i);
            const std::string name = choices.fields[i]->PropertyName();
            switch (format) {
                case ExportFormat::Clipboard:
                case ExportFormat::Csv:
                    // A value a"b comes out as "a""b". The last text field is followed by
                    // SEP_RECORD instead of SEP_COLUMN, so a record has no separator left hanging.
                    lines += Append(2, v, "\"\"\"\" & Replace(" + value + ", \"\"\"\", \"\"\"\"\"\") & \"\"\"\" & " +
                                              (j + 1 == n ? "SEP_RECORD" : "SEP_COLUMN"));
                    break;
                case ExportFormat::Html:
                    lines += Append(2, v, "\"<TD>\" & " + EscapedAtRunTime(value) + " & \"</TD>\"");
                    break;
                case ExportFormat::Xml:
                    // The first text field becomes an attribute of the record's element, and its
                    // line also opens that element; the later fields become child elements. For a
                    // recordset S with F1 and F2 the text is <S F1="v1"> and then <F2>v2</F2>.
                    lines += j == 0 ? Append(2, v, "vbTab & \"<" + choices.recordset->SimpleName() + " " + name +
                                                       "=\"\"\" & " + EscapedAtRunTime(value) + " & \"\"\">\" & vbCrLf")
                                    : Append(2, v, "vbTab & vbTab & \"<" + name + ">\" & " + EscapedAtRunTime(value) +
                                                       " & \"</" + name + ">\" & vbCrLf");
                    break;
            }
        });
    }
    if (format == ExportFormat::Html) lines += Append(2, v, "\"</TR>\" & vbCrLf");
    // The start tag is written with the first text field, so without such a field there is no end
    // tag either.
    if (format == ExportFormat::Xml && n > 0)
        lines += Append(2, v, "vbTab & \"</" + choices.recordset->SimpleName() + ">\" & vbCrLf");
    // Once the trap is cancelled the partly built record is dropped as a whole.
    return trap.Cancelled() ? std::string() : lines;
}

void ExportBlocks::After(const FieldBlockChoices& choices, ExportFormat format, CodeSections& sections) {
    const std::string v = Variable(format);
    vb::ErrorTrap trap(DialectForm(choices.dialect), Routine(format));
    trap([&] {
        const std::string& name = choices.recordset->SimpleName();
        switch (format) {
            case ExportFormat::Clipboard: sections.after += CodeLines::Line({"Clipboard.SetText ", v}); break;
            case ExportFormat::Csv: sections.after += FileLines(name, "CSV", v); break;
            case ExportFormat::Html:
                // The tags close in the reverse order of HtmlStart, and only then is the text
                // written to the file.
                sections.after += CodeLines::Line({"'End HTML"}) + Append(0, v, "\"</table>\"") +
                                  Append(0, v, "\"</body>\"") + Append(0, v, "\"</html>\"") + FileLines(name, "HTM", v);
                break;
            case ExportFormat::Xml:
                // Ends the root element that Before opened; the end tags of the records come from
                // RecordLines.
                sections.after += CodeLines::Line({"'End XML"}) + Append(0, v, "\"</" + name + ">\" & vbCrLf") +
                                  FileLines(name, "XML", v);
                break;
        }
    });
}

}  // namespace qv
