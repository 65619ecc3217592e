#pragma once
// A block of text that many lines share: the new texts of one edit, written once and pointed at
// by every line that changed (see CodeLine::ShareText).
#include <cstddef>
#include <memory>
#include <string>

namespace vbide {

// An empty string with room for `capacity` bytes. The first write into memory the process never
// used costs a page fault for every 4 KiB page, and under a virtual machine a fault can cost tens
// of microseconds: the 17 MB block that numbers a 600,000-line procedure took 90 ms in faults
// alone. So a large block asks the kernel for huge pages (one fault for 2 MiB), where the kernel
// gives them on request; elsewhere the request changes nothing.
std::shared_ptr<std::string> NewTextBlock(size_t capacity);

}  // namespace vbide
