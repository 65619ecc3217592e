/*
 * Gives names to the numbers ADO, OLE DB and ADOX callers pass and compare. Some groups are bit
 * masks that are combined and tested with a bitwise and, others are plain codes that must be
 * compared whole, and nothing in the type tells them apart, since each is a long. The values are
 * fixed by the published interfaces, so none may be renumbered.
 */
#pragma once
// The numbers of ADO's enumerations that callers pass and compare.

namespace ado {

// ObjectStateEnum
inline constexpr long adStateClosed = 0;
// ADO's object state is a mask: connecting, executing and fetching are further bits, so an open
// object is found by testing this bit, not by equality.
inline constexpr long adStateOpen = 1;

// CursorTypeEnum
inline constexpr long adOpenUnspecified = -1;
// Zero is a real cursor type here, which is why the unspecified value is -1.
inline constexpr long adOpenForwardOnly = 0;
inline constexpr long adOpenKeyset = 1;
inline constexpr long adOpenDynamic = 2;
inline constexpr long adOpenStatic = 3;

// LockTypeEnum
inline constexpr long adLockUnspecified = -1;
inline constexpr long adLockReadOnly = 1;
inline constexpr long adLockPessimistic = 2;
inline constexpr long adLockOptimistic = 3;
inline constexpr long adLockBatchOptimistic = 4;

// CommandTypeEnum (and the options of Open and Execute)
inline constexpr long adCmdUnspecified = -1;
// The command types are separate bits so that an option can be added: adCmdText with
// adExecuteNoRecords is 1 + 128 = 129. The unspecified value -1 has every bit set, so compare it
// whole before testing for a bit.
inline constexpr long adCmdText = 1;
inline constexpr long adCmdTable = 2;
inline constexpr long adCmdStoredProc = 4;
inline constexpr long adCmdUnknown = 8;
inline constexpr long adCmdTableDirect = 512;
inline constexpr long adExecuteNoRecords = 128;

// CursorOptionEnum, as Recordset.Supports tests them
inline constexpr long adHoldRecords = 0x100;
inline constexpr long adMovePrevious = 0x200;
// This value, adDelete and adUpdate share the bit 0x1000000, so a nonzero result of a bitwise and
// does not prove support. Compare the masked result with the whole constant: 0x1000800 masked with
// adAddNew leaves 0x1000000, not 0x1000400.
inline constexpr long adAddNew = 0x1000400;
inline constexpr long adDelete = 0x1000800;
inline constexpr long adUpdate = 0x1008000;
inline constexpr long adBookmark = 0x2000;
inline constexpr long adApproxPosition = 0x4000;
inline constexpr long adUpdateBatch = 0x10000;
inline constexpr long adResync = 0x20000;
inline constexpr long adNotify = 0x40000;
inline constexpr long adFind = 0x80000;
inline constexpr long adIndex = 0x100000;
inline constexpr long adSeek = 0x400000;

// FieldAttributeEnum
inline constexpr long adFldMayDefer = 0x2;
inline constexpr long adFldUpdatable = 0x4;
inline constexpr long adFldUnknownUpdatable = 0x8;
inline constexpr long adFldFixed = 0x10;
// Nullable means the field accepts Null; adFldMayBeNull means a Null may be read from it.
inline constexpr long adFldIsNullable = 0x20;
inline constexpr long adFldMayBeNull = 0x40;
inline constexpr long adFldLong = 0x80;
inline constexpr long adFldRowID = 0x100;
inline constexpr long adFldKeyColumn = 0x8000;

// ParameterDirectionEnum
inline constexpr long adParamUnknown = 0;
inline constexpr long adParamInput = 1;
inline constexpr long adParamOutput = 2;
// Input and output together, 1 + 2 = 3.
inline constexpr long adParamInputOutput = 3;
inline constexpr long adParamReturnValue = 4;

// SchemaEnum: the rowsets OpenSchema answers
inline constexpr long adSchemaColumns = 4;
inline constexpr long adSchemaIndexes = 12;
inline constexpr long adSchemaProcedures = 16;
inline constexpr long adSchemaTables = 20;
inline constexpr long adSchemaViews = 23;
inline constexpr long adSchemaProcedureParameters = 26;
inline constexpr long adSchemaForeignKeys = 27;
inline constexpr long adSchemaPrimaryKeys = 28;
inline constexpr long adSchemaProcedureColumns = 29;

// OLE DB values inside the schema rowsets
inline constexpr long DBPARAMTYPE_INPUT = 1;
// The numbers 2 and 3 are the other way round from ParameterDirectionEnum, where 2 is output and 3
// is input and output. A direction read from a schema rowset must be translated, not copied.
inline constexpr long DBPARAMTYPE_INPUTOUTPUT = 2;
inline constexpr long DBPARAMTYPE_OUTPUT = 3;
inline constexpr long DBPARAMTYPE_RETURNVALUE = 4;
inline constexpr long DB_PT_UNKNOWN = 1;
inline constexpr long DB_PT_PROCEDURE = 2;
inline constexpr long DB_PT_FUNCTION = 3;
inline constexpr long DBPROPVAL_IT_BTREE = 1;
inline constexpr long DBPROPVAL_IT_HASH = 2;
// A code and not a bit, although 1, 2 and 4 look like a mask.
inline constexpr long DBPROPVAL_IT_OTHER = 4;
// The column flags have the same bits as their adFld counterparts: 0x10 is also adFldFixed and 0x4
// is also adFldUpdatable.
inline constexpr long DBCOLUMNFLAGS_ISFIXEDLENGTH = 0x10;
inline constexpr long DBCOLUMNFLAGS_ISNULLABLE = 0x20;
inline constexpr long DBCOLUMNFLAGS_MAYBENULL = 0x40;
inline constexpr long DBCOLUMNFLAGS_ISLONG = 0x80;
inline constexpr long DBCOLUMNFLAGS_WRITE = 0x4;

// ADOX: ColumnAttributesEnum, KeyTypeEnum
inline constexpr long adColFixed = 1;
inline constexpr long adColNullable = 2;
inline constexpr long adKeyPrimary = 1;
inline constexpr long adKeyForeign = 2;
// Key types are plain codes: 3 is a unique key, not a primary and foreign key together.
inline constexpr long adKeyUnique = 3;

// ErrorValueEnum and the HRESULTs ADO raises as error numbers
inline constexpr long adErrInvalidArgument = 3001;
inline constexpr long adErrNoCurrentRecord = 3021;
inline constexpr long adErrIllegalOperation = 3219;
inline constexpr long adErrFeatureNotAvailable = 3251;
inline constexpr long adErrItemNotFound = 3265;
inline constexpr long adErrObjectClosed = 3704;
inline constexpr long adErrObjectOpen = 3705;
inline constexpr long adErrProviderNotFound = 3706;
inline constexpr long adErrInvalidConnection = 3709;
// From here on the numbers are HRESULTs read as signed 32-bit values, hence negative: 0x80004005
// is -2147467259. Where long has 64 bits, the unsigned hexadecimal form does not compare equal to
// them.
inline constexpr long adErrProviderFailed = -2147467259;         // E_FAIL
inline constexpr long adErrInitializationString = -2147217805;   // the initialisation string is malformed
inline constexpr long adErrNoSuchTable = -2147217865;            // DB_E_NOTABLE
inline constexpr long adErrCantConvertValue = -2147217913;       // DB_E_CANTCONVERTVALUE
inline constexpr long adErrCommandFailed = -2147217900;          // DB_E_ERRORSINCOMMAND
inline constexpr long adErrParameterNotOptional = -2147217904;   // DB_E_PARAMNOTOPTIONAL

}  // namespace ado
