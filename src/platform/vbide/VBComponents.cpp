/*
 * Keeps a project's ordered list of components: looks them up by position or name, adds new ones,
 * files or template copies, and takes them out. The three ways to add check first and change the
 * list last, so an error raised on the way leaves it as it was. They meet in Added, which appends
 * the component and then tells the event sinks. A template copy also gets a name whose files
 * collide with nothing in the project's folder. Removal runs the other way: list, project entry,
 * detachment, then events.
 */
#include "platform/vbide/VBComponents.h"

#include <algorithm>
#include <set>

#include "platform/vb/Error.h"
#include "platform/vbide/IdeError.h"
#include "platform/vbide/AnsiText.h"
#include "platform/vbide/ProjectPath.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"

namespace vbide {

namespace fs = std::filesystem;

namespace {

// Compares the extension in lower case, so `MAIN.FRM` is a form. An unknown extension, or none,
// makes the file a related document rather than an error.
ComponentType TypeOfFile(const fs::path& file) {
    std::string ext = ToLowerAnsi(file.extension().string());
    if (ext == ".bas") return ComponentType::StdModule;
    if (ext == ".cls") return ComponentType::ClassModule;
    if (ext == ".frm") return ComponentType::VBForm;
    if (ext == ".ctl") return ComponentType::UserControl;
    if (ext == ".pag") return ComponentType::PropPage;
    if (ext == ".dob") return ComponentType::DocObject;
    if (ext == ".dsr") return ComponentType::ActiveXDesigner;
    if (ext == ".res") return ComponentType::ResFile;
    return ComponentType::RelatedDocument;
}

// The name of `file` and of its binary companion, in lower case, into `names`.
void AddFileNames(const fs::path& file, std::set<std::string>& names) {
    names.insert(ToLowerAnsi(file.filename().string()));
    if (fs::path companion = VBComponent::CompanionOf(file); !companion.empty())
        names.insert(ToLowerAnsi(companion.filename().string()));
}

// The file names (lower case) that a new component of a project saved in `folder` may not take:
// the files there, and those the open projects of that folder keep or will give their components.
std::set<std::string> TakenFileNames(VBE* vbe, const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    // The error code keeps a folder that cannot be read from throwing: the loop ends and the names
    // gathered so far stand.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.insert(ToLowerAnsi(it->path().filename().string()));
    if (!vbe) return names;
    for (const auto& project : vbe->VBProjects()) {
        // A project without a file name has no folder to compete for. The folders are compared as
        // paths, not looked up on disk.
        if (project->FileName().empty() || project->Folder() != folder) continue;
        for (const auto& component : project->VBComponents()) {
            if (!component->FilePath().empty()) {
                // A component kept in another folder takes no name here.
                if (component->FilePath().parent_path() == folder) AddFileNames(component->FilePath(), names);
            } else if (!VBComponent::Extension(component->Type()).empty()) {
                // A component without a file yet reserves the name a save would give it: its own
                // name plus the extension of its type.
                AddFileNames(folder / (component->Name() + std::string(VBComponent::Extension(component->Type()))), names);
            }
        }
    }
    return names;
}

}  // namespace

// Returns a loaded match at once and remembers the first unloaded one as a fallback. An unloaded
// component thus still occupies its name for FreeName and AddFile.
std::shared_ptr<VBComponent> VBComponents::Find(std::string_view name) const {
    std::shared_ptr<VBComponent> unloaded;
    for (const auto& component : items_) {
        if (!EqualsNoCase(component->Name(), name)) continue;
        if (component->IsLoaded()) return component;
        if (!unloaded) unloaded = component;
    }
    return unloaded;
}

std::shared_ptr<VBComponent> VBComponents::Item(long index) const {
    // The range test must precede the cast below: index 0 would turn into a huge unsigned
    // position.
    if (index < 1 || index > Count()) vb::Raise(vb::err::SubscriptOutOfRange);
    return items_[static_cast<size_t>(index - 1)];
}

std::shared_ptr<VBComponent> VBComponents::Item(std::string_view name) const {
    auto component = Find(name);
    if (!component) vb::Raise(vb::err::SubscriptOutOfRange);
    return component;
}

std::string VBComponents::FreeName(std::string_view base) const {
    // Counts from 1 and so fills gaps: with Module1 and Module3 present, base `Module` gives
    // Module2.
    for (int n = 1;; ++n) {
        std::string name = std::string(base) + std::to_string(n);
        if (!Find(name)) return name;
    }
}

void VBComponents::Added(const std::shared_ptr<VBComponent>& component) {
    // The component joins the list before the event, so a sink that looks it up finds it. A
    // project without a VBE raises no event.
    items_.push_back(component);
    if (VBE* vbe = project_.VBE())
        vbe->Events().RaiseComponents(&project_, [&](VBComponentsEvents& sink) { sink.ItemAdded(*component); });
}

std::shared_ptr<VBComponent> VBComponents::Add(ComponentType type) {
    std::string_view base = VBComponent::DefaultBaseName(type);
    // An empty base name marks a type that cannot be created from nothing.
    if (base.empty()) vb::Raise(vb::err::InvalidProcedureCall);
    auto component = VBComponent::Create(&project_, type, FreeName(base));
    Added(component);
    return component;
}

std::shared_ptr<VBComponent> VBComponents::AddFile(const std::string& fileName) {
    fs::path file = ProjectPath::Resolve(project_.Folder(), fileName);
    std::error_code ec;
    // A folder of that name, or a path that cannot be queried, also ends here as file not found.
    if (!fs::is_regular_file(file, ec))
        vb::Raise(vb::err::FileNotFound, vb::ErrorText(vb::err::FileNotFound) + ": " + fileName);
    auto component = VBComponent::Load(&project_, TypeOfFile(file), "", file);
    // Load returns an object even when it fails, with the reason in LoadError, so the result must
    // be tested before it is used.
    if (!component->IsLoaded()) vb::Raise(vb::err::PathFileAccessError, component->LoadError());
    // The name comes from the loaded component, so the conflict test follows the load; it precedes
    // AddEntry so that a conflict leaves the project unchanged.
    if (Find(component->Name()))
        err::RaiseNameConflict();
    project_.AddEntry(*component);
    Added(component);
    if (VBE* vbe = project_.VBE())
        vbe->Events().RaiseFiles(&project_, [&](FileControlEvents& sink) {
            sink.AfterAddFile(project_, VBComponent::FileTypeOf(component->Type()), file.string());
        });
    return component;
}

std::shared_ptr<VBComponent> VBComponents::AddFromTemplate(const std::string& fileName) {
    fs::path file = ProjectPath::Resolve(project_.Folder(), fileName);
    auto component = VBComponent::Load(&project_, TypeOfFile(file), "", file);
    if (!component->IsLoaded()) {
        // The error number depends on how the message starts: rewording `File not found` in the
        // loader would turn error 53 into 75.
        long number = component->LoadError().starts_with("File not found") ? vb::err::FileNotFound
                                                                            : vb::err::PathFileAccessError;
        vb::Raise(number, component->LoadError());
    }
    // The name is chosen before Added runs; once in the list, the component would find itself and
    // count its own name as taken.
    component->BecomeCopy(FreeTemplateName(component->Name(), component->Type()));
    Added(component);
    return component;
}

std::string VBComponents::FreeTemplateName(const std::string& base, ComponentType type) const {
    std::set<std::string> takenFiles;
    // The folder is scanned once, ahead of the search. An unsaved project has no folder, so there
    // component names alone decide.
    if (!project_.FileName().empty()) takenFiles = TakenFileNames(project_.VBE(), project_.Folder());
    auto free = [&](const std::string& name) {
        if (Find(name)) return false;
        std::set<std::string> files;
        AddFileNames(name + std::string(VBComponent::Extension(type)), files);
        for (const std::string& file : files)
            if (takenFiles.count(file)) return false;
        return true;
    };
    // Unlike FreeName, the bare base is tried first. With frmAbout in the project and a file of
    // frmAbout1 in the folder, the result is frmAbout2.
    if (free(base)) return base;
    for (int n = 1;; ++n)
        if (std::string name = base + std::to_string(n); free(name)) return name;
}

void VBComponents::Remove(VBComponent& component) {
    // Matches by identity, not by name, since several components may share a name.
    auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& item) { return item.get() == &component; });
    if (it == items_.end()) vb::Raise(vb::err::InvalidProcedureCall);
    // This copy keeps the object alive after the erase; `component` may refer to an object that
    // the list alone owned.
    std::shared_ptr<VBComponent> removed = *it;
    items_.erase(it);
    // Read before the entry is removed and the component detached, so the file event below reports
    // the name it had in the project.
    std::string fileName = removed->FileNames(1);
    project_.RemoveEntry(*removed);
    removed->Detach();
    if (VBE* vbe = project_.VBE()) {
        vbe->Forget(*removed);
        vbe->Events().RaiseComponents(&project_, [&](VBComponentsEvents& sink) { sink.ItemRemoved(*removed); });
        // A component that had no file raises ItemRemoved but no file event.
        if (!fileName.empty())
            vbe->Events().RaiseFiles(&project_, [&](FileControlEvents& sink) {
                sink.AfterRemoveFile(project_, VBComponent::FileTypeOf(removed->Type()), fileName);
            });
    }
}

}  // namespace vbide
