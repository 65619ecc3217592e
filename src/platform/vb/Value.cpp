/*
 * Converts the held variant on demand, without changing it. Text and Number test each alternative
 * in turn, and an object, matching none, ends at the type mismatch. Long, Integer and most of
 * Boolean build on Number; Parse goes the other way, from a typed word to a value.
 */
#include "platform/vb/Value.h"

#include "platform/vb/Conversion.h"
#include "platform/vb/Strings.h"

namespace vb {

std::string Value::Text() const {
    if (IsEmpty()) return {};
    if (const auto* text = std::get_if<std::string>(&value_)) return *text;
    if (const auto* number = std::get_if<double>(&value_)) return CStr(*number);
    if (const auto* boolean = std::get_if<bool>(&value_)) return CStr(*boolean);
    Raise(13);
}

double Value::Number() const {
    if (IsEmpty()) return 0;
    if (const auto* text = std::get_if<std::string>(&value_)) return CDbl(*text);
    if (const auto* number = std::get_if<double>(&value_)) return *number;
    if (const auto* boolean = std::get_if<bool>(&value_)) return *boolean ? -1 : 0;
    Raise(13);
}

long Value::Long() const { return CLng(Number()); }

int Value::Integer() const { return CInt(Number()); }

bool Value::Boolean() const {
    // Text goes straight to CBool, because Number would pass it to CDbl, which reads numbers.
    if (const auto* text = std::get_if<std::string>(&value_)) return CBool(*text);
    return CBool(Number());
}

std::string Value::Display() const {
    if (IsEmpty()) return "Empty";
    if (const auto* text = std::get_if<std::string>(&value_)) return "\"" + *text + "\"";
    // Objects are handled before the fall-through to Text, which would raise 13 for them.
    if (const auto* held = std::get_if<Held>(&value_)) return "<" + held->typeName + ">";
    return Text();
}

Value Value::Parse(const std::string& word) {
    if (StrComp(word, "True", CompareMethod::Text) == 0) return Value(true);
    if (StrComp(word, "False", CompareMethod::Text) == 0) return Value(false);
    // A word with a comma, a currency sign or parentheses stays text ("1,2" is no number to a
    // script).
    try {
        // An Error from CDbl only means the word is no number, so it is swallowed and the word
        // kept as text. An empty word becomes an empty text, not Empty.
        if (!word.empty() && word.find_first_of(",$(") == std::string::npos) return Value(CDbl(word));
    } catch (const Error&) {
    }
    return Value(word);
}

}  // namespace vb
