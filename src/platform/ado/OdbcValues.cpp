#include "platform/ado/OdbcValues.h"

#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <optional>

#include "platform/ado/CurrencyText.h"
#include "platform/ado/OdbcTypes.h"

namespace ado::OdbcValues {

namespace {

using Wide = std::basic_string<SQLWCHAR>;

bool IsWholeNumberType(SQLSMALLINT type) {
    return type == SQL_INTEGER || type == SQL_SMALLINT || type == SQL_TINYINT || type == SQL_BIGINT;
}

bool IsBinarySqlType(SQLSMALLINT type) {
    return type == SQL_BINARY || type == SQL_VARBINARY || type == SQL_LONGVARBINARY;
}

// The value of a column as the driver writes it, in UTF-8; nothing for Null. rc tells whether it
// was read.
std::optional<std::string> ReadUtf8(SQLHSTMT statement, SQLUSMALLINT column, SQLRETURN& rc) {
    Wide value;
    SQLWCHAR chunk[1024];
    for (bool first = true;; first = false) {
        SQLLEN indicator = 0;
        rc = SQLGetData(statement, column, SQL_C_WCHAR, chunk, sizeof chunk, &indicator);
        if (rc == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(rc)) return std::string();
        if (indicator == SQL_NULL_DATA) return std::nullopt;
        size_t capacity = sizeof chunk / sizeof(SQLWCHAR) - 1;
        size_t got = indicator == SQL_NO_TOTAL || static_cast<size_t>(indicator) / sizeof(SQLWCHAR) > capacity
                         ? capacity
                         : static_cast<size_t>(indicator) / sizeof(SQLWCHAR);
        // A value read in one piece (almost every one) is converted as it is.
        if (rc == SQL_SUCCESS && first) return OdbcTypes::Utf8(chunk, got);
        value.append(chunk, got);
        if (rc == SQL_SUCCESS) break;
    }
    rc = SQL_SUCCESS;
    return OdbcTypes::Utf8(value.data(), value.size());
}

// Text in the code page; a text the page cannot hold keeps the driver's own beside it.
Variant ReadText(SQLHSTMT statement, SQLUSMALLINT column, SQLRETURN& rc) {
    const std::optional<std::string> utf8 = ReadUtf8(statement, column, rc);
    return utf8 ? Variant::FromUtf8(std::move(*utf8)) : Variant::Null();
}

// A NUMERIC or DECIMAL value, read as the driver's digits: a Decimal where one holds it exactly,
// else the nearest Double with the digits kept beside it.
Variant ReadExactNumber(SQLHSTMT statement, SQLUSMALLINT column, SQLRETURN& rc) {
    const std::optional<std::string> digits = ReadUtf8(statement, column, rc);
    if (!digits) return Variant::Null();
    if (std::optional<Variant> exact = Variant::Decimal(*digits)) return *exact;
    return Variant(std::strtod(digits->c_str(), nullptr)).WithSourceForm(*digits);
}

// A REAL, FLOAT or DOUBLE value, read as the driver's text: a driver that gives a column of
// another kind as one of these (SQLite's NUMERIC) may hold more digits than a Double, and a
// REAL is not the Double of its text. Those keep the text beside the Double. A money amount
// (PostgreSQL's drivers give money as a FLOAT written "$1,234.56") is the number of its digits,
// its text kept beside it, which the server reads back as the same amount.
Variant ReadApproximateNumber(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT sqlType, SQLRETURN& rc) {
    const std::optional<std::string> text = ReadUtf8(statement, column, rc);
    if (!text) return Variant::Null();
    char* end = nullptr;
    double number = std::strtod(text->c_str(), &end);
    if (end == text->c_str() || *end != '\0') {
        const std::optional<std::string> amount = CurrencyText::Digits(*text);
        if (!amount) return Variant::FromUtf8(*text);
        return Variant(std::strtod(amount->c_str(), nullptr)).WithSourceForm(*text);
    }
    char shortest[64];
    const auto written = std::to_chars(shortest, shortest + sizeof shortest, number, std::chars_format::fixed);
    const std::optional<Variant> given = Variant::Decimal(*text);
    const bool exact = given && written.ec == std::errc() &&
                       given == Variant::Decimal(std::string(shortest, written.ptr)) &&
                       (sqlType != SQL_REAL || static_cast<double>(static_cast<float>(number)) == number);
    return exact ? Variant(number) : Variant(number).WithSourceForm(*text);
}

Variant ReadBinary(SQLHSTMT statement, SQLUSMALLINT column, SQLRETURN& rc) {
    Variant::Bytes value;
    unsigned char chunk[4096];
    for (;;) {
        SQLLEN indicator = 0;
        rc = SQLGetData(statement, column, SQL_C_BINARY, chunk, sizeof chunk, &indicator);
        if (rc == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(rc)) return Variant();
        if (indicator == SQL_NULL_DATA) return Variant::Null();
        size_t got = indicator == SQL_NO_TOTAL || static_cast<size_t>(indicator) > sizeof chunk
                         ? sizeof chunk
                         : static_cast<size_t>(indicator);
        value.insert(value.end(), chunk, chunk + got);
        if (rc == SQL_SUCCESS) break;
    }
    rc = SQL_SUCCESS;
    return Variant(value);
}

}  // namespace

Variant ReadValue(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT sqlType, SQLRETURN& rc) {
    SQLLEN indicator = 0;
    if (IsWholeNumberType(sqlType)) {
        SQLBIGINT value = 0;
        rc = SQLGetData(statement, column, SQL_C_SBIGINT, &value, 0, &indicator);
        return indicator == SQL_NULL_DATA ? Variant::Null() : Variant(static_cast<long long>(value));
    }
    if (sqlType == SQL_BIT) {
        unsigned char value = 0;
        rc = SQLGetData(statement, column, SQL_C_BIT, &value, 0, &indicator);
        return indicator == SQL_NULL_DATA ? Variant::Null() : Variant(value != 0);
    }
    if (sqlType == SQL_NUMERIC || sqlType == SQL_DECIMAL) return ReadExactNumber(statement, column, rc);
    if (sqlType == SQL_REAL || sqlType == SQL_FLOAT || sqlType == SQL_DOUBLE)
        return ReadApproximateNumber(statement, column, sqlType, rc);
    if (IsBinarySqlType(sqlType)) return ReadBinary(statement, column, rc);
    return ReadText(statement, column, rc);
}

namespace {

SQLRETURN BindValue(SQLHSTMT statement, SQLUSMALLINT index, const Variant& value, BoundValue& bound) {
    if (value.IsMissing()) {
        bound.indicator = SQL_NULL_DATA;
        return SQLBindParameter(statement, index, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 1, 0, nullptr, 0,
                                &bound.indicator);
    }
    if (!value.SourceForm().empty()) {
        // The source's own form of a value read from it: the server reads it as the column's type,
        // exactly as it gave it.
        bound.text = OdbcTypes::WideFromUtf8(value.SourceForm());
        bound.indicator = static_cast<SQLLEN>(bound.text.size() * sizeof(SQLWCHAR));
        return SQLBindParameter(statement, index, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                                std::max<SQLULEN>(1, bound.text.size()), 0, bound.text.data(), bound.indicator,
                                &bound.indicator);
    }
    if (value.IsDecimal()) {
        bound.digits = value.ToString();
        const size_t point = bound.digits.find('.');
        const auto scale = static_cast<SQLSMALLINT>(point == std::string::npos ? 0 : bound.digits.size() - point - 1);
        const auto precision = static_cast<SQLULEN>(std::count_if(bound.digits.begin(), bound.digits.end(), ::isdigit));
        bound.indicator = static_cast<SQLLEN>(bound.digits.size());
        return SQLBindParameter(statement, index, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_NUMERIC, precision, scale,
                                bound.digits.data(), bound.indicator, &bound.indicator);
    }
    if (value.IsBoolean()) {
        bound.bit = value.ToBool() ? 1 : 0;
        return SQLBindParameter(statement, index, SQL_PARAM_INPUT, SQL_C_BIT, SQL_BIT, 1, 0, &bound.bit, 0, nullptr);
    }
    if (value.IsInteger()) {
        bound.integer = value.ToLong();
        bool fitsInteger = bound.integer >= -2147483648LL && bound.integer <= 2147483647LL;
        return SQLBindParameter(statement, index, SQL_PARAM_INPUT, SQL_C_SBIGINT, fitsInteger ? SQL_INTEGER : SQL_BIGINT,
                                fitsInteger ? 10 : 19, 0, &bound.integer, 0, nullptr);
    }
    if (value.IsDouble()) {
        bound.number = value.ToDouble();
        return SQLBindParameter(statement, index, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, &bound.number, 0, nullptr);
    }
    if (value.IsBytes()) {
        bound.bytes = value.ToBytes();
        bound.indicator = static_cast<SQLLEN>(bound.bytes.size());
        return SQLBindParameter(statement, index, SQL_PARAM_INPUT, SQL_C_BINARY, SQL_VARBINARY,
                                std::max<SQLULEN>(1, bound.bytes.size()), 0, bound.bytes.data(), bound.indicator,
                                &bound.indicator);
    }
    bound.text = OdbcTypes::Wide(value.ToString());
    bound.indicator = static_cast<SQLLEN>(bound.text.size() * sizeof(SQLWCHAR));
    return SQLBindParameter(statement, index, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                            std::max<SQLULEN>(1, bound.text.size()), 0, bound.text.data(), bound.indicator,
                            &bound.indicator);
}

}  // namespace

SQLRETURN BindParameters(SQLHSTMT statement, const std::vector<Variant>& parameters, std::vector<BoundValue>& bound) {
    bound.resize(parameters.size());
    for (size_t i = 0; i < parameters.size(); ++i) {
        const SQLRETURN rc = BindValue(statement, static_cast<SQLUSMALLINT>(i + 1), parameters[i], bound[i]);
        if (!SQL_SUCCEEDED(rc)) return rc;
    }
    return SQL_SUCCESS;
}

}  // namespace ado::OdbcValues
