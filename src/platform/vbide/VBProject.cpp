#include "platform/vbide/VBProject.h"

#include <array>
#include <string_view>
#include <unordered_set>
#include <system_error>
#include <utility>

#include "platform/ui/Interaction.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Error.h"
#include "platform/vbide/IdeError.h"
#include "platform/vbide/AnsiText.h"
#include "platform/vbide/AtomicFile.h"
#include "platform/vbide/FolderReadLock.h"
#include "platform/vbide/ProjectPath.h"
#include "platform/vbide/RecentFiles.h"
#include "platform/vbide/SaveTransaction.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBE.h"

namespace vbide {

namespace fs = std::filesystem;

namespace {

struct EntryKind {
    std::string_view key;
    ComponentType type;
};

constexpr std::array<EntryKind, 9> kComponentEntries = {{
    {"Form", ComponentType::VBForm},
    {"Module", ComponentType::StdModule},
    {"Class", ComponentType::ClassModule},
    {"UserControl", ComponentType::UserControl},
    {"PropertyPage", ComponentType::PropPage},
    {"UserDocument", ComponentType::DocObject},
    {"Designer", ComponentType::ActiveXDesigner},
    {"RelatedDoc", ComponentType::RelatedDocument},
    {"ResFile32", ComponentType::ResFile},
}};

std::string Unquoted(std::string_view text) {
    text = TrimBlanks(text);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return std::string(text);
}

constexpr std::array<std::pair<std::string_view, ProjectType>, 4> kProjectTypes = {{
    {"Exe", ProjectType::StandardExe},
    {"OleExe", ProjectType::ActiveXExe},
    {"OleDll", ProjectType::ActiveXDll},
    {"Control", ProjectType::ActiveXControl},
}};

// A project file is text; an empty one or one holding binary data is something else.
void CheckProjectFile(const fs::path& file, std::string_view bytes) {
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos)
        vb::Raise(vb::err::PathFileAccessError, "'" + vb::Utf8ToAnsi(file.string()) + "' is not a Visual Basic project: it is empty");
    if (bytes.find('\0') != std::string_view::npos)
        vb::Raise(vb::err::PathFileAccessError,
                  "'" + vb::Utf8ToAnsi(file.string()) + "' is not a Visual Basic project: it holds binary data");
}

// Finishes or undoes the saves that ended halfway (a killed program) in the folders of `files`,
// where they live, and in every folder those saves wrote in, before anything there is read: one
// sentence for each, for the load notes. A save that cannot be finished leaves its files half old
// and half new: nothing is read until it is. With `reach` SavesOfFiles, only the saves one of
// `files` belongs to: a project file is settled before it is read, and every other save in the
// folders of the projects opened together once the files they list are known, in one recovery
// that tells each save once.
std::vector<std::string> FinishEndedSaves(const std::vector<fs::path>& files,
                                          SaveJournal::Reach reach = SaveJournal::Reach::SavesInFolders) {
    try {
        return SaveTransaction::Recover(files, reach);
    } catch (const vb::Error& error) {
        vb::Raise(error.Number(), "A save that ended halfway could not be finished, and its files are not read until it is: " +
                                      error.Description());
    }
}

// Whether anything is at `path`: a file, a folder, a link (even one that leads nowhere).
bool SomethingAt(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// A file a new component of this project would take is another's (an unrelated form of that name,
// another project's component in the same folder): nothing of it is replaced.
[[noreturn]] void RaiseFileTaken(const fs::path& path) {
    vb::Raise(vb::err::FileAlreadyExists,
              vb::ErrorText(vb::err::FileAlreadyExists) + ": " + vb::Utf8ToAnsi(path.string()) +
                  ". It is not a file of this project, and nothing was saved. To go on, rename or move that file "
                  "outside the program (another project in this folder may use it), then save again.");
}

}  // namespace

// What a save found before it locked its folders, for each file of the save.
struct VBProject::SavePlan {
    std::vector<bool> fresh;    // made by this save: nothing may be there
    std::vector<bool> written;  // part of the save (a companion kept as read is written only to keep its form whole)
    FileStamps agreed;          // what a file another program changed held when the user agreed to overwrite it
};

VBProject::VBProject(Private, vbide::VBE* vbe) : vbe_(vbe), components_(*this), references_(*this) {}

VBProject::~VBProject() {
    for (const auto& component : components_) component->Detach();
}

std::shared_ptr<VBProject> VBProject::Open(vbide::VBE* vbe, const fs::path& file) {
    return OpenAll(vbe, {file}).front();
}

std::vector<std::shared_ptr<VBProject>> VBProject::OpenAll(vbide::VBE* vbe, const std::vector<fs::path>& files,
                                                           const std::function<void(const std::shared_ptr<VBProject>&)>& loaded) {
    std::vector<std::shared_ptr<VBProject>> projects;
    std::vector<fs::path> read;
    for (const fs::path& file : files) {
        projects.push_back(ReadProjectFile(vbe, file));
        for (fs::path& listed : projects.back()->FilesRead()) read.push_back(std::move(listed));
    }
    for (std::string& note : FinishEndedSaves(read)) projects.front()->loadNotes_.push_back(std::move(note));
    for (const auto& project : projects) {
        project->LoadComponents();
        if (loaded) loaded(project);
    }
    return projects;
}

std::shared_ptr<VBProject> VBProject::ReadProjectFile(vbide::VBE* vbe, const fs::path& file) {
    auto project = std::make_shared<VBProject>(Private{}, vbe);
    project->file_ = fs::absolute(file).lexically_normal();
    project->loadNotes_ = FinishEndedSaves({project->file_}, SaveJournal::Reach::SavesOfFiles);
    const std::string bytes = project->ReadFile(project->file_);
    CheckProjectFile(project->file_, bytes);
    project->projectFile_ = ProjectFile::Parse(bytes);
    if (!project->projectFile_.Value("Type"))
        vb::Raise(vb::err::PathFileAccessError,
                  "'" + vb::Utf8ToAnsi(project->file_.string()) + "' is not a Visual Basic project: it has no Type= line");
    project->name_ = Unquoted(project->projectFile_.Value("Name").value_or(""));
    if (project->name_.empty()) project->name_ = vb::Utf8ToAnsi(project->file_.stem().string());
    std::string type = Unquoted(project->projectFile_.Value("Type").value_or("Exe"));
    for (const auto& [key, value] : kProjectTypes)
        if (EqualsNoCase(key, type)) project->type_ = value;
    project->references_.Load();
    project->ListComponents();
    return project;
}

std::shared_ptr<VBProject> VBProject::Create(vbide::VBE* vbe, ProjectType type, const std::string& name) {
    auto project = std::make_shared<VBProject>(Private{}, vbe);
    project->type_ = type;
    project->name_ = name;
    std::string typeText = "Exe";
    for (const auto& [key, value] : kProjectTypes)
        if (value == type) typeText = key;
    project->projectFile_ = ProjectFile::Create({"Type=" + typeText, "Name=\"" + name + "\""});
    return project;
}

void VBProject::ListComponents() {
    std::vector<Listed>& entries = listed_;
    projectFile_.ForEachEntry([&](ProjectFile::Line line, std::string_view key, std::string_view value) {
        for (const EntryKind& kind : kComponentEntries) {
            if (!EqualsNoCase(TrimBlanks(key), kind.key)) continue;
            std::string name, path = Unquoted(value);
            if (kind.type == ComponentType::StdModule || kind.type == ComponentType::ClassModule) {
                size_t semicolon = value.find(';');
                if (semicolon != std::string_view::npos) {
                    name = std::string(TrimBlanks(value.substr(0, semicolon)));
                    path = Unquoted(value.substr(semicolon + 1));
                }
            }
            entries.push_back({line, kind.type, std::move(name), std::move(path), {}});
        }
    });
    // A file listed twice is loaded once: two models of one file would overwrite each other.
    std::unordered_set<std::string> seen;
    std::erase_if(entries, [&](Listed& entry) {
        std::string path = ProjectPath::Resolve(Folder(), entry.path).string();
        std::error_code ec;
        fs::path canonical = fs::weakly_canonical(path, ec);
        if (seen.insert(ec ? path : canonical.string()).second) {
            entry.file = std::move(path);
            return false;
        }
        loadNotes_.push_back("'" + vb::Utf8ToAnsi(path) + "' is listed more than once; it was loaded once");
        return true;
    });
}

std::vector<fs::path> VBProject::FilesRead() const {
    std::vector<fs::path> files{file_};
    for (const Listed& entry : listed_) files.push_back(entry.file);
    return files;
}

void VBProject::LoadComponents() {
    const std::vector<Listed> entries = std::exchange(listed_, {});
    std::vector<std::string> fileNames;
    for (const Listed& entry : entries) fileNames.push_back(entry.file.string());
    if (vbe_) vbe_->Events().RaiseFiles(this, [&](FileControlEvents& sink) { sink.BeforeLoadFile(*this, fileNames); });
    // As in the IDE, a component whose name a component loaded before it has (the same class in
    // two folders) is refused: the first one loads, the others stay not loaded, saying why.
    std::unordered_set<std::string> names;
    for (size_t i = 0; i < entries.size(); ++i) {
        auto component = VBComponent::Load(this, entries[i].type, entries[i].name, fileNames[i]);
        component->SetEntry(entries[i].line, entries[i].path);
        if (component->CodeModule() && !names.insert(ToLowerAnsi(component->Name())).second)
            component->LeaveUnloaded(err::NameConflictsText);
        components_.Append(std::move(component));
    }
}

void VBProject::SetName(const std::string& name) {
    if (name == name_) return;
    if (!IsValidVBName(name)) vb::Raise(vb::err::InvalidPropertyValue);
    std::string oldName = name_;
    name_ = name;
    projectFile_.SetValue("Name", "\"" + name + "\"");
    if (vbe_) vbe_->Events().RaiseProjects([&](VBProjectsEvents& sink) { sink.ItemRenamed(*this, oldName); });
}

bool VBProject::IsDirty() const {
    if (projectFile_.Changed()) return true;
    for (const auto& component : components_)
        if (component->IsDirty()) return true;
    return false;
}

fs::path VBProject::Folder() const {
    return file_.empty() ? fs::current_path() : file_.parent_path();
}

std::vector<ToolboxComponent> VBProject::ToolboxComponents() {
    std::vector<ToolboxComponent> found;
    projectFile_.ForEachEntry([&](ProjectFile::Line, std::string_view key, std::string_view value) {
        if (!EqualsNoCase(TrimBlanks(key), "Object")) return;
        ToolboxComponent component;
        size_t semicolon = value.find(';');
        std::string_view id = TrimBlanks(value.substr(0, semicolon));
        if (semicolon != std::string_view::npos) component.fileName = std::string(TrimBlanks(value.substr(semicolon + 1)));
        size_t first = id.find('#');
        size_t second = first == std::string_view::npos ? first : id.find('#', first + 1);
        component.guid = std::string(id.substr(0, first));
        if (second != std::string_view::npos) {
            component.version = std::string(id.substr(first + 1, second - first - 1));
            component.lcid = std::string(id.substr(second + 1));
        }
        found.push_back(std::move(component));
    });
    return found;
}

void VBProject::AddToolboxProgID(const std::string& progId, const std::string& fileName) {
    std::string guid = progId;
    std::string version = "1.0";
    if (vbe_) {
        if (auto info = vbe_->TypeLibs().ByPath(fileName)) {
            if (!progId.starts_with("{")) guid = info->guid;
            version = std::to_string(info->major) + "." + std::to_string(info->minor);
        }
    }
    if (!guid.starts_with("{")) vb::Raise(vb::err::InvalidProcedureCall, "Unknown control library: " + progId);
    for (const ToolboxComponent& present : ToolboxComponents())
        if (EqualsNoCase(present.guid, guid))
            err::RaiseNameConflict();
    std::string file = fs::path(fileName).filename().string();
    size_t backslash = fileName.find_last_of('\\');
    if (backslash != std::string::npos) file = fileName.substr(backslash + 1);
    const std::string value = guid + "#" + version + "#0; " + file;
    references_.ControlLibraryAdded(projectFile_.Insert("Object", value), value);
}

void VBProject::AddLibrary(const std::string& guid, const std::string& version, const std::string& file) {
    for (const ToolboxComponent& present : ToolboxComponents())
        if (EqualsNoCase(present.guid, guid)) return;
    const std::string value = guid + "#" + version + "#0; " + file;
    references_.ControlLibraryAdded(projectFile_.Insert("Object", value), value);
}

std::string VBProject::ReadFile(const fs::path& path) {
    std::string bytes = AtomicFile::Read(path);
    stamps_.Record(path, bytes);
    return bytes;
}

VBProject::FormFiles VBProject::ReadFormFiles(const fs::path& form, const fs::path& companion) {
    const FolderReadLock lock({form, companion});
    FormFiles files{ReadFile(form), std::nullopt};
    std::error_code ec;
    if (!companion.empty() && fs::exists(companion, ec)) files.companion = ReadFile(companion);
    return files;
}

bool VBProject::WriteFile(const fs::path& path, const std::string& bytes, FileType type) {
    return WriteFiles({{path, bytes, type}});
}

bool VBProject::WriteFiles(const std::vector<FileWrite>& files) {
    if (!MayWrite(files)) return false;
    Commit(files);
    return true;
}

bool VBProject::MayWrite(const std::vector<FileWrite>& files) {
    for (const FileWrite& file : files) {
        if (file.keptAsRead) continue;
        bool cancel = false;
        if (vbe_) vbe_->Events().RaiseFiles(this, [&](FileControlEvents& sink) { sink.RequestWriteFile(*this, file.path.string(), cancel); });
        if (cancel) return false;
    }
    return true;
}

void VBProject::Commit(const std::vector<FileWrite>& files) {
    SavePlan plan;
    try {
        plan = Plan(files);
        std::vector<SaveTransaction::File> writes;
        for (std::size_t i = 0; i < files.size(); ++i)
            if (plan.written[i])
                writes.push_back({.path = files[i].path, .bytes = files[i].bytes, .listsNewFiles = files[i].type == FileType::Project});
        bool checked = false;  // every file at the first file's check, before anything is written
        SaveTransaction::Write(writes, [&](const fs::path&) {
            if (!std::exchange(checked, true)) CheckPlanned(files, plan);
        });
    } catch (const vb::Error& error) {
        // A save that ended after its first replace is finished by the next program to open the
        // folder: its files then hold what it wrote, which no other program changed. (A file
        // neither read here nor made by the save is not taken for this program's by that.)
        if (plan.written.size() < files.size())  // refused before the save began: each file it was to write
            for (std::size_t i = plan.written.size(); i < files.size(); ++i) plan.written.push_back(!files[i].keptAsRead);
        for (std::size_t i = 0; i < plan.fresh.size(); ++i)
            if (plan.written[i] && (plan.fresh[i] || stamps_.Knows(files[i].path))) stamps_.Also(files[i].path, files[i].bytes);
        RaiseAfterWrite(files, plan.written, error.Number());
        throw;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!plan.written[i]) continue;
        stamps_.Record(files[i].path, files[i].bytes);
        if (vbe_) vbe_->WrittenFiles().Record(files[i].path, files[i].bytes, name_);
    }
    RaiseAfterWrite(files, plan.written, 0);
}

// The questions are asked here, before the save locks anything: another program opening or
// saving in the folder meanwhile goes on; CheckPlanned sees what it did.
VBProject::SavePlan VBProject::Plan(const std::vector<FileWrite>& files) const {
    SavePlan plan;
    for (const FileWrite& file : files) {
        const bool fresh = file.fresh || (!stamps_.Knows(file.path) && !SomethingAt(file.path));
        plan.fresh.push_back(fresh);
        if (fresh && TakenByAnother(file.path)) RaiseFileTaken(file.path);
        if (const std::optional<std::string> change = fresh ? std::nullopt : ChangeOf(file.path)) {
            if (!vbe_ || !vbe_->AsksBeforeOverwriting()) vb::Raise(vb::err::PathFileAccessError, *change);
            // The answer is about what the file holds as it is asked, not what it holds after.
            const std::string asked = AtomicFile::Read(file.path);
            if (ui::MsgBox(*change + " Overwrite it?",
                           ui::msgbox::YesNo | ui::msgbox::Exclamation | ui::msgbox::DefaultButton2) != ui::msgbox::Yes)
                vb::Raise(vb::err::PathFileAccessError, *change);
            plan.agreed.Record(file.path, asked);
        }
        plan.written.push_back(!file.keptAsRead || plan.agreed.Knows(file.path) || !SomethingAt(file.path));
    }
    return plan;
}

void VBProject::CheckPlanned(const std::vector<FileWrite>& files, const SavePlan& plan) const {
    for (std::size_t i = 0; i < files.size(); ++i) {
        const fs::path& path = files[i].path;
        if (plan.fresh[i]) {
            if (TakenByAnother(path)) RaiseFileTaken(path);
            continue;
        }
        const std::optional<std::string> change = ChangeOf(path);
        const bool agreed = plan.agreed.Knows(path);
        if (change && (!agreed || plan.agreed.ChangedOnDisk(path)))
            vb::Raise(vb::err::PathFileAccessError,
                      *change + (agreed ? " It changed again while the question was asked; nothing was saved." : ""));
        if (!plan.written[i] && !SomethingAt(path))
            vb::Raise(vb::err::PathFileAccessError, vb::Utf8ToAnsi(path.string()) + " was removed by another program since it was opened.");
    }
}

// Who changed the file is said as known: another project of this IDE whose save the file holds
// (a module two projects of a group share, both copies edited), else another program.
std::optional<std::string> VBProject::ChangeOf(const fs::path& path) const {
    if (!stamps_.ChangedOnDisk(path)) return std::nullopt;
    const std::optional<std::string> project = vbe_ ? vbe_->WrittenFiles().WriterOf(path) : std::nullopt;
    return project ? vb::Utf8ToAnsi(path.string()) + " was also changed in project " + *project + ", which saved it after project " +
                         name_ + " read it."
                   : vb::Utf8ToAnsi(path.string()) + " was changed by another program since it was opened.";
}

// A file read or written here is this program's while it holds what it held; any other is not.
bool VBProject::TakenByAnother(const fs::path& path) const {
    return SomethingAt(path) && (!stamps_.Knows(path) || stamps_.ChangedOnDisk(path));
}

void VBProject::RaiseAfterWrite(const std::vector<FileWrite>& files, const std::vector<bool>& written, long result) {
    if (!vbe_) return;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (written[i]) vbe_->Events().RaiseFiles(this, [&, &file = files[i]](FileControlEvents& sink) {
            sink.AfterWriteFile(*this, file.type, file.path.string(), result);
        });
}

void VBProject::AddEntry(VBComponent& component) {
    std::string entryPath = ProjectPath::EntryFor(Folder(), component.FilePath());
    component.SetEntry(std::nullopt, entryPath);
    component.SetEntry(projectFile_.Insert(VBComponent::EntryKey(component.Type()), component.EntryValue()), entryPath);
}

void VBProject::RemoveEntry(VBComponent& component) {
    if (auto line = component.EntryLine()) projectFile_.Erase(*line);
    component.SetEntry(std::nullopt, {});
}

void VBProject::ComponentRenamed(VBComponent& component, const std::string& oldName) {
    if (auto line = component.EntryLine())
        projectFile_.Replace(*line, std::string(VBComponent::EntryKey(component.Type())) + "=" + component.EntryValue());
    if (auto startup = projectFile_.Value("Startup"); startup && EqualsNoCase(Unquoted(*startup), oldName))
        projectFile_.SetValue("Startup", "\"" + component.Name() + "\"");
    if (vbe_)
        vbe_->Events().RaiseComponents(this, [&](VBComponentsEvents& sink) { sink.ItemRenamed(component, oldName); });
}

void VBProject::ComponentFileChanged(VBComponent& component, const fs::path& file) {
    std::string oldName = component.FileNames(1);
    component.SetFilePath(file);
    std::optional<ProjectFile::Line> line = component.EntryLine();
    component.SetEntry(line, ProjectPath::EntryFor(Folder(), file));
    if (line)
        projectFile_.Replace(*line, std::string(VBComponent::EntryKey(component.Type())) + "=" + component.EntryValue());
    else
        AddEntry(component);
    if (vbe_)
        vbe_->Events().RaiseFiles(this, [&](FileControlEvents& sink) {
            sink.AfterChangeFileName(*this, VBComponent::FileTypeOf(component.Type()), file.string(), oldName);
        });
}

// The file and its companion are checked as one: an unrelated form's .frx of that name is as
// much another's as its .frm. A name that differs only in letter case counts, as the project
// would read that file as its own.
void VBProject::GiveFile(VBComponent& component) {
    fs::path file = Folder() / (component.Name() + std::string(VBComponent::Extension(component.Type())));
    for (const fs::path& taken : {file, component.CompanionFor(file)}) {
        if (taken.empty()) continue;
        if (SomethingAt(taken)) RaiseFileTaken(taken);
        const fs::path found = ProjectPath::Resolve(taken.parent_path(), taken.filename().string());
        if (SomethingAt(found)) RaiseFileTaken(found);
    }
    component.AssignFile(file);
    AddEntry(component);
}

void VBProject::Save() {
    if (file_.empty()) vb::Raise(vb::err::PathFileAccessError, "The project has no file yet; save it with SaveAs");
    SaveFiles(false);
}

// One save for the whole project: a component's files never stay in the folder while the project
// file that lists them is refused. A component whose write a sink vetoes is left out of it, as
// the IDE leaves out a file source control keeps.
void VBProject::SaveFiles(bool writeProjectFile) {
    for (const auto& component : components_)
        if (component->IsLoaded() && component->FilePath().empty() && component->CodeModule()) GiveFile(*component);
    std::vector<std::pair<VBComponent*, ComponentSave>> saves;
    std::vector<FileWrite> files;
    for (const auto& component : components_) {
        if (!component->NeedsSave()) continue;
        ComponentSave save = component->PrepareSave();
        if (!MayWrite(save.files)) continue;
        files.insert(files.end(), save.files.begin(), save.files.end());
        saves.emplace_back(component.get(), std::move(save));
    }
    const bool projectChanged = writeProjectFile || projectFile_.Changed();
    std::vector<FileWrite> projectWrite;
    if (projectChanged) projectWrite.push_back({file_, projectFile_.Serialize(), FileType::Project});
    const bool projectWritten = projectChanged && MayWrite(projectWrite);
    if (projectWritten) files.push_back(std::move(projectWrite.front()));
    if (files.empty()) return;
    Commit(files);
    for (auto& [component, save] : saves) component->Saved(save);
    if (projectWritten) projectFile_.ClearChanged();
}

void VBProject::SaveAs(const std::string& fileName) {
    fs::path target = ProjectPath::Resolve(Folder(), fileName);
    target = fs::absolute(target).lexically_normal();
    std::string oldName = FileName();
    if (target == file_) {
        Save();
        return;
    }
    file_ = target;
    // Entries are written relative to the new folder.
    for (const auto& component : components_) {
        auto line = component->EntryLine();
        if (!line || component->FilePath().empty()) continue;
        component->SetEntry(line, ProjectPath::EntryFor(Folder(), component->FilePath()));
        projectFile_.Replace(*line, std::string(VBComponent::EntryKey(component->Type())) + "=" + component->EntryValue());
    }
    SaveFiles(true);
    RecentFiles::Add(FileName());
    if (vbe_)
        vbe_->Events().RaiseFiles(this, [&](FileControlEvents& sink) {
            sink.AfterChangeFileName(*this, FileType::Project, FileName(), oldName);
        });
}

}  // namespace vbide
