#pragma once
// The choices of a code wizard's "Code options" page that the builder needs, passed as plain
// values: the builder reads no controls.
#include <string>

#include "codegen/CodeDialect.h"

namespace qv {

struct CodeOptions {
    CodeDialect dialect = CodeDialect::ADO;
    // "Create procedure" checked and enabled: wrap the code in a procedure.
    bool procedure = false;
    // The header line as the page shows it, the procedure's name, Sub or Function.
    std::string header;
    std::string name;
    bool isFunction = false;
    // "Create error handler".
    bool errorHandler = false;
    // "Create status code", "Calculate time taken" (timing counts only with the status code) and
    // the interval: 0 each record, 1 every 10th record, 2 1% records, 3 5% records, 4 0.5
    // seconds, 5 1 second.
    bool status = false;
    bool timing = false;
    int statusInterval = 0;
    // The progress word of the chosen function ("Looping", "Loading" ...).
    std::string verb;
    // A Function's result: the value its name is given at the end, and whether that value is an
    // object (a class object or a Collection), which takes "Set". No value: no result line.
    std::string resultValue;
    bool resultIsObject = false;
};

}  // namespace qv
