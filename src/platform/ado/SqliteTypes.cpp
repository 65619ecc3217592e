/*
 * Turns the type text of an SQLite column declaration into an ADO column description. FromDeclared
 * has Split reduce the text to an upper-case base name and up to two numbers, then tries exact
 * names and, mostly after them, fragments such as INT or CHAR. The first match decides, so the
 * order of the tests is part of the result.
 */
#include "platform/ado/SqliteTypes.h"

#include <cctype>
#include <cstdlib>

#include "platform/ado/Constants.h"

namespace ado {

namespace {

constexpr long kLongTextSize = 1073741823;
constexpr long kSqliteLongBinarySize = 2147483647;

struct Declared {
    std::string base;  // upper case, blanks squeezed, without the arguments
    long first = -1;   // first argument in parentheses, -1 when none
    long second = -1;
};

// Reads the name before the first parenthesis and the numbers after it: "numeric (10,2)" gives
// NUMERIC, 10 and 2. Text after the closing parenthesis is dropped. An argument that is no number,
// as in VARCHAR(MAX), gives 0 rather than -1, so FromDeclared tests for > 0.
Declared Split(const std::string& text) {
    Declared result;
    size_t open = text.find('(');
    std::string head = text.substr(0, open);
    bool blank = false;
    for (char c : head) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            // Only remembered here and written before the next character, so trailing blanks
            // vanish and a run becomes one.
            blank = !result.base.empty();
            continue;
        }
        if (blank) result.base += ' ';
        blank = false;
        result.base += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (open != std::string::npos) {
        const char* p = text.c_str() + open + 1;
        char* end = nullptr;
        result.first = std::strtol(p, &end, 10);
        if (end && *end == ',') result.second = std::strtol(end + 1, nullptr, 10);
    }
    return result;
}

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

ColumnInfo Fixed(long type) { return {"", type, FixedTypeSize(type), adFldFixed}; }

}  // namespace

ColumnInfo SqliteTypes::FromDeclared(const std::string& declaredText) {
    Declared d = Split(declaredText);
    const std::string& t = d.base;
    if (t.empty()) return {"", adVarWChar, 255, 0};
    if (t == "BIT" || t == "BOOLEAN" || t == "BOOL" || t == "YESNO") return Fixed(adBoolean);
    if (t == "TINYINT" || t == "BYTE") return Fixed(adUnsignedTinyInt);
    if (t == "SMALLINT" || t == "INT2" || t == "SHORT") return Fixed(adSmallInt);
    if (t == "BIGINT" || t == "INT8" || t == "UNSIGNED BIG INT") return Fixed(adBigInt);
    if (t == "CURRENCY" || t == "MONEY") return Fixed(adCurrency);
    if (t == "SINGLE" || t == "FLOAT4") return Fixed(adSingle);
    if (t == "GUID" || t == "UNIQUEIDENTIFIER") return Fixed(adGUID);
    if (t == "DATE" || t == "DATETIME" || t == "TIMESTAMP" || t == "TIME") return Fixed(adDate);
    if (t == "NUMERIC" || t == "DECIMAL") {
        ColumnInfo info = Fixed(adNumeric);
        info.precision = d.first > 0 ? d.first : 18;
        info.scale = d.second > 0 ? d.second : 0;
        return info;
    }
    // Matches INTEGER and MEDIUMINT but also BIGINT or SMALLINT, so those exact tests must stay
    // above it.
    if (Has(t, "INT")) return Fixed(adInteger);
    if (t == "CHAR" || t == "NCHAR" || t == "CHARACTER" || t == "NATIVE CHARACTER")
        return {"", adWChar, d.first > 0 ? d.first : 1, adFldFixed};
    // TEXT(50) becomes bounded text of 50; plain TEXT goes on to the long text below.
    if (Has(t, "CHAR") || (Has(t, "TEXT") && d.first > 0))
        return {"", adVarWChar, d.first > 0 ? d.first : 255, 0};
    if (Has(t, "CLOB") || Has(t, "TEXT") || t == "MEMO")
        return {"", adLongVarWChar, kLongTextSize, adFldLong};
    if (t == "BINARY") return {"", adBinary, d.first > 0 ? d.first : 510, adFldFixed};
    if (t == "VARBINARY" && d.first > 0) return {"", adVarBinary, d.first, 0};
    // Also takes VARBINARY without a length, which the test above lets through.
    if (Has(t, "BLOB") || Has(t, "BINARY") || t == "IMAGE")
        return {"", adLongVarBinary, kSqliteLongBinarySize, adFldLong};
    if (Has(t, "REAL") || Has(t, "FLOA") || Has(t, "DOUB")) return Fixed(adDouble);
    // A name that matched nothing is treated as a number, whatever its arguments.
    ColumnInfo info = Fixed(adNumeric);
    info.precision = 18;
    return info;
}

// adNumeric gives 0 here, as its precision belongs to the column and is set by FromDeclared.
long SqliteTypes::NumericPrecision(long type) {
    switch (type) {
    case adTinyInt: case adUnsignedTinyInt: return 3;
    case adSmallInt: case adUnsignedSmallInt: return 5;
    case adInteger: case adUnsignedInt: return 10;
    case adBigInt: case adUnsignedBigInt: return 19;
    case adSingle: return 7;
    case adDouble: return 15;
    case adCurrency: return 19;
    default: return 0;
    }
}

}  // namespace ado
