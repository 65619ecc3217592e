#include "platform/vbide/TextBlock.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace vbide {

namespace {

// Below this a block spans too few huge pages to matter.
constexpr size_t HugePagesFrom = size_t{4} << 20;

// Advises huge pages for the whole pages inside the block's room; a failure only leaves the
// block on small pages.
void AdviseHugePages(char* start, size_t size) {
    const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const uintptr_t first = (reinterpret_cast<uintptr_t>(start) + page - 1) & ~(page - 1);
    const uintptr_t last = (reinterpret_cast<uintptr_t>(start) + size) & ~(page - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace

std::shared_ptr<std::string> NewTextBlock(size_t capacity) {
    auto block = std::make_shared<std::string>();
    block->reserve(capacity);
    if (capacity >= HugePagesFrom) AdviseHugePages(block->data(), block->capacity());
    return block;
}

}  // namespace vbide
