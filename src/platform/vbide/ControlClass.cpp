/*
 * Describes the control classes a form can hold: for each ProgID its properties with type, default
 * text, value names and limits, plus the size of a new control and whether it can contain others.
 * Small builder functions make the property specs, which are joined into lists, and BuildCatalog
 * turns those lists into classes at the first lookup. Lookups by ProgID or property name ignore
 * case. A ProgID the catalog lacks is answered by Of with a class that has just the properties a
 * container keeps for its controls.
 */
#include "platform/vbide/ControlClass.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/vb/Strings.h"

namespace vbide {

namespace {

using Names = std::vector<std::pair<long, std::string>>;
using Specs = std::vector<PropertySpec>;

std::string ColorText(unsigned long color) {
    // Two prefix characters, eight digits, the closing ampersand and the terminator take 12 of the
    // 16 bytes for a 32-bit color. Zero padding makes 0 come out as &H00000000&, and kButtonFace
    // as &H8000000F&.
    char text[16];
    std::snprintf(text, sizeof text, "&H%08lX&", color);
    return text;
}

// The other spec builders end up here. The default is held as text, quotes included: an empty
// string property has two quote characters, while an empty default text means that none is
// recorded, as for pictures and fonts.
PropertySpec Make(std::string name, PropertyType type, std::string byDefault, Names names, bool always) {
    PropertySpec spec;
    spec.name = std::move(name);
    spec.type = type;
    spec.defaultText = std::move(byDefault);
    spec.names = std::move(names);
    spec.alwaysWritten = always;
    return spec;
}

PropertySpec Text(std::string name) { return Make(std::move(name), PropertyType::Text, "\"\"", {}, false); }
PropertySpec Bool(std::string name, bool byDefault) {
    // True is -1 in Visual Basic, so a default of "1" would not match the value of a property that
    // is on.
    return Make(std::move(name), PropertyType::Boolean, byDefault ? "-1" : "0", {}, false);
}
PropertySpec Int(std::string name, long byDefault = 0) {
    return Make(std::move(name), PropertyType::Integer, std::to_string(byDefault), {}, false);
}
// For values such as a position, where the 0 is a placeholder and alwaysWritten is set so that the
// property does not count as left out when it equals 0.
PropertySpec Always(std::string name, PropertyType type = PropertyType::Single) {
    return Make(std::move(name), type, "0", {}, true);
}
PropertySpec Enum(std::string name, long byDefault, Names names) {
    return Make(std::move(name), PropertyType::Enum, std::to_string(byDefault), std::move(names), false);
}
PropertySpec Color(std::string name, unsigned long byDefault) {
    return Make(std::move(name), PropertyType::Color, ColorText(byDefault), {}, false);
}
PropertySpec Picture(std::string name) { return Make(std::move(name), PropertyType::Picture, "", {}, false); }
PropertySpec Binary(std::string name) { return Make(std::move(name), PropertyType::Binary, "", {}, false); }
PropertySpec Font() { return Make("Font", PropertyType::Font, "", {}, false); }
// The upper bound is the largest Single. Range returns a reference to the temporary spec, which is
// copied into the result before the temporary ends.
PropertySpec Size(std::string name) { return Always(std::move(name)).Range(0, 3.402823e38); }

// A property of a library control's bag, written with its default.
PropertySpec Bag(std::string name, PropertyType type, std::string byDefault) {
    return Make(std::move(name), type, std::move(byDefault), {}, true);
}
// Takes the spec by value, so a shared spec passed in keeps its own flag and just the returned
// copy is marked.
PropertySpec Written(PropertySpec spec) {
    spec.alwaysWritten = true;
    return spec;
}
PropertySpec BagFlag(std::string name, bool byDefault) { return Written(Bool(std::move(name), byDefault)); }
// The value is a nested group, so there is no default text; the GroupSpec describes the group and
// its items instead.
PropertySpec Collection(std::string name, GroupSpec group) {
    PropertySpec spec = Make(std::move(name), PropertyType::Group, "", {}, false);
    spec.group = std::move(group);
    return spec;
}

// ClientWidth is the mark of a root class: RootSpecs has it and no control placed on a form does.
// Adding it to a control's list would make that control a root and a container.
bool IsRootSpecs(const std::vector<PropertySpec>& specs) {
    return std::any_of(specs.begin(), specs.end(), [](const PropertySpec& s) { return s.name == "ClientWidth"; });
}

// Each table pairs the stored number with the text shown for it. The number is what counts, since
// ValueName searches by it and not by position, so entries may be reordered but not renumbered.
const Names kAppearance = {{0, "Flat"}, {1, "3D"}};
const Names kAlignment = {{0, "Left Justify"}, {1, "Right Justify"}, {2, "Center"}};
const Names kBorderNone = {{0, "None"}, {1, "Fixed Single"}};
const Names kBackStyle = {{0, "Transparent"}, {1, "Opaque"}};
const Names kButtonStyle = {{0, "Standard"}, {1, "Graphical"}};
const Names kDragMode = {{0, "Manual"}, {1, "Automatic"}};
const Names kScaleMode = {{0, "User"}, {1, "Twip"}, {2, "Point"}, {3, "Pixel"}, {4, "Character"},
                          {5, "Inch"}, {6, "Millimeter"}, {7, "Centimeter"}};
const Names kFormBorder = {{0, "None"}, {1, "Fixed Single"}, {2, "Sizable"}, {3, "Fixed Dialog"},
                           {4, "Fixed ToolWindow"}, {5, "Sizable ToolWindow"}};
const Names kStartUp = {{0, "Manual"}, {1, "CenterOwner"}, {2, "CenterScreen"}, {3, "Windows Default"}};
const Names kWindowState = {{0, "Normal"}, {1, "Minimized"}, {2, "Maximized"}};
const Names kAlign = {{0, "None"}, {1, "Align Top"}, {2, "Align Bottom"}, {3, "Align Left"}, {4, "Align Right"}};
const Names kScrollBars = {{0, "None"}, {1, "Horizontal"}, {2, "Vertical"}, {3, "Both"}};
const Names kFillStyle = {{0, "Solid"}, {1, "Transparent"}, {2, "Horizontal Line"}, {3, "Vertical Line"},
                          {4, "Upward Diagonal"}, {5, "Downward Diagonal"}, {6, "Cross"}, {7, "Diagonal Cross"}};
const Names kLineStyle = {{0, "Transparent"}, {1, "Solid"}, {2, "Dash"}, {3, "Dot"}, {4, "Dash-Dot"},
                          {5, "Dash-Dot-Dot"}, {6, "Inside Solid"}};
const Names kShape = {{0, "Rectangle"}, {1, "Square"}, {2, "Oval"}, {3, "Circle"}, {4, "Rounded Rectangle"},
                      {5, "Rounded Square"}};
const Names kCheckValue = {{0, "Unchecked"}, {1, "Checked"}, {2, "Grayed"}};
const Names kComboStyle = {{0, "Dropdown Combo"}, {1, "Simple Combo"}, {2, "Dropdown List"}};
const Names kMultiSelect = {{0, "None"}, {1, "Simple"}, {2, "Extended"}};
const Names kListStyle = {{0, "Standard"}, {1, "Checkbox"}};
const Names kPaletteMode = {{0, "Halftone"}, {1, "UseZOrder"}, {2, "Custom"}};

// System colors: the high bit is set and the low byte is an index into the Windows system colors.
// The library controls below hold the same kind of value as a signed decimal instead of hex.
constexpr unsigned long kButtonFace = 0x8000000F;
constexpr unsigned long kButtonText = 0x80000012;
constexpr unsigned long kWindowBack = 0x80000005;
constexpr unsigned long kWindowText = 0x80000008;

// Keeps the order of the parts and any repeated names; the ControlClass constructor settles
// repeats, so a class's own list has to come after the shared ones. The elements of an initializer
// list are const, hence copies and not moves.
Specs Join(std::initializer_list<Specs> parts) {
    Specs all;
    for (const Specs& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Properties every control has: the container keeps them for it.
Specs ExtenderSpecs() {
    return {Int("Index", -1), Always("Left"), Always("Top"), Size("Width"), Size("Height"),
            Bool("Visible", true), Text("Tag"), Text("ToolTipText"), Int("HelpContextID"),
            Int("WhatsThisHelpID"), Enum("DragMode", 0, kDragMode), Picture("DragIcon"),
            Always("TabIndex", PropertyType::Integer).Range(0, 32767), Bool("TabStop", true)};
}

// Shared by most intrinsic controls. Compared with ExtenderSpecs it adds Enabled, the mouse
// properties and Font, and leaves out the tab order, which differs between controls and is joined
// separately.
Specs Common() {
    return {Int("Index", -1), Always("Left"), Always("Top"), Size("Width"), Size("Height"),
            Bool("Visible", true), Bool("Enabled", true), Text("Tag"), Text("ToolTipText"),
            Int("HelpContextID"), Int("WhatsThisHelpID"), Enum("DragMode", 0, kDragMode),
            Picture("DragIcon"), Int("MousePointer"), Picture("MouseIcon"), Font()};
}

PropertySpec TabIndex() { return Always("TabIndex", PropertyType::Integer).Range(0, 32767); }
Specs Tabbed() { return {TabIndex(), Bool("TabStop", true)}; }
// For Label and Frame, which have a place in the tab order but no TabStop.
Specs TabIndexOnly() { return {TabIndex()}; }

Specs ScaleSpecs() {
    // The two extents are always written, while the origin and the mode are left to their defaults
    // of 0 and 1 (Twip).
    return {Always("ScaleHeight"), Int("ScaleLeft"), Enum("ScaleMode", 1, kScaleMode), Int("ScaleTop"),
            Always("ScaleWidth")};
}

// Shared by forms, user controls, property pages and user documents. The client area is always
// written, whereas Left, Top, Width and Height are ordinary integers with a default of 0.
// ClientWidth has to stay in this list, because both the constructor and IsRoot recognise a root
// class by it.
Specs RootSpecs() {
    return Join({{Enum("Appearance", 1, kAppearance), Bool("AutoRedraw", false), Color("BackColor", kButtonFace),
                  Size("ClientHeight"), Always("ClientLeft"), Always("ClientTop"), Size("ClientWidth"),
                  Bool("Enabled", true), Font(), Color("ForeColor", kButtonText), Text("Tag"), Int("Left"),
                  Int("Top"), Int("Width"), Int("Height"), Bool("KeyPreview", false), Picture("Picture"),
                  Int("HelpContextID"), Int("WhatsThisHelpID"), Int("MousePointer"), Picture("MouseIcon")},
                 ScaleSpecs()});
}

// Classes keep a pointer to this object, not a copy, so it has to live as long as they do; as a
// constant of the file it does.
const ControlLibrary kCommonControls{"{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}", "2.0", "MSCOMCTL.OCX"};

// The four strings go by position: a GUID, the item name, the item's GUID and the name of the
// count. Both GUIDs have the same type, so swapping them would still compile.
const GroupSpec kTabs{"{1EFB6598-857C-11D1-B16A-00C0F0283628}", "Tab", "{1EFB659A-857C-11D1-B16A-00C0F0283628}",
                      "NumTabs"};
const GroupSpec kImages{"{2C247F25-8591-11D1-B16A-00C0F0283628}", "ListImage",
                        "{2C247F27-8591-11D1-B16A-00C0F0283628}", "NumListImages"};
const GroupSpec kButtons{"{66833FE8-8583-11D1-B16A-00C0F0283628}", "Button",
                         "{66833FEA-8583-11D1-B16A-00C0F0283628}", "NumButtons"};
const GroupSpec kColumnHeaders{"{BDD1F052-858B-11D1-B16A-00C0F0283628}", "ColumnHeader",
                               "{BDD1F054-858B-11D1-B16A-00C0F0283628}", "NumColumnHeaders"};
const GroupSpec kComboItems{"{DD9DA666-8594-11D1-B16A-00C0F0283628}", "ComboItem",
                            "{DD9DA668-8594-11D1-B16A-00C0F0283628}", "NumComboItems"};

// The extender of a visible library control, with the tab order; and of an invisible one.
Specs LibraryExtender() {
    // The same properties in the same order as ExtenderSpecs, but a separate list: a property
    // added to one does not appear in the other.
    return Join({{Int("Index", -1), Always("Left"), Always("Top"), Size("Width"), Size("Height"), Bool("Visible", true),
                  Text("Tag"), Text("ToolTipText"), Int("HelpContextID"), Int("WhatsThisHelpID"),
                  Enum("DragMode", 0, kDragMode), Picture("DragIcon")},
                 Tabbed()});
}
// Without Width and Height, although the one class that uses it, ImageList, still records a size
// for a new control.
Specs InvisibleExtender() { return {Int("Index", -1), Always("Left"), Always("Top"), Text("Tag")}; }

// The bag's own properties, each with its default; their names in order give the bag order.
std::vector<std::string> NamesOf(const Specs& bag) {
    std::vector<std::string> names;
    for (const PropertySpec& spec : bag) names.push_back(spec.name);
    return names;
}

// A template because the catalog's add function is a lambda, whose type has no name. It is taken
// by reference, so the classes land in the same catalog as the intrinsic ones.
template <class Add>
void AddCommonControls(Add& add) {
    // Joins the extender's properties and the bag's into one list, but passes on just the bag's
    // names as the bag order. A property belongs to the bag or to the extender according to the
    // argument it is listed in.
    auto library = [&](std::string progId, std::string base, Specs extender, Specs bag) -> ControlClass& {
        std::vector<std::string> order = NamesOf(bag);
        return add(std::move(progId), std::move(base), Join({extender, bag})).FromLibrary(kCommonControls, std::move(order));
    };
    const PropertySpec extentX = Bag("_ExtentX", PropertyType::Integer, "0");
    const PropertySpec extentY = Bag("_ExtentY", PropertyType::Integer, "0");
    const PropertySpec version = Bag("_Version", PropertyType::Integer, "393216");
    // Differs from the one above by one; ListView and TreeView use this one, the other four
    // classes the first.
    const PropertySpec version1 = Bag("_Version", PropertyType::Integer, "393217");
    // Signed decimals of the system colors: -2147483640 is 0x80000008 (kWindowText), and
    // -2147483643 below is 0x80000005 (kWindowBack).
    const PropertySpec foreColor = Bag("ForeColor", PropertyType::Integer, "-2147483640");
    const PropertySpec backColor = Bag("BackColor", PropertyType::Integer, "-2147483643");
    // The counterpart of Bag: the property has a default and a place in the bag order, but is not
    // marked to be written when it equals that default.
    auto optional = [](std::string name, PropertyType type, std::string byDefault) {
        return Make(std::move(name), type, std::move(byDefault), {}, false);
    };

    // The order of the second list is significant here and in the calls below, as it becomes the
    // bag order. _Version, for one, sits at a different place in TabStrip than in TreeView.
    library("MSComctlLib.TabStrip", "TabStrip", LibraryExtender(),
            {extentX, extentY, optional("MultiRow", PropertyType::Boolean, "0"), optional("Style", PropertyType::Integer, "0"),
             optional("Placement", PropertyType::Integer, "0"), optional("TabWidthStyle", PropertyType::Integer, "0"),
             optional("ImageList", PropertyType::Text, "\"\""), version, Collection("Tabs", kTabs)})
        .WithNew("", 2535, 1695);
    library("MSComctlLib.ImageList", "ImageList", InvisibleExtender(),
            {extentX, extentY, backColor, optional("ImageWidth", PropertyType::Integer, "0"),
             optional("ImageHeight", PropertyType::Integer, "0"), Bag("MaskColor", PropertyType::Integer, "12632256"),
             optional("UseMaskColor", PropertyType::Boolean, "-1"), version, Collection("Images", kImages)})
        .WithNew("", 570, 570);
    // Align is joined to the extender's part, so it stays out of the bag order. It is written even
    // at its default of 1, Align Top.
    library("MSComctlLib.Toolbar", "Toolbar", Join({LibraryExtender(), {Written(Enum("Align", 1, kAlign))}}),
            {extentX, extentY, Bag("ButtonWidth", PropertyType::Integer, "609"),
             Bag("ButtonHeight", PropertyType::Integer, "953"), Bag("Appearance", PropertyType::Integer, "1"),
             optional("Style", PropertyType::Integer, "0"), optional("ImageList", PropertyType::Text, "\"\""),
             version, Collection("Buttons", kButtons)})
        .WithNew("", 4680, 630)
        .AsContainer();
    // Column headers form a nested group, but NumItems is a plain integer of the bag with the
    // default 0.
    library("MSComctlLib.ListView", "ListView", LibraryExtender(),
            {extentX, extentY, optional("View", PropertyType::Integer, "0"), BagFlag("LabelWrap", true),
             BagFlag("HideSelection", true), optional("FullRowSelect", PropertyType::Boolean, "0"), version1,
             optional("Icons", PropertyType::Text, "\"\""), optional("SmallIcons", PropertyType::Text, "\"\""),
             foreColor, backColor, Bag("BorderStyle", PropertyType::Integer, "1"),
             Bag("Appearance", PropertyType::Integer, "1"), Bag("NumItems", PropertyType::Integer, "0"),
             Collection("ColumnHeaders", kColumnHeaders)})
        .WithNew("", 2535, 1815);
    library("MSComctlLib.TreeView", "TreeView", LibraryExtender(),
            {extentX, extentY, version1, optional("Indentation", PropertyType::Single, "0"),
             optional("LineStyle", PropertyType::Integer, "0"), Bag("Style", PropertyType::Integer, "7"),
             optional("ImageList", PropertyType::Text, "\"\""), Bag("Appearance", PropertyType::Integer, "1")})
        .WithNew("", 2535, 1815);
    library("MSComctlLib.ImageCombo", "ImageCombo", LibraryExtender(),
            {extentX, extentY, version, foreColor, backColor, optional("ImageList", PropertyType::Text, "\"\""),
             optional("Text", PropertyType::Text, "\"\""), Collection("ComboItems", kComboItems)})
        .WithNew("", 2535, 330);
}

std::vector<std::unique_ptr<ControlClass>> BuildCatalog() {
    // Holds pointers so that a class keeps its address while the vector grows: add returns a
    // reference for the chained calls, and Find hands out pointers to the same objects.
    std::vector<std::unique_ptr<ControlClass>> all;
    auto add = [&](std::string progId, std::string base, Specs specs) -> ControlClass& {
        all.push_back(std::make_unique<ControlClass>(std::move(progId), std::move(base), std::move(specs)));
        return *all.back();
    };
    // None of the root classes below calls AsContainer, since the constructor already sees
    // ClientWidth in their lists and makes them containers.
    const Specs formOnly = {Enum("BorderStyle", 2, kFormBorder), Text("Caption"), Bool("ControlBox", true),
                            Picture("Icon"), Text("LinkTopic"), Bool("MaxButton", true), Bool("MDIChild", false),
                            Bool("MinButton", true), Bool("ShowInTaskbar", true),
                            Enum("StartUpPosition", 0, kStartUp), Bool("Visible", true),
                            Enum("WindowState", 0, kWindowState), Enum("PaletteMode", 0, kPaletteMode)};
    add("VB.Form", "Form", Join({RootSpecs(), formOnly}));
    add("VB.MDIForm", "MDIForm",
        Join({RootSpecs(), {Text("Caption"), Picture("Icon"), Text("LinkTopic"), Bool("AutoShowChildren", true),
                            Bool("ScrollBars", true), Enum("StartUpPosition", 0, kStartUp),
                            Enum("WindowState", 0, kWindowState)}}));
    add("VB.UserControl", "UserControl",
        Join({RootSpecs(), {Enum("BackStyle", 1, kBackStyle), Enum("BorderStyle", 0, kBorderNone),
                            Bool("ControlContainer", false), Bool("CanGetFocus", true), Picture("ToolboxBitmap"),
                            Enum("PaletteMode", 0, kPaletteMode), Bool("Public", true)}}));
    add("VB.PropertyPage", "PropertyPage",
        Join({RootSpecs(), {Text("Caption"), Enum("PaletteMode", 0, kPaletteMode)}}));
    add("VB.UserDocument", "UserDocument",
        Join({RootSpecs(), {Bool("HScrollSmallChange", false), Enum("PaletteMode", 0, kPaletteMode),
                            Bool("ScrollBars", true)}}));

    // Button colors, for the controls that look like the surface they lie on. Controls with an
    // editable or list area give window colors instead, and CommandButton has BackColor alone.
    const Specs colors = {Color("BackColor", kButtonFace), Color("ForeColor", kButtonText)};
    add("VB.CommandButton", "Command",
        Join({Common(), Tabbed(), {Enum("Appearance", 1, kAppearance), Color("BackColor", kButtonFace),
                                   Bool("Cancel", false), Text("Caption"), Bool("Default", false),
                                   Picture("Picture"), Picture("DisabledPicture"), Picture("DownPicture"),
                                   Enum("Style", 0, kButtonStyle)}}))
        .WithNew("Caption", 1215, 495);
    add("VB.Label", "Label",
        Join({Common(), TabIndexOnly(), colors,
              {Enum("Alignment", 0, kAlignment), Enum("Appearance", 1, kAppearance), Bool("AutoSize", false),
               Enum("BackStyle", 1, kBackStyle), Enum("BorderStyle", 0, kBorderNone), Text("Caption"),
               Bool("UseMnemonic", true), Bool("WordWrap", false)}}))
        .WithNew("Caption", 1215, 495);
    // Of the limits here, MaxLength runs up to the largest signed 32-bit integer and PasswordChar
    // holds at most one character.
    add("VB.TextBox", "Text",
        Join({Common(), Tabbed(),
              {Enum("Alignment", 0, kAlignment), Enum("Appearance", 1, kAppearance), Color("BackColor", kWindowBack),
               Enum("BorderStyle", 1, kBorderNone), Color("ForeColor", kWindowText), Bool("HideSelection", true),
               Bool("Locked", false), Int("MaxLength").Range(0, 2147483647), Bool("MultiLine", false),
               Text("PasswordChar").Limit(1),
               Enum("ScrollBars", 0, kScrollBars), Text("Text")}}))
        .WithNew("Text", 1215, 495);
    // A PictureBox has its own coordinate system, hence ScaleSpecs, which otherwise only the root
    // classes take.
    add("VB.PictureBox", "Picture",
        Join({Common(), Tabbed(), colors, ScaleSpecs(),
              {Enum("Align", 0, kAlign), Enum("Appearance", 1, kAppearance), Bool("AutoRedraw", false),
               Bool("AutoSize", false), Enum("BorderStyle", 1, kBorderNone), Bool("ClipControls", true),
               Color("FillColor", 0), Enum("FillStyle", 1, kFillStyle), Picture("Picture")}}))
        .WithNew("", 1215, 1215)
        .AsContainer();
    add("VB.Frame", "Frame",
        Join({Common(), TabIndexOnly(), colors,
              {Enum("Appearance", 1, kAppearance), Enum("BorderStyle", 1, kBorderNone), Text("Caption")}}))
        .WithNew("Caption", 1215, 1215)
        .AsContainer();
    add("VB.CheckBox", "Check",
        Join({Common(), Tabbed(), colors,
              {Enum("Alignment", 0, kAlignment), Enum("Appearance", 1, kAppearance), Text("Caption"),
               Picture("Picture"), Enum("Style", 0, kButtonStyle), Enum("Value", 0, kCheckValue)}}))
        .WithNew("Caption", 1215, 495);
    add("VB.OptionButton", "Option",
        Join({Common(), Tabbed(), colors,
              {Enum("Alignment", 0, kAlignment), Enum("Appearance", 1, kAppearance), Text("Caption"),
               Picture("Picture"), Enum("Style", 0, kButtonStyle), Bool("Value", false)}}))
        .WithNew("Caption", 1215, 495);
    // ItemData and List are Binary because their values are records in the form's companion file,
    // not text in the description; ListBox does the same.
    add("VB.ComboBox", "Combo",
        Join({Common(), Tabbed(),
              {Enum("Appearance", 1, kAppearance), Color("BackColor", kWindowBack), Color("ForeColor", kWindowText),
               Binary("ItemData"), Binary("List"), Bool("Locked", false), Bool("Sorted", false),
               Enum("Style", 0, kComboStyle), Text("Text")}}))
        .WithNew("Text", 1215, 315);
    add("VB.ListBox", "List",
        Join({Common(), Tabbed(),
              {Enum("Appearance", 1, kAppearance), Color("BackColor", kWindowBack), Int("Columns"),
               Color("ForeColor", kWindowText), Binary("ItemData"), Binary("List"),
               Enum("MultiSelect", 0, kMultiSelect), Bool("Sorted", false), Enum("Style", 0, kListStyle)}}))
        .WithNew("", 1215, 1035);
    add("VB.Image", "Image",
        Join({Common(), {Enum("Appearance", 1, kAppearance), Enum("BorderStyle", 0, kBorderNone),
                         Picture("Picture"), Bool("Stretch", false)}}))
        .WithNew("", 1215, 1215);
    // Placed by its two end points instead of Left, Top, Width and Height, so it does not take
    // Common. The size of 1215 by 0 describes a horizontal line.
    add("VB.Line", "Line",
        {Int("Index", -1), Bool("Visible", true), Text("Tag"), Color("BorderColor", kWindowText),
         Enum("BorderStyle", 1, kLineStyle), Int("BorderWidth", 1).Range(1, 8192), Int("DrawMode", 13).Range(1, 16),
         Always("X1"),
         Always("X2"), Always("Y1"), Always("Y2")})
        .WithNew("", 1215, 0);
    // Lists its properties itself because Common would bring in Font, Enabled and the drag and
    // mouse properties. BackStyle and FillStyle both default to transparent here, while a Label's
    // BackStyle defaults to opaque.
    add("VB.Shape", "Shape",
        {Int("Index", -1), Always("Left"), Always("Top"), Size("Width"), Size("Height"),
         Bool("Visible", true), Text("Tag"), Color("BackColor", kWindowBack), Enum("BackStyle", 0, kBackStyle),
         Color("BorderColor", kWindowText), Enum("BorderStyle", 1, kLineStyle), Int("BorderWidth", 1).Range(1, 8192),
         Color("FillColor", 0), Enum("FillStyle", 1, kFillStyle), Enum("Shape", 0, kShape)})
        .WithNew("", 1215, 1215);
    // Has a position but no Width or Height, hence the recorded size of 0 by 0. Interval is
    // limited to what fits in 16 unsigned bits.
    add("VB.Timer", "Timer",
        {Int("Index", -1), Always("Left"), Always("Top"), Bool("Enabled", true), Int("Interval").Range(0, 65535), Text("Tag")})
        .WithNew("", 0, 0);
    // Both scroll bars share this list. Min and Value default to 0, Max to 32767, and each range
    // is a fixed 16-bit one: the spec does not tie Value to the Min and Max of a particular
    // control. A change of 0 lies outside its range, which starts at 1.
    const Specs scroll = {Int("LargeChange", 1).Range(1, 32767), Int("Max", 32767).Range(-32768, 32767),
                          Int("Min").Range(-32768, 32767), Int("SmallChange", 1).Range(1, 32767),
                          Int("Value").Range(-32768, 32767)};
    add("VB.HScrollBar", "HScroll", Join({Common(), Tabbed(), scroll})).WithNew("", 1215, 255);
    add("VB.VScrollBar", "VScroll", Join({Common(), Tabbed(), scroll})).WithNew("", 255, 1215);
    // Has no position and no WithNew call, so its members for a new control's size and named
    // property stay as the class initialises them.
    add("VB.Menu", "Menu",
        {Int("Index", -1), Text("Caption"), Bool("Checked", false), Bool("Enabled", true), Int("HelpContextID"),
         Int("NegotiatePosition"), Text("Shortcut"), Text("Tag"), Bool("Visible", true),
         Bool("WindowList", false)});
    AddCommonControls(add);
    return all;
}

const std::vector<std::unique_ptr<ControlClass>>& Catalog() {
    // Built once, at the first call, and kept until the program ends, so pointers to its classes
    // stay valid. The build copies the name tables above, so the first lookup has to come after
    // this file's constants are initialised.
    static const auto catalog = BuildCatalog();
    return catalog;
}

}  // namespace

// Just records the bounds and returns the same spec so that it can be used inside a list; no value
// is checked here.
PropertySpec& PropertySpec::Range(double low, double high) {
    minimum = low;
    maximum = high;
    return *this;
}

PropertySpec& PropertySpec::Limit(std::size_t length) {
    maxLength = length;
    return *this;
}

// For the common controls this gives the GUID, #2.0 and #0 within one pair of quotes, then a
// semicolon and the file name in quotes. The last field is fixed at 0.
std::string ControlLibrary::FormLine() const {
    return "Object = \"" + guid + "#" + version + "#0\"; \"" + file + "\"";
}

// With the form border names, 2 gives "Sizable". A number without an entry, or a property without
// names, gives an empty string.
std::string PropertySpec::ValueName(long value) const {
    for (const auto& [number, name] : names)
        if (number == value) return name;
    return "";
}

ControlClass::ControlClass(std::string progId, std::string baseName, std::vector<PropertySpec> properties)
    : progId_(std::move(progId)), baseName_(std::move(baseName)), properties_(std::move(properties)) {
    // Reads properties_, not the parameter, which was moved from in the initialiser list.
    container_ = IsRootSpecs(properties_);
    // A later spec of the same name (a class's own) replaces a shared one.
    std::vector<PropertySpec> unique;
    for (PropertySpec& spec : properties_) {
        auto same = std::find_if(unique.begin(), unique.end(), [&](const PropertySpec& s) { return s.name == spec.name; });
        // The replacement takes the place of the earlier spec, so the order of first appearance
        // holds: Tag, Text, Tag becomes Tag, Text with the last Tag's settings. This match is
        // exact, while Property ignores case, so names that differ only in case would both stay
        // and Property would find the first.
        if (same != unique.end()) *same = std::move(spec); else unique.push_back(std::move(spec));
    }
    properties_ = std::move(unique);
}

// Compares whole ProgIDs without regard to case, so "vb.form" finds VB.Form. Returns null for an
// unknown class; callers that can do with a general answer use Of.
const ControlClass* ControlClass::Find(std::string_view progId) {
    for (const auto& entry : Catalog())
        if (vb::StrComp(entry->ProgId(), progId, vb::CompareMethod::Text) == 0) return entry.get();
    return nullptr;
}

// Kept outside the catalog, so Find does not return it. It has no ClientWidth and is therefore
// neither a root nor a container.
const ControlClass& ControlClass::Extender() {
    static const ControlClass extender("", "", ExtenderSpecs());
    return extender;
}

// The result for an unknown ProgID has an empty ProgID of its own, so use Find where it matters
// whether the class is known.
const ControlClass& ControlClass::Of(std::string_view progId) {
    const ControlClass* cls = Find(progId);
    return cls ? *cls : Extender();
}

// The pointer leads into this class's own list and is valid as long as the class is; null means
// that the class has no such property.
const PropertySpec* ControlClass::Property(std::string_view name) const {
    for (const PropertySpec& spec : properties_)
        if (vb::StrComp(spec.name, name, vb::CompareMethod::Text) == 0) return &spec;
    return nullptr;
}

bool ControlClass::IsRoot() const { return Property("ClientWidth") != nullptr; }

ControlClass& ControlClass::AsContainer() {
    container_ = true;
    return *this;
}

// The library is kept by address and has to outlive the class, while the order is moved in.
ControlClass& ControlClass::FromLibrary(const ControlLibrary& library, std::vector<std::string> bagOrder) {
    library_ = &library;
    bagOrder_ = std::move(bagOrder);
    return *this;
}

// An empty name means that the class has no such property, as for PictureBox or Timer; the others
// name Caption or Text.
ControlClass& ControlClass::WithNew(std::string namedProperty, int width, int height) {
    namedProperty_ = std::move(namedProperty);
    width_ = width;
    height_ = height;
    return *this;
}

// Cuts at the last dot: "MSComctlLib.TabStrip" gives "TabStrip", and a name without a dot comes
// back whole.
std::string ClassNameOf(std::string_view progId) {
    const std::size_t dot = progId.rfind('.');
    return std::string(dot == std::string_view::npos ? progId : progId.substr(dot + 1));
}

}  // namespace vbide
