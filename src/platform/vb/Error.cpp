/*
 * Gives each run-time error a number and a text. Raise builds an Error and throws it; the Error
 * constructor asks ErrorText for a description when the caller passes none, and ErrorText searches
 * the fixed table in KnownTexts. The table is built once and then only read.
 */
#include "platform/vb/Error.h"

#include <map>

namespace vb {

namespace {

// A new number needs only a row here. A repeated number would be dropped silently, because the map
// keeps the first row it is given for a key.
const std::map<long, const char*>& KnownTexts() {
    static const std::map<long, const char*> texts = {
        {3, "Return without GoSub"},
        {5, "Invalid procedure call or argument"},
        {6, "Overflow"},
        {7, "Out of memory"},
        {9, "Subscript out of range"},
        {11, "Division by zero"},
        {13, "Type mismatch"},
        {28, "Out of stack space"},
        {35, "Sub or Function not defined"},
        {48, "Error in loading DLL"},
        {51, "Internal error"},
        {52, "Bad file name or number"},
        {53, "File not found"},
        {54, "Bad file mode"},
        {55, "File already open"},
        {57, "Device I/O error"},
        {58, "File already exists"},
        {61, "Disk full"},
        {62, "Input past end of file"},
        {67, "Too many files"},
        {68, "Device unavailable"},
        {70, "Permission denied"},
        {71, "Disk not ready"},
        {74, "Can't rename with different drive"},
        {75, "Path/File access error"},
        {76, "Path not found"},
        {91, "Object variable or With block variable not set"},
        {92, "For loop not initialized"},
        {93, "Invalid pattern string"},
        {94, "Invalid use of Null"},
        {380, "Invalid property value"},
        {381, "Invalid property array index"},
        {382, "Set not supported at runtime"},
        {383, "Set not supported (read-only property)"},
        {387, "Set not permitted"},
        {393, "Get not supported at runtime"},
        {400, "Form already displayed; can't show modally"},
        {401, "Can't show non-modal form when modal form is displayed"},
        {424, "Object required"},
        {429, "ActiveX component can't create object"},
        {438, "Object doesn't support this property or method"},
        {440, "Automation error"},
        {445, "Object doesn't support this action"},
        {446, "Object doesn't support named arguments"},
        {448, "Named argument not found"},
        {449, "Argument not optional"},
        {450, "Wrong number of arguments or invalid property assignment"},
        {457, "This key is already associated with an element of this collection"},
        {458, "Variable uses an Automation type not supported in Visual Basic"},
        {481, "Invalid picture"},
        {482, "Printer error"},
        {32755, "Cancel was selected."},
        {32811, "Element not found"},
    };
    return texts;
}

}  // namespace

// The runtime_error base is built before the members, so it must copy description; only the later
// description_ initializer may move from it. Both apply the same fallback, which keeps what() and
// Description() equal: Error(53) gives "File not found" for both.
Error::Error(long number, std::string description, std::string source)
    : std::runtime_error(description.empty() ? ErrorText(number) : description),
      number_(number),
      description_(description.empty() ? ErrorText(number) : std::move(description)),
      source_(std::move(source)) {}

// Accepts any number and does not raise for an unlisted one, so the Error constructor can call it
// without a check.
std::string ErrorText(long number) {
    const auto& texts = KnownTexts();
    auto it = texts.find(number);
    // 11 gives "Division by zero", while 1000 is not in the table and gives the general text.
    return it == texts.end() ? "Application-defined or object-defined error" : it->second;
}

// Throws by value, so a catch by const reference to Error, or to std::runtime_error, receives it.
void Raise(long number, std::string description, std::string source) {
    throw Error(number, std::move(description), std::move(source));
}

}  // namespace vb
