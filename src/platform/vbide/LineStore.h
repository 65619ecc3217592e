#pragma once
// The lines of a code module, kept with a gap at the place of the last edit: typing in one place
// moves no other line, and an edit elsewhere moves only the lines between the two places. So an
// edit costs in proportion to the lines it changes and the distance from the last one, never to
// the size of the module.
#include <cstddef>
#include <vector>

#include "platform/vbide/SourceLine.h"

namespace vbide {

class LineStore {
public:
    LineStore() = default;
    explicit LineStore(std::vector<CodeLine> lines);

    size_t size() const { return slots_.size() - GapSize(); }
    bool empty() const { return size() == 0; }
    CodeLine& operator[](size_t index) { return slots_[Slot(index)]; }
    const CodeLine& operator[](size_t index) const { return slots_[Slot(index)]; }

    // Replaces `count` lines from the 0-based `index` by `fresh`.
    void Replace(size_t index, size_t count, std::vector<CodeLine> fresh);

private:
    size_t GapSize() const { return gapEnd_ - gapStart_; }
    size_t Slot(size_t index) const { return index < gapStart_ ? index : index + GapSize(); }
    void MoveGapTo(size_t index);
    void Reserve(size_t gap);

    std::vector<CodeLine> slots_;
    size_t gapStart_ = 0;
    size_t gapEnd_ = 0;
};

}  // namespace vbide
