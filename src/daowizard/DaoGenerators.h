#pragma once
// The DAO code wizard's generators by the caption of the chooser's tab they write the code of.
// Each returns the body of the generated code (with the placeholders the assembly replaces) for
// the function code, and writes what goes elsewhere into the sections; "" after a Cancel.
#include <functional>
#include <string>

#include "codegen/CodeSections.h"
#include "daowizard/DaoGeneratorChoices.h"

namespace qv {

using DaoGenerator = std::function<std::string(const DaoGeneratorChoices&, int code, CodeSections&)>;

class DaoGenerators {
public:
    // The generator of the tab captioned `caption` ("Add", "Find", "Loop", "Recordset", "Query", "UDT",
    // "Class"); nullptr for a tab whose generator is not here.
    static const DaoGenerator* For(const std::string& caption);
};

}  // namespace qv
