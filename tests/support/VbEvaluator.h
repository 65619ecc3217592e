#pragma once
// Test helper: evaluates the string-building lines that generated code runs, so a test reads back
// the SQL text, find criterion or export text the user's program would build. It knows what those
// lines use: string and number literals, variables bound by the test, "&", "+" of two texts,
// parentheses, vbCrLf, vbTab, vbCr, vbLf, vbNullChar, True, False, Null and the functions
// Format$, Str$, Trim$, Replace, IIf, IsNull, CStr and Chr$.
//
// It evaluates as a machine whose regional settings are unknown: a conversion that VB makes by the
// user's settings (a number, date or Boolean joined to text with "&", Format without a pattern,
// CStr, Str$ or Trim$ of a text) raises LocaleDependent instead of guessing a result. The $
// functions given Null raise VB's error 94, as VB does.
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/vb/DateTime.h"

namespace qvtest {

struct VbValue {
    enum class Kind { Empty, Null, Text, Number, Boolean, Date };
    Kind kind = Kind::Empty;
    std::string text;
    double number = 0;
    bool boolean = false;
    vb::Date date;

    static VbValue Null() { return Of(Kind::Null); }
    static VbValue Text(std::string value) {
        VbValue v = Of(Kind::Text);
        v.text = std::move(value);
        return v;
    }
    static VbValue Number(double value) {
        VbValue v = Of(Kind::Number);
        v.number = value;
        return v;
    }
    static VbValue Boolean(bool value) {
        VbValue v = Of(Kind::Boolean);
        v.boolean = value;
        return v;
    }
    static VbValue Date(vb::Date value) {
        VbValue v = Of(Kind::Date);
        v.date = value;
        return v;
    }

private:
    static VbValue Of(Kind kind) {
        VbValue v;
        v.kind = kind;
        return v;
    }
};

// A conversion the result of which depends on the regional settings.
struct LocaleDependent : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class VbEvaluator {
public:
    // Names compare in any letter case; a trailing type character ($ % & ! # @) is no part of
    // the name, as in VB (sName$ and sName are one variable).
    void Bind(std::string_view name, VbValue value);
    const VbValue& Value(std::string_view name) const;
    // The variable's value, which must be a text.
    const std::string& Text(std::string_view name) const;

    // Lets CStr and "&" convert numbers, dates and Booleans as VB does under US settings, for
    // text meant for people (exports) rather than for SQL.
    void AllowRegionalConversions() { regional_ = true; }
    bool RegionalConversionsAllowed() const { return regional_; }

    VbValue Evaluate(std::string_view expression) const;
    // Runs every line of `code` of the form `name = expression` (continuations " _" joined);
    // blank lines and comment lines are passed over, any other line is refused with
    // std::invalid_argument, so a test sees the whole text it runs.
    void Run(std::string_view code);

private:
    std::map<std::string, VbValue> variables_;
    bool regional_ = false;
};

}  // namespace qvtest
