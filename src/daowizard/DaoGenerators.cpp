/*
 * Looks up the function that writes the code for a chooser tab. The generators differ in their
 * parameters, so the UDT and Class entries are wrapped in lambdas that drop the argument their
 * generator does not take.
 */
#include "daowizard/DaoGenerators.h"

#include <map>

#include "daowizard/DaoAddGenerator.h"
#include "daowizard/DaoClassGenerator.h"
#include "daowizard/DaoFindGenerator.h"
#include "daowizard/DaoLoopGenerator.h"
#include "daowizard/DaoQueryGenerator.h"
#include "daowizard/DaoRecordsetGenerator.h"
#include "daowizard/DaoUdtGenerator.h"

namespace qv {

const DaoGenerator* DaoGenerators::For(const std::string& caption) {
    // Built on the first call and kept until the program ends, so the pointers handed out stay
    // valid.
    static const std::map<std::string, DaoGenerator> generators = {
        {"Add", &DaoAddGenerator::Create},
        {"Find", &DaoFindGenerator::Create},
        {"Loop", &DaoLoopGenerator::Create},
        {"Recordset", &DaoRecordsetGenerator::Create},
        {"Query", &DaoQueryGenerator::Create},
        {"UDT", [](const DaoGeneratorChoices& c, int code, CodeSections&) { return DaoUdtGenerator::Create(c, code); }},
        {"Class", [](const DaoGeneratorChoices& c, int, CodeSections& s) { return DaoClassGenerator::Create(c, s); }},
    };
    // The match is exact, letter case included.
    const auto it = generators.find(caption);
    return it == generators.end() ? nullptr : &it->second;
}

}  // namespace qv
