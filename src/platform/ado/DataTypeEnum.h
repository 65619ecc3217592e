#pragma once
// ADO's data type codes (DataTypeEnum) and their names.
#include <string>

namespace ado {

inline constexpr long adEmpty = 0;
inline constexpr long adSmallInt = 2;
inline constexpr long adInteger = 3;
inline constexpr long adSingle = 4;
inline constexpr long adDouble = 5;
inline constexpr long adCurrency = 6;
inline constexpr long adDate = 7;
inline constexpr long adBSTR = 8;
inline constexpr long adIDispatch = 9;
inline constexpr long adError = 10;
inline constexpr long adBoolean = 11;
inline constexpr long adVariant = 12;
inline constexpr long adIUnknown = 13;
inline constexpr long adDecimal = 14;
inline constexpr long adTinyInt = 16;
inline constexpr long adUnsignedTinyInt = 17;
inline constexpr long adUnsignedSmallInt = 18;
inline constexpr long adUnsignedInt = 19;
inline constexpr long adBigInt = 20;
inline constexpr long adUnsignedBigInt = 21;
inline constexpr long adFileTime = 64;
inline constexpr long adGUID = 72;
inline constexpr long adBinary = 128;
inline constexpr long adChar = 129;
inline constexpr long adWChar = 130;
inline constexpr long adNumeric = 131;
inline constexpr long adUserDefined = 132;
inline constexpr long adDBDate = 133;
inline constexpr long adDBTime = 134;
inline constexpr long adDBTimeStamp = 135;
inline constexpr long adChapter = 136;
inline constexpr long adPropVariant = 138;
inline constexpr long adVarNumeric = 139;
inline constexpr long adVarChar = 200;
inline constexpr long adLongVarChar = 201;
inline constexpr long adVarWChar = 202;
inline constexpr long adLongVarWChar = 203;
inline constexpr long adVarBinary = 204;
inline constexpr long adLongVarBinary = 205;
inline constexpr long adVector = 4096;
inline constexpr long adArray = 8192;
inline constexpr long adByRef = 16384;

// The constant's name ("adInteger" for 3); empty for a code ADO does not name.
std::string DataTypeName(long type);

// The size a field of a fixed-size type has in bytes (4 for adInteger); 0 for variable types.
long FixedTypeSize(long type);

// Text, binary and long types, whose size is a length.
bool IsTextType(long type);
bool IsBinaryType(long type);
bool IsLongType(long type);
// Dates, times and moments (adDate, adDBDate, adDBTime, adDBTimeStamp).
bool IsDateType(long type);

}  // namespace ado
