#include "platform/vbide/SaveTransaction.h"

#include <map>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/shell/FileLock.h"
#include "platform/vb/Error.h"
#include "platform/vbide/CompanionFiles.h"
#include "platform/vbide/FoundFile.h"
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

// The values of the files of a save (`values`, by file) by part and place among the part's names.
template <typename T>
std::vector<std::vector<T>> ByPart(const std::vector<SaveJournal::Part>& parts,
                                   const std::vector<std::pair<std::size_t, std::size_t>>& places, const std::vector<T>& values) {
    std::vector<std::vector<T>> byPart(parts.size());
    for (std::size_t p = 0; p < parts.size(); ++p) byPart[p].resize(parts[p].names.size());
    for (std::size_t i = 0; i < values.size(); ++i) byPart[places[i].first][places[i].second] = values[i];
    return byPart;
}

// Refuses the save, before it replaces its first file, when another program has replaced or
// written any of its files since they were checked: nothing of the save is replaced then.
void RefuseChangedMeanwhile(const std::vector<fs::path>& targets, const std::vector<FoundFile>& found) {
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (!found[i].StillAt(targets[i]))
            vb::Raise(vb::err::PathFileAccessError,
                      targets[i].string() + " was changed by another program while this save was being written; nothing was saved.");
}

// Whether the file `i` is kept as it is, its staged copy set aside: another program replaced or
// wrote it since it was checked, or it belongs with a form's file kept so (`kept`, by file).
std::string KeptBecause(std::size_t i, const std::vector<fs::path>& targets, const std::vector<FoundFile>& found,
                        const std::vector<bool>& kept) {
    if (!found[i].StillAt(targets[i])) return " was changed by another program while this save was being written, and was kept";
    for (std::size_t j = 0; j < i; ++j)
        if (kept[j] && CompanionFiles::ArePair(targets[i].filename().string(), targets[j].filename().string()))
            return " was kept with " + targets[j].filename().string() + ", which belongs with it";
    return "";
}

// A folder of a save held open while the save writes in it, so that the save can tell where the
// folder is when another program (a file manager, `mv`) moved or renamed it meanwhile.
class FolderPlace {
public:
    // `folder` is a real path (without links).
    explicit FolderPlace(const fs::path& folder) : was_(folder), fd_(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
    ~FolderPlace() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderPlace(FolderPlace&& other) noexcept : was_(std::move(other.was_)), fd_(other.fd_) { other.fd_ = -1; }
    FolderPlace(const FolderPlace&) = delete;
    FolderPlace& operator=(const FolderPlace&) = delete;
    FolderPlace& operator=(FolderPlace&&) = delete;

    const fs::path& Was() const { return was_; }
    // Where the folder is now: its path, or another where it was moved or renamed; empty where
    // that cannot be told (the folder was removed, or the system does not say).
    fs::path Now() const {
        if (fd_ < 0) return {};
        std::error_code ec;
        const fs::path now = fs::read_symlink("/proc/self/fd/" + std::to_string(fd_), ec);
        // The system names the open folder by a path, which must lead to that very folder.
        struct stat held {}, there {};
        if (ec || !now.is_absolute() || ::fstat(fd_, &held) != 0 || ::stat(now.c_str(), &there) != 0 ||
            held.st_dev != there.st_dev || held.st_ino != there.st_ino)
            return {};
        return now;
    }
    // Whether the folder is known to be somewhere else than it was.
    bool Moved() const {
        const fs::path now = Now();
        return !now.empty() && now != was_;
    }

private:
    fs::path was_;
    int fd_ = -1;
};

// A folder of a save that another program moved or renamed while the save ran, or null: the
// deciding record's (the project's, held last) before the others, which move with it.
const FolderPlace* MovedFolder(const std::vector<FolderPlace>& folders) {
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder)
        if (folder->Moved()) return &*folder;
    return nullptr;
}

std::string MovedText(const FolderPlace& folder) {
    return "The folder " + folder.Was().string() + " was moved or renamed to " + folder.Now().string() +
           " while this save was being written";
}

// Stops the save where one of its folders was moved or renamed: its files are no longer where
// the save would put them.
void StopIfMoved(const std::vector<FolderPlace>& folders) {
    if (const FolderPlace* moved = MovedFolder(folders)) vb::Raise(vb::err::PathFileAccessError, MovedText(*moved));
}

// Replaces the files of a committing save in their order (step 5); what was kept as another
// program left it, with where the save's copy is, or "". `committing` turns false where the save
// is undone after all (nothing replaced).
std::string ReplaceFiles(SaveJournal& journal, std::vector<StagedFile>& staged, const std::vector<fs::path>& targets,
                         const std::vector<FoundFile>& found, const std::vector<std::pair<std::size_t, std::size_t>>& places,
                         const std::vector<FolderPlace>& folders, bool& committing) {
    std::vector<bool> kept(staged.size());
    std::string keptText;
    for (std::size_t i = 0; i < staged.size(); ++i) {
        try {
            SaveStep::Replacing();
            StopIfMoved(folders);
            if (i == 0) RefuseChangedMeanwhile(targets, found);
            if (const std::string because = KeptBecause(i, targets, found, kept); !because.empty()) {
                kept[i] = true;
                keptText += (keptText.empty() ? "" : " ") + targets[i].string() + because + "; this save's copy of it is " +
                            staged[i].SetAside().string() + ".";
                continue;
            }
            if (staged[i].InPlace()) journal.MarkWriting(places[i].first, places[i].second);
            staged[i].Commit();
        } catch (const vb::Error& error) {
            if (i == 0 && !staged[0].Touched()) {
                // Nothing replaced: the save is undone, and the files stay as they were.
                if (journal.Undo()) {
                    committing = false;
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
    return keptText;
}

// Steps 3 to 5 of a save whose folders are locked: what was kept as another program left it, or
// "" (see ReplaceFiles). `committing` says whether the save is finished, never undone, from where
// it stopped.
std::string CheckStageAndReplace(const std::vector<SaveTransaction::File>& files, const SaveTransaction::Check& check,
                                 const std::vector<fs::path>& targets, const std::vector<SaveJournal::Part>& parts,
                                 const std::vector<fs::path>& folderOf, const std::set<fs::path>& folders,
                                 const std::vector<FolderPlace>& folderPlaces, bool& committing) {
    try {
        SaveJournal::Recover(folders);
    } catch (const vb::Error&) {
        // Another save that cannot be finished yet: its records stay for the next open.
    }
    // What each file is when it is checked: another program that replaces or writes it afterwards
    // (it takes no lock of ours) is found before the file is replaced.
    std::vector<FoundFile> found;
    for (const fs::path& target : targets) found.push_back(FoundFile::At(target));
    if (check)
        for (const SaveTransaction::File& file : files) check(file.path);

    SaveJournal journal(parts);
    const auto places = PlacesIn(parts, folderOf);
    std::vector<StagedFile> staged;
    staged.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        staged.emplace_back(targets[i], files[i].bytes, journal.Suffix(), files[i].newFileMode, files[i].make);
    SaveStep::Reached("written");
    StopIfMoved(folderPlaces);
    std::vector<bool> inPlace;
    for (const StagedFile& file : staged) inPlace.push_back(file.InPlace());
    journal.MarkCommitting(ByPart(parts, places, inPlace), ByPart(parts, places, found));
    committing = true;
    SaveStep::Reached("committing");

    std::string keptText = ReplaceFiles(journal, staged, targets, found, places, folderPlaces, committing);
    SaveStep::Reached("replaced");
    journal.Finish();
    return keptText;
}

// Finishes or undoes, in the new places of the save's folders (one of which was moved or
// renamed while it ran), what the save left there: its records and staged files go, and nothing
// of it stays for a later open to report. What is said of the save, from `committing`.
std::string SettleInMovedFolders(const std::vector<FolderPlace>& folderPlaces, bool committing) {
    std::set<fs::path> now;
    for (const FolderPlace& folder : folderPlaces)
        if (fs::path place = folder.Now(); !place.empty()) now.insert(std::move(place));
    std::vector<std::string> notes;
    try {
        notes = SaveJournal::Recover(now);
    } catch (const vb::Error& error) {
        return "; the save could not be finished there, and is finished when the project is opened there: " +
               error.Description();
    }
    if (!committing) return "; nothing was saved.";
    std::string outcome = "; the save was finished there";
    for (const std::string& note : notes) outcome += ". " + note;
    return outcome + ".";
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
    // The save's folders as they are held from here: where one is moved or renamed meanwhile,
    // what the save left there is settled in its new place.
    std::vector<FolderPlace> folderPlaces;
    for (const SaveJournal::Part& part : parts) folderPlaces.emplace_back(part.folder);
    bool committing = false;
    std::string keptText;
    try {
        keptText = CheckStageAndReplace(files, check, targets, parts, folderOf, folders, folderPlaces, committing);
    } catch (const vb::Error& error) {
        const FolderPlace* moved = MovedFolder(folderPlaces);
        if (!moved) throw;
        const std::string outcome = SettleInMovedFolders(folderPlaces, committing);
        vb::Raise(vb::err::PathFileAccessError, MovedText(*moved) + outcome);
    }
    if (const FolderPlace* moved = MovedFolder(folderPlaces)) {
        SettleInMovedFolders(folderPlaces, true);
        if (!keptText.empty()) keptText += " (" + MovedText(*moved) + ".)";
    }
    if (!keptText.empty()) vb::Raise(vb::err::PathFileAccessError, keptText + " The save's other files were saved.");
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
