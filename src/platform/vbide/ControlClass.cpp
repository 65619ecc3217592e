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
    char text[16];
    std::snprintf(text, sizeof text, "&H%08lX&", color);
    return text;
}

PropertySpec Text(std::string name) { return {std::move(name), PropertyType::Text, "\"\"", {}, false}; }
PropertySpec Bool(std::string name, bool byDefault) {
    return {std::move(name), PropertyType::Boolean, byDefault ? "-1" : "0", {}, false};
}
PropertySpec Int(std::string name, long byDefault = 0) {
    return {std::move(name), PropertyType::Integer, std::to_string(byDefault), {}, false};
}
PropertySpec Always(std::string name, PropertyType type = PropertyType::Single) {
    return {std::move(name), type, "0", {}, true};
}
PropertySpec Enum(std::string name, long byDefault, Names names) {
    return {std::move(name), PropertyType::Enum, std::to_string(byDefault), std::move(names), false};
}
PropertySpec Color(std::string name, unsigned long byDefault) {
    return {std::move(name), PropertyType::Color, ColorText(byDefault), {}, false};
}
PropertySpec Picture(std::string name) { return {std::move(name), PropertyType::Picture, "", {}, false}; }
PropertySpec Binary(std::string name) { return {std::move(name), PropertyType::Binary, "", {}, false}; }
PropertySpec Font() { return {"Font", PropertyType::Font, "", {}, false}; }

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

constexpr unsigned long kButtonFace = 0x8000000F;
constexpr unsigned long kButtonText = 0x80000012;
constexpr unsigned long kWindowBack = 0x80000005;
constexpr unsigned long kWindowText = 0x80000008;

Specs Join(std::initializer_list<Specs> parts) {
    Specs all;
    for (const Specs& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Properties every control has: the container keeps them for it.
Specs ExtenderSpecs() {
    return {Int("Index", -1), Always("Left"), Always("Top"), Always("Width"), Always("Height"),
            Bool("Visible", true), Text("Tag"), Text("ToolTipText"), Int("HelpContextID"),
            Int("WhatsThisHelpID"), Enum("DragMode", 0, kDragMode), Picture("DragIcon"),
            Always("TabIndex", PropertyType::Integer), Bool("TabStop", true)};
}

Specs Common() {
    return {Int("Index", -1), Always("Left"), Always("Top"), Always("Width"), Always("Height"),
            Bool("Visible", true), Bool("Enabled", true), Text("Tag"), Text("ToolTipText"),
            Int("HelpContextID"), Int("WhatsThisHelpID"), Enum("DragMode", 0, kDragMode),
            Picture("DragIcon"), Int("MousePointer"), Picture("MouseIcon"), Font()};
}

Specs Tabbed() { return {Always("TabIndex", PropertyType::Integer), Bool("TabStop", true)}; }
Specs TabIndexOnly() { return {Always("TabIndex", PropertyType::Integer)}; }

Specs ScaleSpecs() {
    return {Always("ScaleHeight"), Int("ScaleLeft"), Enum("ScaleMode", 1, kScaleMode), Int("ScaleTop"),
            Always("ScaleWidth")};
}

Specs RootSpecs() {
    return Join({{Enum("Appearance", 1, kAppearance), Bool("AutoRedraw", false), Color("BackColor", kButtonFace),
                  Always("ClientHeight"), Always("ClientLeft"), Always("ClientTop"), Always("ClientWidth"),
                  Bool("Enabled", true), Font(), Color("ForeColor", kButtonText), Text("Tag"), Int("Left"),
                  Int("Top"), Int("Width"), Int("Height"), Bool("KeyPreview", false), Picture("Picture"),
                  Int("HelpContextID"), Int("WhatsThisHelpID"), Int("MousePointer"), Picture("MouseIcon")},
                 ScaleSpecs()});
}

std::vector<std::unique_ptr<ControlClass>> BuildCatalog() {
    std::vector<std::unique_ptr<ControlClass>> all;
    auto add = [&](std::string progId, std::string base, Specs specs) -> ControlClass& {
        all.push_back(std::make_unique<ControlClass>(std::move(progId), std::move(base), std::move(specs)));
        return *all.back();
    };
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
    add("VB.TextBox", "Text",
        Join({Common(), Tabbed(),
              {Enum("Alignment", 0, kAlignment), Enum("Appearance", 1, kAppearance), Color("BackColor", kWindowBack),
               Enum("BorderStyle", 1, kBorderNone), Color("ForeColor", kWindowText), Bool("HideSelection", true),
               Bool("Locked", false), Int("MaxLength"), Bool("MultiLine", false), Text("PasswordChar"),
               Enum("ScrollBars", 0, kScrollBars), Text("Text")}}))
        .WithNew("Text", 1215, 495);
    add("VB.PictureBox", "Picture",
        Join({Common(), Tabbed(), colors, ScaleSpecs(),
              {Enum("Align", 0, kAlign), Enum("Appearance", 1, kAppearance), Bool("AutoRedraw", false),
               Bool("AutoSize", false), Enum("BorderStyle", 1, kBorderNone), Bool("ClipControls", true),
               Color("FillColor", 0), Enum("FillStyle", 1, kFillStyle), Picture("Picture")}}))
        .WithNew("", 1215, 1215);
    add("VB.Frame", "Frame",
        Join({Common(), TabIndexOnly(), colors,
              {Enum("Appearance", 1, kAppearance), Enum("BorderStyle", 1, kBorderNone), Text("Caption")}}))
        .WithNew("Caption", 1215, 1215);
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
    add("VB.Line", "Line",
        {Int("Index", -1), Bool("Visible", true), Text("Tag"), Color("BorderColor", kWindowText),
         Enum("BorderStyle", 1, kLineStyle), Int("BorderWidth", 1), Int("DrawMode", 13), Always("X1"),
         Always("X2"), Always("Y1"), Always("Y2")})
        .WithNew("", 1215, 0);
    add("VB.Shape", "Shape",
        {Int("Index", -1), Always("Left"), Always("Top"), Always("Width"), Always("Height"),
         Bool("Visible", true), Text("Tag"), Color("BackColor", kWindowBack), Enum("BackStyle", 0, kBackStyle),
         Color("BorderColor", kWindowText), Enum("BorderStyle", 1, kLineStyle), Int("BorderWidth", 1),
         Color("FillColor", 0), Enum("FillStyle", 1, kFillStyle), Enum("Shape", 0, kShape)})
        .WithNew("", 1215, 1215);
    add("VB.Timer", "Timer",
        {Int("Index", -1), Always("Left"), Always("Top"), Bool("Enabled", true), Int("Interval"), Text("Tag")})
        .WithNew("", 0, 0);
    const Specs scroll = {Int("LargeChange", 1), Int("Max", 32767), Int("Min"), Int("SmallChange", 1),
                          Int("Value")};
    add("VB.HScrollBar", "HScroll", Join({Common(), Tabbed(), scroll})).WithNew("", 1215, 255);
    add("VB.VScrollBar", "VScroll", Join({Common(), Tabbed(), scroll})).WithNew("", 255, 1215);
    add("VB.Menu", "Menu",
        {Int("Index", -1), Text("Caption"), Bool("Checked", false), Bool("Enabled", true), Int("HelpContextID"),
         Int("NegotiatePosition"), Text("Shortcut"), Text("Tag"), Bool("Visible", true),
         Bool("WindowList", false)});
    return all;
}

const std::vector<std::unique_ptr<ControlClass>>& Catalog() {
    static const auto catalog = BuildCatalog();
    return catalog;
}

}  // namespace

std::string PropertySpec::ValueName(long value) const {
    for (const auto& [number, name] : names)
        if (number == value) return name;
    return "";
}

ControlClass::ControlClass(std::string progId, std::string baseName, std::vector<PropertySpec> properties)
    : progId_(std::move(progId)), baseName_(std::move(baseName)), properties_(std::move(properties)) {
    // A later spec of the same name (a class's own) replaces a shared one.
    std::vector<PropertySpec> unique;
    for (PropertySpec& spec : properties_) {
        auto same = std::find_if(unique.begin(), unique.end(), [&](const PropertySpec& s) { return s.name == spec.name; });
        if (same != unique.end()) *same = std::move(spec); else unique.push_back(std::move(spec));
    }
    properties_ = std::move(unique);
}

const ControlClass* ControlClass::Find(std::string_view progId) {
    for (const auto& entry : Catalog())
        if (vb::StrComp(entry->ProgId(), progId, vb::CompareMethod::Text) == 0) return entry.get();
    return nullptr;
}

const ControlClass& ControlClass::Extender() {
    static const ControlClass extender("", "", ExtenderSpecs());
    return extender;
}

const PropertySpec* ControlClass::Property(std::string_view name) const {
    for (const PropertySpec& spec : properties_)
        if (vb::StrComp(spec.name, name, vb::CompareMethod::Text) == 0) return &spec;
    return nullptr;
}

bool ControlClass::IsRoot() const { return Property("ClientWidth") != nullptr; }

ControlClass& ControlClass::WithNew(std::string namedProperty, int width, int height) {
    namedProperty_ = std::move(namedProperty);
    width_ = width;
    height_ = height;
    return *this;
}

std::string ClassNameOf(std::string_view progId) {
    const std::size_t dot = progId.rfind('.');
    return std::string(dot == std::string_view::npos ? progId : progId.substr(dot + 1));
}

}  // namespace vbide
