/*
 * Converts a variant to the type a property needs by testing the kinds it may hold. The numeric
 * functions lean on one another: PropertyBool falls back to PropertyDouble, and that to
 * PropertyLong, where Empty finally raises a type mismatch. PropertyText is the exception and
 * turns Empty into an empty text.
 */
#include "platform/vbide/PropertyValue.h"

#include "platform/vb/Conversion.h"
#include "platform/vb/Error.h"

namespace vbide {

long PropertyLong(const PropertyValue& value) {
    // True is -1 in VB, not 1, and PropertyDouble gets -1.0 from here as well.
    if (const bool* b = std::get_if<bool>(&value)) return *b ? -1 : 0;
    if (const long* n = std::get_if<long>(&value)) return *n;
    if (const double* d = std::get_if<double>(&value)) return vb::CLng(*d);
    if (const std::string* s = std::get_if<std::string>(&value)) return vb::CLng(std::string_view(*s));
    vb::Raise(vb::err::TypeMismatch);
}

double PropertyDouble(const PropertyValue& value) {
    if (const double* d = std::get_if<double>(&value)) return *d;
    if (const std::string* s = std::get_if<std::string>(&value)) return vb::CDbl(*s);
    return static_cast<double>(PropertyLong(value));
}

bool PropertyBool(const PropertyValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) return *b;
    // Texts go to CBool directly, as the numeric fallback would refuse a word such as True.
    if (const std::string* s = std::get_if<std::string>(&value)) return vb::CBool(std::string_view(*s));
    return PropertyDouble(value) != 0;
}

std::string PropertyText(const PropertyValue& value) {
    if (const std::string* s = std::get_if<std::string>(&value)) return *s;
    if (const bool* b = std::get_if<bool>(&value)) return vb::CStr(*b);
    if (const long* n = std::get_if<long>(&value)) return vb::CStr(*n);
    if (const double* d = std::get_if<double>(&value)) return vb::CStr(*d);
    return "";
}

}  // namespace vbide
