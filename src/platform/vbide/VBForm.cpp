#include "platform/vbide/VBForm.h"

#include <algorithm>

#include "platform/vb/Conversion.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/FrxReference.h"
#include "platform/vbide/PropertyCodec.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBE.h"

namespace vbide {

namespace {

bool SameName(std::string_view a, std::string_view b) { return vb::StrComp(a, b, vb::CompareMethod::Text) == 0; }

void PreOrder(const std::shared_ptr<FormObject>& node, std::vector<std::shared_ptr<FormObject>>& out) {
    out.push_back(node);
    for (const auto& child : node->Children()) PreOrder(child, out);
}

bool CanContain(const FormObject& container) {
    const ControlClass* cls = ControlClass::Find(container.ProgId());
    if (!cls) return true;
    return cls->IsRoot() || cls->ProgId() == "VB.PictureBox" || cls->ProgId() == "VB.Frame";
}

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

}  // namespace

VBForm::VBForm(std::string_view description, VBComponent* component)
    : text_(FormText::Parse(description)), component_(component), controls_(*this), selected_(*this) {}

VBForm::~VBForm() {
    for (auto& [node, wrapper] : wrappers_) wrapper->Detach();
}

vbide::ContainedVBControls VBForm::ContainedVBControls() { return {*this, text_.Root()}; }

vbide::Properties VBForm::Properties() { return FormControl()->Properties(); }

std::shared_ptr<VBControl> VBForm::FormControl() { return Wrap(text_.Root()); }

std::shared_ptr<VBControl> VBForm::Wrap(const std::shared_ptr<FormObject>& node) {
    auto& wrapper = wrappers_[node.get()];
    if (!wrapper) wrapper = std::make_shared<VBControl>(this, node);
    return wrapper;
}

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

std::vector<std::shared_ptr<VBControl>> VBForm::Named(std::string_view name, const VBControl* except) {
    std::vector<std::shared_ptr<VBControl>> named;
    for (auto& control : AllControls())
        if (control.get() != except && SameName(control->Name(), name)) named.push_back(control);
    return named;
}

std::string VBForm::FreeName(const std::string& base) {
    for (long n = 1;; ++n) {
        const std::string name = base + std::to_string(n);
        if (!SameName(text_.Root()->Name(), name) && Named(name).empty()) return name;
    }
}

double VBForm::TwipsPerUnit(const FormObject& container) const {
    for (const FormObject* node = &container; node; node = node->Parent()) {
        const ControlClass* cls = ControlClass::Find(node->ProgId());
        if (!cls || !cls->Property("ScaleMode")) continue;
        const FormEntry* mode = node->Find("ScaleMode");
        return TwipsPerScaleMode(mode ? static_cast<long>(vb::Val(mode->value)) : 1);
    }
    return 1;
}

std::shared_ptr<VBControl> VBForm::Add(const std::string& progId, const std::shared_ptr<FormObject>& container,
                                       const FormObject* before) {
    const ControlClass* cls = ControlClass::Find(progId);
    if (progId.empty() || (cls && cls->IsRoot()))
        vb::Raise(vb::err::InvalidProcedureCall, "'" + progId + "' cannot be placed on a form");
    if (!CanContain(*container))
        vb::Raise(vb::err::InvalidProcedureCall, "'" + container->Name() + "' cannot contain other controls");
    const std::string base = cls ? cls->BaseName() : ClassNameOf(progId);
    auto node = std::make_shared<FormObject>(container->InnerIndent(), cls ? cls->ProgId() : progId, FreeName(base));
    if (!before) {
        const auto children = container->Children();
        before = children.empty() ? nullptr : children.front().get();
    }

    const double unit = TwipsPerUnit(*container);
    auto scaled = [&](int twips) { return vb::CStr(twips / unit); };
    const int width = cls ? cls->DefaultWidth() : 1215;
    const int height = cls ? cls->DefaultHeight() : 495;
    if (cls && !cls->NamedProperty().empty()) node->SetProperty(cls->NamedProperty(), Quote(node->Name()));
    if (cls && cls->Property("X1")) {
        for (const char* name : {"X1", "Y1", "Y2"}) node->SetProperty(name, "0");
        node->SetProperty("X2", scaled(width));
    } else if (!cls || cls->Property("Left")) {
        node->SetProperty("Left", "0");
        node->SetProperty("Top", "0");
        if (width > 0) {
            node->SetProperty("Width", scaled(width));
            node->SetProperty("Height", scaled(height));
        }
    }
    if (!cls || cls->Property("TabIndex")) {
        long tabs = 0;
        for (const auto& control : AllControls())
            if (control->Node()->Find("TabIndex")) ++tabs;
        node->SetProperty("TabIndex", std::to_string(tabs));
    }
    container->InsertChild(node, before);
    auto control = Wrap(node);
    control->UpdateScale();
    Changed();
    return control;
}

void VBForm::Remove(VBControl& control) {
    if (control.Designer() != this || control.IsForm()) vb::Raise(vb::err::InvalidProcedureCall);
    std::vector<std::shared_ptr<FormObject>> gone;
    PreOrder(control.Node(), gone);
    for (const auto& node : gone)
        if (auto it = wrappers_.find(node.get()); it != wrappers_.end()) Select(*it->second, false);
    control.Node()->Parent()->RemoveChild(*control.Node());
    for (const auto& node : gone) {
        if (auto it = wrappers_.find(node.get()); it != wrappers_.end()) {
            it->second->Detach();
            wrappers_.erase(it);
        }
    }
    RenumberTabs();
    Changed();
}

void VBForm::RenumberTabs(const VBControl* moved, long position) {
    std::vector<std::shared_ptr<VBControl>> order;
    for (auto& control : AllControls())
        if (control->Node()->Find("TabIndex") || control.get() == moved) order.push_back(control);
    auto tabIndex = [](const std::shared_ptr<VBControl>& c) {
        const FormEntry* entry = c->Node()->Find("TabIndex");
        return entry ? vb::Val(entry->value) : 0.0;
    };
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) { return tabIndex(a) < tabIndex(b); });
    if (moved) {
        auto it = std::find_if(order.begin(), order.end(), [&](const auto& c) { return c.get() == moved; });
        auto control = *it;
        order.erase(it);
        position = std::clamp(position, 0L, static_cast<long>(order.size()));
        order.insert(order.begin() + position, control);
    }
    for (std::size_t i = 0; i < order.size(); ++i) order[i]->Node()->SetProperty("TabIndex", std::to_string(i));
}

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
    if (!companionChanged_) companion_.reset();
}

FrxFile& VBForm::Companion() {
    if (companion_) return *companion_;
    std::filesystem::path path = companionPath_;
    if (path.empty() && component_ && component_->FileCount() > 1) path = component_->FileNames(2);
    companion_ = path.empty() ? FrxFile() : FrxFile::Load(path);
    return *companion_;
}

std::optional<std::string> VBForm::CompanionText(std::string_view reference) {
    auto parsed = FrxReference::Parse(reference);
    if (!parsed) return std::nullopt;
    try {
        return Companion().ReadText(parsed->offset);
    } catch (const vb::Error& e) {
        vb::Raise(e.Number(), "'" + parsed->fileName + "' is damaged or missing: " + e.Description());
    }
}

std::string VBForm::CompanionFileName() const {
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

std::string VBForm::StoreCompanionText(std::string_view text) {
    FrxReference reference{CompanionFileName(), Companion().AppendText(text), true};
    companionChanged_ = true;
    return reference.ToString();
}

void VBForm::CompanionSaved(std::filesystem::path path) {
    companionPath_ = std::move(path);
    companionChanged_ = false;
}

void VBForm::Reload(std::string_view description) {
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
    if (!sameShape) selection_.clear();
    wrappers_ = std::move(wrappers);
    text_ = std::move(text);
}

void VBForm::Changed() {
    if (component_) component_->SetDescriptionText(Text());
}

}  // namespace vbide
