#include "adowizard/AdoCodeGenerators.h"

#include <array>

#include "adowizard/AdoLoopGenerator.h"
#include "adowizard/AdoRecordTypeGenerators.h"

namespace qv {

namespace {

struct Entry {
    const char* caption;
    AdoCodeGenerator generate;
};

// One line a generator.
const std::array Generators{
    Entry{"Loop", AdoLoopGenerator::CodeCreateLoop},
    Entry{"UDT", AdoRecordTypeGenerators::CodeCreateUDT},
    Entry{"Class", AdoRecordTypeGenerators::CodeCreateClass},
};

}  // namespace

AdoCodeGenerator AdoCodeGenerators::For(const std::string& caption) {
    for (const Entry& entry : Generators)
        if (caption == entry.caption) return entry.generate;
    return nullptr;
}

}  // namespace qv
