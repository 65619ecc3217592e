#include "platform/ado/FieldAssignment.h"

#include <cstdint>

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
    case adDate: case adDBDate: case adDBTime: case adDBTimeStamp: return dao::dbDate;
    default: return 0;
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

}  // namespace

Variant FieldAssignment::Assigned(const ColumnInfo& column, const Variant& value, const Session& session) {
    int type = ConvertedAs(column.type);
    if (type == 0 || value.IsMissing()) return value;
    dao::Value converted = dao::FieldType::Coerce(JetTypes::ToValue(value), type);
    CheckRange(column.type, converted);
    if (type == dao::dbDate) return Variant(session.DateText(converted.AsDate(), column.type));
    return JetTypes::ToVariant(converted);
}

Variant FieldAssignment::Written(const ColumnInfo& column, const Variant& value, const Session& session) {
    if (ConvertedAs(column.type) != dao::dbDate || !value.IsString()) return value;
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
