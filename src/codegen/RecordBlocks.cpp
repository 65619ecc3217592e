/*
 * Supplies the loop and update lines as plain text, with one table row holding both ends of a loop
 * form so that they cannot drift apart.
 */
#include "codegen/RecordBlocks.h"

#include "codegen/CodeLines.h"

namespace qv {

namespace {

struct LoopForm {
    const char* start;  // before the condition; nullptr: no condition at the start
    const char* startTest;
    const char* end;
    const char* endTest;
};

// Indexed by loop type 1 to 5.
constexpr LoopForm kLoopForms[] = {
    {"While ", " = False", "Wend", nullptr},
    {"Do While ", " = False", "Loop", nullptr},
    {"Do Until ", " = True", "Loop", nullptr},
    {"Do ", nullptr, "Loop While ", " = False"},
    {"Do ", nullptr, "Loop Until ", " = True"},
};

// Types count from 1 and the table from 0, so type 4 picks entry 3.
const LoopForm* FormOf(int loopType) {
    return loopType >= 1 && loopType <= 5 ? &kLoopForms[loopType - 1] : nullptr;
}

}  // namespace

std::string RecordBlocks::LoopStart(int loopType, const std::string& endCondition) {
    const LoopForm* form = FormOf(loopType);
    if (!form) return {};
    // A null startTest means the test is at the bottom: type 4 gives "Do " here and "Loop While
    // R.EOF = False" from LoopEnd.
    return form->startTest ? form->start + endCondition + form->startTest : form->start;
}

std::string RecordBlocks::LoopEnd(int loopType, const std::string& endCondition) {
    const LoopForm* form = FormOf(loopType);
    if (!form) return {};
    return form->endTest ? form->end + endCondition + form->endTest : form->end;
}

std::string RecordBlocks::UpdateLine(const std::string& recordsetName) {
    return CodeLines::Line({recordsetName, ".Update"});
}

}  // namespace qv
