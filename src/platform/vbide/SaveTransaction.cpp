#include "platform/vbide/SaveTransaction.h"

#include <map>
#include <optional>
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

constexpr std::size_t kNoPair = static_cast<std::size_t>(-1);

// For each file, the other file of its form (CompanionFiles: named so in the same folder), or kNoPair.
std::vector<std::size_t> PairsOf(const std::vector<SaveTransaction::File>& files) {
    std::vector<std::size_t> pairs(files.size(), kNoPair);
    for (std::size_t i = 0; i < files.size(); ++i)
        for (std::size_t j = 0; j < files.size(); ++j)
            if (i != j && files[i].path.parent_path() == files[j].path.parent_path() &&
                CompanionFiles::ArePair(files[i].path.filename().string(), files[j].path.filename().string()))
                pairs[i] = j;
    return pairs;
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

// Replaces the files of a committing save in their order (step 5), a form's two files decided as
// one: before the first of them is replaced, both are checked; the first is replaced keeping what
// it replaced, so that if the second is then found changed by another program, the first is put
// back and the save's copies of both are set aside; and if the first is found changed by another
// program after it was replaced, the second stays as it is too. Never one writer's form with
// another's companion. What was kept as another program left it, with where the save's copies
// are, or "".
class Replacement {
public:
    Replacement(SaveJournal& journal, std::vector<StagedFile>& staged, const std::vector<fs::path>& targets,
                const std::vector<FoundFile>& found, const std::vector<std::pair<std::size_t, std::size_t>>& places,
                std::vector<std::size_t> pairs, const std::vector<FolderPlace>& folders, bool& committing)
        : journal_(journal), staged_(staged), targets_(targets), found_(found), places_(places), pairs_(std::move(pairs)),
          folders_(folders), committing_(committing), because_(staged.size()), committed_(staged.size()) {}

    std::string Run() {
        for (std::size_t i = 0; i < staged_.size(); ++i) {
            try {
                SaveStep::Replacing();
                StopIfMoved(folders_);
                if (i == 0) RefuseChangedMeanwhile(targets_, found_);
                ReplaceOrKeep(i);
            } catch (const vb::Error& error) {
                Failed(i, error);
            }
        }
        return text_;
    }

private:
    static constexpr const char* kChanged = " was changed by another program while this save was being written, and was kept";

    std::string Name(std::size_t i) const { return targets_[i].filename().string(); }
    bool Replaced(std::size_t i) const { return committed_[i].has_value(); }
    void Say(const std::string& sentence) { text_ += (text_.empty() ? "" : " ") + sentence; }

    void ReplaceOrKeep(std::size_t i) {
        const std::size_t pair = pairs_[i];
        if (because_[i].empty() && !found_[i].StillAt(targets_[i])) because_[i] = kChanged;
        if (!because_[i].empty()) return Keep(i);
        if (pair != kNoPair && pair > i) {
            // The first of a form's files: the other is checked too, before either is replaced.
            if (!found_[pair].StillAt(targets_[pair])) {
                because_[pair] = kChanged;
                because_[i] = " was kept with " + Name(pair) + ", which belongs with it";
                return Keep(i);
            }
            Commit(i, true);
            committed_[i] = FoundFile::At(targets_[i]);
            return;
        }
        if (pair != kNoPair && Replaced(pair) && !committed_[pair]->StillAt(targets_[pair])) {
            // The first was written by another program after this save replaced it: it stays, and
            // so does this one.
            Say(targets_[pair].string() + " was changed by another program after this save replaced it, and was kept; this save's copy of it is " +
                staged_[pair].SetAsideCommitted().string() + ".");
            because_[i] = " was kept with " + Name(pair) + ", which belongs with it";
            return Keep(i);
        }
        Commit(i, false);
        if (pair != kNoPair && Replaced(pair)) staged_[pair].DropPrevious();
    }

    void Commit(std::size_t i, bool keepingPrevious) {
        if (staged_[i].InPlace()) journal_.MarkWriting(places_[i].first, places_[i].second);
        if (keepingPrevious)
            staged_[i].CommitKeepingPrevious();
        else
            staged_[i].Commit();
    }

    // The file `i` stays as it is and the save's copy goes beside it; the other file of its form
    // is decided with it: kept too when still to come, put back when already replaced.
    void Keep(std::size_t i) {
        const std::size_t pair = pairs_[i];
        std::string putBack;
        if (pair != kNoPair && Replaced(pair)) {
            // Put back before this file's copy is set aside: a save ended between the two is
            // finished with both files kept.
            putBack = committed_[pair]->StillAt(targets_[pair])
                          ? targets_[pair].string() + " was put back as it was, to stay with it; this save's copy of it is " +
                                staged_[pair].PutBack().string() + "."
                          : targets_[pair].string() + " was changed by another program after this save replaced it, and was kept; "
                                                      "this save's copy of it is " + staged_[pair].SetAsideCommitted().string() + ".";
        } else if (pair != kNoPair && because_[pair].empty()) {
            because_[pair] = " was kept with " + Name(i) + ", which belongs with it";
        }
        Say(targets_[i].string() + because_[i] + "; this save's copy of it is " + staged_[i].SetAside().string() + ".");
        if (!putBack.empty()) Say(putBack);
    }

    [[noreturn]] void Failed(std::size_t i, const vb::Error& error) {
        if (i == 0 && !staged_[0].Touched()) {
            // Nothing replaced: the save is undone, and the files stay as they were.
            if (journal_.Undo()) {
                committing_ = false;
                bool removed = true;
                for (StagedFile& file : staged_) removed = file.Discard() && removed;
                if (!removed) journal_.Keep();  // for a recovery to remove what stayed
                throw;
            }
        }
        for (StagedFile& file : staged_) file.Keep();
        journal_.Keep();
        vb::Raise(error.Number(), error.Description() + "; the save is finished when the project is opened again");
    }

    SaveJournal& journal_;
    std::vector<StagedFile>& staged_;
    const std::vector<fs::path>& targets_;
    const std::vector<FoundFile>& found_;
    const std::vector<std::pair<std::size_t, std::size_t>>& places_;
    const std::vector<std::size_t> pairs_;
    const std::vector<FolderPlace>& folders_;
    bool& committing_;  // turns false where the save is undone after all (nothing replaced)
    std::vector<std::string> because_;  // why a file is kept as it is; "" when it is not
    std::vector<std::optional<FoundFile>> committed_;  // what a replaced file of a form held once replaced
    std::string text_;
};

// Steps 3 to 5 of a save whose folders are locked: what was kept as another program left it, or
// "" (see Replacement). `committing` says whether the save is finished, never undone, from where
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

    std::string keptText = Replacement(journal, staged, targets, found, places, PairsOf(files), folderPlaces, committing).Run();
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
