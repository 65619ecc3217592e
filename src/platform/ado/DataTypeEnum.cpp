/*
 * Answers questions about ADO type codes from fixed tables: a code's name, its byte size and the
 * family it belongs to. The functions keep no changing state, and the families overlap, since a
 * long text type is also a text type.
 */
#include "platform/ado/DataTypeEnum.h"

#include <map>

namespace ado {

// The table is built on the first call and then reused. Only exact codes are found: an array of
// integers, 8192 + 3 = 8195, gives an empty name.
std::string DataTypeName(long type) {
    static const std::map<long, const char*> names = {
        {adEmpty, "adEmpty"}, {adSmallInt, "adSmallInt"}, {adInteger, "adInteger"},
        {adSingle, "adSingle"}, {adDouble, "adDouble"}, {adCurrency, "adCurrency"},
        {adDate, "adDate"}, {adBSTR, "adBSTR"}, {adIDispatch, "adIDispatch"},
        {adError, "adError"}, {adBoolean, "adBoolean"}, {adVariant, "adVariant"},
        {adIUnknown, "adIUnknown"}, {adDecimal, "adDecimal"}, {adTinyInt, "adTinyInt"},
        {adUnsignedTinyInt, "adUnsignedTinyInt"}, {adUnsignedSmallInt, "adUnsignedSmallInt"},
        {adUnsignedInt, "adUnsignedInt"}, {adBigInt, "adBigInt"},
        {adUnsignedBigInt, "adUnsignedBigInt"}, {adFileTime, "adFileTime"}, {adGUID, "adGUID"},
        {adBinary, "adBinary"}, {adChar, "adChar"}, {adWChar, "adWChar"},
        {adNumeric, "adNumeric"}, {adUserDefined, "adUserDefined"}, {adDBDate, "adDBDate"},
        {adDBTime, "adDBTime"}, {adDBTimeStamp, "adDBTimeStamp"}, {adChapter, "adChapter"},
        {adPropVariant, "adPropVariant"}, {adVarNumeric, "adVarNumeric"},
        {adVarChar, "adVarChar"}, {adLongVarChar, "adLongVarChar"}, {adVarWChar, "adVarWChar"},
        {adLongVarWChar, "adLongVarWChar"}, {adVarBinary, "adVarBinary"},
        {adLongVarBinary, "adLongVarBinary"}, {adVector, "adVector"}, {adArray, "adArray"},
        {adByRef, "adByRef"},
    };
    auto it = names.find(type);
    return it == names.end() ? std::string() : std::string(it->second);
}

long FixedTypeSize(long type) {
    switch (type) {
    case adTinyInt: case adUnsignedTinyInt: return 1;
    // A Boolean takes two bytes because COM's VARIANT_BOOL is a 16-bit integer.
    case adBoolean: case adSmallInt: case adUnsignedSmallInt: return 2;
    case adInteger: case adUnsignedInt: case adSingle: return 4;
    case adDouble: case adCurrency: case adDate: case adBigInt: case adUnsignedBigInt: return 8;
    // Three 2-byte parts, year, month and day, make 6.
    case adDBDate: return 6;
    case adDBTime: return 6;
    // Six 2-byte parts and a 4-byte fraction of a second make 16.
    case adDBTimeStamp: return 16;
    case adGUID: return 16;
    // OLE DB's numeric structure has one byte each for precision, scale and sign, then 16 for the
    // digits: 19.
    case adNumeric: case adDecimal: return 19;
    // Zero stands for variable-length types and for codes not listed, so it cannot serve as a real
    // length.
    default: return 0;
    }
}

// FieldAssignment relies on this to store a Double in a text field as text, so adding a type here
// changes what is written to such fields.
bool IsTextType(long type) {
    switch (type) {
    case adChar: case adWChar: case adVarChar: case adVarWChar: case adLongVarChar:
    case adLongVarWChar: case adBSTR: return true;
    default: return false;
    }
}

bool IsBinaryType(long type) {
    return type == adBinary || type == adVarBinary || type == adLongVarBinary;
}

// FieldAssignment converts the types named here as dates; a type left out, such as adFileTime,
// passes through it unconverted.
bool IsDateType(long type) {
    return type == adDate || type == adDBDate || type == adDBTime || type == adDBTimeStamp;
}

// These types also count as text or binary, so test for long first where the two are handled
// differently.
bool IsLongType(long type) {
    return type == adLongVarChar || type == adLongVarWChar || type == adLongVarBinary;
}

}  // namespace ado
