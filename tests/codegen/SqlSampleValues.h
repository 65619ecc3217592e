#pragma once
// Test helper shared by the tests that run the SQL both code wizards build: the values the
// generated program holds in a field's variable when the test evaluates its SQL lines, the ones
// that go wrong where a value is turned into SQL text by the regional settings or pasted unquoted.
#include <string>

#include "naming/clsField.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"
#include "support/VbEvaluator.h"

namespace qvtest {

// A date before 1900, with a time: 15 June 1850 12:30 (before 1900 the serial is negative and
// the time counts away from zero).
inline vb::Date SampleDate() { return vb::Date(vb::DateSerial(1850, 6, 15).Serial() - vb::TimeSerial(12, 30, 0).Serial()); }

inline const char* SampleText() { return "O'Neil \"Q\""; }

// By the variable's type: a text holding ' and ", a Boolean True, the date above, `key` for a
// whole number, 12.5 for any other number; a binary field's variable, and with `nulls` every
// Variant, holds Null.
inline VbValue SampleValue(const qv::clsField& field, bool nulls, long key) {
    const std::string type = field.VariableType();
    const std::string constant = field.TypeDescription();
    if (field.HoldsBytes() || (nulls && type == "Variant")) return VbValue::Null();
    if (type == "Boolean" || constant == "adBoolean" || constant == "dbBoolean") return VbValue::Boolean(true);
    if (type == "Date" || constant == "adDBTimeStamp" || constant == "adDate" || constant == "dbDate")
        return VbValue::Date(SampleDate());
    if (type == "Long" || type == "Integer" || type == "Byte") return VbValue::Number(static_cast<double>(key));
    if (field.HoldsNumber()) return VbValue::Number(12.5);
    return VbValue::Text(SampleText());
}

// The lines of `code` that build the SQL variable (sSQL = ... and the lines it goes on over),
// without their indent.
inline std::string SqlLines(const std::string& code) {
    std::string lines;
    bool continued = false;
    for (std::string line : vb::Split(code, "\r\n")) {
        while (line.starts_with("\t")) line.erase(0, 1);
        const bool taken = continued || line.starts_with("sSQL = ");
        if (taken) lines += line + "\r\n";
        continued = taken && line.ends_with(" _");
    }
    return lines;
}

}  // namespace qvtest
