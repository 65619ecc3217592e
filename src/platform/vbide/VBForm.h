#pragma once
// The form designer of a form, MDI form, user control, property page or user document: the
// control tree of the component's description block, the designer's selection and its events.
//
// The designer holds the description while it is changed; the component asks for the text when
// it needs it (saving, IsDirty), so a change costs the same on a large form as on a small one. A
// designer that nobody changes leaves the description as it was read.
//
// Texts with a line break, or longer than 255 characters, go to the binary companion as the IDE
// puts them there; so do pictures. The companion is named after the form file (.frx, .ctx ...).
// A line may name another companion (a form copied by hand and renamed keeps pointing into the
// file it was copied from): its record is read from the file the line names, beside the form,
// and a save leaves such a line as it is.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
    // The description of a copy of the form named `formName`, whose companion is named
    // `companionName` ("" leaves the references as they are).
    std::string CopyText(const std::string& formName, const std::string& companionFileSystemName) const;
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
    // Pastes a copy of `source` (a control of this or another designer, or a member of a control
    // array) with its nested controls into `container`, in front of its controls, as the IDE's
    // copy and paste: a copy whose name a control of its class has joins that control's array
    // (a single control becomes element 0); one whose name a control of another class has gets
    // the next free name of its class; the copies take the next tab indexes; texts and pictures
    // of another designer's companion are copied into this one.
    std::shared_ptr<VBControl> Paste(const VBControl& source, const std::shared_ptr<FormObject>& container);
    // Moves a control with its nested controls into another container of this designer.
    void Move(VBControl& control, const std::shared_ptr<FormObject>& container);
    void Remove(VBControl& control);
    const std::vector<std::shared_ptr<VBControl>>& Selection() const { return selection_; }
    void Select(VBControl& control, bool selected);
    // Twips in one unit of the scale that positions inside `container` are written in.
    double TwipsPerUnit(const FormObject& container) const;
    // Renumbers the tab order to 0, 1, ... with `moved` placed at `position` (or kept in place).
    void RenumberTabs(const VBControl* moved = nullptr, long position = -1);
    // A text stored in a binary companion (with `$` a text record, without a short one); nothing
    // when `reference` is no reference. A companion that is missing or too short for the record
    // raises its error with the companion's name in the description.
    std::optional<std::string> CompanionText(std::string_view reference);
    // Whether a text goes to the companion rather than on its property line.
    static bool BelongsInCompanion(std::string_view text);
    // Stores a text of the property `property` that a form file does not hold on its line in the
    // companion, as the IDE does, and returns the reference to write: a text box's Text that a
    // one-byte length holds as a short text (`"Form1.frx":01A4`), any other as a text record
    // (`$"Form1.frx":01A4`).
    std::string StoreCompanionText(std::string_view property, std::string_view text);
    // Stores a picture file's bytes as a picture record of the form `form` and returns the
    // reference to write (`"Form1.frx":01A4`).
    std::string StoreCompanionPicture(std::string_view picture, PictureForm form);
    // The form a picture of the block `node` is stored in, in place of the property line
    // `replaced` (nullptr when the block has none): the form of the record the line points at,
    // when it points at a picture that can be read, so that whoever reads it reads it as before;
    // otherwise the form the block's kind uses (CompanionRecords::PictureFormOf).
    PictureForm PictureFormFor(const FormObject& node, const FormEntry* replaced);
    // The picture a reference points at; raises when the record cannot be read.
    std::string CompanionPicture(std::string_view reference, bool listImage = false);
    // The whole record a reference points at, to copy it elsewhere.
    std::string CompanionRecord(std::string_view reference, FrxRecord kind);
    // Whether there is a companion to keep: a file, or records stored since.
    bool HasCompanion();
    // Points every reference to the companion at `path`'s file name and reads the companion
    // from there from now on (after the component wrote it there; when it is not `written`
    // yet, the next save writes it).
    void RetargetCompanion(const std::filesystem::path& path, bool written = true);
    // The companion's bytes when texts were stored since it was last written.
    bool CompanionChanged() const { return companionChanged_; }
    const std::string& CompanionBytes() const { return companion_->Bytes(); }
    // The companion's file name as references write it (in the code page, as VB6 writes it).
    std::string CompanionFileName() const;
    // The companion's file name as the file system has it (UTF-8 on a checkout made on Linux).
    std::string CompanionFileSystemName() const;
    // After the component wrote the companion to `path`.
    void CompanionSaved(std::filesystem::path path);
    void Changed();

    // The node of every control, in file order (the form itself excluded).
    std::vector<std::shared_ptr<FormObject>> AllNodes() const;
    // A control was renamed.
    void NameChanged(std::string_view oldName, std::string_view newName);

private:
    // The names in use (in lower case, with how many controls bear each) and how many controls
    // have a tab index. Adding a control updates it; removing and renumbering rebuild it when it
    // is next needed. So adding a control costs the same on a large form as on a small one.
    struct ControlIndex {
        std::unordered_map<std::string, long> names;
        std::unordered_map<std::string, long> nextNumber;  // per name base: no lower number is free
        long tabbed = 0;
        bool valid = false;
    };
    ControlIndex& Index();
    void Indexed(const FormObject& node);
    std::string FreeName(const std::string& base);
    void WriteNewControl(FormObject& node, const ControlClass* cls, const FormObject& container, long tabIndex);
    // Names the form's `Object =` line and the project's entry of a control library.
    void AddLibrary(const ControlLibrary& library);
    void NamePasted(FormObject& copy, std::vector<std::shared_ptr<FormObject>>& nodes);
    void CopyCompanionRecords(FormObject& copy, VBForm& source);
    void CheckContainer(const FormObject& container) const;
    FrxFile& Companion();
    // The companion a reference names: this form's own, or another file beside the form, read
    // once.
    const FrxFile& CompanionNamed(const std::string& fileName);
    FrxFile ReadCompanion(const std::filesystem::path& path);
    void Raise(VBControl& control, bool added);
    void Collect(const FormObject& node, std::vector<std::shared_ptr<VBControl>>& out);
    std::string Reference(std::uint32_t offset, bool text);

    FormText text_;
    VBComponent* component_;
    vbide::VBControls controls_;
    vbide::SelectedVBControls selected_;
    std::map<const FormObject*, std::shared_ptr<VBControl>> wrappers_;
    std::vector<std::shared_ptr<VBControl>> selection_;
    EventSource<SelectedVBControlsEvents> events_;
    std::filesystem::path companionPath_;
    std::optional<FrxFile> companion_;
    std::map<std::string, FrxFile> otherCompanions_;  // by file name in lower case
    bool companionChanged_ = false;
    ControlIndex index_;
};

}  // namespace vbide
