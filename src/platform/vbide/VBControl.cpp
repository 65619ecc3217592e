/*
 * Gives typed access to one node of a form's tree, whose properties are stored as text. Value
 * decodes an entry or falls back to the class's default; SetValue encodes, stores and then brings
 * dependent sizes up to date. Name, Index, TabIndex and the form's outer size leave that general
 * path for methods with rules of their own. Text and pictures may live in the binary companion,
 * with a reference to them in the node. The edits made here end by telling the form it has
 * changed, and they need a control still attached to its form.
 */
#include "platform/vbide/VBControl.h"

#include <algorithm>
#include <cmath>

#include "platform/vb/Conversion.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/AnsiText.h"
#include "platform/vbide/CompanionRecords.h"
#include "platform/vbide/FormObject.h"
#include "platform/vbide/FrxReference.h"
#include "platform/vbide/PropertyCodec.h"
#include "platform/vbide/StdFont.h"
#include "platform/vbide/ImageListObject.h"
#include "platform/vbide/TabStripObject.h"
#include "platform/vbide/ToolbarObject.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBForm.h"

namespace vbide {

namespace {

bool Is(std::string_view a, std::string_view b) { return vb::StrComp(a, b, vb::CompareMethod::Text) == 0; }

[[noreturn]] void InvalidValue(const std::string& why) { vb::Raise(vb::err::InvalidPropertyValue, why); }

// `byDefault` stands in when there is no entry or the entry is a group. An entry whose text does
// not start with a number gives 0, not the default.
double NumberOf(const FormObject& node, std::string_view name, double byDefault = 0) {
    const FormEntry* entry = node.Find(name);
    return entry && entry->IsProperty() ? vb::Val(entry->value) : byDefault;
}

}  // namespace

VBControl::VBControl(VBForm* form, std::shared_ptr<FormObject> node)
    : form_(form), node_(std::move(node)) {
    // Keeps the address of the class description, so the object that ControlClass::Of returns must
    // outlive the control.
    class_ = &ControlClass::Of(node_->ProgId());
    if (class_->Library()) node_->SetBagOrder(&class_->BagOrder());
}

// Turns use after Detach into error 91. Value, UpdateScale and UpdateExtent test form_ themselves
// instead, so they do not raise it.
VBForm& VBControl::Form() const {
    if (!form_) vb::Raise(vb::err::ObjectVariableNotSet, "The control is no longer on its form");
    return *form_;
}

std::string VBControl::ClassName() const { return ClassNameOf(node_->ProgId()); }
const std::string& VBControl::ProgId() const { return node_->ProgId(); }
const std::string& VBControl::Name() const { return node_->Name(); }
long VBControl::Index() const { return static_cast<long>(NumberOf(*node_, "Index", -1)); }
// The form is the root of the tree; code that follows node_->Parent() has to rule it out first.
bool VBControl::IsForm() const { return node_->Parent() == nullptr; }

std::shared_ptr<VBControl> VBControl::Container() const {
    if (IsForm()) return nullptr;
    return Form().Wrap(node_->Parent()->shared_from_this());
}

vbide::ContainedVBControls VBControl::ContainedVBControls() { return {Form(), node_}; }

bool VBControl::InSelection() const {
    const auto& selection = Form().Selection();
    return std::any_of(selection.begin(), selection.end(), [&](const auto& c) { return c.get() == this; });
}

void VBControl::SetInSelection(bool selected) { Form().Select(*this, selected); }

std::shared_ptr<vbide::ControlObject> VBControl::ControlObject() {
    // Created on first request and kept, so later calls return the same object. It gets a weak
    // pointer because this control owns it; a shared one would keep both alive forever.
    if (!object_ && Is(ProgId(), "MSComctlLib.TabStrip")) object_ = std::make_shared<TabStripObject>(weak_from_this());
    if (!object_ && Is(ProgId(), "MSComctlLib.ImageList")) object_ = std::make_shared<ImageListObject>(weak_from_this());
    if (!object_ && Is(ProgId(), "MSComctlLib.Toolbar")) object_ = std::make_shared<ToolbarObject>(weak_from_this());
    if (!object_) vb::Raise(vb::err::ObjectVariableNotSet, "A " + ClassName() + " has no live object here");
    return object_;
}

void VBControl::ZOrder(int position) {
    if (IsForm()) return;
    // Position 0 means the front; any other number counts as the back.
    node_->Parent()->MoveChild(*node_, position == 0);
    Form().Changed();
}

const PropertySpec* VBControl::Spec(std::string_view name) const { return class_->Property(name); }

// Lists Name, then the class's properties, then what the node holds beyond them. A name differing
// only in letter case is not repeated, and the class's spelling wins because it comes first.
std::vector<std::string> VBControl::PropertyNames() const {
    std::vector<std::string> names{"Name"};
    auto add = [&](const std::string& name) {
        if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return Is(n, name); }))
            names.push_back(name);
    };
    for (const PropertySpec& spec : class_->Properties()) add(spec.name);
    for (const FormEntry& entry : node_->Entries())
        if (entry.IsProperty() || entry.IsGroup()) add(entry.name);
    return names;
}

bool VBControl::HasProperty(std::string_view name) const {
    const auto names = PropertyNames();
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return Is(n, name); });
}

PropertyValue VBControl::Value(std::string_view name) const {
    if (Is(name, "Name")) return Name();
    if (Is(name, "Index")) return Index();
    // The form's outer size is computed from its client size, so it must be caught before the
    // search of the entries.
    if (IsForm() && (Is(name, "Width") || Is(name, "Height"))) return RootSize(name);
    const PropertySpec* spec = Spec(name);
    if (const FormEntry* entry = node_->Find(name); entry && entry->IsProperty()) {
        auto reference = FrxReference::Parse(entry->value);
        // Only a reference to a text record is followed. Other references, and those of a detached
        // control, go to DecodeProperty as they are written.
        if (reference && form_ && CompanionRecords::IsText(CompanionRecords::RecordKind(*node_, *entry, nullptr, *reference))) {
            try {
                if (auto text = form_->CompanionText(entry->value)) return *text;
            } catch (const vb::Error& e) {
                // Keeps the error number but adds which property of which control failed.
                vb::Raise(e.Number(), "The property " + std::string(name) + " of " + Name() +
                                          " cannot be read: " + e.Description());
            }
        }
        return DecodeProperty(spec, entry->value);
    }
    // No entry means the property has its default, the counterpart of SetValue removing an entry
    // equal to it. A font has no single text to decode and gives an empty value.
    if (spec) return spec->type == PropertyType::Font ? PropertyValue{} : DecodeProperty(spec, spec->defaultText);
    if (!HasProperty(name)) vb::Raise(vb::err::SubscriptOutOfRange);
    // Reached by a group the node holds without a class description: it exists but has no value of
    // its own.
    return {};
}

void VBControl::SetValue(std::string_view name, const PropertyValue& value) {
    VBForm& form = Form();
    if (Is(name, "Name")) return SetName(PropertyText(value));
    if (Is(name, "Index")) return SetIndex(PropertyLong(value));
    if (IsForm() && (Is(name, "Width") || Is(name, "Height"))) return SetRootSize(name, PropertyDouble(value));
    const PropertySpec* spec = Spec(name);
    // A name the class does not describe is accepted if the node already has it, or if the class
    // is the Extender, which takes any name.
    if (!spec && class_ != &ControlClass::Extender() && !node_->Find(name)) vb::Raise(vb::err::SubscriptOutOfRange);
    if (spec && spec->type == PropertyType::Font) vb::Raise(vb::err::InvalidPropertyValue, "Set the font through its object");
    if (spec && spec->type == PropertyType::Group)
        vb::Raise(vb::err::InvalidPropertyValue, "Set the members of " + spec->name + " through its group");
    // Goes through the form because giving one control a tab position renumbers others.
    if (Is(name, "TabIndex") && !IsForm()) return SetTabIndex(PropertyLong(value));
    EncodedProperty encoded = EncodeProperty(spec, value);
    // Without a description, the type of the value given decides whether it is text.
    const bool isText = spec ? spec->type == PropertyType::Text : std::holds_alternative<std::string>(value);
    // Such text is stored in the companion, and the entry receives the reference in place of the
    // encoded text.
    if (isText && VBForm::BelongsInCompanion(PropertyText(value)))
        encoded = {form.StoreCompanionText(spec ? spec->name : std::string(name), PropertyText(value)), ""};
    // A value equal to the default is expressed by having no entry, unless the class wants it
    // always written.
    if (spec && !spec->alwaysWritten && encoded.value == spec->defaultText) {
        node_->Remove(name);
    } else {
        node_->SetProperty(spec ? spec->name : std::string(name), std::move(encoded.value), std::move(encoded.comment));
    }
    // Must follow the store: UpdateScale reads the new size, border and scale mode back from the
    // node.
    for (const char* sizing : {"Width", "Height", "BorderStyle", "Appearance", "ScaleMode", "ClientWidth", "ClientHeight"})
        if (Is(name, sizing)) UpdateScale();
    if (Is(name, "Width") || Is(name, "Height")) UpdateExtent();
    form.Changed();
}

std::string VBControl::Picture(std::string_view name) const {
    const FormEntry* entry = node_->Find(name);
    // An entry that is no companion reference counts as no picture, and gives an empty result
    // rather than an error.
    if (!entry || !entry->IsProperty() || !FrxReference::Parse(entry->value)) return {};
    return Form().CompanionPicture(entry->value);
}

void VBControl::SetPicture(std::string_view name, std::string_view picture) {
    VBForm& form = Form();
    const PropertySpec* spec = Spec(name);
    // A described property must be of picture type; an undescribed one passes only for the
    // Extender class.
    if (spec ? spec->type != PropertyType::Picture : class_ != &ControlClass::Extender())
        vb::Raise(vb::err::InvalidPropertyValue, "'" + std::string(name) + "' is no picture property");
    const std::string written = spec ? spec->name : std::string(name);
    if (picture.empty()) {
        node_->Remove(written);
    } else {
        // The record form is worked out from the current entry, so this must come before
        // SetProperty replaces it.
        const PictureForm kind = form.PictureFormFor(*node_, node_->Find(written));
        node_->SetProperty(written, form.StoreCompanionPicture(picture, kind));
    }
    form.Changed();
}

void VBControl::SetContainer(VBControl& container) {
    // Moves stay within one form: the node is handed to this form's own tree.
    if (container.Designer() != &Form()) vb::Raise(vb::err::InvalidProcedureCall, "The container is on another form");
    Form().Move(*this, container.Node());
}

VBControl::Area VBControl::ClientArea() const {
    const double unit = Form().TwipsPerUnit(*node_);
    if (Is(ProgId(), "VB.Frame")) {
        // The frame's border is two pixels wide; its caption line is as high as its font.
        const double border = NumberOf(*node_, "BorderStyle", 1) == 1 ? 30 : 0;
        // Points become twips (20 each), plus a fifth for the line height, rounded to whole pixels
        // of 15 twips. Size 8 gives 192 twips, 12.8 pixels, so 13 pixels or 195 twips.
        const double caption = std::round(StdFont::Effective(*node_).size * 20 * 1.2 / 15) * 15;
        // A frame's own size is written in its container's units, but the area is returned in the
        // frame's units. Hence two factors: `outer` to get to twips, `unit` to leave them.
        const double outer = Form().TwipsPerUnit(*node_->Parent());
        const double width = NumberOf(*node_, "Width") * outer;
        const double height = NumberOf(*node_, "Height") * outer;
        return {border / unit, caption / unit, std::max(0.0, width - 2 * border) / unit,
                std::max(0.0, height - caption - border) / unit};
    }
    // Having a ScaleWidth property is what marks other classes as containers.
    if (!Spec("ScaleWidth")) vb::Raise(vb::err::InvalidProcedureCall, "'" + Name() + "' contains no controls");
    return {NumberOf(*node_, "ScaleLeft"), NumberOf(*node_, "ScaleTop"), NumberOf(*node_, "ScaleWidth"),
            NumberOf(*node_, "ScaleHeight")};
}

void VBControl::UpdateExtent() {
    // Extents are updated, not introduced: without an `_ExtentX` entry the control is left alone.
    if (!class_->Library() || !form_ || !node_->Find("_ExtentX")) return;
    const double unit = form_->TwipsPerUnit(*node_->Parent());
    auto himetric = [&](std::string_view size) {
        // An inch is 1440 twips and 2540 HIMETRIC units, so 1215 twips become 2143.
        return std::to_string(std::lround(NumberOf(*node_, size) * unit * 2540.0 / 1440.0));
    };
    // Each extent needs its size entry; without this test an absent Width would be written as
    // extent 0.
    if (node_->Find("Width")) node_->SetProperty("_ExtentX", himetric("Width"));
    if (node_->Find("Height")) node_->SetProperty("_ExtentY", himetric("Height"));
}

std::shared_ptr<StdFont> VBControl::Font() {
    if (!Spec("Font") && class_ != &ControlClass::Extender()) vb::Raise(vb::err::SubscriptOutOfRange);
    return std::make_shared<StdFont>(shared_from_this());
}

// Renames within the control-array rules. The checks that can refuse the name come before the
// first change, so a refused name leaves both this control and its namesakes untouched.
void VBControl::SetName(const std::string& name) {
    VBForm& form = Form();
    if (!IsValidVBName(name)) InvalidValue("'" + name + "' is not a valid control name");
    if (Is(name, Name())) {
        node_->SetName(name);
        return form.Changed();  // only the letter case changed: the index of names holds
    }
    if (IsForm()) {
        // The component renames itself, since a form's name is also its component's; the lines
        // below serve a form without one.
        if (VBComponent* component = form.Parent()) return component->SetName(name);
        const std::string oldName = Name();
        node_->SetName(name);
        form.NameChanged(oldName, name);
        return form.Changed();
    }
    if (Is(name, form.FormControl()->Name())) InvalidValue("The form is named '" + name + "'");
    const auto others = form.Named(name, this);
    // With no namesakes the control keeps the index it had, so an element renamed out of its array
    // still carries it.
    long index = Index();
    if (!others.empty()) {
        if (std::any_of(others.begin(), others.end(), [&](const auto& c) { return !Is(c->ProgId(), ProgId()); }))
            InvalidValue("A control of another class is named '" + name + "'");
        // A lone namesake outside an array becomes element 0 and this control element 1.
        if (others.size() == 1 && others.front()->Index() == -1) {
            others.front()->Node()->SetProperty("Index", "0");
            index = 1;
        } else {
            long highest = -1;
            // The next index follows the highest, and gaps stay open: elements 0 and 3 give 4.
            for (const auto& other : others) highest = std::max(highest, other->Index());
            index = highest + 1;
        }
    }
    const std::string oldName = Name();
    node_->SetName(name);
    // The form's index of names needs the old name as well, so that is saved before the node is
    // renamed.
    form.NameChanged(oldName, name);
    if (index >= 0) node_->SetProperty("Index", std::to_string(index));
    form.Changed();
}

void VBControl::SetIndex(long index) {
    VBForm& form = Form();
    // Setting the index already held is accepted before the checks, so -1 on the form itself
    // raises nothing.
    if (index == Index()) return;
    if (IsForm() || index < -1 || index > 32767) InvalidValue("Invalid control-array index");
    const auto others = form.Named(Name(), this);
    // Leaving the array means dropping the entry, since Index reads an absent one as -1.
    if (index == -1) {
        if (!others.empty()) InvalidValue("'" + Name() + "' is a control array with other elements");
        node_->Remove("Index");
    } else {
        if (std::any_of(others.begin(), others.end(), [&](const auto& c) { return c->Index() == index; }))
            InvalidValue("'" + Name() + "(" + std::to_string(index) + ")' already exists");
        node_->SetProperty("Index", std::to_string(index));
    }
    form.Changed();
}

void VBControl::SetTabIndex(long index) {
    if (index < 0 || index > 32767) InvalidValue("Invalid tab index");
    Form().RenumberTabs(this, index);
    Form().Changed();
}

namespace {

// What a form's window adds to its client area, in twips: both side borders, and the caption
// with the top and bottom borders. Windows' standard metrics at 96 dots per inch: a sizable
// frame is 4 pixels, a fixed one 3; a caption 19 pixels, a tool window's 15.
struct NonClient {
    double width = 0;
    double height = 0;
};

NonClient FormNonClient(const FormObject& root, const ControlClass& cls) {
    constexpr double kPixel = 15;
    if (!cls.Property("ControlBox") && !Is(cls.ProgId(), "VB.MDIForm")) return {};  // user controls, pages, documents
    // An MDI form is measured as sizable whatever its entries say. For a form, no BorderStyle
    // entry also means sizable, 2.
    const long style = Is(cls.ProgId(), "VB.MDIForm") ? 2 : static_cast<long>(NumberOf(root, "BorderStyle", 2));
    if (style == 0) return {};
    // In twips, styles 2 and 5 have a frame of 60 and the others 45; the caption below is 225 for
    // the tool windows, 4 and 5, and 285 otherwise.
    const double frame = (style == 2 || style == 5 ? 4 : 3) * kPixel;
    double caption = (style == 4 || style == 5 ? 15 : 19) * kPixel;
    // A form without caption text, control box and buttons has no title bar.
    const FormEntry* text = root.Find("Caption");
    // Styles 3 and 4 count as having no minimize and maximize buttons, whatever the entries say.
    // Elsewhere a button is present unless its entry is 0.
    const bool noButtons = style == 3 || style == 4 ||
                           (NumberOf(root, "MinButton", -1) == 0 && NumberOf(root, "MaxButton", -1) == 0);
    if (Is(cls.ProgId(), "VB.Form") && (!text || Unquote(text->value).empty()) && NumberOf(root, "ControlBox", -1) == 0 &&
        noButtons)
        caption = 0;
    // A sizable form with a title bar adds 120 to the width and 285 + 120 = 405 to the height.
    return {2 * frame, caption + 2 * frame};
}

}  // namespace

// A sizable form with a client area of 4680 by 3195 twips is 4800 wide and 3600 high.
double VBControl::RootSize(std::string_view name) const {
    const NonClient extra = FormNonClient(*node_, *class_);
    if (Is(name, "Width")) return NumberOf(*node_, "ClientWidth") + extra.width;
    return NumberOf(*node_, "ClientHeight") + extra.height;
}

void VBControl::SetRootSize(std::string_view name, double value) {
    const NonClient extra = FormNonClient(*node_, *class_);
    if (value < 0) InvalidValue("Invalid property value for " + std::string(name));
    if (Is(name, "Width")) {
        // Goes back through SetValue so that the scale is updated and the form told of the change.
        // A width smaller than the borders gives a client width of 0.
        SetValue("ClientWidth", std::max(0.0, value - extra.width));
    } else {
        SetValue("ClientHeight", std::max(0.0, value - extra.height));
    }
}

void VBControl::UpdateScale() {
    if (!Spec("ScaleWidth") || !form_) return;
    const FormEntry* mode = node_->Find("ScaleMode");
    // Only a ScaleMode entry of 0 stops the update; having no entry does not count as a user
    // scale.
    if (mode && vb::Val(mode->value) == 0) return;  // a user scale keeps what was set
    const double own = form_->TwipsPerUnit(*node_);
    double width = 0, height = 0;
    if (IsForm()) {
        width = NumberOf(*node_, "ClientWidth");
        height = NumberOf(*node_, "ClientHeight");
    } else {
        const double outer = form_->TwipsPerUnit(*node_->Parent());
        const bool bordered = NumberOf(*node_, "BorderStyle", 1) == 1;
        // The amount covers both sides together, so it is subtracted once: 60 twips for a 3-D
        // border, 30 for a flat one.
        const double border = bordered ? (NumberOf(*node_, "Appearance", 1) == 1 ? 60 : 30) : 0;
        width = std::max(0.0, NumberOf(*node_, "Width") * outer - border);
        height = std::max(0.0, NumberOf(*node_, "Height") * outer - border);
    }
    // Twips become the control's own units: 3000 wide with a 3-D border leaves 2940, which is 196
    // at 15 twips per unit. Writing straight to the node avoids another pass through SetValue, so
    // reporting the change is left to the caller.
    node_->SetProperty("ScaleWidth", SingleText(width / own));
    node_->SetProperty("ScaleHeight", SingleText(height / own));
}

}  // namespace vbide
