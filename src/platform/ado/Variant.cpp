#include "platform/ado/Variant.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/vb/Error.h"

namespace ado {

namespace {

constexpr long kInvalidUseOfNull = 94;

[[noreturn]] void RaiseNull() { vb::Raise(kInvalidUseOfNull); }

// A double as VB's CStr writes it: up to 15 significant digits, no trailing zeros.
std::string DoubleText(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

// Parses the whole of `text` (blanks around it allowed) as a number, or raises 13.
double ParseNumber(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(begin, &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    if (end == begin || !end || *end != '\0' || errno == ERANGE) vb::Raise(vb::err::TypeMismatch);
    return value;
}

}  // namespace

std::string Variant::ToString() const {
    if (IsEmpty()) return {};
    if (IsNull()) RaiseNull();
    if (IsBoolean()) return std::get<bool>(value_) ? "True" : "False";
    if (IsInteger()) return std::to_string(std::get<std::int64_t>(value_));
    if (IsDouble()) return DoubleText(std::get<double>(value_));
    if (IsBytes()) {
        const Bytes& bytes = std::get<Bytes>(value_);
        return std::string(bytes.begin(), bytes.end());
    }
    return std::get<std::string>(value_);
}

long long Variant::ToLong() const {
    if (IsEmpty()) return 0;
    if (IsNull()) RaiseNull();
    if (IsBoolean()) return std::get<bool>(value_) ? -1 : 0;
    if (IsInteger()) return std::get<std::int64_t>(value_);
    double value = IsDouble() ? std::get<double>(value_) : ParseNumber(ToString());
    if (!std::isfinite(value) || std::fabs(value) > 9.2e18) vb::Raise(vb::err::Overflow);
    return std::llrint(value);  // VB rounds half to even, as the default rounding mode does
}

double Variant::ToDouble() const {
    if (IsEmpty()) return 0;
    if (IsNull()) RaiseNull();
    if (IsBoolean()) return std::get<bool>(value_) ? -1 : 0;
    if (IsInteger()) return static_cast<double>(std::get<std::int64_t>(value_));
    if (IsDouble()) return std::get<double>(value_);
    return ParseNumber(ToString());
}

bool Variant::ToBool() const {
    if (IsEmpty()) return false;
    if (IsNull()) RaiseNull();
    if (IsBoolean()) return std::get<bool>(value_);
    if (IsString()) {
        const std::string& text = std::get<std::string>(value_);
        if (text == "True" || text == "true" || text == "TRUE") return true;
        if (text == "False" || text == "false" || text == "FALSE") return false;
    }
    return ToDouble() != 0;
}

const Variant::Bytes& Variant::ToBytes() const {
    if (!IsBytes()) vb::Raise(vb::err::TypeMismatch);
    return std::get<Bytes>(value_);
}

}  // namespace ado
