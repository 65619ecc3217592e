#pragma once
// The form designer of a form, MDI form, user control, property page or user document: the
// control tree of the component's description block, the designer's selection and its events.
//
// Every change is written back into the component's description at once, as the IDE writes a
// form file; a designer that nobody changes leaves the description as it was read.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbide/ContainedVBControls.h"
#include "platform/vbide/Designer.h"
#include "platform/vbide/EventSource.h"
#include "platform/vbide/FormText.h"
#include "platform/vbide/FrxFile.h"
#include "platform/vbide/Properties.h"
#include "platform/vbide/SelectedVBControls.h"
#include "platform/vbide/SelectedVBControlsEvents.h"
#include "platform/vbide/VBControls.h"

namespace vbide {

class VBComponent;
class VBControl;

class VBForm : public Designer {
public:
    // Raises 321 when the description is not a valid `Begin ... End` tree.
    VBForm(std::string_view description, VBComponent* component);
    ~VBForm() override;
    VBForm(const VBForm&) = delete;
    VBForm& operator=(const VBForm&) = delete;

    vbide::VBControls& VBControls() { return controls_; }
    vbide::ContainedVBControls ContainedVBControls();
    vbide::SelectedVBControls& SelectedVBControls() { return selected_; }
    void SelectAll() { selected_.SelectAll(); }
    // The form's own properties ("Caption", "Width" ...).
    vbide::Properties Properties();
    // The form itself as the container of its controls.
    std::shared_ptr<VBControl> FormControl();
    VBComponent* Parent() const { return component_; }

    // The events of this designer's selection (the IDE's events object also raises them to the
    // sinks of all designers).
    EventSource<SelectedVBControlsEvents>& SelectionEvents() { return events_; }

    // The description as it would be written now.
    std::string Text() const { return text_.Serialize(); }
    // Reads the description anew after the component changed it (a rename); the controls that
    // callers hold stay valid when the tree kept its shape.
    void Reload(std::string_view description);
    // Where the binary companion is read from; by default the component's second file.
    void SetCompanionPath(std::filesystem::path path);

    // For the controls and collections of this designer.
    std::shared_ptr<VBControl> Wrap(const std::shared_ptr<FormObject>& node);
    std::vector<std::shared_ptr<VBControl>> AllControls();
    std::vector<std::shared_ptr<VBControl>> ChildrenOf(const FormObject& container);
    std::vector<std::shared_ptr<VBControl>> Named(std::string_view name, const VBControl* except = nullptr);
    std::shared_ptr<VBControl> Add(const std::string& progId, const std::shared_ptr<FormObject>& container,
                                   const FormObject* before);
    void Remove(VBControl& control);
    const std::vector<std::shared_ptr<VBControl>>& Selection() const { return selection_; }
    void Select(VBControl& control, bool selected);
    // Twips in one unit of the scale that positions inside `container` are written in.
    double TwipsPerUnit(const FormObject& container) const;
    // Renumbers the tab order to 0, 1, ... with `moved` placed at `position` (or kept in place).
    void RenumberTabs(const VBControl* moved = nullptr, long position = -1);
    // A text stored in the binary companion; nothing when `reference` is no reference. A
    // companion that is missing or too short for the record raises its error with the
    // companion's name in the description.
    std::optional<std::string> CompanionText(std::string_view reference);
    // Stores a text that a form file cannot hold on one line (it has line breaks) in the
    // companion, as the IDE does, and returns the reference to write (`$"Form1.frx":01A4`).
    std::string StoreCompanionText(std::string_view text);
    // The companion's bytes when texts were stored since it was last written.
    bool CompanionChanged() const { return companionChanged_; }
    const std::string& CompanionBytes() const { return companion_->Bytes(); }
    // The companion's file name as references write it.
    std::string CompanionFileName() const;
    // After the component wrote the companion to `path`.
    void CompanionSaved(std::filesystem::path path);
    void Changed();

private:
    std::string FreeName(const std::string& base);
    FrxFile& Companion();
    void Raise(VBControl& control, bool added);
    void Collect(const FormObject& node, std::vector<std::shared_ptr<VBControl>>& out);

    FormText text_;
    VBComponent* component_;
    vbide::VBControls controls_;
    vbide::SelectedVBControls selected_;
    std::map<const FormObject*, std::shared_ptr<VBControl>> wrappers_;
    std::vector<std::shared_ptr<VBControl>> selection_;
    EventSource<SelectedVBControlsEvents> events_;
    std::filesystem::path companionPath_;
    std::optional<FrxFile> companion_;
    bool companionChanged_ = false;
};

}  // namespace vbide
