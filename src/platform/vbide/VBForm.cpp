/*
 * Edits a form designer as a tree of nodes parsed from the form file's text, handing out VBControl
 * wrappers for the nodes. Adding, pasting, moving and removing change the tree first and then
 * report through Changed() to the owning component, which may be null. A lazily built index of
 * names and tab stops serves the naming of new controls and must follow changes to the tree. Long
 * texts and pictures sit in a companion file that is loaded on first use; property values refer to
 * its records by file name and offset.
 */
#include "platform/vbide/VBForm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "platform/vb/Conversion.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/AnsiText.h"
#include "platform/vbide/CompanionRecords.h"
#include "platform/vbide/ControlLibraryCatalog.h"
#include "platform/vbide/FrxReference.h"
#include "platform/vbide/ProjectPath.h"
#include "platform/vbide/PropertyCodec.h"
#include "platform/vbide/TypeLibCatalog.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"

namespace vbide {

using CompanionRecords::ForEachValue;
using CompanionRecords::RecordKind;

namespace {

constexpr long kInvalidClassString = 711;

bool SameName(std::string_view a, std::string_view b) { return vb::StrComp(a, b, vb::CompareMethod::Text) == 0; }

// Parents come before their children and the root comes first. AllNodes drops the first entry on
// that ground, and Reload pairs two trees by this order.
void PreOrder(const std::shared_ptr<FormObject>& node, std::vector<std::shared_ptr<FormObject>>& out) {
    out.push_back(node);
    for (const auto& child : node->Children()) PreOrder(child, out);
}

// A class the designer does not know counts as no container.
bool CanContain(const FormObject& container) {
    const ControlClass* cls = ControlClass::Find(container.ProgId());
    return cls && cls->IsContainer();
}

// Walks up from `inner`. A node contains itself, which is how Move also refuses to put a control
// into itself.
bool Contains(const FormObject& outer, const FormObject& inner) {
    for (const FormObject* node = &inner; node; node = node->Parent())
        if (node == &outer) return true;
    return false;
}

std::string LowerName(std::string_view name) { return ToLowerAnsi(name); }

// Points the references to the companion `oldName` at `newName`, in every block of the tree.
void RetargetReferences(const std::shared_ptr<FormObject>& root, const std::string& oldName, const std::string& newName) {
    std::vector<std::shared_ptr<FormObject>> nodes;
    PreOrder(root, nodes);
    for (const auto& node : nodes) {
        ForEachValue(node->Entries(), nullptr, [&](FormEntry& entry, const FormEntry*) {
            auto reference = FrxReference::Parse(entry.value);
            if (!reference || !ProjectPath::SameName(reference->fileName, oldName)) return;
            reference->fileName = newName;
            entry.value = reference->ToString();
            // The raw text belongs to the old value and must not survive it.
            entry.raw.clear();
        });
    }
}

// HIMETRIC, the unit of a library control's extent: twips * 2540 / 1440, rounded.
std::string Himetric(double twips) { return std::to_string(std::lround(twips * 2540.0 / 1440.0)); }

// ScaleMode counts in points, pixels, characters, inches, millimetres and centimetres from 2 to 7.
// In mode 5 a width of 2880 twips is written as 2. Other modes, including a user-defined scale,
// are treated as twips.
double TwipsPerScaleMode(long mode) {
    switch (mode) {
        case 2: return 20;
        case 3: return 15;
        case 4: return 120;
        case 5: return 1440;
        case 6: return 1440 / 25.4;
        case 7: return 1440 / 2.54;
        default: return 1;
    }
}

// The library of a control class the designer does not know, as the machine registers it;
// nothing for a user control of a project of the group ("Project.UserControl"). Error 711 when
// no library registers the class as a control. `progId` becomes the class's registered name.
std::optional<ControlLibrary> RegisteredLibrary(VBE* vbe, std::string& progId) {
    const std::size_t dot = progId.find('.');
    // A user control of a project of the group: "Project.UserControl", no library of its own.
    if (vbe && dot != std::string::npos)
        for (const auto& project : vbe->VBProjects()) {
            if (!EqualsNoCase(project->Name(), progId.substr(0, dot))) continue;
            for (const auto& component : project->VBComponents())
                if (component->Type() == ComponentType::UserControl && EqualsNoCase(component->Name(), progId.substr(dot + 1)))
                    return std::nullopt;
        }
    // A catalog that is not a ControlLibraryCatalog knows no controls, so the lookup ends in error
    // 711, as it does without an IDE.
    const auto* controls = vbe ? dynamic_cast<const ControlLibraryCatalog*>(&vbe->TypeLibs()) : nullptr;
    const std::optional<ControlClassInfo> registered = controls ? controls->ByControlProgID(progId) : std::nullopt;
    if (!registered) vb::Raise(kInvalidClassString, "Invalid class string. Looking for object with ProgID: " + progId);
    progId = registered->progId;
    const TypeLibInfo* info = &registered->library;
    // The version is written in hexadecimal: major 2 and minor 16 give "2.10". WriteActiveXBag
    // reads it back the same way.
    char version[32];
    std::snprintf(version, sizeof version, "%x.%x", static_cast<unsigned>(info->major), static_cast<unsigned>(info->minor));
    // Without a separator find_last_of gives npos, and npos + 1 is 0, so the whole path is taken
    // as the file name.
    const std::string file = info->fullPath.substr(info->fullPath.find_last_of("\\/") + 1);
    return ControlLibrary{info->guid, version, file};
}

// A registered control's own bag after the extender's properties: the extent in HIMETRIC (the
// size written in units of `unit` twips) and the control's version (the library's major version
// in the high word, its minor in the low word).
void WriteActiveXBag(FormObject& node, double unit, const ControlLibrary& library) {
    // Static because the node is handed a pointer to the list rather than a copy.
    static const std::vector<std::string> kBag = {"_ExtentX", "_ExtentY", "_Version"};
    node.SetBagOrder(&kBag);
    // Reads the size that WriteNewControl has written, so that must run first. A missing entry
    // counts as 0.
    auto twips = [&](const char* name) {
        const FormEntry* entry = node.Find(name);
        return entry ? vb::Val(entry->value) * unit : 0.0;
    };
    node.SetProperty("_ExtentX", Himetric(twips("Width")));
    node.SetProperty("_ExtentY", Himetric(twips("Height")));
    unsigned major = 0, minor = 0;
    std::sscanf(library.version.c_str(), "%x.%x", &major, &minor);
    // Version "2.1" becomes 2 * 65536 + 1 = 131073.
    node.SetProperty("_Version", std::to_string(major * 65536UL + minor));
}

}  // namespace

VBForm::VBForm(std::string_view description, VBComponent* component)
    : text_(FormText::Parse(description)), component_(component), controls_(*this), selected_(*this) {}

// Callers may still hold wrappers by shared pointer, so they are cut loose from the form before it
// goes.
VBForm::~VBForm() {
    for (auto& [node, wrapper] : wrappers_) wrapper->Detach();
}

vbide::ContainedVBControls VBForm::ContainedVBControls() { return {*this, text_.Root()}; }

vbide::Properties VBForm::Properties() { return FormControl()->Properties(); }

std::shared_ptr<VBControl> VBForm::FormControl() { return Wrap(text_.Root()); }

// Makes the wrapper on first request and returns the same one afterwards, so controls can be
// compared by pointer, as Named and Select do. The map is keyed by the node's address, so an entry
// must go when its node leaves the form.
std::shared_ptr<VBControl> VBForm::Wrap(const std::shared_ptr<FormObject>& node) {
    auto& wrapper = wrappers_[node.get()];
    if (!wrapper) wrapper = std::make_shared<VBControl>(this, node);
    return wrapper;
}

// Lists the descendants in pre-order, without the node itself.
void VBForm::Collect(const FormObject& node, std::vector<std::shared_ptr<VBControl>>& out) {
    for (const auto& child : node.Children()) {
        out.push_back(Wrap(child));
        Collect(*child, out);
    }
}

std::vector<std::shared_ptr<VBControl>> VBForm::AllControls() {
    std::vector<std::shared_ptr<VBControl>> all;
    Collect(*text_.Root(), all);
    return all;
}

std::vector<std::shared_ptr<VBControl>> VBForm::ChildrenOf(const FormObject& container) {
    std::vector<std::shared_ptr<VBControl>> children;
    for (const auto& child : container.Children()) children.push_back(Wrap(child));
    return children;
}

// `except` lets a control look for others of its name without finding itself; null excludes
// nothing.
std::vector<std::shared_ptr<VBControl>> VBForm::Named(std::string_view name, const VBControl* except) {
    std::vector<std::shared_ptr<VBControl>> named;
    for (auto& control : AllControls())
        if (control.get() != except && SameName(control->Name(), name)) named.push_back(control);
    return named;
}

std::vector<std::shared_ptr<FormObject>> VBForm::AllNodes() const {
    std::vector<std::shared_ptr<FormObject>> nodes;
    PreOrder(text_.Root(), nodes);
    nodes.erase(nodes.begin());
    return nodes;
}

// Builds the index on first use after it was invalidated. It counts controls per lower-case name
// and those with a TabIndex. The form's own name is counted too, so FreeName cannot hand it out to
// a control.
VBForm::ControlIndex& VBForm::Index() {
    if (index_.valid) return index_;
    // Starting empty also drops the remembered numbers, so names freed by a removal are found
    // again.
    index_ = ControlIndex{};
    index_.names[LowerName(text_.Root()->Name())] = 1;
    for (const auto& node : AllNodes()) Indexed(*node);
    index_.valid = true;
    return index_;
}

// Counts one node, both in a full build and when Add or Paste brings in a node, which spares a
// rebuild.
void VBForm::Indexed(const FormObject& node) {
    ++index_.names[LowerName(node.Name())];
    if (node.Find("TabIndex")) ++index_.tabbed;
}

void VBForm::NameChanged(std::string_view oldName, std::string_view newName) {
    if (!index_.valid) return;
    // A name no longer used has to leave the map: FreeName tests for the key, and an entry with
    // count 0 would still block the name.
    if (--index_.names[LowerName(oldName)] <= 0) index_.names.erase(LowerName(oldName));
    ++index_.names[LowerName(newName)];
    // The old name may be free again below the remembered number. After Command1 is renamed, the
    // search must start at 1 to find it.
    index_.nextNumber.clear();
}

// Tries base1, base2 and so on, starting at the number found last time. With Command1 and Command2
// present it returns Command3. The name is not reserved: until the new node passes through
// Indexed, another call returns the same one.
std::string VBForm::FreeName(const std::string& base) {
    ControlIndex& index = Index();
    long& number = index.nextNumber[LowerName(base)];
    // A base seen for the first time gets 0 from the map and is raised to 1.
    for (number = std::max(number, 1L);; ++number) {
        std::string name = base + std::to_string(number);
        if (!index.names.count(LowerName(name))) return name;
    }
}

// Finds the unit for positions inside a container. A container whose class has no ScaleMode takes
// that of the nearest ancestor that has one; where the property exists but is not written, mode 1
// (twips) applies.
double VBForm::TwipsPerUnit(const FormObject& container) const {
    for (const FormObject* node = &container; node; node = node->Parent()) {
        const ControlClass* cls = ControlClass::Find(node->ProgId());
        if (!cls || !cls->Property("ScaleMode")) continue;
        const FormEntry* mode = node->Find("ScaleMode");
        return TwipsPerScaleMode(mode ? static_cast<long>(vb::Val(mode->value)) : 1);
    }
    return 1;
}

void VBForm::CheckContainer(const FormObject& container) const {
    if (!CanContain(container))
        vb::Raise(vb::err::InvalidProcedureCall, "'" + container.Name() + "' cannot contain other controls");
}

// Creates the node completely before it enters the tree, so a refused class or container leaves
// the tree as it was. `before` names the sibling to insert in front of; null puts the control
// ahead of the container's present children.
std::shared_ptr<VBControl> VBForm::Add(const std::string& progId, const std::shared_ptr<FormObject>& container,
                                       const FormObject* before) {
    const ControlClass* cls = ControlClass::Find(progId);
    if (progId.empty() || (cls && cls->IsRoot()))
        vb::Raise(vb::err::InvalidProcedureCall, "'" + progId + "' cannot be placed on a form");
    CheckContainer(*container);
    std::string placed = cls ? cls->ProgId() : progId;
    // For an unknown class this also replaces `placed` with the registered spelling of the ProgID,
    // from which the base name is then taken.
    const std::optional<ControlLibrary> registered =
        cls ? std::nullopt : RegisteredLibrary(component_ ? component_->VBE() : nullptr, placed);
    const std::string base = cls ? cls->BaseName() : ClassNameOf(placed);
    auto node = std::make_shared<FormObject>(container->InnerIndent(), placed, FreeName(base));
    if (cls && cls->Library()) node->SetBagOrder(&cls->BagOrder());
    // The new node is not counted yet, so with three tab stops numbered 0 to 2 it gets TabIndex 3.
    WriteNewControl(*node, cls, *container, Index().tabbed);
    if (cls && cls->Library()) AddLibrary(*cls->Library());
    if (registered) {
        WriteActiveXBag(*node, TwipsPerUnit(*container), *registered);
        AddLibrary(*registered);
    }
    container->InsertChild(node, before ? before : container->FirstChild());
    // FreeName has made the index valid, and it did not include this node, so counting it once
    // here keeps it right.
    Indexed(*node);
    auto control = Wrap(node);
    control->UpdateScale();
    Changed();
    return control;
}

// Writes the properties in the order they are to stand in the form file. Sizes are held in twips
// here and converted to the container's unit when written: the fallback size of 1215 by 495
// becomes 81 by 33 in a container that counts in pixels.
void VBForm::WriteNewControl(FormObject& node, const ControlClass* cls, const FormObject& container, long tabIndex) {
    const double unit = TwipsPerUnit(container);
    auto scaled = [&](double twips) { return SingleText(twips / unit); };
    double width = cls ? cls->DefaultWidth() : 1215;
    const double height = cls ? cls->DefaultHeight() : 495;
    const PropertySpec* align = cls ? cls->Property("Align") : nullptr;
    // The width taken over below is brought to twips first. A nested container's ScaleWidth is in
    // its own unit, so 200 pixels become 3000 twips; the form's ClientWidth is used as it stands.
    // If the entry is missing, the default width remains.
    const bool aligned = align && align->alwaysWritten;
    if (aligned) {
        // An aligned control (a toolbar) spans its container's width.
        if (const FormEntry* inner = container.Find(container.Parent() ? "ScaleWidth" : "ClientWidth"))
            width = vb::Val(inner->value) * (container.Parent() ? unit : 1);
    }
    if (cls && !cls->NamedProperty().empty()) node.SetProperty(cls->NamedProperty(), Quote(node.Name()));
    // A class with end points instead of a position becomes a horizontal line from 0,0 to the
    // default width.
    if (cls && cls->Property("X1")) {
        for (const char* name : {"X1", "Y1", "Y2"}) node.SetProperty(name, "0");
        node.SetProperty("X2", scaled(width));
    } else if (!cls || cls->Property("Left")) {
        node.SetProperty("Left", "0");
        node.SetProperty("Top", "0");
        // A class with a default width of 0 gets a position but no size.
        if (width > 0 && (!cls || cls->Property("Width"))) {
            node.SetProperty("Width", scaled(width));
            node.SetProperty("Height", scaled(height));
        }
    }
    if (!cls || cls->TakesTabIndex()) node.SetProperty("TabIndex", std::to_string(tabIndex));
    // The default goes through the codec both ways, so it is written in the same form, with the
    // same comment, as a value set later.
    auto writeDefault = [&](const PropertySpec& spec) {
        EncodedProperty encoded = EncodeProperty(&spec, DecodeProperty(&spec, spec.defaultText));
        node.SetProperty(spec.name, std::move(encoded.value), std::move(encoded.comment));
    };
    if (aligned) writeDefault(*align);
    if (!cls || !cls->Library()) return;
    // A library control writes its bag: its extent, then its own properties with their defaults.
    for (const std::string& name : cls->BagOrder()) {
        // The result is dereferenced untested, so each name in a class's BagOrder must also be one
        // of its properties.
        const PropertySpec& spec = *cls->Property(name);
        if (!spec.alwaysWritten) continue;
        if (name == "_ExtentX") {
            // Computed from twips, not from the written Width, so the extent does not depend on
            // the container's ScaleMode. 1215 twips give 2143.
            node.SetProperty(name, Himetric(width));
        } else if (name == "_ExtentY") {
            node.SetProperty(name, Himetric(height));
        } else {
            writeDefault(spec);
        }
    }
}

// Enters the library in the form's own text and, when the form belongs to a project, there as
// well.
void VBForm::AddLibrary(const ControlLibrary& library) {
    text_.AddObjectLine(library.guid, library.FormLine());
    if (component_ && component_->Collection()) component_->Collection()->AddLibrary(library.guid, library.version, library.file);
}

// Copies a control with everything inside it, from this form or another one. The checks come
// before the clone, so a refused paste changes nothing.
std::shared_ptr<VBControl> VBForm::Paste(const VBControl& source, const std::shared_ptr<FormObject>& container) {
    if (source.IsForm()) vb::Raise(vb::err::InvalidProcedureCall, "A form cannot be pasted");
    CheckContainer(*container);
    VBForm* from = source.Designer();
    if (!from) vb::Raise(vb::err::ObjectVariableNotSet, "The control is no longer on its form");
    auto copy = source.Node()->Clone(container->InnerIndent());
    // Taken before the copy is inserted, so that a pasted node is not mistaken for its own
    // namesake. NamePasted appends each node it has finished, which lets later nodes of the same
    // copy see the earlier ones.
    auto nodes = AllNodes();
    std::vector<std::shared_ptr<FormObject>> pasted;
    PreOrder(copy, pasted);
    for (const auto& node : pasted) {
        NamePasted(*node, nodes);
        // A reference means an offset in the source form's companion, so the record has to be
        // carried over to this form's. Within one form the copy can share the record.
        if (from != this) CopyCompanionRecords(*node, *from);
        if (const ControlClass* cls = ControlClass::Find(node->ProgId()); cls && cls->Library()) AddLibrary(*cls->Library());
    }
    container->InsertChild(copy, container->FirstChild());
    auto control = Wrap(copy);
    Changed();
    return control;
}

// Settles a pasted node's name. A name not in use stays. One used by the form or by a control of
// another class is replaced by a free name and the Index dropped. One used by the same class makes
// the copy a further element of a control array.
void VBForm::NamePasted(FormObject& copy, std::vector<std::shared_ptr<FormObject>>& nodes) {
    std::vector<FormObject*> same;
    bool otherClass = SameName(copy.Name(), text_.Root()->Name());
    for (const auto& node : nodes) {
        if (!SameName(node->Name(), copy.Name())) continue;
        if (SameName(node->ProgId(), copy.ProgId())) same.push_back(node.get()); else otherClass = true;
    }
    if (otherClass) {
        const ControlClass* cls = ControlClass::Find(copy.ProgId());
        copy.SetName(FreeName(cls ? cls->BaseName() : ClassNameOf(copy.ProgId())));
        copy.Remove("Index");
    } else if (!same.empty()) {
        long highest = -1;
        for (FormObject* node : same) {
            const FormEntry* index = node->Find("Index");
            // A single control becomes element 0 so that the copy can be element 1.
            if (!index && same.size() == 1) node->SetProperty("Index", "0");
            // The copy goes after the highest index, and gaps are not filled: elements 0 and 4
            // give it 5.
            highest = std::max(highest, index ? static_cast<long>(vb::Val(index->value)) : 0L);
        }
        copy.SetProperty("Index", std::to_string(highest + 1));
    }
    // Nodes pasted before this one are already counted, so the tab stops of a pasted group follow
    // one another.
    if (copy.Find("TabIndex")) copy.SetProperty("TabIndex", std::to_string(Index().tabbed));
    Indexed(copy);
    nodes.push_back(copy.shared_from_this());
}

// Moves each record over unopened: it is read whole from the source's companion, appended to this
// one, and the value is pointed at the new offset. The reference keeps its text flag, since
// readers choose the record's layout by it.
void VBForm::CopyCompanionRecords(FormObject& copy, VBForm& source) {
    ForEachValue(copy.Entries(), nullptr, [&](FormEntry& entry, const FormEntry* group) {
        auto reference = FrxReference::Parse(entry.value);
        if (!reference) return;
        // The kind is worked out from the entry while it still holds the old reference.
        const std::string record = source.CompanionRecord(entry.value, RecordKind(copy, entry, group, *reference));
        entry.value = Reference(Companion().AppendRecord(record), reference->text);
        entry.raw.clear();
        companionChanged_ = true;
    });
}

// The node itself is moved, not copied, so its wrapper, name and TabIndex stay valid and the index
// needs no update. The returned pointer keeps the node alive between the two containers.
void VBForm::Move(VBControl& control, const std::shared_ptr<FormObject>& container) {
    if (control.Designer() != this || control.IsForm()) vb::Raise(vb::err::InvalidProcedureCall);
    CheckContainer(*container);
    if (Contains(*control.Node(), *container))
        vb::Raise(vb::err::InvalidProcedureCall, "A control cannot be moved into itself");
    // Moving to the present parent changes nothing, not even the order among siblings.
    if (container.get() == control.Node()->Parent()) return;
    auto node = control.Node()->Parent()->RemoveChild(*control.Node());
    node->Reindent(container->InnerIndent());
    container->InsertChild(node, container->FirstChild());
    Changed();
}

// Removes a control with everything inside it. `gone` keeps the nodes alive until their wrappers
// are dealt with.
void VBForm::Remove(VBControl& control) {
    if (control.Designer() != this || control.IsForm()) vb::Raise(vb::err::InvalidProcedureCall);
    std::vector<std::shared_ptr<FormObject>> gone;
    PreOrder(control.Node(), gone);
    // Deselecting comes first, because Select accepts only controls still attached to this form
    // and its event hands the control to the sinks.
    for (const auto& node : gone)
        if (auto it = wrappers_.find(node.get()); it != wrappers_.end()) Select(*it->second, false);
    control.Node()->Parent()->RemoveChild(*control.Node());
    for (const auto& node : gone) {
        if (auto it = wrappers_.find(node.get()); it != wrappers_.end()) {
            it->second->Detach();
            // This may release the last pointer to `control` itself, so it must not be used after
            // this loop.
            wrappers_.erase(it);
        }
    }
    index_.valid = false;
    // Closes the gap the removed tab stops leave.
    RenumberTabs();
    Changed();
}

// Numbers the tab stops from 0 without gaps, after placing `moved`, if given, at `position`. With
// A, B and C at 0, 1 and 2, moving C to 0 gives C 0, A 1, B 2. It does not call Changed(); that is
// left to the caller, as in Remove.
void VBForm::RenumberTabs(const VBControl* moved, long position) {
    // A moved control without a TabIndex gains one here, which would make the cached count wrong.
    index_.valid = false;
    std::vector<std::shared_ptr<VBControl>> order;
    for (auto& control : AllControls())
        if (control->Node()->Find("TabIndex") || control.get() == moved) order.push_back(control);
    auto tabIndex = [](const std::shared_ptr<VBControl>& c) {
        const FormEntry* entry = c->Node()->Find("TabIndex");
        return entry ? vb::Val(entry->value) : 0.0;
    };
    // A stable sort keeps controls with equal numbers in the order of the form file.
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) { return tabIndex(a) < tabIndex(b); });
    if (moved) {
        auto it = std::find_if(order.begin(), order.end(), [&](const auto& c) { return c.get() == moved; });
        // `moved` must be a control on this form and not the form itself, as the search result is
        // used without a test.
        auto control = *it;
        order.erase(it);
        // Clamped after the control was taken out, so the largest position puts it last.
        position = std::clamp(position, 0L, static_cast<long>(order.size()));
        order.insert(order.begin() + position, control);
    }
    for (std::size_t i = 0; i < order.size(); ++i) order[i]->Node()->SetProperty("TabIndex", std::to_string(i));
}

// Only a real change reaches the sinks: selecting a selected control, or the form itself, does
// nothing. The list is updated before the event is raised.
void VBForm::Select(VBControl& control, bool selected) {
    if (control.Designer() != this) vb::Raise(vb::err::InvalidProcedureCall);
    if (control.IsForm()) return;
    auto it = std::find_if(selection_.begin(), selection_.end(), [&](const auto& c) { return c.get() == &control; });
    if (selected == (it != selection_.end())) return;
    if (selected) {
        selection_.push_back(control.shared_from_this());
    } else {
        selection_.erase(it);
    }
    Raise(control, selected);
}

// The form's own sinks hear of it before those registered with the IDE.
void VBForm::Raise(VBControl& control, bool added) {
    auto call = [&](SelectedVBControlsEvents& sink) {
        if (added) sink.ItemAdded(control); else sink.ItemRemoved(control);
    };
    events_.Raise(call);
    if (component_ && component_->VBE()) component_->VBE()->Events().SelectedVBControlsEvents().Raise(call);
}

void VBForm::SetCompanionPath(std::filesystem::path path) {
    if (path == companionPath_) return;
    companionPath_ = std::move(path);
    // A companion with unsaved records has to stay in memory. An unchanged one is dropped and read
    // from the new path when next needed.
    if (!companionChanged_) companion_.reset();
}

// Loads the companion once and keeps it. The path set explicitly goes before the component's
// second file; with neither, an empty companion is started and no file is read.
FrxFile& VBForm::Companion() {
    if (companion_) return *companion_;
    std::filesystem::path path = companionPath_;
    if (path.empty() && component_ && component_->FileCount() > 1) path = component_->FileNames(2);
    companion_ = path.empty() ? FrxFile() : ReadCompanion(path);
    return *companion_;
}

FrxFile VBForm::ReadCompanion(const std::filesystem::path& path) {
    // Read through the project, which remembers what the file held, for the save to compare.
    // The companion read with the form's file comes first: both are of one save.
    if (component_)
        if (std::optional<std::string> held = component_->CompanionAsRead(path)) return FrxFile(std::move(*held));
    // A form outside a project reads the file directly, with nothing remembered for a later save.
    VBProject* project = component_ ? component_->Collection() : nullptr;
    return project ? FrxFile(project->ReadFile(path)) : FrxFile::Load(path);
}

// References may name a file other than the form's own companion. Such files are read once and
// held under their lower-case name.
const FrxFile& VBForm::CompanionNamed(const std::string& fileName) {
    if (ProjectPath::SameName(fileName, CompanionFileName())) return Companion();
    const std::string key = ToLowerAnsi(fileName);
    if (auto held = otherCompanions_.find(key); held != otherCompanions_.end()) return held->second;
    // Beside the form: the folder of the file its description was read from.
    std::filesystem::path folder = companionPath_.parent_path();
    if (companionPath_.empty() && component_) folder = std::filesystem::path(component_->FileNames(1)).parent_path();
    if (folder.empty()) vb::Raise(vb::err::FileNotFound, "File not found: " + fileName);
    return otherCompanions_.emplace(key, ReadCompanion(ProjectPath::Resolve(folder, fileName))).first->second;
}

// Gives nothing for a value that is no reference, so the caller can take it as plain text. A
// record that cannot be read raises the original error number with the file's name added.
std::optional<std::string> VBForm::CompanionText(std::string_view reference) {
    auto parsed = FrxReference::Parse(reference);
    if (!parsed) return std::nullopt;
    try {
        const FrxFile& companion = CompanionNamed(parsed->fileName);
        return parsed->text ? companion.ReadText(parsed->offset) : companion.ReadShortText(parsed->offset);
    } catch (const vb::Error& e) {
        vb::Raise(e.Number(), "'" + parsed->fileName + "' is damaged or missing: " + e.Description());
    }
}

std::string VBForm::CompanionFileName() const { return ProjectPath::EntryText(CompanionFileSystemName()); }

// The explicit path wins, then the component's second file. Otherwise the name is derived: a form
// in Main.frm gets Main.frx, a user control in Grid.ctl gets Grid.ctx, and a form without a file
// uses its own name as the stem.
std::string VBForm::CompanionFileSystemName() const {
    if (!companionPath_.empty()) return companionPath_.filename().string();
    if (component_ && component_->FileCount() > 1)
        return std::filesystem::path(component_->FileNames(2)).filename().string();
    // No companion yet: it will be named after the form file, as the IDE names it.
    static const std::map<std::string, std::string> kExtension = {
        {"VB.UserControl", ".ctx"}, {"VB.PropertyPage", ".pgx"}, {"VB.UserDocument", ".dox"}};
    auto ext = kExtension.find(text_.Root()->ProgId());
    const std::filesystem::path file = component_ ? component_->FileNames(1) : "";
    const std::string stem = file.empty() ? text_.Root()->Name() : file.stem().string();
    return stem + (ext == kExtension.end() ? ".frx" : ext->second);
}

// 255 characters still fit in the form file and 256 do not; a line break sends even a short text
// to the companion.
bool VBForm::BelongsInCompanion(std::string_view text) {
    return text.size() > 255 || text.find_first_of("\r\n") != std::string_view::npos;
}

std::string VBForm::Reference(std::uint32_t offset, bool text) {
    return FrxReference{CompanionFileName(), offset, text}.ToString();
}

// A Text property of up to 254 bytes gets the short record layout, other texts the long one. The
// reference's text flag records the choice, and CompanionText reads the record by that flag, so
// the two must agree.
std::string VBForm::StoreCompanionText(std::string_view property, std::string_view text) {
    const bool shortText = EqualsNoCase(property, "Text") && text.size() < 0xFF;
    const std::uint32_t offset = shortText ? Companion().AppendShortText(text) : Companion().AppendText(text);
    companionChanged_ = true;
    return Reference(offset, !shortText);
}

std::string VBForm::StoreCompanionPicture(std::string_view picture, PictureForm form) {
    const std::uint32_t offset = Companion().AppendPicture(picture, form);
    companionChanged_ = true;
    return Reference(offset, false);
}

// A picture that replaces another keeps the form of the old record. Without a readable picture
// record, the kind of the node decides.
PictureForm VBForm::PictureFormFor(const FormObject& node, const FormEntry* replaced) {
    auto parsed = replaced && replaced->IsProperty() ? FrxReference::Parse(replaced->value) : std::nullopt;
    if (parsed && !parsed->text) {
        try {
            return CompanionNamed(parsed->fileName).PictureFormAt(parsed->offset);
        } catch (const vb::Error&) {
            // A record that cannot be read tells nothing of its form: the kind's form is used.
        }
    }
    return CompanionRecords::PictureFormOf(node);
}

std::string VBForm::CompanionPicture(std::string_view reference, bool listImage) {
    auto parsed = FrxReference::Parse(reference);
    if (!parsed) vb::Raise(vb::err::InvalidPropertyValue, "'" + std::string(reference) + "' is no picture");
    const FrxFile& companion = CompanionNamed(parsed->fileName);
    return listImage ? companion.ReadListImage(parsed->offset) : companion.ReadPicture(parsed->offset);
}

// Unlike CompanionText, this raises an error for a value that is no reference.
std::string VBForm::CompanionRecord(std::string_view reference, FrxRecord kind) {
    auto parsed = FrxReference::Parse(reference);
    if (!parsed) vb::Raise(vb::err::InvalidPropertyValue, "'" + std::string(reference) + "' points at no record");
    return CompanionNamed(parsed->fileName).Record(parsed->offset, kind);
}

void VBForm::CompanionSaved(std::filesystem::path path) {
    companionPath_ = std::move(path);
    companionChanged_ = false;
    // Read again from the file when next needed: it may have been written compactly.
    companion_.reset();
}

// May load the companion file to learn its size.
bool VBForm::HasCompanion() { return Companion().Size() > 0 || companionChanged_; }

// Works on a freshly parsed copy, so the open form keeps its name and references. An empty
// companion name leaves the references as they are.
std::string VBForm::CopyText(const std::string& formName, const std::string& companionFileSystemName) const {
    FormText copy = FormText::Parse(Text());
    copy.Root()->SetName(formName);
    if (!companionFileSystemName.empty())
        RetargetReferences(copy.Root(), CompanionFileName(), ProjectPath::EntryText(companionFileSystemName));
    return copy.Serialize();
}

// The order matters. The references are matched against the old companion name, and the companion
// is loaded from the old path, before the path changes. If the new file is not written yet, the
// change mark keeps the records in memory for the save.
void VBForm::RetargetCompanion(const std::filesystem::path& path, bool written) {
    RetargetReferences(text_.Root(), CompanionFileName(), ProjectPath::EntryText(path.filename().string()));
    Companion();
    companionPath_ = path;
    companionChanged_ = !written;
    Changed();
}

// Replaces the form's content with new text. When both trees list the same classes in the same
// order, existing wrappers move to the new nodes, so controls held by callers stay usable;
// otherwise they are detached. It does not call Changed().
void VBForm::Reload(std::string_view description) {
    // Parsed before anything is touched, so text that fails to parse leaves the form as it was.
    FormText text = FormText::Parse(description);
    std::vector<std::shared_ptr<FormObject>> before, after;
    PreOrder(text_.Root(), before);
    PreOrder(text.Root(), after);
    const bool sameShape = before.size() == after.size() &&
                           std::equal(before.begin(), before.end(), after.begin(),
                                      [](const auto& a, const auto& b) { return a->ProgId() == b->ProgId(); });
    std::map<const FormObject*, std::shared_ptr<VBControl>> wrappers;
    for (std::size_t i = 0; i < before.size(); ++i) {
        auto it = wrappers_.find(before[i].get());
        if (it == wrappers_.end()) continue;
        if (sameShape) {
            it->second->Rebind(after[i]);
            wrappers[after[i].get()] = it->second;
        } else {
            it->second->Detach();
        }
    }
    // The selection is dropped without ItemRemoved events.
    if (!sameShape) selection_.clear();
    wrappers_ = std::move(wrappers);
    text_ = std::move(text);
    index_.valid = false;
}

void VBForm::Changed() {
    if (component_) component_->DescriptionChanged();
}

}  // namespace vbide
