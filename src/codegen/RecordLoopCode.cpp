/*
 * Writes the Visual Basic text that walks a recordset and loops over, reads, edits, deletes or
 * exports its records. Create emits the query lines and object declarations, picks one builder by
 * function code and ends with the closing markers. A builder assembles its text as a run of small
 * trapped steps, while declarations and set-up lines go to the CodeSections passed along. The
 * order of the steps is the order of the generated lines, so moving a step moves its lines in the
 * user's procedure.
 */
#include "codegen/RecordLoopCode.h"

#include "codegen/CodeLines.h"
#include "codegen/RecordBlocks.h"
#include "codegen/StatusCode.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

namespace LoopCode {
enum Code { JustLoop = 13, Read = 14, ReadEditUpdate = 18, EditUpdate = 19, Delete = 20 };
}  // namespace LoopCode
constexpr int WhileWend = 1;

// Where the dialects' loops differ (see the header's table).
struct LoopDialect {
    // kAdo and kDao are initialized by position, so this order must match theirs; a flag inserted
    // in the middle shifts the later ones without a compile error.
    bool readMovesFirst;
    bool editMovesFirst;
    bool editLine;
    bool deleteMovesLastWithStatus;
    bool forwardOnlyStaysPut;
    bool delimitedFollowsLoopType;
};

constexpr LoopDialect kAdo{false, false, false, true, false, false};
constexpr LoopDialect kDao{true, true, true, false, true, true};

const LoopDialect& DialectOf(const RecordLoopChoices& choices) {
    return choices.fields.dialect == CodeDialect::DAO ? kDao : kAdo;
}

// A null recordset raises VB's object variable error. Inside a step that costs only the step's own
// text. Where a builder calls this for LoopHeader's condition argument, the raise leaves the
// builder, and the step in Create that called it adds nothing.
const std::string& RecordsetName(const RecordLoopChoices& choices) {
    if (!choices.fields.recordset) vb::Raise(vb::err::ObjectVariableNotSet);
    return choices.fields.recordset->VBName();
}

// Appends each step's text to `text`; a step that fails adds nothing, and after a Cancel no
// step runs.
class Steps {
public:
    // Both are references. The builders that receive Create's trap share it, so a Cancel inside
    // one also stops the steps that follow in Create, while each collects into a text of its own.
    Steps(vb::ErrorTrap& trap, std::string& text) : trap_(trap), text_(text) {}
    template <class Step>
    void operator()(Step&& step) {
        // The step finishes its whole text before anything is appended, so a raise halfway leaves
        // no partial line.
        trap_([&] { text_ += step(); });
    }

private:
    vb::ErrorTrap& trap_;
    std::string& text_;
};

std::string Line(int tabs, const std::string& r, const char* member) { return CodeLines::Line(tabs, {r, member}); }

// "If R.EOF = False Then" and the status set-up: the lines every loop starts with once the
// recordset is open.
void FoundTest(Steps& add, const RecordLoopChoices& choices, CodeSections& sections) {
    // The If opened here is closed by LoopFooter, so the two calls belong together.
    add([&] { return CodeLines::EmptyLine() + CodeLines::Line({"If ", RecordsetName(choices), ".EOF = False Then"}); });
    add([&] { return StatusCode::Open(choices.options, RecordsetName(choices), sections); });
}

void LoopHeader(Steps& add, int loopType, const std::string& condition) {
    add([&] { return CodeLines::Line(1, {RecordBlocks::LoopStart(loopType, condition)}); });
}

// The record move that ends the loop body, the status update, the loop's last line and the
// found test's end ("End If " with its blank).
void LoopFooter(Steps& add, const RecordLoopChoices& choices, int loopType, const char* move, const char* end) {
    add([&] { return Line(2, RecordsetName(choices), move); });
    add([&] { return StatusCode::Update(choices.options); });
    add([&] {
        // Loop types 1 to 3 ignore the end condition, as their test is at the top; type 4 with
        // ".EOF" gives "Loop While R.EOF = False". The property must be the one LoopHeader was
        // given, or the loop would stop on a different test depending on its type.
        return CodeLines::Line(1, {RecordBlocks::LoopEnd(loopType, RecordsetName(choices) + end)}) +
               CodeLines::Line({"End If "});
    });
}

// The field declarations, the opening and the field bindings.
void OpenWithFields(Steps& add, const RecordLoopChoices& choices, CodeSections& sections) {
    add([&] { return FieldBlocks::Dim(choices.fields, sections); });
    add([&] { return choices.objectOpening(sections); });
    // The bindings follow the opening because they refer to fields of the opened recordset.
    add([&] { return FieldBlocks::Set(choices.fields); });
}

void MoveFirstUnlessForwardOnly(Steps& add, const RecordLoopChoices& choices) {
    if (!choices.forwardOnly) add([&] { return Line(1, RecordsetName(choices), ".MoveFirst"); });
}

// The variables a loop reads the record into or writes it from, when they are the procedure's
// own (the Local scope, one record at a time): each declared once, as nothing else declares them.
void DeclareLocalVariables(const RecordLoopChoices& choices, const std::string& source, const std::string& dimension,
                           CodeSections& sections) {
    // The source and dimension come as arguments rather than from the choices, because EditLines
    // works with single variables whatever the chooser holds.
    if (choices.fields.scopeName != "Local" || source != "Variables" || dimension == "Array") return;
    for (const auto& field : choices.fields.fields)
        sections.Declare("Dim " + choices.fields.scopePrefix + field->VariableDeclare());
}

std::string JustLoopLines(const RecordLoopChoices& choices, vb::ErrorTrap& trap, CodeSections& sections) {
    std::string text;
    Steps add(trap, text);
    // No field blocks are called here: the loop body is a placeholder comment, so no field
    // variable is needed.
    add([&] { return choices.objectOpening(sections); });
    FoundTest(add, choices, sections);
    if (DialectOf(choices).readMovesFirst) MoveFirstUnlessForwardOnly(add, choices);
    LoopHeader(add, choices.loopType, RecordsetName(choices) + ".EOF");
    add([] { return CodeLines::Line(2, {"'Add code here"}); });
    LoopFooter(add, choices, choices.loopType, ".MoveNext", ".EOF");
    return text;
}

std::string ReadLines(const RecordLoopChoices& choices, vb::ErrorTrap& trap, CodeSections& sections) {
    std::string text;
    Steps add(trap, text);
    OpenWithFields(add, choices, sections);
    FoundTest(add, choices, sections);
    // Comes after the found test, so the set-up lines stand inside the If and ahead of the loop.
    if (choices.variableType == "Array")
        add([&] { return FieldBlocks::ArraySetup(choices.fields, sections, choices.source); });
    if (DialectOf(choices).readMovesFirst) MoveFirstUnlessForwardOnly(add, choices);
    LoopHeader(add, choices.loopType, RecordsetName(choices) + ".EOF");
    add([] { return CodeLines::Line(2, {"'Code to ..."}); });
    add([&] {
        // Declared in the same step as the assignment, so a raise while declaring also drops the
        // lines that would use the variables.
        DeclareLocalVariables(choices, choices.source, choices.variableType, sections);
        std::string indent = "\t";
        return FieldBlocks::Assign(choices.fields, sections, choices.source, false, indent, choices.variableType);
    });
    LoopFooter(add, choices, choices.loopType, ".MoveNext", ".EOF");
    add([] { return CodeLines::EmptyLine(); });
    return text;
}

std::string EditLines(const RecordLoopChoices& choices, long code, vb::ErrorTrap& trap, CodeSections& sections) {
    const LoopDialect& dialect = DialectOf(choices);
    std::string text;
    Steps add(trap, text);
    OpenWithFields(add, choices, sections);
    FoundTest(add, choices, sections);
    if (dialect.editMovesFirst) add([&] { return Line(1, RecordsetName(choices), ".MoveFirst"); });
    LoopHeader(add, choices.loopType, RecordsetName(choices) + ".EOF");
    add([] { return CodeLines::Line(2, {"'Code to ..."}); });
    add([&] {
        // Returns no text, as the declarations go into the sections; it is still a step so that
        // its errors are trapped.
        DeclareLocalVariables(choices, "Variables", "Single", sections);
        return std::string();
    });
    // Code 18 fills the variables from the record first. Code 19 skips this and writes back
    // whatever the variables hold.
    if (code == LoopCode::ReadEditUpdate)
        add([&] {
            std::string indent = "\t";
            return FieldBlocks::Assign(choices.fields, sections, "Variables", false, indent, "Single");
        });
    // DAO refuses to change a field before Edit, so the line must stand ahead of the write-back.
    // ADO recordsets have no such method.
    if (dialect.editLine) add([&] { return Line(2, RecordsetName(choices), ".Edit"); });
    // The true argument turns the assignment around, from the variables into the record.
    add([&] {
        std::string indent = "\t\t";
        return FieldBlocks::Assign(choices.fields, sections, "Variables", true, indent, "Single");
    });
    // Must precede the move in the footer: DAO drops pending changes when the current record
    // changes without an Update.
    add([&] { return Line(2, RecordsetName(choices), ".Update"); });
    LoopFooter(add, choices, choices.loopType, ".MoveNext", ".EOF");
    add([] { return CodeLines::EmptyLine(); });
    return text;
}

std::string DeleteLines(const RecordLoopChoices& choices, vb::ErrorTrap& trap, CodeSections& sections) {
    std::string text;
    Steps add(trap, text);
    add([&] { return choices.objectOpening(sections); });
    FoundTest(add, choices, sections);
    if (DialectOf(choices).deleteMovesLastWithStatus || !choices.options.status)
        add([&] { return Line(1, RecordsetName(choices), ".MoveLast"); });
    // The walk runs backwards and stops at BOF: loop type 1 opens with "While R.BOF = False" and
    // closes with "Wend". The move after the delete is essential, since a deleted record stays
    // current until the recordset is moved.
    LoopHeader(add, choices.loopType, RecordsetName(choices) + ".BOF");
    add([&] { return Line(2, RecordsetName(choices), ".Delete"); });
    LoopFooter(add, choices, choices.loopType, ".MovePrevious", ".BOF");
    add([] { return CodeLines::EmptyLine(); });
    return text;
}

}  // namespace

std::string RecordLoopCode::Create(const RecordLoopChoices& choices, long code, CodeSections& sections) {
    std::string text;
    vb::ErrorTrap trap(DialectForm(choices.fields.dialect), "CodeCreateLoop");
    Steps add(trap, text);
    add([&] { return choices.queryLines(sections); });
    add([] { return std::string("$CONSTANTS$\r\n"); });
    add([&] { return choices.objectDeclarations(); });
    switch (code) {
        // The builder's steps run nested inside this one, and its finished text is appended as a
        // whole when it returns.
        case LoopCode::JustLoop: add([&] { return JustLoopLines(choices, trap, sections); }); break;
        case LoopCode::Read:
            if (choices.source != "String") {
                add([&] { return ReadLines(choices, trap, sections); });
            } else if (const auto format = ExportBlocks::FormatOf(choices.format)) {
                add([&] { return Export(choices, *format, sections); });
            }
            break;
        case LoopCode::ReadEditUpdate:
        case LoopCode::EditUpdate: add([&] { return EditLines(choices, code, trap, sections); }); break;
        case LoopCode::Delete: add([&] { return DeleteLines(choices, trap, sections); }); break;
        default: break;
    }
    add([] { return std::string("$OBJECTSCLOSE$\r\n$OBJECTSNOTHING$\r\n"); });
    // A Cancel discards the text, but what earlier steps put into the sections stays there.
    return trap.Cancelled() ? std::string() : text;
}

std::string RecordLoopCode::Export(const RecordLoopChoices& choices, ExportFormat format, CodeSections& sections) {
    const LoopDialect& dialect = DialectOf(choices);
    const bool delimited = format == ExportFormat::Clipboard || format == ExportFormat::Csv;
    // With loop type 3, a DAO CSV export gets "Do Until R.EOF = True"; an ADO CSV export, or XML
    // in either dialect, gets "While R.EOF = False".
    const int loopType = delimited && dialect.delimitedFollowsLoopType ? choices.loopType : WhileWend;
    std::string text;
    vb::ErrorTrap trap(DialectForm(choices.fields.dialect), ExportBlocks::Routine(format));
    Steps add(trap, text);
    // Goes through the trap directly, not through add, because its output lands in the sections
    // and there is no text to append.
    trap([&] { ExportBlocks::Before(choices.fields, format, sections); });
    OpenWithFields(add, choices, sections);
    FoundTest(add, choices, sections);
    // The inner test holds only for DAO with a forward-only recordset, the one combination that
    // gets no move.
    if (!(dialect.forwardOnlyStaysPut && choices.forwardOnly))
        add([&] { return Line(1, RecordsetName(choices), ".MoveFirst"); });
    LoopHeader(add, loopType, RecordsetName(choices) + ".EOF");
    add([] { return CodeLines::Line(2, {"'Read into string"}); });
    add([&] { return ExportBlocks::RecordLines(choices.fields, format); });
    LoopFooter(add, choices, loopType, ".MoveNext", ".EOF");
    add([] { return CodeLines::EmptyLine(); });
    trap([&] { ExportBlocks::After(choices.fields, format, sections); });
    return trap.Cancelled() ? std::string() : text;
}

}  // namespace qv
