#pragma once
// What the designer knows of a control class: its ProgID, the base of the names the IDE gives
// new controls ("Command" for Command1), its design-time properties with their types, default
// values and enumeration names, and the size a new control gets.
//
// The common controls the add-in places (TabStrip, ImageList, Toolbar, ListView, TreeView,
// ImageCombo) come from a control library: a form holding one names the library on an `Object =`
// line, and the control writes the extender's properties (alphabetical, as every control) and
// then its own property bag in the bag's order: `_ExtentX`/`_ExtentY` (its size in HIMETRIC),
// its own properties, `_Version` and its groups of items (tabs, images, buttons).
//
// Classes of other libraries are not known: such a control keeps the properties its block holds
// and has the extender properties every control has; it cannot contain other controls.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vbide {

enum class PropertyType { Text, Boolean, Integer, Single, Enum, Color, Font, Picture, Binary, Group };

// The collection group of a control's property bag (`BeginProperty Tabs {...}`): its items are
// nested groups named `item` + number (`Tab1`), counted by the member `countName` (`NumTabs`).
struct GroupSpec {
    std::string classId;      // the group's GUID, in braces
    std::string itemName;     // "Tab", "ListImage", "Button"
    std::string itemClassId;  // the items' GUID
    std::string countName;    // "NumTabs"
};

struct PropertySpec {
    std::string name;
    PropertyType type = PropertyType::Text;
    std::string defaultText;                         // the value as written when it is the default
    std::vector<std::pair<long, std::string>> names;  // an enumeration's value names
    bool alwaysWritten = false;                       // written even when it has its default
    double minimum = -3.402823e38;                    // the range the Properties window accepts
    double maximum = 3.402823e38;
    std::size_t maxLength = std::string::npos;        // a text's longest value, in characters
    GroupSpec group;                                  // a Group's collection

    PropertySpec& Range(double low, double high);
    PropertySpec& Limit(std::size_t length);

    // The name of an enumeration value; "" when it has none.
    std::string ValueName(long value) const;
};

class ControlClass {
public:
    // The class of a ProgID in any letter case ("VB.CommandButton"); nullptr for an unknown one.
    static const ControlClass* Find(std::string_view progId);
    // The properties of a control of an unknown class.
    static const ControlClass& Extender();
    // The class of a ProgID, or the extender's for an unknown one.
    static const ControlClass& Of(std::string_view progId);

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
    ControlClass& AsContainer();
    ControlClass& FromLibrary(const struct ControlLibrary& library, std::vector<std::string> bagOrder);

    // A form, a PictureBox, a Frame, a Toolbar: a control that holds others.
    bool IsContainer() const { return container_; }
    // Whether a new control of the class gets a TabIndex.
    bool TakesTabIndex() const { return Property("TabIndex") != nullptr; }
    // The library of a common control; nullptr for the intrinsic controls.
    const struct ControlLibrary* Library() const { return library_; }
    // A library control's own properties in the order its bag writes them.
    const std::vector<std::string>& BagOrder() const { return bagOrder_; }

private:
    std::string progId_;
    std::string baseName_;
    std::vector<PropertySpec> properties_;
    std::string namedProperty_;
    int width_ = 0;
    int height_ = 0;
    bool container_ = false;
    const struct ControlLibrary* library_ = nullptr;
    std::vector<std::string> bagOrder_;
};

// A control library as a form's `Object =` line and a project's `Object=` entry name it.
struct ControlLibrary {
    std::string guid;     // in braces
    std::string version;  // "2.0"
    std::string file;     // "MSCOMCTL.OCX"

    // `Object = "{guid}#2.0#0"; "MSCOMCTL.OCX"`
    std::string FormLine() const;
};

// The class name of a ProgID: the part after its last "." ("CommandButton" for
// "VB.CommandButton"); the whole text when it has none.
std::string ClassNameOf(std::string_view progId);

}  // namespace vbide
