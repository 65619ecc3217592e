#include "adowizard/AdoCodeGenerators.h"

#include <array>
#include <utility>

namespace qv {

namespace {

struct Entry {
    const char* caption;
    AdoCodeGenerator generate;
};

// One line a generator.
const std::array<Entry, 0> Generators{};

}  // namespace

AdoCodeGenerator AdoCodeGenerators::For(const std::string& caption) {
    for (const Entry& entry : Generators)
        if (caption == entry.caption) return entry.generate;
    return nullptr;
}

}  // namespace qv
