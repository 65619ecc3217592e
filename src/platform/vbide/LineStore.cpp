/*
 * Keeps the lines in one vector with a run of unused slots, from gapStart_ up to gapEnd_, at the
 * last edit. Replace moves that gap to the edit, widens it over the replaced lines, makes room if
 * it is still too small, and fills it from the front.
 */
#include "platform/vbide/LineStore.h"

#include <algorithm>
#include <iterator>

namespace vbide {

LineStore::LineStore(std::vector<CodeLine> lines)
    : slots_(std::move(lines)), gapStart_(slots_.size()), gapEnd_(slots_.size()) {}

void LineStore::MoveGapTo(size_t index) {
    if (index < gapStart_) {
        // Lines index..gapStart_ go to the far side of the gap.
        std::move_backward(slots_.begin() + static_cast<std::ptrdiff_t>(index),
                           slots_.begin() + static_cast<std::ptrdiff_t>(gapStart_),
                           slots_.begin() + static_cast<std::ptrdiff_t>(gapEnd_));
        gapEnd_ -= gapStart_ - index;
        gapStart_ = index;
    } else if (index > gapStart_) {
        const size_t count = index - gapStart_;
        // With the gap at slots 3 to 5 (end excluded) and index 5, slots 5 and 6 move to 3 and 4
        // and the gap becomes 5 to 7.
        std::move(slots_.begin() + static_cast<std::ptrdiff_t>(gapEnd_),
                  slots_.begin() + static_cast<std::ptrdiff_t>(gapEnd_ + count),
                  slots_.begin() + static_cast<std::ptrdiff_t>(gapStart_));
        gapStart_ += count;
        gapEnd_ += count;
    }
}

void LineStore::Reserve(size_t gap) {
    if (GapSize() >= gap) return;
    const size_t lines = size();
    // The spare room grows with the module, so reallocations stay rare: 800 lines get a gap of at
    // least 164 slots.
    const size_t newGap = std::max(gap, lines / 8 + 64);
    std::vector<CodeLine> slots;
    slots.reserve(lines + newGap);
    for (size_t i = 0; i < gapStart_; ++i) slots.push_back(std::move(slots_[i]));
    slots.resize(gapStart_ + newGap);
    for (size_t i = gapEnd_; i < slots_.size(); ++i) slots.push_back(std::move(slots_[i]));
    slots_ = std::move(slots);
    gapEnd_ = gapStart_ + newGap;
}

void LineStore::Replace(size_t index, size_t count, std::vector<CodeLine> fresh) {
    MoveGapTo(index);
    // The replaced lines join the gap; their storage goes now.
    for (size_t i = 0; i < count; ++i) slots_[gapEnd_ + i] = CodeLine();
    gapEnd_ += count;
    // Runs after the gap has taken in the replaced lines, so their slots count as room; gapStart_
    // stays valid even when the vector is rebuilt.
    Reserve(fresh.size());
    std::move(fresh.begin(), fresh.end(), slots_.begin() + static_cast<std::ptrdiff_t>(gapStart_));
    gapStart_ += fresh.size();
}

}  // namespace vbide
