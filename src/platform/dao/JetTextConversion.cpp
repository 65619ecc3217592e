/*
 * Reads text as the number or date a DAO type calls for, and reports unreadable text as a Jet
 * error instead of a VB one. ToNumber and ToDate do the reading; AsType chooses between them by
 * type, while ToField leaves to FieldType::Coerce what it does not settle itself. ToParameter
 * builds on ToField. No state is kept between calls.
 */
#include "platform/dao/JetTextConversion.h"

#include <charconv>
#include <cmath>

#include "platform/dao/Constants.h"
#include "platform/dao/FieldType.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/JetError.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

namespace dao {

// The range relies on the DAO constants' numeric order: dbDate follows dbDouble directly, so dates
// stay out.
bool JetTextConversion::IsNumberType(int type) {
    return (type >= dbBoolean && type <= dbDouble) || type == dbBigInt || type == dbNumeric
           || type == dbDecimal;
}

bool JetTextConversion::IsDateType(int type) { return type == dbDate; }

bool JetTextConversion::KeepsDigits(int type) {
    return type == dbDouble || type == dbDecimal || type == dbNumeric || type == dbBigInt;
}

Value JetTextConversion::ToNumber(const std::string& text) {
    // A whole number is read exactly, however many digits it has (a key of 16 and more).
    const std::string trimmed = vb::Trim(text);
    long long whole = 0;
    // from_chars accepts a minus sign but no plus, so a leading plus is stepped over.
    const char* first = trimmed.data() + (trimmed.size() > 1 && trimmed[0] == '+' ? 1 : 0);
    const char* last = trimmed.data() + trimmed.size();
    // The whole text must be consumed: "12.5" stops at the point and goes on to CDbl, as does a
    // number too large for long long.
    if (auto [end, error] = std::from_chars(first, last, whole); error == std::errc() && end == last && first != last)
        return Value(whole);
    double number = 0;
    try {
        number = vb::CDbl(text);
    } catch (const vb::Error&) {
        RaiseJet(err::TypeMismatchInCriteria);
    }
    // Below 9e15 a double holds every whole number exactly, so "1,250.00" becomes the whole number
    // 1250.
    if (std::trunc(number) == number && std::fabs(number) < 9e15) return Value(static_cast<long long>(number));
    return Value(number);
}

double JetTextConversion::ToDate(const std::string& text) {
    if (auto date = JetDate::FromLiteral(text)) return *date;
    if (auto date = JetDate::FromStorage(text)) return *date;
    RaiseJet(err::TypeMismatchInCriteria);
}

Value JetTextConversion::AsType(const std::string& text, int type) {
    if (IsNumberType(type)) return ToNumber(text);
    if (IsDateType(type)) return Value::Date(ToDate(text));
    return Value(text);
}

Value JetTextConversion::ToField(const Value& value, int type) {
    // Returns before Coerce, so a Double field can receive a whole-number Value here.
    if (value.IsText() && KeepsDigits(type)) return ToNumber(value.AsString());
    if (value.IsText() && type == dbBoolean) {
        // The engine's words for Yes/No besides CBool's True and False.
        const std::string word = vb::UCase(vb::Trim(value.AsString()));
        if (word == "YES" || word == "ON") return Value(true);
        if (word == "NO" || word == "OFF") return Value(false);
    }
    try {
        return FieldType::Coerce(value, type);
    } catch (const vb::Error& error) {
        // Only a type mismatch is renumbered; other errors, such as Overflow, pass through
        // unchanged.
        if (error.Number() == vb::err::TypeMismatch) RaiseJet(err::TypeMismatchInCriteria);
        throw;
    }
}

Value JetTextConversion::ToParameter(const Value& value, int type) {
    // A date given a Text parameter is its text as CStr writes it, never the date's stored form.
    if (FieldType::IsText(type) && value.GetKind() == Value::Kind::Date) return Value(value.AsString());
    if (!IsNumberType(type) && !IsDateType(type)) return value;
    // The second Coerce is needed for types where ToField returns ToNumber's result uncoerced.
    return FieldType::Coerce(ToField(value, type), type);
}

}  // namespace dao
