/*
 * Swaps new values into a form's entries on construction and, unless Keep was called, restores the
 * saved value and raw text on destruction, so the form and its entries must outlive the guard.
 */
#include "platform/vbide/MovedRecordLines.h"

#include "platform/vbide/VBForm.h"

namespace vbide {

MovedRecordLines::MovedRecordLines(VBForm& form, const std::vector<std::pair<FormEntry*, std::string>>& values)
    : form_(form) {
    for (const auto& [entry, value] : values) {
        before_.push_back({entry, entry->value, entry->raw});
        entry->value = value;
        entry->raw.clear();
    }
    if (!before_.empty()) form_.Changed();
}

MovedRecordLines::~MovedRecordLines() {
    if (kept_ || before_.empty()) return;
    for (const Line& line : before_) {
        line.entry->value = line.value;
        line.entry->raw = line.raw;
    }
    form_.Changed();
}

}  // namespace vbide
