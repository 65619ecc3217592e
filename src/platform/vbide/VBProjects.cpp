/*
 * Keeps the list of open projects and carries a project through opening, activation and removal.
 * Whether it is new, read from a project file or part of a group, a project enters the list
 * through Added, which tells the event sinks, and is made active only afterwards. Files are first
 * compared with the projects already open, so that one file never gets two models here. Remove
 * takes a project out again and also serves to roll back a group that failed halfway.
 */
#include "platform/vbide/VBProjects.h"

#include "platform/vbide/RecentFiles.h"
#include <algorithm>
#include <filesystem>

#include "platform/vb/CodePage.h"
#include "platform/vb/Error.h"
#include "platform/vbide/AnsiText.h"
#include "platform/vbide/AtomicFile.h"
#include "platform/vbide/ProjectPath.h"
#include "platform/vbide/RecentFiles.h"
#include "platform/vbide/SourceLine.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"

namespace vbide {

namespace fs = std::filesystem;

// The range is checked while the index is still signed: 0 would otherwise wrap to a huge position
// in the cast. Index 1 gives items_[0].
std::shared_ptr<VBProject> VBProjects::Item(long index) const {
    if (index < 1 || index > Count()) vb::Raise(vb::err::SubscriptOutOfRange);
    return items_[static_cast<size_t>(index - 1)];
}

std::shared_ptr<VBProject> VBProjects::Item(std::string_view name) const {
    for (const auto& project : items_)
        if (EqualsNoCase(project->Name(), name)) return project;
    vb::Raise(vb::err::SubscriptOutOfRange);
}

// The project is listed before the sinks hear of it, so a sink that looks through the collection
// finds it there.
std::shared_ptr<VBProject> VBProjects::Added(std::shared_ptr<VBProject> project) {
    items_.push_back(project);
    vbe_.Events().RaiseProjects([&](VBProjectsEvents& sink) { sink.ItemAdded(*project); });
    return project;
}

std::shared_ptr<VBProject> VBProjects::Add(ProjectType type) {
    std::string name;
    // Takes the lowest free number: with Project1 and project3 open, n = 1 is taken and n = 2
    // gives Project2.
    for (int n = 1; name.empty(); ++n) {
        std::string candidate = "Project" + std::to_string(n);
        if (std::none_of(items_.begin(), items_.end(),
                         [&](const auto& p) { return EqualsNoCase(p->Name(), candidate); }))
            name = candidate;
    }
    auto project = Added(VBProject::Create(&vbe_, type, name));
    vbe_.SetActiveVBProject(project);
    return project;
}

std::shared_ptr<VBProject> VBProjects::AddFromFile(const std::string& fileName) {
    fs::path file = ProjectPath::Resolve(fs::current_path(), fileName);
    std::shared_ptr<VBProject> project;
    if (EqualsNoCase(file.extension().string(), ".vbg")) {
        project = OpenGroup(file.string());
    } else {
        project = Added(Open(file));
        vbe_.SetActiveVBProject(project);
    }
    // Reached only when opening did not raise, so a file that failed to open is not remembered.
    RecentFiles::Add(fs::absolute(file).lexically_normal().string());
    return project;
}

std::shared_ptr<VBProject> VBProjects::Open(const fs::path& file) {
    RefuseOpenAlready(file, {});
    return VBProject::Open(&vbe_, file);
}

void VBProjects::RefuseOpenAlready(const fs::path& file, const std::vector<fs::path>& opening) const {
    // Two models of one project would overwrite each other's changes.
    std::error_code ec;
    // Compares the files themselves, not their spelling, so two paths to one file match. A project
    // never saved has an empty path and is skipped; with the error code, a missing file counts as
    // different instead of throwing.
    const auto same = [&](const fs::path& open) { return !open.empty() && fs::equivalent(open, file, ec); };
    if (std::any_of(items_.begin(), items_.end(), [&](const auto& open) { return same(open->FileName()); }) ||
        std::any_of(opening.begin(), opening.end(), same))
        vb::Raise(vb::err::PathFileAccessError, "The project '" + vb::Utf8ToAnsi(file.string()) + "' is already open");
}

std::shared_ptr<VBProject> VBProjects::OpenGroup(const std::string& fileName) {
    fs::path file = fs::absolute(fileName);
    std::vector<SourceLine> lines = SplitSourceLines(AtomicFile::Read(file));
    if (lines.empty() || !StartsWithNoCase(lines[0].text, "VBGROUP"))
        vb::Raise(vb::err::PathFileAccessError, "'" + vb::Utf8ToAnsi(file.string()) + "' is not a project group file");
    std::vector<fs::path> files;
    std::size_t startup = 0;
    for (const SourceLine& line : lines) {
        size_t equals = line.text.find('=');
        if (equals == std::string::npos) continue;
        std::string_view key = TrimBlanks(std::string_view(line.text).substr(0, equals));
        bool isStartup = EqualsNoCase(key, "StartupProject");
        if (!isStartup && !EqualsNoCase(key, "Project")) continue;
        fs::path project = ProjectPath::Resolve(file.parent_path(), line.text.substr(equals + 1));
        RefuseOpenAlready(project, files);
        // The index is taken before the push: for Project=a, StartupProject=b, Project=c it is 1.
        // Without a start-up line it stays 0, the first project; with several, the last one
        // counts.
        if (isStartup) startup = files.size();
        files.push_back(std::move(project));
    }
    // A group that lists no project is not an error: the caller gets null and the active project
    // stays as it was.
    if (files.empty()) return nullptr;
    // A group opens whole or not at all: nothing is loaded until every project file is read and
    // the saves that ended halfway in their folders are settled, and a project added before a
    // later one failed is closed again.
    std::vector<std::shared_ptr<VBProject>> added;
    try {
        VBProject::OpenAll(&vbe_, files, [&](const std::shared_ptr<VBProject>& project) { added.push_back(Added(project)); });
    } catch (...) {
        // Closes the newest first, then passes the original error on to the caller.
        for (auto project = added.rbegin(); project != added.rend(); ++project) Remove(**project);
        throw;
    }
    vbe_.SetActiveVBProject(added[startup]);
    return added[startup];
}

void VBProjects::Remove(VBProject& project) {
    auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& item) { return item.get() == &project; });
    if (it == items_.end()) vb::Raise(vb::err::InvalidProcedureCall);
    // Holds the project through the events below, since the list may have been its last owner.
    std::shared_ptr<VBProject> removed = *it;
    items_.erase(it);
    vbe_.Events().RaiseFiles(removed.get(), [&](FileControlEvents& sink) {
        for (const auto& component : removed->VBComponents())
            if (!component->FileNames(1).empty())
                sink.AfterCloseFile(*removed, VBComponent::FileTypeOf(component->Type()), component->FileNames(1),
                                    component->IsDirty());
        sink.AfterCloseFile(*removed, FileType::Project, removed->FileName(), removed->IsDirty());
    });
    vbe_.Forget(*removed);
    vbe_.Events().RaiseProjects([&](VBProjectsEvents& sink) { sink.ItemRemoved(*removed); });
    vbe_.Events().Forget(removed.get());
    // Detached last, so that sinks can still reach the IDE through the project while they are told
    // of its removal.
    removed->Detach();
}

}  // namespace vbide
