#pragma once
// What the designer knows of a control class: its ProgID, the base of the names the IDE gives
// new controls ("Command" for Command1), its design-time properties with their types, default
// values and enumeration names, and the size a new control gets.
//
// Classes of other libraries (an Object= line's controls) are not known: such a control keeps
// the properties its block holds and has the extender properties every control has.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vbide {

enum class PropertyType { Text, Boolean, Integer, Single, Enum, Color, Font, Picture, Binary };

struct PropertySpec {
    std::string name;
    PropertyType type = PropertyType::Text;
    std::string defaultText;                         // the value as written when it is the default
    std::vector<std::pair<long, std::string>> names;  // an enumeration's value names
    bool alwaysWritten = false;                       // written even when it has its default

    // The name of an enumeration value; "" when it has none.
    std::string ValueName(long value) const;
};

class ControlClass {
public:
    // The class of a ProgID in any letter case ("VB.CommandButton"); nullptr for an unknown one.
    static const ControlClass* Find(std::string_view progId);
    // The properties of a control of an unknown class.
    static const ControlClass& Extender();

    ControlClass(std::string progId, std::string baseName, std::vector<PropertySpec> properties);

    const std::string& ProgId() const { return progId_; }
    const std::string& BaseName() const { return baseName_; }
    const std::vector<PropertySpec>& Properties() const { return properties_; }
    const PropertySpec* Property(std::string_view name) const;

    // A form, MDI form, user control, property page or user document: the root of a designer.
    bool IsRoot() const;
    // The property that a new control's name is copied into ("Caption", "Text"), or "".
    const std::string& NamedProperty() const { return namedProperty_; }
    // The size of a new control in twips; 0 when the class has no size.
    int DefaultWidth() const { return width_; }
    int DefaultHeight() const { return height_; }

    ControlClass& WithNew(std::string namedProperty, int width, int height);

private:
    std::string progId_;
    std::string baseName_;
    std::vector<PropertySpec> properties_;
    std::string namedProperty_;
    int width_ = 0;
    int height_ = 0;
};

// The class name of a ProgID: the part after its last "." ("CommandButton" for
// "VB.CommandButton"); the whole text when it has none.
std::string ClassNameOf(std::string_view progId);

}  // namespace vbide
