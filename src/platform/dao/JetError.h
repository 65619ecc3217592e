#pragma once
// The database engine's error numbers and texts. A text may hold "|" where the object's name goes
// ("Could not find file '|'."), and a second where a second name goes ("Field '|' already exists
// in table '|'."); RaiseJet fills them in.
#include <string>

namespace dao {

namespace err {
inline constexpr long ReservedError = 3000;
inline constexpr long InvalidArgument = 3001;
inline constexpr long UpdateWithoutEdit = 3020;
inline constexpr long NoCurrentRecord = 3021;
inline constexpr long DuplicateValues = 3022;
inline constexpr long FileNotFound = 3024;
inline constexpr long ReadOnly = 3027;
inline constexpr long NotValidPassword = 3031;
inline constexpr long InvalidPath = 3044;
inline constexpr long FileInUse = 3045;
inline constexpr long CannotOpenDatabase = 3049;
inline constexpr long CannotOpenFile = 3051;
inline constexpr long TooFewParameters = 3061;
inline constexpr long SyntaxInQueryExpression = 3075;
inline constexpr long SyntaxInCriteria = 3077;
inline constexpr long UndefinedFunction = 3085;
inline constexpr long UnknownFieldName = 3070;
inline constexpr long OdbcConnectionFailed = 3151;
inline constexpr long NoFieldDefined = 3264;
inline constexpr long CommitWithoutBegin = 3034;
inline constexpr long NoCurrentIndex = 3019;
inline constexpr long NotValidBookmark = 3159;
inline constexpr long DatabaseExists = 3204;
inline constexpr long FieldNotUpdatable = 3164;
inline constexpr long TableNotFound = 3078;
inline constexpr long AlreadyExists = 3012;
inline constexpr long TableAlreadyExists = 3010;
inline constexpr long InvalidSqlStatement = 3129;
inline constexpr long NotUpdatableQuery = 3073;
inline constexpr long DeleteTableUnspecified = 3128;
inline constexpr long SyntaxInFromClause = 3131;
inline constexpr long RecordIsDeleted = 3167;
inline constexpr long InvalidOperation = 3219;
inline constexpr long CannotExecuteSelect = 3065;
inline constexpr long NotSupportedForObject = 3251;
inline constexpr long ItemNotFound = 3265;
inline constexpr long PropertyNotFound = 3270;
inline constexpr long FieldTooSmall = 3163;
inline constexpr long RequiredNull = 3314;
inline constexpr long UnrecognizedFormat = 3343;
inline constexpr long ObjectInvalid = 3420;
inline constexpr long TypeMismatchInCriteria = 3464;
inline constexpr long CouldNotUpdateLocked = 3218;
inline constexpr long DiskFull = 3026;
inline constexpr long ResourceExceeded = 3035;
inline constexpr long DiskOrNetwork = 3043;
inline constexpr long AmbiguousField = 3079;
inline constexpr long UnknownInsertField = 3127;
inline constexpr long TooManyFields = 3190;
inline constexpr long SubqueryFields = 3306;
inline constexpr long UnionColumnsDiffer = 3307;
inline constexpr long ValuesAndFieldsDiffer = 3346;
inline constexpr long QueryTooComplex = 3360;
inline constexpr long NotPartOfAggregate = 3122;
inline constexpr long FieldNotUpdateable = 3113;
inline constexpr long CannotDeleteFromTables = 3086;
}  // namespace err

// The engine's text for `number`, with "|" replaced by `name` and a second "|" by `second`.
std::string JetErrorText(long number, const std::string& name = {}, const std::string& second = {});

// Raises engine error `number` as a vb::Error with source "DAO.Database".
[[noreturn]] void RaiseJet(long number, const std::string& name = {}, const std::string& second = {});

}  // namespace dao
