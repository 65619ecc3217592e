/*
 * Collects side lines while code is generated and afterwards fits them into or ahead of the
 * generated text. Opened and Declare add to the sections during generation, and the blocks also
 * write to the public strings directly; MergePlaceholders and DeclarationsFor only read them. The
 * sections last until Clear is called, so without it lines of an earlier generation would turn up
 * in the next one.
 */
#include "codegen/CodeSections.h"

#include <set>
#include <string_view>

#include "codegen/CodeLines.h"
#include "naming/VbIdentifier.h"
#include "platform/vb/Strings.h"

namespace qv {

namespace {

// The name a "Dim" line declares, upper case and without its type character; "" for any other
// line.
std::string DeclaredName(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    // The blank belongs to the test, so "Dimension = 1" is not taken for a declaration.
    if (line.size() < 4 || vb::UCase(line.substr(0, 4)) != "DIM ") return {};
    line.remove_prefix(4);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    std::size_t end = 0;
    while (end < line.size() && VbIdentifier::IsNameCharacter(line[end])) ++end;
    // The scan stops at the first character a name cannot hold: "Dim aoField(3) as X" gives
    // "AOFIELD". Upper case makes names compare as Visual Basic does, without regard to case.
    return vb::UCase(line.substr(0, end));
}

// Calls `visit` with each line of `text` (without its line end) and whether it ended in one.
template <class Visit>
void ForEachLine(const std::string& text, Visit visit) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            visit(std::string_view(text).substr(start), false);
            return;
        }
        visit(std::string_view(text).substr(start, end - start), true);
        start = end + 2;
    }
}

}  // namespace

void CodeSections::Clear() {
    constants.clear();
    objectsClose.clear();
    objectsNothing.clear();
    before.clear();
    after.clear();
    declarations.clear();
}

void CodeSections::Opened(const std::string& objectName) {
    // The new line goes in front: opening A and then B leaves "B.Close" before "A.Close".
    objectsClose = CodeLines::Line({objectName, ".Close"}) + objectsClose;
    objectsNothing = CodeLines::Line({"Set ", objectName, " = Nothing"}) + objectsNothing;
}

void CodeSections::Declare(const std::string& line) { declarations += CodeLines::Line({line}); }

std::string CodeSections::MergePlaceholders(const std::string& body) const {
    std::string merged = vb::Replace(body, "$CONSTANTS$\r\n", constants);
    merged = vb::Replace(merged, "$OBJECTSCLOSE$", objectsClose);
    return vb::Replace(merged, "$OBJECTSNOTHING$", objectsNothing);
}

std::string CodeSections::DeclarationsFor(const std::string& text) const {
    std::set<std::string> declared;
    ForEachLine(text, [&](std::string_view line, bool) {
        if (std::string name = DeclaredName(line); !name.empty()) declared.insert(name);
    });
    std::string kept;
    ForEachLine(declarations, [&](std::string_view line, bool lineEnd) {
        const std::string name = DeclaredName(line);
        // The insert fails both for a name the text declares and for one an earlier line declared,
        // so one set covers the two cases. Lines that declare nothing, such as comments and empty
        // lines, have no name and pass.
        if (!name.empty() && !declared.insert(name).second) return;
        kept += line;
        if (lineEnd) kept += CodeLines::CrLf;
    });
    return kept;
}

}  // namespace qv
