/*
 * Finds the function that writes a tab's code by searching a fixed table of caption and function
 * pointer pairs; the pointers are to static functions, so no generator object is created.
 */
#include "adowizard/AdoCodeGenerators.h"

#include <array>

#include "adowizard/AdoAddGenerator.h"
#include "adowizard/AdoFindGenerator.h"
#include "adowizard/AdoLoopGenerator.h"
#include "adowizard/AdoProcedureGenerator.h"
#include "adowizard/AdoRecordTypeGenerators.h"
#include "adowizard/AdoRecordsetGenerator.h"

namespace qv {

namespace {

struct Entry {
    const char* caption;
    AdoCodeGenerator generate;
};

// One line a generator.
const std::array Generators{
    Entry{"Add", AdoAddGenerator::CodeCreateAdd},
    Entry{"Find", AdoFindGenerator::CodeCreateFind},
    Entry{"Recordset", AdoRecordsetGenerator::CodeCreateRecordset},
    Entry{"Procedure", AdoProcedureGenerator::CodeCreateQuery},
    Entry{"Loop", AdoLoopGenerator::CodeCreateLoop},
    Entry{"UDT", AdoRecordTypeGenerators::CodeCreateUDT},
    Entry{"Class", AdoRecordTypeGenerators::CodeCreateClass},
};

}  // namespace

// Compares the characters, letter case included: "add" does not find "Add".
AdoCodeGenerator AdoCodeGenerators::For(const std::string& caption) {
    for (const Entry& entry : Generators)
        if (caption == entry.caption) return entry.generate;
    // The caller must test for this before calling through the result.
    return nullptr;
}

}  // namespace qv
