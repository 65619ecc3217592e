#pragma once
// A project: its project file (.vbp), its components, references and toolbox components.
// Opening reads every component file; a component whose file cannot be loaded stays in the
// project as not loaded; a save of the project's files that ended halfway (a killed program) is
// first finished or undone, as its record says (SaveJournal). A form's file and its binary
// companion are read as one, under their folder's lock, so that both come from one save. Saving
// writes only what changed, every file of the project in one save (SaveTransaction) with the
// file-control events around every write; a file another program changed since it was read here
// is not replaced without the user's word, and a file a new component would take is not replaced
// at all.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/vbide/Enums.h"
#include "platform/vbide/FileStamps.h"
#include "platform/vbide/FileWrite.h"
#include "platform/vbide/ProjectFile.h"
#include "platform/vbide/References.h"
#include "platform/vbide/VBComponents.h"

namespace vbide {

class VBComponent;
class VBE;

// A control library of the project's toolbox: an `Object={guid}#version#lcid; file` entry.
struct ToolboxComponent {
    std::string guid;
    std::string version;
    std::string lcid;
    std::string fileName;
};

class VBProject : public std::enable_shared_from_this<VBProject> {
    struct Private {};

public:
    // Error 53 when the project file does not exist.
    static std::shared_ptr<VBProject> Open(vbide::VBE* vbe, const std::filesystem::path& file);
    // The projects of a group, each opened as Open does, but for the saves that ended halfway in
    // their folders: those are settled in one recovery over the files of every project, once each
    // project file is read, so that a save over folders of several projects is settled and told
    // once (its notes are the first project's). Nothing is loaded where a project file cannot be
    // read, or the recovery refuses; `loaded` is called with each project once it is loaded.
    static std::vector<std::shared_ptr<VBProject>> OpenAll(
        vbide::VBE* vbe, const std::vector<std::filesystem::path>& files,
        const std::function<void(const std::shared_ptr<VBProject>&)>& loaded = {});
    // A new, never saved project.
    static std::shared_ptr<VBProject> Create(vbide::VBE* vbe, ProjectType type, const std::string& name);
    VBProject(Private, vbide::VBE* vbe);
    ~VBProject();

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);
    // The project file's full path; "" while the project was never saved.
    std::string FileName() const { return file_.string(); }
    ProjectType Type() const { return type_; }
    bool IsDirty() const;
    vbide::VBComponents& VBComponents() { return components_; }
    const vbide::VBComponents& VBComponents() const { return components_; }
    vbide::References& References() { return references_; }
    std::vector<ToolboxComponent> ToolboxComponents();
    // Adds a control library to the toolbox: `progId` is the library's GUID in braces. Error
    // 32813 when the project already has it.
    void AddToolboxProgID(const std::string& progId, const std::string& fileName);
    // Adds the `Object=` entry of a control library a form now uses, unless the project has it.
    void AddLibrary(const std::string& guid, const std::string& version, const std::string& file);

    // Writes every changed component and the project file when it changed, in one save: each
    // file is checked before any is replaced, and a failure leaves every file as it was. A
    // component never saved gets a file named after it in the project's folder (error 58 when
    // such a file, or its companion, exists already). Error 75 for a project that has no file
    // yet: use SaveAs.
    void Save();
    void SaveAs(const std::string& fileName);

    vbide::VBE* VBE() const { return vbe_; }
    // The folder relative entries are read from; the working folder for a new project.
    std::filesystem::path Folder() const;
    ProjectFile& File() { return projectFile_; }
    // What opening the project file noticed without refusing it (an entry naming a file that an
    // earlier entry loaded already, a save that ended halfway and was finished), one sentence each.
    const std::vector<std::string>& LoadNotes() const { return loadNotes_; }

    // For the components and the IDE. A file of the project read, remembered as read.
    std::string ReadFile(const std::filesystem::path& path);
    // A form's file and its companion (nothing when there is none), read as one: under the lock
    // of their folders, which every save of this program holds while it replaces files there.
    struct FormFiles {
        std::string form;
        std::optional<std::string> companion;
    };
    FormFiles ReadFormFiles(const std::filesystem::path& form, const std::filesystem::path& companion);
    // Writes the files of one save, with the file-control events around each: false, with
    // nothing written, when a sink vetoes any of them. Each is written under a temporary name
    // first and none replaces its file until all are written; they replace theirs in order (a
    // component's file after its companion). A file another program, or another project of this
    // IDE sharing it, changed since it was read here is replaced only when the user agrees, where
    // the IDE asks; otherwise error 75 names it and who changed it. The user is asked before the
    // save locks its folders (nobody waits on a question asked at another program), and every
    // file is checked again under the lock: one that changed again since the answer is refused.
    // A file this save makes (FileWrite::fresh) that another program made meanwhile is refused
    // (error 58). The check and the writes are one SaveTransaction: no other program's save of
    // files in the same folders comes between them. Any error leaves every file as it was.
    using FileWrite = vbide::FileWrite;
    bool WriteFiles(const std::vector<FileWrite>& files);
    bool WriteFile(const std::filesystem::path& path, const std::string& bytes, FileType type);
    void AddEntry(VBComponent& component);
    void RemoveEntry(VBComponent& component);
    void ComponentRenamed(VBComponent& component, const std::string& oldName);
    void ComponentFileChanged(VBComponent& component, const std::filesystem::path& file);
    void Detach() { vbe_ = nullptr; }

private:
    struct SavePlan;
    // A component the project file lists: its line, kind, name and path there, and its file.
    struct Listed {
        ProjectFile::Line line;
        ComponentType type;
        std::string name;
        std::string path;
        std::filesystem::path file;
    };
    // Reads the project file, once the saves it belongs to are settled; lists its components.
    static std::shared_ptr<VBProject> ReadProjectFile(vbide::VBE* vbe, const std::filesystem::path& file);
    // The project file and the files it lists.
    std::vector<std::filesystem::path> FilesRead() const;
    // Lists the components of the project file read; loads them once their saves are settled.
    void ListComponents();
    void LoadComponents();
    // Raises the request for each file a save writes: false when a sink vetoes one.
    bool MayWrite(const std::vector<FileWrite>& files);
    // Writes `files` in one save, the questions asked first; raises as WriteFiles.
    void Commit(const std::vector<FileWrite>& files);
    // Before the lock: which files are made new, which another program changed (the user asked).
    SavePlan Plan(const std::vector<FileWrite>& files) const;
    // Under the lock: every file as planned, or the save is refused.
    void CheckPlanned(const std::vector<FileWrite>& files, const SavePlan& plan) const;
    // Who changed the file since it was read here, in a sentence; nothing when nobody did.
    std::optional<std::string> ChangeOf(const std::filesystem::path& path) const;
    // Whether a file is at `path` that this program neither read nor wrote.
    bool TakenByAnother(const std::filesystem::path& path) const;
    // The file-control event after each file of `files` that the save `written` writes.
    void RaiseAfterWrite(const std::vector<FileWrite>& files, const std::vector<bool>& written, long result);
    void GiveFile(VBComponent& component);
    void SaveFiles(bool writeProjectFile);

    vbide::VBE* vbe_;
    std::string name_;
    std::filesystem::path file_;
    ProjectType type_ = ProjectType::StandardExe;
    ProjectFile projectFile_;
    vbide::VBComponents components_;
    vbide::References references_;
    std::vector<std::string> loadNotes_;
    std::vector<Listed> listed_;  // the components the project file lists, until they are loaded
    FileStamps stamps_;
};

}  // namespace vbide
