/*
 * Gives names to the integer codes that database calls take and return. Attributes and options are
 * bit masks, combined with | and tested with &, while types and edit modes are plain codes
 * compared for equality. The same number recurs across groups (1 is dbBoolean, dbFixedField and
 * dbOpenTable), so a value has meaning only together with the group it belongs to.
 */
#pragma once
// DAO's constants: field types, attributes, recordset types and options, query types.
namespace dao {

// Field and parameter types.
inline constexpr int dbBoolean = 1;
inline constexpr int dbByte = 2;
inline constexpr int dbInteger = 3;
inline constexpr int dbLong = 4;
inline constexpr int dbCurrency = 5;
inline constexpr int dbSingle = 6;
inline constexpr int dbDouble = 7;
inline constexpr int dbDate = 8;
inline constexpr int dbBinary = 9;
inline constexpr int dbText = 10;
inline constexpr int dbLongBinary = 11;
inline constexpr int dbMemo = 12;
inline constexpr int dbGUID = 15;
inline constexpr int dbBigInt = 16;
inline constexpr int dbNumeric = 19;
inline constexpr int dbDecimal = 20;

// Field attributes.
inline constexpr long dbFixedField = 1;
inline constexpr long dbVariableField = 2;
inline constexpr long dbAutoIncrField = 16;
inline constexpr long dbUpdatableField = 32;
inline constexpr long dbSystemField = 8192;
// Index field attribute.
inline constexpr long dbDescending = 1;

// TableDef attributes.
inline constexpr long dbHiddenObject = 1;
// 0x80000002 is 2147483650, too large for a signed 32-bit long. Taking 4294967296 away in 64-bit
// arithmetic leaves -2147483646, which has the same low 32 bits and fits.
inline constexpr long dbSystemObject = static_cast<long>(0x80000002u - 0x100000000ll);
inline constexpr long dbAttachedTable = 0x40000000;
inline constexpr long dbAttachedODBC = 0x20000000;

// Recordset types.
inline constexpr int dbOpenTable = 1;
// No recordset type is 0, which lets Database::OpenRecordset read 0 as "no type chosen".
inline constexpr int dbOpenDynaset = 2;
inline constexpr int dbOpenSnapshot = 4;
inline constexpr int dbOpenForwardOnly = 8;
inline constexpr int dbOpenDynamic = 16;

// Recordset options.
inline constexpr long dbDenyWrite = 1;
inline constexpr long dbReadOnly = 4;
inline constexpr long dbAppendOnly = 8;
inline constexpr long dbFailOnError = 128;

// Edit modes.
inline constexpr int dbEditNone = 0;
inline constexpr int dbEditInProgress = 1;
inline constexpr int dbEditAdd = 2;

// QueryDef types.
inline constexpr int dbQSelect = 0;
inline constexpr int dbQCrosstab = 16;
inline constexpr int dbQDelete = 32;
inline constexpr int dbQUpdate = 48;
inline constexpr int dbQAppend = 64;
inline constexpr int dbQMakeTable = 80;
inline constexpr int dbQDDL = 96;
inline constexpr int dbQSQLPassThrough = 112;
inline constexpr int dbQSetOperation = 128;
inline constexpr int dbQProcedure = 224;

}  // namespace dao
