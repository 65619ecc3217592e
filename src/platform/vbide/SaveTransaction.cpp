#include "platform/vbide/SaveTransaction.h"

#include <algorithm>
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

// What another program did to a file of the save since it was checked, as a message says it:
// made it where there was none, gave it a new name (a hard link: the same file, its bytes
// unchanged, whose other name would keep the old bytes), or changed it.
std::string ChangeMeanwhile(const FoundFile& found, const fs::path& target) {
    if (found.Nothing()) return " was made by another program while this save was being written";
    if (found.OnlyNamedAgainAt(target))
        return " was given a new name by another program while this save was being written (a hard link to the same file, "
               "its bytes unchanged)";
    return " was changed by another program while this save was being written";
}

// Refuses the save, before it replaces its first file, when another program has replaced or
// written any of its files since they were checked: nothing of the save is replaced then.
void RefuseChangedMeanwhile(const std::vector<fs::path>& targets, const std::vector<FoundFile>& found) {
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (!found[i].StillAt(targets[i]))
            vb::Raise(vb::err::PathFileAccessError, targets[i].string() + ChangeMeanwhile(found[i], targets[i]) + "; nothing was saved.");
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

// A folder of a save held open from before the save locks it to its end, so that the save writes
// every file of it through the folder it holds (Through) wherever another program (a file
// manager, `mv`) moves or renames it meanwhile, and can tell where it went.
class FolderPlace {
public:
    // `folder` is a real path (without links); `given` the folder as the save's caller spelled it.
    FolderPlace(const fs::path& folder, fs::path given)
        : was_(folder), given_(std::move(given)), fd_(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
    ~FolderPlace() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderPlace(FolderPlace&& other) noexcept : was_(std::move(other.was_)), given_(std::move(other.given_)), fd_(other.fd_) {
        other.fd_ = -1;
    }
    FolderPlace(const FolderPlace&) = delete;
    FolderPlace& operator=(const FolderPlace&) = delete;
    FolderPlace& operator=(FolderPlace&&) = delete;

    const fs::path& Was() const { return was_; }
    // A path that leads to the held folder wherever it is now (the system's name of the open
    // folder); the path it had where the system gives none.
    fs::path Through() const {
        const fs::path through = "/proc/self/fd/" + std::to_string(fd_);
        struct stat held {}, there {};
        if (fd_ < 0 || ::fstat(fd_, &held) != 0 || ::stat(through.c_str(), &there) != 0 || held.st_ino != there.st_ino ||
            held.st_dev != there.st_dev)
            return was_;
        return through;
    }
    // Where the folder is for a message: where it went, else as the caller spelled it.
    fs::path Shown() const { return Moved() ? Now() : given_; }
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
    fs::path given_;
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
// one, and a file that lists the save's new files (`lists`, a project file) kept where one of
// those was not written: before the first of them is replaced, both are checked; the first is replaced keeping what
// it replaced, so that if the second is then found changed by another program, the first is put
// back and the save's copies of both are set aside; and if the first is found changed by another
// program after it was replaced, the second stays as it is too. Never one writer's form with
// another's companion. What was kept as another program left it, with where the save's copies
// are, or "".
class Replacement {
public:
    Replacement(SaveJournal& journal, std::vector<StagedFile>& staged, const std::vector<fs::path>& targets,
                const std::vector<FoundFile>& found, const std::vector<std::pair<std::size_t, std::size_t>>& places,
                std::vector<std::size_t> pairs, std::vector<bool> lists, const std::vector<FolderPlace>& folders, bool& committing)
        : journal_(journal), staged_(staged), targets_(targets), found_(found), places_(places), pairs_(std::move(pairs)),
          lists_(std::move(lists)), folders_(folders), committing_(committing), because_(staged.size()), committed_(staged.size()) {}

    std::string Run() {
        for (std::size_t i = 0; i < staged_.size(); ++i) {
            try {
                SaveStep::Replacing();
                // Before the first replace the save can still be undone; after, it is finished
                // through the folders it holds, wherever they went.
                if (i == 0) StopIfMoved(folders_);
                if (i == 0) RefuseChangedMeanwhile(targets_, found_);
                ReplaceOrKeep(i);
            } catch (const vb::Error& error) {
                Failed(i, error);
            }
        }
        return text_;
    }

private:
    std::string Name(std::size_t i) const { return targets_[i].filename().string(); }
    std::string Changed(std::size_t i) const { return ChangeMeanwhile(found_[i], targets_[i]) + ", and was kept"; }
    // Why the file `i` stays as it is with the other file of its form, `pair`: a file the save was
    // to make, still not there, is not made.
    std::string KeptWith(std::size_t i, std::size_t pair) const {
        const bool neverThere = found_[i].Nothing() && found_[i].StillAt(targets_[i]);
        return (neverThere ? " was not made, to stay with " : " was kept with ") + Name(pair) + ", which belongs with it";
    }
    // A new file of the save (none was there when it was checked) that it did not write, or kNoPair.
    std::size_t NewFileNotWritten() const {
        for (std::size_t j = 0; j < staged_.size(); ++j)
            if (found_[j].Nothing() && !because_[j].empty()) return j;
        return kNoPair;
    }
    bool Replaced(std::size_t i) const { return committed_[i].has_value(); }
    void Say(const std::string& sentence) { text_ += (text_.empty() ? "" : " ") + sentence; }

    void ReplaceOrKeep(std::size_t i) {
        const std::size_t pair = pairs_[i];
        if (because_[i].empty() && !found_[i].StillAt(targets_[i])) because_[i] = Changed(i);
        if (const std::size_t unwritten = NewFileNotWritten(); because_[i].empty() && lists_[i] && unwritten != kNoPair)
            because_[i] = " was kept as it was, for it would list a new component whose file " + Name(unwritten) +
                          " this save did not write";
        if (!because_[i].empty()) return Keep(i);
        if (pair != kNoPair && pair > i) {
            // The first of a form's files: the other is checked too, before either is replaced.
            if (!found_[pair].StillAt(targets_[pair])) {
                because_[pair] = Changed(pair);
                because_[i] = KeptWith(i, pair);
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
            because_[i] = KeptWith(i, pair);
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
            const char* asItWas = found_[pair].Nothing() ? " was removed, as it was not there before this save, to stay with it"
                                                         : " was put back as it was, to stay with it";
            putBack = committed_[pair]->StillAt(targets_[pair])
                          ? targets_[pair].string() + asItWas + "; this save's copy of it is " + staged_[pair].PutBack().string() + "."
                          : targets_[pair].string() + " was changed by another program after this save replaced it, and was kept; "
                                                      "this save's copy of it is " + staged_[pair].SetAsideCommitted().string() + ".";
        } else if (pair != kNoPair && because_[pair].empty()) {
            because_[pair] = KeptWith(pair, i);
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
    const std::vector<bool> lists_;
    const std::vector<FolderPlace>& folders_;
    bool& committing_;  // turns false where the save is undone after all (nothing replaced)
    std::vector<std::string> because_;  // why a file is kept as it is; "" when it is not
    std::vector<std::optional<FoundFile>> committed_;  // what a replaced file of a form held once replaced
    std::string text_;
};

// Steps 3 to 5 of a save whose folders are locked: what was kept as another program left it, or
// "" (see Replacement). `targets` lead to the files through the folders the save holds (see
// FolderPlace). `committing` says whether the save is finished, never undone, from where it stopped.
std::string CheckStageAndReplace(const std::vector<SaveTransaction::File>& files, const SaveTransaction::Check& check,
                                 const std::vector<fs::path>& targets, const std::vector<SaveJournal::Part>& parts,
                                 const std::vector<fs::path>& folderOf, const std::set<fs::path>& folders,
                                 const std::vector<FolderPlace>& folderPlaces, bool& committing) {
    StopIfMoved(folderPlaces);
    try {
        std::set<fs::path> own;
        for (const SaveJournal::Part& part : parts) own.insert(part.folder);
        SaveJournal::Recover(folders, own);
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
    std::vector<bool> inPlace, lists;
    for (const StagedFile& file : staged) inPlace.push_back(file.InPlace());
    for (const SaveTransaction::File& file : files) lists.push_back(file.listsNewFiles);
    journal.MarkCommitting(ByPart(parts, places, inPlace), ByPart(parts, places, found));
    committing = true;
    SaveStep::Reached("committing");

    std::string keptText =
        Replacement(journal, staged, targets, found, places, PairsOf(files), std::move(lists), folderPlaces, committing).Run();
    SaveStep::Reached("replaced");
    journal.Finish();
    return keptText;
}

// `text` with each path through a held folder (FolderPlace::Through) given as the folder's own
// (a folder spelled as nothing, the current one, with its separator).
std::string AsShown(std::string text, const std::vector<FolderPlace>& folderPlaces) {
    for (const FolderPlace& folder : folderPlaces) {
        const std::string through = folder.Through().string(), shown = folder.Shown().string();
        if (through == shown) continue;
        for (std::size_t at = 0; (at = text.find(through, at)) != std::string::npos;) {
            std::size_t end = at + through.size();
            if (end < text.size() && text[end] != '/') {
                at = end;
                continue;
            }
            if (shown.empty() && end < text.size()) ++end;
            text.replace(at, end - at, shown);
            at += shown.size();
        }
    }
    return text;
}

}  // namespace

void SaveTransaction::Write(const std::vector<File>& files, const Check& check) {
    std::vector<fs::path> resolved;
    for (const File& file : files) {
        resolved.push_back(StagedFile::Resolve(file.path));
        StagedFile::CheckWritable(resolved.back());
    }
    std::vector<fs::path> folderOf;
    std::vector<SaveJournal::Part> parts = PartsOf(resolved, folderOf);
    for (const SaveJournal::Part& part : parts) StagedFile::CheckFolder(part.folder, part.folder / part.names.front());

    // The save's folders held from before they are locked to its end: every file is written
    // through them, and where one is moved or renamed meanwhile, the save knows where it went.
    std::vector<FolderPlace> folderPlaces;
    for (SaveJournal::Part& part : parts) {
        const auto first = std::find(folderOf.begin(), folderOf.end(), part.folder);
        part.place = folderPlaces.emplace_back(part.folder, resolved[first - folderOf.begin()].parent_path()).Through();
    }
    std::vector<fs::path> targets;
    for (std::size_t i = 0; i < resolved.size(); ++i)
        for (const SaveJournal::Part& part : parts)
            if (part.folder == folderOf[i]) targets.push_back(part.Place() / resolved[i].filename());

    std::set<fs::path> folders(folderOf.begin(), folderOf.end());
    const std::vector<shell::FileLock> locks = LockWithEndedSaves(folders);
    SaveStep::Reached("locked");
    bool committing = false;
    std::string keptText;
    try {
        keptText = CheckStageAndReplace(files, check, targets, parts, folderOf, folders, folderPlaces, committing);
    } catch (const vb::Error& error) {
        const std::string description = AsShown(error.Description(), folderPlaces);
        const FolderPlace* moved = MovedFolder(folderPlaces);
        if (!moved) vb::Raise(error.Number(), description);
        if (!committing) vb::Raise(vb::err::PathFileAccessError, MovedText(*moved) + "; nothing was saved.");
        vb::Raise(error.Number(), MovedText(*moved) + ": " + description);
    }
    keptText = AsShown(keptText, folderPlaces);
    if (const FolderPlace* moved = MovedFolder(folderPlaces))
        vb::Raise(vb::err::PathFileAccessError, MovedText(*moved) + "; the save was finished there." +
                                                    (keptText.empty() ? "" : " " + keptText + " The save's other files were saved."));
    if (!keptText.empty()) vb::Raise(vb::err::PathFileAccessError, keptText + " The save's other files were saved.");
}

std::vector<std::string> SaveTransaction::Recover(const std::vector<fs::path>& files, SaveJournal::Reach reach) {
    std::set<fs::path> folders;
    for (const fs::path& file : files) {
        std::error_code ec;
        const fs::path target = fs::is_symlink(file, ec) ? fs::weakly_canonical(file, ec) : file;
        folders.insert(RealFolderOf(ec ? file : target));
    }
    const std::set<fs::path> opened = folders;
    const std::vector<shell::FileLock> locks = LockWithEndedSaves(folders);
    return SaveJournal::Recover(folders, opened, {files.begin(), files.end()}, reach);
}

}  // namespace vbide
