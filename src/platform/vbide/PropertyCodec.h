#pragma once
// How a designer property's value is written in a form file and read back from it, by the
// property's type: texts quoted with doubled quotes, Booleans as -1/0 with 'True/'False, an
// enumeration's number with its name as a comment, colours as &H00BBGGRR&, numbers in VB's
// shortest form (a Single with at most 7 significant digits). A property of an unknown type is
// read by the look of its text.
#include <string>
#include <string_view>

#include "platform/vbide/ControlClass.h"
#include "platform/vbide/PropertyValue.h"

namespace vbide {

struct EncodedProperty {
    std::string value;
    std::string comment;
};

// Raises 13 for a value of the wrong kind and 380 for a value outside the property's range (an
// enumeration value that has no name, a text too long, a number out of its bounds).
EncodedProperty EncodeProperty(const PropertySpec* spec, const PropertyValue& value);
PropertyValue DecodeProperty(const PropertySpec* spec, std::string_view text);

// A Single as the IDE writes it (7 significant digits); 380 for a number too large for a Single.
std::string SingleText(double value);

// The text between the quotes of a quoted value, with doubled quotes made single.
std::string Unquote(std::string_view text);
std::string Quote(std::string_view text);

}  // namespace vbide
