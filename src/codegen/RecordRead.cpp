/*
 * Generates the guarded lines that read an end record or count the records, returning them as text
 * while the count's declaration goes into the sections.
 */
#include "codegen/RecordRead.h"

#include "codegen/CodeLines.h"
#include "codegen/CodeText.h"
#include "naming/basNaming.h"

namespace qv {

std::string RecordRead::FirstOrLast(const FieldBlockChoices& fields, CodeSections& sections,
                                    const std::string& recordsetName, bool last, const std::string& target) {
    // Empty because these lines are written without indent, unlike those of Count.
    std::string indent;
    std::string lines;
    CodeText(lines) << CodeLines::Line({"If ", recordsetName, ".EOF = False Then"})
                    << CodeLines::Line({recordsetName, last ? ".MoveLast" : ".MoveFirst"})
                    << FieldBlocks::Assign(fields, sections, target, false, indent, "Single");
    return lines;
}

std::string RecordRead::Count(CodeDialect dialect, const std::string& recordsetName, CodeSections& sections) {
    const clsNaming& naming = basNaming::CurrentNaming();
    // Declaration and assignment ask the same naming object with the same arguments, so both refer
    // to one variable.
    sections.Declare(naming.DeclareVariable("Long", "RecordCount"));
    std::string lines = CodeLines::Line({"If ", recordsetName, ".EOF = False Then"});
    if (dialect == CodeDialect::DAO) lines += CodeLines::Line(1, {recordsetName, ".MoveLast"});
    return lines + CodeLines::Line(1, {naming.NameVariable("Long", "RecordCount"), " = ", recordsetName, ".RecordCount"});
}

}  // namespace qv
