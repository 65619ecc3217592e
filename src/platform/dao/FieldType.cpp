/*
 * Maps between declared SQL column types and DAO type codes, and converts values to what a field
 * of a given type holds. FromDeclared reads a declaration into a FieldInfo and Declared writes one
 * back out; both directions work on type, size, precision and scale. Coerce settles a value's type
 * and range but not its length, which RequireFits tests separately. AsText combines the two for
 * values bound for text fields. The functions keep no state beyond a constant table of type names.
 */
#include "platform/dao/FieldType.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/dao/Constants.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/JetError.h"
#include "platform/vb/Error.h"

namespace dao {

namespace {

// The cast to unsigned char matters: toupper is undefined for a negative char, which a non-ASCII
// byte can be.
std::string Upper(const std::string& s) {
    std::string out;
    for (char c : s) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The table is searched by name in FromDeclared and by type in Size. Size takes the first entry of
// a type, so names that share a type must share a size too.
struct Entry { const char* name; int type; long size; };
// Declared type names, with the type and size they give. REAL is SQLite's 8-byte float; Jet
// SQL's REAL (a Single) is declared SINGLE by the CREATE TABLE translation before it gets here.
const Entry kEntries[] = {
    {"BOOLEAN", dbBoolean, 1}, {"YESNO", dbBoolean, 1}, {"BIT", dbBoolean, 1},
    {"LOGICAL", dbBoolean, 1}, {"BYTE", dbByte, 1}, {"TINYINT", dbByte, 1},
    {"SMALLINT", dbInteger, 2}, {"SHORT", dbInteger, 2}, {"INTEGER2", dbInteger, 2},
    {"INTEGER", dbLong, 4}, {"INT", dbLong, 4}, {"LONG", dbLong, 4}, {"INTEGER4", dbLong, 4},
    {"COUNTER", dbLong, 4}, {"AUTOINCREMENT", dbLong, 4}, {"BIGINT", dbBigInt, 8},
    {"CURRENCY", dbCurrency, 8}, {"MONEY", dbCurrency, 8}, {"SINGLE", dbSingle, 4},
    {"FLOAT4", dbSingle, 4}, {"DOUBLE", dbDouble, 8}, {"REAL", dbDouble, 8},
    {"FLOAT", dbDouble, 8}, {"FLOAT8", dbDouble, 8}, {"DATETIME", dbDate, 8}, {"DATE", dbDate, 8},
    {"TIME", dbDate, 8}, {"TIMESTAMP", dbDate, 8}, {"MEMO", dbMemo, 0},
    {"LONGTEXT", dbMemo, 0}, {"LONGCHAR", dbMemo, 0}, {"NOTE", dbMemo, 0},
    {"NTEXT", dbMemo, 0}, {"CLOB", dbMemo, 0}, {"BINARY", dbBinary, 255},
    {"VARBINARY", dbBinary, 255}, {"LONGBINARY", dbLongBinary, 0},
    {"OLEOBJECT", dbLongBinary, 0}, {"BLOB", dbLongBinary, 0}, {"IMAGE", dbLongBinary, 0},
    {"GUID", dbGUID, 16}, {"UNIQUEIDENTIFIER", dbGUID, 16},
};

// `value` as a whole number of the range `low` .. `high` (rounded half to even, as CInt and CLng
// do); 6 (Overflow) outside it.
std::int64_t WholeNumber(const Value& value, std::int64_t low, std::int64_t high) {
    // AsLong does the rounding, so the range is tested on the rounded number: for a Byte, 255.4
    // becomes 255 and fits, while 255.6 becomes 256 and overflows.
    std::int64_t n = value.AsLong();
    if (n < low || n > high) vb::Raise(vb::err::Overflow);
    return n;
}

}  // namespace

void FieldType::FromDeclared(const std::string& declared, FieldInfo& field) {
    std::string upper = Upper(declared);
    // Without a parenthesis find gives npos and substr keeps the whole name. Blanks before the
    // parenthesis are dropped next, so "TEXT (50)" gives "TEXT".
    std::string base = upper.substr(0, upper.find('('));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    long size = 0, second = 0;
    if (auto open = upper.find('('); open != std::string::npos) {
        // atol stops at the first character that is no digit, so "NUMERIC(10,2)" gives size 10
        // here and second 2 below.
        size = std::atol(upper.c_str() + open + 1);
        if (auto comma = upper.find(',', open); comma != std::string::npos) second = std::atol(upper.c_str() + comma + 1);
    }
    if (base == "NUMERIC" || base == "DECIMAL") {
        // Jet's Decimal keeps its precision and scale.
        field.type = dbDecimal;
        field.size = 16;
        // A bare "DECIMAL" gets precision 18 and scale 0, the same default precision that Declared
        // writes.
        field.precision = size > 0 ? static_cast<int>(size) : 18;
        field.scale = static_cast<int>(second);
        return;
    }
    // Exact names must be tried before the substring tests below, or "SMALLINT" would match "INT"
    // and become a Long.
    for (const Entry& e : kEntries) {
        if (base == e.name) {
            field.type = e.type;
            // Only the binary names take a declared length: "BINARY(20)" gives 20 and "BINARY"
            // 255, while "LONG(10)" stays at 4.
            field.size = (e.type == dbBinary && size) ? size : e.size;
            return;
        }
    }
    bool textName = base == "TEXT" || base == "CHAR" || base == "VARCHAR" || base == "NVARCHAR"
                    || base == "NCHAR" || base == "CHARACTER" || base == "STRING"
                    || base == "ALPHANUMERIC" || base == "VARYING CHARACTER";
    // "VARCHAR(50)" becomes a Text field of 50; "VARCHAR" or "VARCHAR(0)" goes on to the memo
    // branch.
    if (textName && size > 0) {
        field.type = dbText;
        field.size = size;
    } else if (textName || base.find("TEXT") != std::string::npos
               || base.find("CHAR") != std::string::npos) {
        field.type = dbMemo;  // text without a length is unbounded
        field.size = 0;
    } else if (base.find("INT") != std::string::npos) {
        field.type = dbLong;
        field.size = 4;
    } else {
        field.type = 0;  // no declared type: the stored value decides
        field.size = 0;
    }
}

long FieldType::Size(int type) {
    // Text and Decimal have no entry in the table, so they are answered before the search.
    if (type == dbText) return 255;
    if (type == dbDecimal) return 16;
    for (const Entry& e : kEntries)
        if (e.type == type) return e.size;
    return 0;
}

std::string FieldType::Declared(const FieldInfo& field) {
    int type = field.type;
    long size = field.size;
    switch (type) {
    case dbDecimal:
    case dbNumeric:
        return "DECIMAL(" + std::to_string(field.precision > 0 ? field.precision : 18) + "," + std::to_string(field.scale) + ")";
    case dbBoolean: return "BOOLEAN";
    case dbByte: return "BYTE";
    case dbInteger: return "SMALLINT";
    case dbLong: return "LONG";
    case dbBigInt: return "BIGINT";
    case dbCurrency: return "CURRENCY";
    case dbSingle: return "SINGLE";
    case dbDouble: return "DOUBLE";
    case dbDate: return "DATETIME";
    // NOCASE makes SQLite compare the column without regard to ASCII letter case. A Text field
    // with no size is declared with 50, not the 255 that Size gives.
    case dbText: return "TEXT(" + std::to_string(size > 0 ? size : 50) + ") COLLATE NOCASE";
    case dbMemo: return "LONGTEXT COLLATE NOCASE";
    case dbBinary: return "BINARY(" + std::to_string(size > 0 ? size : 255) + ")";
    case dbLongBinary: return "LONGBINARY";
    case dbGUID: return "GUID";
    // FromDeclared reads an empty declaration back as type 0, so an untyped column survives the
    // round trip.
    default: return "";
    }
}

Value FieldType::Coerce(const Value& value, int type) {
    // Empty becomes Null for every type, text included, so an unset value is not turned into 0 or
    // a zero-length string.
    if (value.IsNull() || value.IsEmpty()) return Value::Null();
    switch (type) {
    case dbBoolean: return Value(value.AsBoolean());
    case dbByte: return Value::Byte(static_cast<int>(WholeNumber(value, 0, 255)));
    case dbInteger: return Value::Integer(static_cast<int>(WholeNumber(value, -32768, 32767)));
    case dbLong: return Value(static_cast<long long>(WholeNumber(value, -2147483648LL, 2147483647LL)));
    case dbBigInt: return Value(static_cast<long long>(value.AsLong()));
    // A value that is already Currency skips the test, because a double is too coarse this close
    // to the limit: 922337203685477.5807, the largest Currency, rounds to the same double as the
    // bound and would be refused.
    case dbCurrency: {
        // The type's range: 922,337,203,685,477.5807 each way.
        if (value.GetKind() != Value::Kind::Currency && std::fabs(value.AsDouble()) >= 922337203685477.5808)
            vb::Raise(vb::err::Overflow);
        return Value::CurrencyScaled(value.CurrencyScaledValue());
    }
    case dbSingle: {
        double d = value.AsDouble();
        // Tested while still a double, since casting a number beyond float's range is undefined.
        if (std::fabs(d) > std::numeric_limits<float>::max()) vb::Raise(vb::err::Overflow);
        return Value::Single(static_cast<float>(d));
    }
    case dbDouble: case dbDecimal: case dbNumeric: return Value(value.AsDouble());
    case dbDate: {
        double date = value.AsDate();
        if (!JetDate::FromStored(date)) vb::Raise(vb::err::Overflow);  // before 100 or after 9999
        return Value::Date(date);
    }
    case dbText: case dbMemo: return value.IsText() ? value : Value(value.AsString());
    case dbBinary: case dbLongBinary: return Value::Binary(value.AsString());
    // Types without a case, such as dbGUID and the undeclared type 0, keep the value as it came.
    default: return value;
    }
}

void FieldType::RequireFits(const Value& stored, int type, long size) {
    // Memo and long binary fields are never limited, whatever size is passed. A size of 0 or less
    // means no limit, and a value exactly `size` long fits.
    const bool sized = (type == dbText && stored.IsText())
                       || (type == dbBinary && (stored.IsText() || stored.GetKind() == Value::Kind::Binary));
    if (!sized || size <= 0) return;
    if (static_cast<long>(stored.Bytes().size()) > size) RaiseJet(err::FieldTooSmall);
}

Value FieldType::AsText(const Value& value, int from, long size) {
    if (value.IsNull() || value.IsEmpty()) return Value::Null();
    // Converting through the source type first decides the wording: a -1 read from a Yes/No field
    // becomes a Boolean, so its text is that of True and not "-1".
    const Value typed = from != 0 && !IsText(from) ? Coerce(value, from) : value;
    Value text = typed.IsText() ? typed : Value(typed.AsString());
    // Without a size the type passed is dbMemo, which RequireFits lets through at any length.
    RequireFits(text, size > 0 ? dbText : dbMemo, size);
    return text;
}

std::string FieldType::Name(int type) {
    switch (type) {
    case dbBoolean: return "dbBoolean";
    case dbByte: return "dbByte";
    case dbInteger: return "dbInteger";
    case dbLong: return "dbLong";
    case dbCurrency: return "dbCurrency";
    case dbSingle: return "dbSingle";
    case dbDouble: return "dbDouble";
    case dbDate: return "dbDate";
    case dbBinary: return "dbBinary";
    case dbText: return "dbText";
    case dbLongBinary: return "dbLongBinary";
    case dbMemo: return "dbMemo";
    case dbGUID: return "dbGUID";
    case dbBigInt: return "dbBigInt";
    case dbNumeric: return "dbNumeric";
    case dbDecimal: return "dbDecimal";
    default: return "";
    }
}

}  // namespace dao
