#pragma once
// The step-count constant of a wizard form's code: "WIZARD_STEPS", or "miSTEPS" in forms made
// from older templates. The constant may stand anywhere a VB6 module allows it: alone on its
// line or among other constants of one Const statement ("Private Const A = 1, WIZARD_STEPS = 3"),
// with a type character or an As clause, its statement continued over several lines with " _",
// behind another statement and a colon. Only its value is ever changed: every other constant,
// clause and comment of the statement stays as the user wrote it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vbide {
class CodeModule;
}

namespace qv {

class WizardStepConstant {
public:
    static constexpr const char* Name = "WIZARD_STEPS";
    static constexpr const char* OldName = "miSTEPS";

    // The name the module's declarations give the step constant a value by, as it is written
    // there (without a type character); "" when they give neither.
    static std::string Of(const vbide::CodeModule& module);
    // Gives the constant the value `count`, in the statement where it stands. A module without
    // the constant gets "Private Const WIZARD_STEPS = " + count + a tab and a comment at the end of
    // its declarations; error 5, with nothing changed, when it declares one of the names as
    // something else (a variable, a procedure).
    static void Update(vbide::CodeModule& module, int count);

    // The physical lines of one statement with the value of constant `name` (any letter case)
    // replaced by `value`; nothing when the statement declares no such constant. An expression
    // continued over several lines gives way to the value on its first line, so the lines it
    // covered are joined.
    static std::optional<std::vector<std::string>> WithValue(const std::vector<std::string>& lines,
                                                             std::string_view name, const std::string& value);
};

}  // namespace qv
