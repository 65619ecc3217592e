/*
 * Maps ODBC column types and sizes to their ADO equivalents and converts text between ANSI, UTF-8
 * and UTF-16. UTF-8 is the middle step: Wide goes from ANSI through it to WideFromUtf8, and Ansi
 * comes back through Utf8. The functions keep no state, so they can be called in any order.
 */
#include "platform/ado/OdbcTypes.h"

#include <sqlext.h>

#include "platform/ado/DataTypeEnum.h"
#include "platform/vb/CodePage.h"

namespace ado {

// The sign flag matters only for the four integer types. A type without a case of its own is
// presented as adVarChar.
long OdbcTypes::ToAdo(SQLSMALLINT sqlType, bool isUnsigned) {
    switch (sqlType) {
    case SQL_CHAR: return adChar;
    case SQL_VARCHAR: return adVarChar;
    case SQL_LONGVARCHAR: return adLongVarChar;
    case SQL_WCHAR: return adWChar;
    case SQL_WVARCHAR: return adVarWChar;
    case SQL_WLONGVARCHAR: return adLongVarWChar;
    case SQL_DECIMAL:
    case SQL_NUMERIC: return adNumeric;
    case SQL_SMALLINT: return isUnsigned ? adUnsignedSmallInt : adSmallInt;
    case SQL_INTEGER: return isUnsigned ? adUnsignedInt : adInteger;
    case SQL_BIGINT: return isUnsigned ? adUnsignedBigInt : adBigInt;
    case SQL_TINYINT: return isUnsigned ? adUnsignedTinyInt : adTinyInt;
    case SQL_REAL: return adSingle;
    case SQL_FLOAT:
    case SQL_DOUBLE: return adDouble;
    case SQL_BIT: return adBoolean;
    case SQL_BINARY: return adBinary;
    case SQL_VARBINARY: return adVarBinary;
    case SQL_LONGVARBINARY: return adLongVarBinary;
    // Dates, times and timestamps each have an ODBC 3 code (SQL_TYPE_...) and an older ODBC 2 one;
    // a driver may report either.
    case SQL_TYPE_DATE:
    case SQL_DATE: return adDBDate;
    case SQL_TYPE_TIME:
    case SQL_TIME: return adDBTime;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP: return adDBTimeStamp;
    case SQL_GUID: return adGUID;
    default: return adVarChar;
    }
}

long OdbcTypes::DefinedSize(long adoType, SQLULEN columnSize) {
    long fixed = FixedTypeSize(adoType);
    // A zero from FixedTypeSize leads on to the column size. Numeric is kept out of this return so
    // that it gets 19 whatever its precision.
    if (fixed && adoType != adNumeric) return fixed;
    if (adoType == adNumeric) return 19;
    // Caps huge sizes at the largest 32-bit signed value: 4294967295 becomes 2147483647.
    return columnSize > 2147483647 ? 2147483647 : static_cast<long>(columnSize);
}

std::basic_string<SQLWCHAR> OdbcTypes::Wide(const std::string& ansi) { return WideFromUtf8(vb::AnsiToUtf8(ansi)); }

std::basic_string<SQLWCHAR> OdbcTypes::WideFromUtf8(const std::string& utf8) {
    std::basic_string<SQLWCHAR> out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        char32_t code;
        size_t length;
        // The lead byte gives the sequence length and the top bits of the code. For ü (C3 BC), C3
        // leaves 3, and adding the six bits of BC gives FC. The input is expected to be
        // well-formed UTF-8.
        if (c < 0x80) { code = c; length = 1; }
        else if ((c >> 5) == 6) { code = c & 0x1F; length = 2; }
        else if ((c >> 4) == 14) { code = c & 0x0F; length = 3; }
        else { code = c & 0x07; length = 4; }
        // The bound on i + k keeps a sequence cut off at the end of the string from being read
        // past it.
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        // Codes beyond 16 bits become a surrogate pair: 1F600 less 10000 is F600, giving D83D and
        // DE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<SQLWCHAR>(0xD800 + (code >> 10));
            out += static_cast<SQLWCHAR>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<SQLWCHAR>(code);
        }
    }
    return out;
}

std::string OdbcTypes::Ansi(const SQLWCHAR* text, size_t length) { return vb::Utf8ToAnsi(Utf8(text, length)); }

std::string OdbcTypes::Utf8(const SQLWCHAR* text, size_t length) {
    std::string utf8;
    utf8.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        char32_t code = text[i];
        // Joins a surrogate pair into one code, so that D83D DE00 becomes 1F600 and is written as
        // one four-byte sequence. The extra ++i skips the second half.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < length) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
        } else if (code < 0x800) {
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: 20AC becomes E2 82 AC.
            utf8 += static_cast<char>(0xE0 | (code >> 12));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (code >> 18));
            utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

}  // namespace ado
