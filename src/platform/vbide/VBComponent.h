#pragma once
// A component of a project: a module, class, form, user control, property page, user document,
// designer, resource file or related document, and the file it lives in.
//
// A component file is kept as read: its description block (the `VERSION`/`Object =`/`Begin ...
// End` text, opaque here; the form designer parses it) and its module `Attribute` lines are
// hidden, and the code after them is the CodeModule. An unchanged component is never written;
// a changed one is written back byte for byte but for the change.
//
// A file that is missing, unreadable, not VB source or cut short leaves the component in its
// project as not loaded, with LoadError saying why; it has no code module and is never written.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbide/ComponentSave.h"
#include "platform/vbide/Enums.h"
#include "platform/vbide/ProjectFile.h"
#include "platform/vbide/SourceLine.h"

namespace vbide {

class CodeModule;
class Designer;
class VBE;
class Window;
class VBForm;
class VBProject;
struct ComponentSource;

class VBComponent : public std::enable_shared_from_this<VBComponent> {
    struct Private {};

public:
    // A component whose project-file entry names `file`; `entryName` is the name the entry
    // gives (Module= and Class= entries), used while the file cannot be loaded, and as the name
    // of a standard module whose file has no `Attribute VB_Name` line, as the IDE names it. Such
    // a module is written without that line, edited or not, until it is renamed: another project
    // that lists the file under a name of its own keeps that name.
    static std::shared_ptr<VBComponent> Load(VBProject* project, ComponentType type,
                                             const std::string& entryName,
                                             const std::filesystem::path& file);
    // A new, never saved component with the IDE's starting text for its type.
    static std::shared_ptr<VBComponent> Create(VBProject* project, ComponentType type, const std::string& name);
    VBComponent(Private, VBProject* project, ComponentType type);
    ~VBComponent();

    const std::string& Name() const { return name_; }
    // A VB name (a letter, then letters, digits and underscores, at most 40 characters) that no
    // other component, the project or one of its libraries has: error 380 for an invalid name,
    // 32813 for one in use.
    void SetName(const std::string& name);
    ComponentType Type() const { return type_; }
    // Nothing for a resource file, a related document or a component that is not loaded.
    std::shared_ptr<vbide::CodeModule> CodeModule() const { return codeModule_; }
    // 1: the component's file ("" when never saved); 2: its binary companion (.frx, .ctx ...).
    std::string FileNames(int index) const;
    int FileCount() const;
    bool IsDirty() const;
    // Selects the component in the IDE and raises ItemActivated.
    void Activate();
    // Component properties, kept as `Attribute VB_Ext_KEY = "Key" ,"Value"` lines. A property
    // never written reads as "".
    std::string ReadProperty(std::string_view key) const;
    void WriteProperty(std::string_view key, std::string_view value);
    // Writes the component to `fileName` (relative to the project's folder) and makes it the
    // component's file. A designer's binary companion is written beside it under the new name,
    // and the description points there; the old file and companion are left as they are.
    void SaveAs(const std::string& fileName);
    // Writes a copy of the component named `name` to `fileName`, with a copy of its binary
    // companion named after that file; the component itself, its files and the project stay as
    // they are. Error 75 when the copy would overwrite the component's own files.
    void SaveCopyAs(const std::string& fileName, const std::string& name);

    bool IsLoaded() const { return loaded_; }
    const std::string& LoadError() const { return loadError_; }
    // Leaves a component just read from its file not loaded, as one whose file could not be
    // read, `reason` saying why: it keeps its name, file and entry, has no code module and is
    // never written.
    void LeaveUnloaded(const std::string& reason);

    // The form designer (a VBForm) of a form, MDI form, property page, user control or user
    // document; another kind of designer for a UserForm or an ActiveX designer (.dsr); nothing
    // for a module, a class or a component that is not loaded.
    std::shared_ptr<vbide::Designer> Designer();
    // The window that shows the designer, hidden until it is shown.
    vbide::Window& DesignerWindow();

    // The description block ("" for modules) as it would be written now.
    const std::string& DescriptionText() const;
    void SetDescriptionText(std::string text);
    // The designer changed the description; its text is taken when it is needed.
    void DescriptionChanged() { descriptionStale_ = true; }

    VBProject* Collection() const { return project_; }
    vbide::VBE* VBE() const;

    // For the project: the file's bytes as they would be written.
    std::string Serialize() const;
    // Writes the component to its file when it changed; false when a sink vetoed the write.
    bool Save();
    // Whether Save would write: a loaded component with a file, changed.
    bool NeedsSave() const;
    // The files of the component's save, for the project to write them with others in one save;
    // then Saved once they are written (while `save` lives, the form's text is as written).
    ComponentSave PrepareSave();
    void Saved(ComponentSave& save);
    // The companion a form would have beside `file` (see CompanionBeside); "" when it has none.
    std::filesystem::path CompanionFor(const std::filesystem::path& file);
    // The companion's bytes read with the form's file (or last written), when `path` is that
    // companion: the form reads its companion from here, never from a later save of another.
    std::optional<std::string> CompanionAsRead(const std::filesystem::path& path) const;
    const std::filesystem::path& FilePath() const { return file_; }
    void SetFilePath(std::filesystem::path file);
    std::optional<ProjectFile::Line> EntryLine() const { return entry_; }
    void SetEntry(std::optional<ProjectFile::Line> line, std::string entryPath);
    // The text of this component's project-file entry after `Key=`.
    std::string EntryValue() const;
    void Detach();
    // Turns a component read from a template into a new, unsaved one named `name`.
    void BecomeCopy(const std::string& name);
    // Gives a never saved component its file; a template's binary companion is copied beside it
    // and the description's references to it follow the new name.
    void AssignFile(std::filesystem::path file);

    static std::string_view Extension(ComponentType type);
    static std::string_view EntryKey(ComponentType type);
    static FileType FileTypeOf(ComponentType type);
    static std::string_view DefaultBaseName(ComponentType type);
    // Where the binary companion of the file `file` (.frm, .ctl, .pag, .dob, .dsr) is written:
    // beside it, named after it; "" for a file that has none.
    static std::filesystem::path CompanionOf(const std::filesystem::path& file);

private:
    void Adopt(ComponentSource source);
    bool NameTaken(VBProject& project, std::string_view name) const;
    void MarkClean();
    void RenameInDescription(const std::string& oldName, const std::string& newName);
    // The designer reads the description again after the component edited it.
    void ReloadDesigner();
    // Writes the component's file and its companion in one save, changed or not; false when a
    // sink vetoed it.
    bool SaveWhole();
    // Writes the designer's companion beside `file`, named after it, and points the description
    // at it (written with the component's next save when a sink vetoes it now).
    void MoveCompanion(const std::filesystem::path& file);
    // The file beside `file`, named after it, that the designer's companion is copied to; ""
    // when there is no designer or no companion.
    static std::filesystem::path CompanionBeside(VBForm* form, const std::filesystem::path& file);
    // Writes the component with `header` and `attributes` to `target`, and the designer's
    // companion to `companion` unless it is "", in one save; false when a sink vetoed it.
    bool WriteTo(const std::filesystem::path& target, const std::filesystem::path& companion,
                 const std::string& header, const std::vector<SourceLine>& attributes);
    // Takes the designer's text into the description when it changed.
    void SyncDescription() const;
    std::string SerializeWith(const std::string& header, const std::vector<SourceLine>& attributes) const;
    void SetAttribute(std::string_view name, std::string text);
    std::filesystem::path CompanionPath() const;

    VBProject* project_;
    ComponentType type_;
    std::string name_;
    std::filesystem::path file_;
    mutable std::string header_;
    mutable bool descriptionStale_ = false;
    std::vector<SourceLine> attributes_;
    Eol eol_ = Eol::CrLf;
    std::shared_ptr<vbide::CodeModule> codeModule_;
    bool loaded_ = false;
    std::string loadError_;
    mutable bool dirty_ = false;
    std::optional<ProjectFile::Line> entry_;
    std::string entryPath_;  // the path as the entry writes it
    std::filesystem::path templateCompanion_;
    bool isNew_ = false;  // never saved: its files are made by its first save
    std::optional<std::string> companionAsRead_;
    std::filesystem::path companionAsReadPath_;
    std::shared_ptr<vbide::Designer> designer_;
    std::unique_ptr<vbide::Window> designerWindow_;
};

}  // namespace vbide
