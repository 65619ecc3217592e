#pragma once
// The property bag a user control saves its design-time properties in and reads them back from
// (WriteProperties, ReadProperties). A value equal to its default is not stored, and writing one
// removes what was stored; names are found ignoring letter case; the stored properties keep the
// order they were first written in.
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ui {

using PropertyValue = std::variant<std::string, bool, long, double>;

class PropertyBag {
public:
    // The stored value converted to the default's type (as VB converts: "True"/"-1" and non-zero
    // numbers are True, numbers from text), or the default when nothing is stored. Text that is
    // no number read as a number raises 13.
    PropertyValue ReadProperty(const std::string& name, const PropertyValue& defaultValue) const;
    std::string ReadText(const std::string& name, const std::string& defaultValue) const;
    bool ReadBool(const std::string& name, bool defaultValue) const;
    long ReadLong(const std::string& name, long defaultValue) const;
    double ReadDouble(const std::string& name, double defaultValue) const;

    void WriteProperty(const std::string& name, const PropertyValue& value,
                       const PropertyValue& defaultValue);

    bool Contains(const std::string& name) const { return Find(name) != nullptr; }
    const std::vector<std::pair<std::string, PropertyValue>>& Contents() const { return stored_; }

private:
    const PropertyValue* Find(const std::string& name) const;

    std::vector<std::pair<std::string, PropertyValue>> stored_;
};

// True when two property values stand for the same value (numbers and Booleans compare as
// numbers, VB's True being -1; text compares exactly).
bool SameValue(const PropertyValue& a, const PropertyValue& b);

}  // namespace ui
