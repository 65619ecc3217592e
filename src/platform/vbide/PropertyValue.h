#pragma once
// The value of a designer property as code reads and writes it: Empty, a Boolean, a whole
// number, a floating-point number or a text, as a Variant would hold it.
#include <string>
#include <variant>

namespace vbide {

using PropertyValue = std::variant<std::monostate, bool, long, double, std::string>;

// Conversions as VB applies them when a Variant is assigned to a typed property. Raise 13 for a
// value of the wrong kind (a text that is no number, Empty where a number is needed) and 6 when
// a number is too large for a Long.
long PropertyLong(const PropertyValue& value);
double PropertyDouble(const PropertyValue& value);
bool PropertyBool(const PropertyValue& value);
std::string PropertyText(const PropertyValue& value);

}  // namespace vbide
