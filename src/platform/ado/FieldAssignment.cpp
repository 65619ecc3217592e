#include "platform/ado/FieldAssignment.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/ado/DataTypeEnum.h"
#include "platform/ado/JetTypes.h"
#include "platform/ado/Session.h"
#include "platform/dao/Constants.h"
#include "platform/dao/FieldType.h"
#include "platform/dao/JetDate.h"
#include "platform/vb/Error.h"

namespace ado {

namespace {

// The DAO type whose conversion a field of ADO type `type` takes; 0 for a field that takes any
// value as it is.
int ConvertedAs(long type) {
    switch (type) {
    case adBoolean: return dao::dbBoolean;
    case adUnsignedTinyInt: return dao::dbByte;
    case adTinyInt: case adSmallInt: return dao::dbInteger;
    case adInteger: case adUnsignedSmallInt: return dao::dbLong;
    case adBigInt: case adUnsignedInt: case adUnsignedBigInt: return dao::dbBigInt;
    case adCurrency: return dao::dbCurrency;
    case adSingle: return dao::dbSingle;
    case adDouble: return dao::dbDouble;
    case adNumeric: case adDecimal: case adVarNumeric: return dao::dbDecimal;
    default: return IsDateType(type) ? dao::dbDate : 0;
    }
}

// The whole-number ADO types DAO lacks, with their ranges: converted as the wider DAO type, then
// held to their own range.
struct Range {
    long type;
    std::int64_t low, high;
};
constexpr Range kRanges[] = {
    {adTinyInt, -128, 127},
    {adUnsignedSmallInt, 0, 65535},
    {adUnsignedInt, 0, 4294967295LL},
    {adUnsignedBigInt, 0, INT64_MAX},
};

void CheckRange(long type, const dao::Value& value) {
    for (const Range& range : kRanges)
        if (range.type == type && (value.AsLong() < range.low || value.AsLong() > range.high)) vb::Raise(vb::err::Overflow);
}

// `number` as a Decimal of the 15 digits a Double shows, as VB's CDec makes it; nothing for a
// number no Decimal holds.
std::optional<Variant> DecimalOf(double number) {
    char scientific[40];
    std::snprintf(scientific, sizeof scientific, "%.14e", number);  // "-d.dddddddddddddde+XX"
    std::string text = scientific;
    const size_t e = text.find('e');
    if (e == std::string::npos) return std::nullopt;  // infinite or not a number
    const bool negative = text[0] == '-';
    std::string digits = text.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    digits.erase(1, 1);  // the point after the first digit
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string fixed;
    if (exponent < 0) fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    else if (exponent + 1 >= static_cast<int>(digits.size())) fixed = digits + std::string(static_cast<size_t>(exponent + 1) - digits.size(), '0');
    else fixed = digits.substr(0, static_cast<size_t>(exponent) + 1) + "." + digits.substr(static_cast<size_t>(exponent) + 1);
    return Variant::Decimal((negative ? "-" : "") + fixed);
}

// A value assigned to a NUMERIC or DECIMAL field: a Decimal, exact for a Decimal, a whole number
// or a text of plain digits; 6 (Overflow) for a number no Decimal holds.
Variant AssignedDecimal(const Variant& value) {
    // A Decimal, and a number read with digits beyond a Decimal's, keep their own digits.
    if (value.IsDecimal() || (value.IsDouble() && !value.SourceForm().empty())) return value;
    if (value.IsInteger() || value.IsBoolean()) return *Variant::Decimal(std::to_string(value.ToLong()));
    if (value.IsString())
        if (std::optional<Variant> exact = Variant::Decimal(value.ToString())) return *exact;
    const dao::Value number = dao::FieldType::Coerce(JetTypes::ToValue(value), dao::dbDouble);
    std::optional<Variant> decimal = DecimalOf(number.AsDouble());
    if (!decimal) {
        if (std::fabs(number.AsDouble()) < 1) return *Variant::Decimal("0");  // below the smallest Decimal
        vb::Raise(vb::err::Overflow);
    }
    return *decimal;
}

}  // namespace

Variant FieldAssignment::Assigned(const ColumnInfo& column, const Variant& value, const Session& session) {
    // A text field takes a Double as the text VB's CStr writes ("1.23456789012346E+29"), not
    // as the engine would write the number.
    if (IsTextType(column.type) && value.IsDouble()) return Variant(value.ToString());
    int type = ConvertedAs(column.type);
    if (type == 0 || value.IsMissing()) return value;
    if (type == dao::dbDecimal) return AssignedDecimal(value);
    dao::Value converted = dao::FieldType::Coerce(JetTypes::ToValue(value), type);
    CheckRange(column.type, converted);
    if (type == dao::dbDate) return Variant(session.DateText(converted.AsDate(), column.type));
    return JetTypes::ToVariant(converted);
}

Variant FieldAssignment::Written(const ColumnInfo& column, const Variant& value, const Session& session) {
    // A value read with the source's own form beside it is found and written in that form.
    if (ConvertedAs(column.type) != dao::dbDate || !value.IsString() || !value.SourceForm().empty()) return value;
    const std::string text = value.ToString();
    auto date = dao::JetDate::FromLiteral(text);
    if (!date) date = dao::JetDate::FromStorage(text);
    // Only a date in the provider's own form is rewritten: any other text is what the engine
    // holds already (a date an engine stored in a form of its own), and must reach it unchanged.
    if (!date || session.DateText(*date, column.type) != text) return value;
    return Variant(EngineDate(*date, column.type));
}

std::string FieldAssignment::EngineDate(double date, long type) {
    std::string stored = dao::JetDate::ToStorage(date);  // "yyyy-mm-dd hh:nn:ss"
    if (type == adDBDate) return stored.substr(0, 10);
    if (type == adDBTime) return stored.substr(11);
    return stored;
}

}  // namespace ado
