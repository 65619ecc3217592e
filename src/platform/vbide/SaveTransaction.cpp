#include "platform/vbide/SaveTransaction.h"

#include <map>
#include <set>
#include <system_error>

#include "platform/shell/FileLock.h"
#include "platform/vb/Error.h"
#include "platform/vbide/SaveJournal.h"
#include "platform/vbide/SaveStep.h"
#include "platform/vbide/StagedFile.h"

namespace vbide {

namespace fs = std::filesystem;

namespace {

// The folders a save or a recovery locks, at most: records naming more are not followed further.
constexpr std::size_t kMaxLockedFolders = 256;

// The folder of a file as one path for every spelling of it (through links, `..`), so that a
// save locks each folder once.
fs::path RealFolderOf(const fs::path& file) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code ec;
    fs::path real = fs::canonical(folder, ec);
    return ec ? fs::absolute(folder, ec).lexically_normal() : real;
}

// The folders' locks, taken in the order of their paths (the set's).
std::vector<shell::FileLock> LockFolders(const std::set<fs::path>& folders) {
    std::vector<shell::FileLock> locks;
    locks.reserve(folders.size());
    for (const fs::path& folder : folders) locks.push_back(shell::FileLock::OnFolder(folder.string()));
    return locks;
}

// Locks `folders` and every folder that a save recorded in them wrote in too, so that such a
// save is finished or undone whole; `folders` grows by those. All are locked at once, in order,
// so that two programs never wait for each other in a circle.
std::vector<shell::FileLock> LockWithEndedSaves(std::set<fs::path>& folders) {
    for (;;) {
        std::vector<shell::FileLock> locks = LockFolders(folders);
        const std::size_t before = folders.size();
        for (const fs::path& folder : std::set<fs::path>(folders))
            for (const fs::path& other : SaveJournal::FoldersOfSavesIn(folder))
                if (folders.size() < kMaxLockedFolders) folders.insert(other);
        if (folders.size() == before) return locks;
    }
}

// The parts of a save by folder, the folder of its last file last: its record decides.
std::vector<SaveJournal::Part> PartsOf(const std::vector<fs::path>& targets, std::vector<fs::path>& folderOf) {
    std::map<fs::path, std::vector<std::string>> names;
    for (const fs::path& target : targets) {
        folderOf.push_back(RealFolderOf(target));
        names[folderOf.back()].push_back(target.filename().string());
    }
    std::vector<SaveJournal::Part> parts;
    for (auto& [folder, files] : names)
        if (folder != folderOf.back()) parts.push_back({folder, std::move(files)});
    parts.push_back({folderOf.back(), std::move(names[folderOf.back()])});
    return parts;
}

// Where each file is in the parts: the part, and its place among the part's names.
std::vector<std::pair<std::size_t, std::size_t>> PlacesIn(const std::vector<SaveJournal::Part>& parts,
                                                          const std::vector<fs::path>& folderOf) {
    std::vector<std::pair<std::size_t, std::size_t>> places;
    std::map<fs::path, std::size_t> seen;
    for (const fs::path& folder : folderOf)
        for (std::size_t p = 0; p < parts.size(); ++p)
            if (parts[p].folder == folder) places.emplace_back(p, seen[folder]++);
    return places;
}

}  // namespace

void SaveTransaction::Write(const std::vector<File>& files, const Check& check) {
    std::vector<fs::path> targets;
    for (const File& file : files) {
        targets.push_back(StagedFile::Resolve(file.path));
        StagedFile::CheckWritable(targets.back());
    }
    std::vector<fs::path> folderOf;
    const std::vector<SaveJournal::Part> parts = PartsOf(targets, folderOf);
    for (const SaveJournal::Part& part : parts) StagedFile::CheckFolder(part.folder, part.folder / part.names.front());

    std::set<fs::path> folders(folderOf.begin(), folderOf.end());
    const std::vector<shell::FileLock> locks = LockWithEndedSaves(folders);
    SaveStep::Reached("locked");
    try {
        SaveJournal::Recover(folders);
    } catch (const vb::Error&) {
        // Another save that cannot be finished yet: its records stay for the next open.
    }
    if (check)
        for (const File& file : files) check(file.path);

    SaveJournal journal(parts);
    const auto places = PlacesIn(parts, folderOf);
    std::vector<StagedFile> staged;
    staged.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        staged.emplace_back(targets[i], files[i].bytes, journal.Suffix(), files[i].newFileMode, files[i].make);
    SaveStep::Reached("written");
    std::vector<std::vector<bool>> inPlace(parts.size());
    for (const SaveJournal::Part& part : parts) inPlace[static_cast<std::size_t>(&part - parts.data())].resize(part.names.size());
    for (std::size_t i = 0; i < staged.size(); ++i) inPlace[places[i].first][places[i].second] = staged[i].InPlace();
    journal.MarkCommitting(inPlace);
    SaveStep::Reached("committing");

    for (std::size_t i = 0; i < staged.size(); ++i) {
        try {
            SaveStep::Replacing();
            if (staged[i].InPlace()) journal.MarkWriting(places[i].first, places[i].second);
            staged[i].Commit();
        } catch (const vb::Error& error) {
            if (i == 0 && !staged[0].Touched()) {
                // Nothing replaced: the save is undone, and the files stay as they were.
                if (journal.Undo()) {
                    bool removed = true;
                    for (StagedFile& file : staged) removed = file.Discard() && removed;
                    if (!removed) journal.Keep();  // for a recovery to remove what stayed
                    throw;
                }
            }
            for (StagedFile& file : staged) file.Keep();
            journal.Keep();
            vb::Raise(error.Number(), error.Description() + "; the save is finished when the project is opened again");
        }
    }
    SaveStep::Reached("replaced");
    journal.Finish();
}

std::vector<std::string> SaveTransaction::Recover(const std::vector<fs::path>& files) {
    std::set<fs::path> folders;
    for (const fs::path& file : files) {
        std::error_code ec;
        const fs::path target = fs::is_symlink(file, ec) ? fs::weakly_canonical(file, ec) : file;
        folders.insert(RealFolderOf(ec ? file : target));
    }
    const std::vector<shell::FileLock> locks = LockWithEndedSaves(folders);
    return SaveJournal::Recover(folders);
}

}  // namespace vbide
