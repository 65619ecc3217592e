#include "platform/vbide/SaveJournal.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/vb/Error.h"
#include "platform/vbide/AtomicFile.h"
#include "platform/vbide/CompanionFiles.h"
#include "platform/vbide/FileObstacle.h"
#include "platform/vbide/FoundFile.h"
#include "platform/vbide/SaveStep.h"
#include "platform/vbide/StagedFile.h"

namespace vbide {

namespace fs = std::filesystem;

namespace {

// The record's name: the prefix and six letters or digits.
constexpr std::string_view kRecordPrefix = ".quorvanta-save.";
constexpr std::size_t kTagLength = 6;
// The record's text: a header with the number of names, each name ended by a NUL (a name holds
// any other byte). A record of a save of several folders then says which record decides
// ("of FOLDER" and a NUL, the deciding record's folder relative to this record's own), or, in
// the one that decides, which other folders the save wrote in ("with COUNT", a line end, each
// folder relative to the deciding record's own and ended by a NUL): a project folder copied or
// moved with its subfolders (`cp -a`, `tar`, `mv`) names its own folders, never the original's.
// Records of earlier versions name the folders by their absolute paths. Once every staged file is written:
// "staged " with one letter a name ('r' renamed over, 'p' written in place) and a line end, then
// for each name a line with the file the save found there (FoundFile: "-" none; else its device,
// inode, size, time of modification in nanoseconds and the hash of its bytes, which an earlier
// version's line has not); in the deciding record, "commit" and a line end.
// Each file written in place is announced by "writing INDEX" and a line end before it is.
// A deciding record kept by a recovery that settled its own folder's part while another folder
// of the save could not be (missing, or not to be written here) ends in "settled" and a line
// end, so that a later recovery tells only what it does itself; so does a record of another folder
// once a recovery told that its part waits for the deciding folder, which is missing.
// Records of earlier versions ended in "commit " with the letters, and nothing else.
constexpr std::string_view kHeader = "quorvanta save ";
constexpr std::string_view kOf = "of ";
constexpr std::string_view kWith = "with ";
constexpr std::string_view kStaged = "staged ";
constexpr std::string_view kCommit = "commit\n";
constexpr std::string_view kOldCommit = "commit ";
constexpr std::string_view kWriting = "writing ";
constexpr std::string_view kSettled = "settled\n";
// No record this program writes is larger (9,999 names and folders of the longest lengths).
constexpr std::size_t kMaxRecordBytes = 64u << 20;
// The other folders a recovery follows from one folder's records, at most.
constexpr std::size_t kMaxFolders = 9999;

bool IsRecordName(std::string_view name) {
    if (name.size() != kRecordPrefix.size() + kTagLength || !name.starts_with(kRecordPrefix)) return false;
    for (char c : name.substr(kRecordPrefix.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string NewTag() {
    static constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937_64 random{std::random_device{}() ^ (static_cast<std::uint64_t>(::getpid()) << 32)};
    std::string tag;
    for (std::size_t i = 0; i < kTagLength; ++i) tag += letters[random() % letters.size()];
    return tag;
}

void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Gives the complete file open as `fd`, which has no name yet, the name `file`.
bool LinkUnnamed(int fd, const fs::path& file) {
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, file.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != ENOENT) return false;
    // No /proc: root may link the open file itself.
    return ::linkat(fd, "", AT_FDCWD, file.c_str(), AT_EMPTY_PATH) == 0;
}

// Makes the record `file` holding `text`, whole or not at all: written and flushed under no name
// first. Where the file system has no unnamed files, it is made under its name and written.
// The open record, or -1 with errno set (EEXIST: the name is taken).
int MakeRecordFile(const fs::path& file, std::string_view text) {
    int fd = ::open(file.parent_path().c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0644);
    const bool unnamed = fd >= 0;
    if (!unnamed && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return -1;
    if (!unnamed) fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    // Readable by those who may read the folder: whoever opens the project next finishes it.
    ::fchmod(fd, 0644);
    if (AtomicFile::WriteAll(fd, text) && ::fsync(fd) == 0 && (!unnamed || LinkUnnamed(fd, file))) return fd;
    const int error = errno;
    if (!unnamed) ::unlink(file.c_str());
    ::close(fd);
    errno = error;
    return -1;
}

// A name a record may list: a file of the record's own folder.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

struct Record {
    std::vector<std::string> names;
    std::optional<fs::path> decider;  // the folder of the record that decides, when another, as named
    std::vector<fs::path> others;     // in the deciding record: the save's other folders, as named
    std::optional<std::string> modes;  // set once staged
    std::vector<std::string> found;    // by name, once staged (empty in an earlier version's record)
    bool committing = false;
    std::vector<bool> writing;  // by name: written in place when the save ended
    bool settled = false;       // in a deciding record: its own folder's part was settled and told
    bool awaitingTold = false;  // in another: that its part waits for the missing deciding folder was told
};

// Takes `prefix` off `text`; false when it does not start so.
bool Take(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// A number of one to four digits ended by a line end.
std::optional<std::size_t> TakeNumberLine(std::string_view& text) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos || end == 0 || end > 4) return std::nullopt;
    std::size_t number = 0;
    for (char c : text.substr(0, end)) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + static_cast<std::size_t>(c - '0');
    }
    text.remove_prefix(end + 1);
    return number;
}

std::optional<std::string> TakeUntil(std::string_view& text, char end) {
    const std::size_t at = text.find(end);
    if (at == std::string_view::npos) return std::nullopt;
    std::string taken(text.substr(0, at));
    text.remove_prefix(at + 1);
    return taken;
}

// A folder a record names: relative to the record's own folder, or (in an earlier version's
// record) by its absolute path.
std::optional<fs::path> TakeFolder(std::string_view& text) {
    std::optional<std::string> folder = TakeUntil(text, '\0');
    if (!folder || folder->empty()) return std::nullopt;
    return fs::path(*folder);
}

// What follows the names once staged. A section cut short (a power cut while it was appended)
// ends the record there: a save not marked committing was never committing.
void TakeStagedSections(std::string_view text, Record& record) {
    const std::size_t count = record.names.size();
    if (!Take(text, kStaged)) return;
    std::optional<std::string> modes = TakeUntil(text, '\n');
    if (!modes || modes->size() != count || modes->find_first_not_of("rp") != std::string::npos) return;
    std::vector<std::string> found;
    for (std::size_t i = 0; i < count; ++i) {
        std::optional<std::string> line = TakeUntil(text, '\n');
        if (!line || !FoundFile::IsLine(*line)) return;
        found.push_back(*line + '\n');
    }
    record.modes = std::move(modes);
    record.found = std::move(found);
    record.writing.assign(count, false);
    record.committing = !record.decider && Take(text, kCommit);
    while (Take(text, kWriting)) {
        const std::optional<std::size_t> index = TakeNumberLine(text);
        if (!index || *index >= count) return;
        record.writing[*index] = true;
    }
}

// Whether a record's text ends with the mark of a recovery that settled the deciding folder's
// part (after a name, a folder or a line).
bool EndsSettled(std::string_view text) {
    return text.ends_with(kSettled) && text.size() > kSettled.size() &&
           (text[text.size() - kSettled.size() - 1] == '\n' || text[text.size() - kSettled.size() - 1] == '\0');
}

std::optional<Record> ParseRecord(std::string_view text) {
    const bool settled = EndsSettled(text);
    if (!Take(text, kHeader)) return std::nullopt;
    const std::optional<std::size_t> count = TakeNumberLine(text);
    if (!count) return std::nullopt;
    Record record;
    for (std::size_t i = 0; i < *count; ++i) {
        std::optional<std::string> name = TakeUntil(text, '\0');
        if (!name || !IsPlainName(*name)) return std::nullopt;
        record.names.push_back(std::move(*name));
    }
    // An earlier version's record: a commit line cut short is no commit.
    if (text.starts_with(kOldCommit)) {
        if (text.size() == kOldCommit.size() + *count + 1 && text.back() == '\n') {
            std::string modes(text.substr(kOldCommit.size(), *count));
            if (modes.find_first_not_of("rp") == std::string::npos) record.modes = std::move(modes);
            record.committing = record.modes.has_value();
            record.writing.assign(*count, false);
        }
        return record;
    }
    if (Take(text, kOf)) {
        record.decider = TakeFolder(text);
        if (!record.decider) return std::nullopt;
    } else if (Take(text, kWith)) {
        const std::optional<std::size_t> others = TakeNumberLine(text);
        if (!others) return std::nullopt;
        for (std::size_t i = 0; i < *others; ++i) {
            std::optional<fs::path> folder = TakeFolder(text);
            if (!folder) return std::nullopt;
            record.others.push_back(std::move(*folder));
        }
    }
    TakeStagedSections(text, record);
    record.settled = settled && !record.decider;
    record.awaitingTold = settled && record.decider;
    return record;
}

// The record at `file` when it is one of ours: a plain file no larger than any this program
// writes, that parses.
std::optional<Record> ReadRecord(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::string text;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) <= kMaxRecordBytes) {
        text.resize(static_cast<std::size_t>(info.st_size) + 1);
        std::size_t filled = 0;
        for (ssize_t got; filled < text.size() && (got = ::read(fd, text.data() + filled, text.size() - filled)) != 0;) {
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) break;
            filled += static_cast<std::size_t>(got);
        }
        text.resize(filled > static_cast<std::size_t>(info.st_size) ? 0 : filled);  // it grew: not ours
    }
    ::close(fd);
    return text.empty() ? std::nullopt : ParseRecord(text);
}

fs::path RealFolder(const fs::path& folder) {
    std::error_code ec;
    fs::path real = fs::canonical(folder, ec);
    return ec ? fs::path() : real;
}

// The real folder that a record in the folder `recordFolder` names as `named`: relative to the
// record's folder, or by an earlier version's absolute path; empty when there is none.
fs::path FolderNamed(const fs::path& recordFolder, const fs::path& named) {
    return RealFolder(named.is_absolute() ? named : recordFolder / named);
}

// How a record in the folder `from` names the folder `to` (both real paths): relative to its own.
std::string NameOfFolder(const fs::path& from, const fs::path& to) {
    const fs::path relative = to.lexically_relative(from);
    return (relative.empty() ? to : relative).string();
}

// Whether `folder` holds a record of the save whose records are named `name` (one cut short
// included): a folder without one holds nothing of that save, so that a save is known in its
// folders by the name its records share.
bool HoldsRecordOf(const fs::path& folder, const std::string& name) {
    struct stat info {};
    return !folder.empty() && ::lstat((folder / name).c_str(), &info) == 0;
}

// The deciding record of the save `name` in the real folder `decider`, where there is one.
std::optional<Record> DecidingRecordIn(const fs::path& decider, const std::string& name) {
    if (decider.empty()) return std::nullopt;
    std::optional<Record> record = ReadRecord(decider / name);
    if (record && record->decider) return std::nullopt;
    return record;
}

// The real folders that the deciding record `record` in the folder `decider` names.
std::vector<fs::path> FoldersNamedBy(const fs::path& decider, const Record& record) {
    std::vector<fs::path> folders;
    for (const fs::path& other : record.others) folders.push_back(FolderNamed(decider, other));
    return folders;
}

// Whether nothing at all is at the place where a record in the real folder `recordFolder` names
// the folder `named`: the folder was moved or renamed away (not merely unreadable).
bool Gone(const fs::path& recordFolder, const fs::path& named) {
    struct stat info {};
    return ::lstat((named.is_absolute() ? named : recordFolder / named).c_str(), &info) != 0 && errno == ENOENT;
}

// Whether the real folder `folder` holds a record of the save `name` that names `decider` as the
// folder of its deciding record, or names a folder that is gone: the deciding record's folder,
// moved or renamed alone after the save ended (the record names it by its old place), where no
// other deciding record of the save can be.
bool NamesAsDecider(const fs::path& folder, const fs::path& decider, const std::string& name) {
    if (folder.empty()) return false;
    const std::optional<Record> record = ReadRecord(folder / name);
    return record && record->decider &&
           (FolderNamed(folder, *record->decider) == decider || Gone(folder, *record->decider));
}

// Whether the deciding record of the save `name` in the real folder `decider` names the real
// folder `part` back.
bool NamedBack(const fs::path& part, const fs::path& decider, const std::string& name) {
    const std::optional<Record> record = DecidingRecordIn(decider, name);
    if (!record) return false;
    const std::vector<fs::path> named = FoldersNamedBy(decider, *record);
    return std::find(named.begin(), named.end(), part) != named.end();
}

// The records in `folder`, by their names.
std::vector<std::string> RecordNamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (IsRecordName(it->path().filename().string())) names.push_back(it->path().filename().string());
    return names;
}

// A staged file a record names, if it is there as a plain file.
bool StagedFileExists(const fs::path& file) {
    struct stat info {};
    return ::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Puts the staged file of a committing save in its place, as the save would have.
void FinishReplacing(const fs::path& staged, const fs::path& target, char mode) {
    if (mode == 'r') {
        if (::rename(staged.c_str(), target.c_str()) != 0) AtomicFile::RaiseAccessError(target, std::strerror(errno));
        return;
    }
    bool touched = false;
    StagedFile::WriteInPlace(target, AtomicFile::Read(staged), touched);
    ::unlink(staged.c_str());
}

// One folder's record of an ended save.
struct FoundRecord {
    fs::path folder;
    fs::path file;
    Record record;
};

std::string NamesText(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// A file of a committing save that its staged copy is still to replace.
struct PendingFile {
    const FoundRecord* part;
    std::size_t index;
    fs::path staged;
    bool changed;      // since the save found it: it stays, and so does its staged copy, aside
    std::string with;  // the file of its form it stays with, when it is kept for that one
    const std::string& Name() const { return part->record.names[index]; }
};

// The files of a committing save still to replace, decided for the whole save before any is
// replaced: a file whose bytes are not those the save found (one an editor or a checkout made
// since) is kept, and so is a form whose other file is kept, in whichever folder that file is:
// never one save's .frm with another's .frx.
std::vector<PendingFile> PendingFiles(const std::vector<FoundRecord>& parts, const std::string& suffix) {
    std::vector<PendingFile> pending;
    for (const FoundRecord& part : parts) {
        const Record& record = part.record;
        if (!record.modes) continue;
        for (std::size_t i = 0; i < record.names.size(); ++i) {
            fs::path staged = part.folder / StagedFile::TemporaryName(record.names[i], suffix);
            if (!StagedFileExists(staged)) continue;
            const bool changed = !record.found.empty() && !record.writing[i] &&
                                 !FoundFile::Holds(record.found[i], part.folder / record.names[i]);
            pending.push_back({&part, i, std::move(staged), changed, {}});
        }
    }
    for (PendingFile& file : pending)
        for (const PendingFile& other : pending)
            if (other.changed && !file.changed && CompanionFiles::ArePair(file.Name(), other.Name())) file.with = other.Name();
    return pending;
}

// The bytes of the plain file `file`; nothing when there is none, or it cannot be read.
std::optional<std::string> BytesAt(const fs::path& file) {
    if (!StagedFileExists(file)) return std::nullopt;
    try {
        return AtomicFile::Read(file);
    } catch (const vb::Error&) {
        return std::nullopt;
    }
}

// A file of a committing save replaced as the first of its form's two files while the other was
// still to come: what it replaced and what it put there are kept (StagedFile::CommitKeepingPrevious)
// until the other is decided. The other is replaced only where it is as the save found it and the
// first still holds what the save put there; else the other is kept, and so is the first: put back
// as it was where it still holds the save's copy, left as it is where another program wrote it.
// A sentence in `kept` for each file that is not the save's.
void DecideFirstOfForm(const FoundRecord& part, std::size_t index, const std::string& suffix, std::vector<PendingFile>& pending,
                       std::vector<std::string>& kept) {
    const std::string& name = part.record.names[index];
    const fs::path target = part.folder / name, staged = part.folder / StagedFile::TemporaryName(name, suffix);
    PendingFile* other = nullptr;
    for (PendingFile& file : pending)
        if (CompanionFiles::ArePair(name, file.Name())) other = &file;
    const std::optional<std::string> now = BytesAt(target);
    const bool saves = now && now == BytesAt(StagedFile::CommittedName(staged));
    if (!other || (saves && !other->changed && other->with.empty())) return StagedFile::DropPrevious(staged);
    if (!other->changed && other->with.empty()) other->with = name;
    const std::string putBack = " was put back as it was before the save, to stay with " + other->Name();
    if (saves) {
        const bool inPlace = (*part.record.modes)[index] == 'p';
        kept.push_back(name + putBack + "; the save's copy of it is " + StagedFile::PutBack(staged, target, inPlace).string());
        return;
    }
    const bool before = now == BytesAt(StagedFile::PreviousName(staged));
    kept.push_back(name + (before ? putBack : " was changed after the save ended and was kept") + "; the save's copy of it is " +
                   StagedFile::SetAsideCommitted(staged).string());
}

// Finishes a committing save: each file still to replace is replaced, or kept when it changed
// since, with a sentence in `kept`; the records' parts without staged files are undone.
void FinishSave(const std::vector<FoundRecord>& parts, const std::string& suffix, std::vector<std::string>& kept) {
    std::vector<PendingFile> pending = PendingFiles(parts, suffix);
    // The first files of forms first: a recovery that ends while it puts one back finds the other
    // still to decide.
    for (const FoundRecord& part : parts)
        for (std::size_t i = 0; part.record.modes && i < part.record.names.size(); ++i) {
            const fs::path staged = part.folder / StagedFile::TemporaryName(part.record.names[i], suffix);
            if (!StagedFileExists(staged) && StagedFileExists(StagedFile::CommittedName(staged)))
                DecideFirstOfForm(part, i, suffix, pending, kept);
        }
    for (const PendingFile& file : pending) {
        const Record& record = file.part->record;
        if (!file.changed && file.with.empty()) {
            FinishReplacing(file.staged, file.part->folder / file.Name(), (*record.modes)[file.index]);
            continue;
        }
        kept.push_back(file.Name() + (file.changed ? " was changed after the save ended and was kept"
                                                   : " was kept with " + file.with + ", which belongs with it") +
                       "; the save's copy of it is " + StagedFile::SetAside(file.staged).string());
    }
}

void UndoPart(const FoundRecord& part, const std::string& suffix) {
    for (const std::string& name : part.record.names) {
        const fs::path staged = part.folder / StagedFile::TemporaryName(name, suffix);
        if (StagedFileExists(staged)) ::unlink(staged.c_str());
    }
}

// What a save kept of the first of a form's files while it replaced them, which stays when the
// save ended before it decided the form (StagedFile::CommitKeepingPrevious).
void DropKeptForForms(const FoundRecord& part, const std::string& suffix) {
    for (const std::string& name : part.record.names) StagedFile::DropPrevious(part.folder / StagedFile::TemporaryName(name, suffix));
}

// A record of an ended save that was being written when the save ended, in a folder the save's
// other records name, under the name they share (where the file system has no unnamed files, a
// record is written under its name): it is ours though it does not parse, and it goes.
void RemoveRecordCutShort(const fs::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) <= kMaxRecordBytes &&
        !ReadRecord(file))
        ::unlink(file.c_str());
}

// A part of an ended save found without a deciding record that names its folder back (a folder
// renamed alone, or copied beside the original): whether the save was to be finished cannot be
// told, so nothing of it is put in place and none of its new bytes are removed. A form whose first
// file was replaced while its other is still to come is put back as it was, so that the two
// files stay of one save; each staged copy (and the copy of the form's file put back) is set
// beside its file under a name the user sees, with a sentence in `kept`. Copies of a save that
// never reached its commit point (its record has no staged section) are no save's new bytes, and go.
void KeepStrayCopies(const FoundRecord& part, const std::string& suffix, std::vector<std::string>& kept) {
    const Record& record = part.record;
    const auto stagedOf = [&](const std::string& name) { return part.folder / StagedFile::TemporaryName(name, suffix); };
    for (std::size_t i = 0; record.modes && i < record.names.size(); ++i) {
        const std::string& name = record.names[i];
        const fs::path staged = stagedOf(name);
        if (StagedFileExists(staged) || !StagedFileExists(StagedFile::CommittedName(staged))) continue;
        const auto other = std::find_if(record.names.begin(), record.names.end(), [&](const std::string& candidate) {
            return CompanionFiles::ArePair(name, candidate) && StagedFileExists(stagedOf(candidate));
        });
        if (other == record.names.end()) {
            StagedFile::DropPrevious(staged);
            continue;
        }
        const bool inPlace = (*record.modes)[i] == 'p';
        kept.push_back(name + " was put back as it was before the save, to stay with " + *other + "; the save's copy of it is " +
                       StagedFile::PutBack(staged, part.folder / name, inPlace).string());
    }
    for (const std::string& name : record.names) {
        const fs::path staged = stagedOf(name);
        if (!StagedFileExists(staged)) continue;
        if (!record.modes) {
            ::unlink(staged.c_str());
            continue;
        }
        kept.push_back("the save's copy of " + name + " is " + StagedFile::SetAside(staged).string());
    }
}

// What a note says of an ended save: finished, undone (nothing of it was replaced), or found
// without a deciding record that names its folder back, whose files are left as they are and
// whose copies are kept beside them.
enum class Outcome { Finished, Undone, Undecided };

// What stops a recovery from settling every folder of a save: the folders its deciding record
// names that are missing (moved or renamed away), and those whose part this user may not settle
// (a folder it may not write, a record or a staged file of the save it may not remove: see
// ObstacleToSettle; where files of the save are still to be put there, the save is not recovered
// at all, see Blocked). While any is, the deciding record stays, so that the save is settled in
// that folder when it is back (or opened by one who may settle it).
struct Unsettled {
    std::vector<fs::path> missing;
    std::vector<std::string> left;  // what stands in the way there (FileObstacle::Text)
    bool Any() const { return !left.empty() || !missing.empty(); }
};

// How much of a save one recovery settles, as its note tells it.
struct Extent {
    fs::path decider;          // the deciding record's folder
    bool decidedHere = true;   // its part is settled here (else by its own folder's project)
    bool toldBefore = false;   // an earlier recovery settled that part and told it (Record::settled)
    bool othersTold = false;   // an earlier recovery settled another folder's part (its record is gone)
    Unsettled unsettled;
    bool KeepsDecider() const { return decidedHere && unsettled.Any(); }
};

// The sentence that ends the note of a save recovered in part: where its deciding record stays,
// and which of its folders are missing or may not be written here.
std::string UnsettledText(const Extent& extent) {
    std::string text = "the record that decides it stays in " + extent.decider.string() + " until every folder of the save is settled";
    std::vector<std::string> reasons;
    for (const fs::path& folder : extent.unsettled.missing) reasons.push_back(folder.string() + " is missing (moved or renamed away)");
    for (const std::string& obstacle : extent.unsettled.left) reasons.push_back(obstacle);
    for (std::size_t i = 0; i < reasons.size(); ++i) text += (i == 0 ? ": " : "; ") + reasons[i];
    return text;
}

// Marks a record kept by a recovery as told (Record::settled, Record::awaitingTold); false where
// this user may not write it (another user's record): what it keeps is then not told by this
// user, whose later opens could not know they told it, but by the one who settles the rest.
bool MarkSettled(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    const bool marked = AtomicFile::WriteAll(fd, kSettled) && ::fsync(fd) == 0;
    ::close(fd);
    return marked;
}

// The opening words of a note: the whole save, the rest of one told in part before, or a part.
std::string Opening(Outcome outcome, const Extent& extent) {
    static constexpr std::string_view done[] = {"finished: ", "undone: "};
    if (outcome == Outcome::Undecided)
        return "Part of a save that ended halfway was found without a record that decides it and names its folder, so it "
               "was neither finished nor undone; its files are left as they are, and the save's copies of them are kept beside "
               "them: ";
    const std::string what = std::string(done[static_cast<int>(outcome)]);
    if (!extent.decidedHere || extent.unsettled.Any()) return "Part of a save that ended halfway was " + what;
    return std::string(extent.toldBefore || extent.othersTold ? "The rest of a save" : "A save") + " that ended halfway was " + what;
}

// Finishes or undoes one ended save from its records (the deciding one last); a sentence saying
// what this recovery did, or "" where it did nothing to tell (the deciding folder's part, told
// by an earlier recovery, is not told again). Where the extent keeps the deciding record (a
// folder of the save this recovery cannot settle), it stays, marked as told.
std::string RecoverSave(const std::vector<FoundRecord>& parts, Outcome outcome, const std::string& suffix, const Extent& extent = {}) {
    const bool committing = outcome == Outcome::Finished;
    std::vector<std::string> kept;
    if (committing) FinishSave(parts, suffix, kept);
    for (const FoundRecord& part : parts) {
        if (outcome == Outcome::Undecided) {
            KeepStrayCopies(part, suffix, kept);
            continue;
        }
        if (!committing || !part.record.modes) UndoPart(part, suffix);
        DropKeptForForms(part, suffix);
    }
    std::string where;
    for (const FoundRecord& part : parts) {
        SyncFolder(part.folder);
        const bool decides = !extent.decider.empty() && RealFolder(part.folder) == extent.decider;
        if (decides && extent.KeepsDecider()) {
            if (!extent.toldBefore && !MarkSettled(part.file)) continue;
        } else {
            ::unlink(part.file.c_str());
        }
        if (decides && extent.toldBefore) continue;
        where += (where.empty() ? "" : "; ") + NamesText(part.record.names) + " in " + part.folder.string();
    }
    if (where.empty() && kept.empty()) return "";
    std::string note = Opening(outcome, extent) + where;
    for (const std::string& sentence : kept) note += "; " + sentence;
    if (extent.KeepsDecider()) note += "; " + UnsettledText(extent);
    if (!extent.decidedHere) note += "; the save is decided in " + extent.decider.string() + ", whose project settles the rest of it";
    return note;
}

// The text a record of the part `p` of a save starts with: the names of its files, and in a save
// of several folders, the deciding record's folder, or (in that record) the others.
std::string RecordText(const std::vector<SaveJournal::Part>& parts, std::size_t p) {
    std::string text = std::string(kHeader) + std::to_string(parts[p].names.size()) + "\n";
    for (const std::string& name : parts[p].names) text += name + '\0';
    if (p + 1 < parts.size()) {
        text += std::string(kOf) + NameOfFolder(parts[p].folder, parts.back().folder) + '\0';
    } else if (parts.size() > 1) {
        text += std::string(kWith) + std::to_string(parts.size() - 1) + "\n";
        for (std::size_t o = 0; o + 1 < parts.size(); ++o) text += NameOfFolder(parts.back().folder, parts[o].folder) + '\0';
    }
    return text;
}

}  // namespace

SaveJournal::SaveJournal(std::vector<Part> parts) : parts_(std::move(parts)) {
    // The deciding record first: a kill while the others are made leaves it, naming their folders,
    // so that the program that opens its folder finds every record the save made.
    std::vector<std::size_t> order{parts_.size() - 1};
    for (std::size_t p = 0; p + 1 < parts_.size(); ++p) order.push_back(p);
    for (int attempt = 0; records_.empty(); ++attempt) {
        suffix_ = std::string(kRecordPrefix) + NewTag();
        records_.assign(parts_.size(), {});
        for (std::size_t made = 0; made < order.size(); ++made) {
            const std::size_t p = order[made];
            if (parts_.size() > 1) SaveStep::Recording(made + 1);
            const std::string text = RecordText(parts_, p);
            const fs::path file = parts_[p].Place() / suffix_;
            const int fd = MakeRecordFile(file, text);
            if (fd < 0) {
                const int error = errno;
                Remove();
                if (error != EEXIST || attempt > 100) AtomicFile::RaiseCannotCreateBeside(parts_[p].folder / parts_[p].names.front(), error);
                break;
            }
            records_[p] = {file, fd, text.size()};
        }
    }
    for (const Part& part : parts_) SyncFolder(part.Place());
}

SaveJournal::SaveJournal(SaveJournal&& other) noexcept
    : parts_(std::move(other.parts_)), records_(std::move(other.records_)), suffix_(std::move(other.suffix_)) {
    other.records_.clear();
}

SaveJournal::~SaveJournal() { Remove(); }

void SaveJournal::Remove() {
    for (const OpenRecord& record : records_)
        if (record.fd >= 0) ::unlink(record.file.c_str());
    Close();
}

void SaveJournal::Close() {
    for (OpenRecord& record : records_) {
        if (record.fd >= 0) ::close(record.fd);
        record.fd = -1;
    }
    records_.clear();
}

void SaveJournal::MarkCommitting(const std::vector<std::vector<bool>>& inPlace,
                                 const std::vector<std::vector<FoundFile>>& found) {
    for (std::size_t p = 0; p < parts_.size(); ++p) {
        const bool decides = p + 1 == parts_.size();
        std::string text(kStaged);
        for (bool place : inPlace[p]) text += place ? 'p' : 'r';
        text += '\n';
        for (const FoundFile& file : found[p]) text += file.Line();
        if (decides) text += kCommit;
        OpenRecord& record = records_[p];
        if (!AtomicFile::WriteAll(record.fd, text) || ::fsync(record.fd) != 0)
            AtomicFile::RaiseAccessError(parts_[p].folder / parts_[p].names.front(), std::strerror(errno));
        if (!decides) record.committedLength += text.size();
    }
}

void SaveJournal::MarkWriting(std::size_t part, std::size_t index) {
    const std::string text = std::string(kWriting) + std::to_string(index) + "\n";
    if (!AtomicFile::WriteAll(records_[part].fd, text) || ::fsync(records_[part].fd) != 0)
        AtomicFile::RaiseAccessError(parts_[part].folder / parts_[part].names[index], std::strerror(errno));
}

bool SaveJournal::Undo() {
    OpenRecord& decider = records_.back();
    if (::ftruncate(decider.fd, static_cast<off_t>(decider.committedLength)) == 0 && ::fsync(decider.fd) == 0) return true;
    return ::unlink(decider.file.c_str()) == 0;
}

void SaveJournal::Finish() {
    for (const Part& part : parts_) SyncFolder(part.Place());
    Remove();
}

void SaveJournal::Keep() { Close(); }

std::set<fs::path> SaveJournal::FoldersOfSavesIn(const fs::path& folder) {
    std::set<fs::path> folders;
    const fs::path real = RealFolder(folder);
    if (real.empty()) return folders;
    for (const std::string& name : RecordNamesIn(folder)) {
        const std::optional<Record> record = ReadRecord(folder / name);
        if (!record) continue;
        if (record->decider) {
            if (fs::path decider = FolderNamed(real, *record->decider); NamedBack(real, decider, name)) folders.insert(decider);
            continue;
        }
        // A record cut short under the save's name is the save's too (see RemoveRecordCutShort).
        for (const fs::path& other : FoldersNamedBy(real, *record))
            if ((NamesAsDecider(other, real, name) || (HoldsRecordOf(other, name) && !ReadRecord(other / name))) &&
                folders.size() < kMaxFolders)
                folders.insert(other);
    }
    folders.erase(real);
    return folders;
}

namespace {

// What stops this user from settling `part` of the save `suffix`, found for each of its files
// before any is changed: its folder, its record and what the save left beside its files are to be
// renamed or removed, and where the save is finished (`finishing`), each file still to be put in
// place (or put back) is renamed over or written in place as the save would have. None where the
// part can be settled whole.
FileObstacle ObstacleToSettle(const FoundRecord& part, const std::string& suffix, bool finishing) {
    if (FileObstacle folder = FileObstacle::ToChangeFolder(part.folder)) return folder;
    const Record& record = part.record;
    for (std::size_t i = 0; i < record.names.size(); ++i) {
        const fs::path staged = part.folder / StagedFile::TemporaryName(record.names[i], suffix);
        std::vector<fs::path> left;
        for (const fs::path& file : {staged, StagedFile::CommittedName(staged), StagedFile::PreviousName(staged)})
            if (StagedFileExists(file)) left.push_back(file);
        // The file itself first: the one a user knows.
        const fs::path target = part.folder / record.names[i];
        if (!left.empty() && finishing && record.modes)
            if (FileObstacle obstacle = (*record.modes)[i] == 'p' ? FileObstacle::ToWrite(target) : FileObstacle::ToRename(target))
                return obstacle;
        for (const fs::path& file : left)
            if (FileObstacle obstacle = FileObstacle::ToRename(file)) return obstacle;
    }
    return FileObstacle::ToRename(part.file);
}

// A part of a save whose deciding folder is missing (moved or renamed away), left as it is.
std::string AwaitingText(const FoundRecord& part) {
    return "Part of a save that ended halfway was left as it is: " + NamesText(part.record.names) + " in " + part.folder.string() +
           "; the save is decided in " + (part.folder / *part.record.decider).lexically_normal().string() +
           ", which is missing (moved or renamed away), and is finished or undone when that folder is back";
}

// Whether a save's files are still to be put in place in `part`'s folder, or put back: staged
// files, or what the save kept of a form's first file.
bool HasFilesToPut(const FoundRecord& part, const std::string& suffix) {
    for (const std::string& name : part.record.names) {
        const fs::path staged = part.folder / StagedFile::TemporaryName(name, suffix);
        if (StagedFileExists(staged) || StagedFileExists(StagedFile::CommittedName(staged)) ||
            StagedFileExists(StagedFile::PreviousName(staged)))
            return true;
    }
    return false;
}

// Whether one of `files` (real paths) is the file `name` of the real folder `folder`, or the other
// file of its form.
bool ReadsFile(const std::set<fs::path>& files, const fs::path& folder, const std::string& name) {
    for (const fs::path& file : files)
        if (file.parent_path() == folder && (file.filename() == name || CompanionFiles::ArePair(name, file.filename().string())))
            return true;
    return false;
}

// Whether any of `files` (real paths) is a file of one of `parts`, or the other file of its form.
bool HoldsFileOf(const std::vector<FoundRecord>& parts, const std::set<fs::path>& files) {
    for (const FoundRecord& part : parts) {
        const fs::path folder = RealFolder(part.folder);
        for (const std::string& name : part.record.names)
            if (ReadsFile(files, folder, name)) return true;
    }
    return false;
}

// One ended save as a recovery finds it: its records in the folders held, split by what the
// recovery does with them.
struct FoundSave {
    fs::path deciderFolder;
    std::string name;
    std::optional<Record> decider;
    std::vector<FoundRecord> own;     // the parts it finishes or undoes
    std::vector<FoundRecord> strays;  // parts in the opened folders that do not take part both ways
    std::vector<FoundRecord> others;  // parts that take part, left for their own folders' projects
    std::vector<fs::path> members;    // the folders that take part both ways, but the deciding one
    Extent extent;
    bool actsOnOwn = false;  // every folder of the save is held: the own parts are settled here
    bool Committing() const { return decider && decider->committing; }
    // Whether `part` (a stray) belongs to the save whose deciding folder is missing (moved or
    // renamed away), which no deciding record held here names back: it waits for that folder.
    bool Awaits(const FoundRecord& part) const {
        return deciderFolder.empty() && part.record.decider && Gone(RealFolder(part.folder), *part.record.decider);
    }
};

// The save `name` decided in `deciderFolder` as found in `parts`: which parts this recovery
// settles (`opened`: the folders it acts in; `held`: those it holds the locks of).
FoundSave Sorted(const fs::path& deciderFolder, const std::string& name, std::vector<FoundRecord>& parts,
                 const std::set<fs::path>& held, const std::set<fs::path>& opened) {
    FoundSave save;
    save.deciderFolder = deciderFolder;
    save.name = name;
    save.decider = DecidingRecordIn(deciderFolder, name);
    Extent& extent = save.extent;
    extent.decider = deciderFolder;
    extent.decidedHere = opened.contains(deciderFolder);
    extent.toldBefore = save.decider && save.decider->settled;
    // The folders that take part in the save both ways: named by the deciding record, and
    // naming it back; and those it names that are missing. A folder of a committed save whose
    // record is gone was settled, and told, by an earlier recovery.
    if (save.decider)
        for (const fs::path& named : save.decider->others) {
            const fs::path folder = FolderNamed(deciderFolder, named);
            if (folder.empty() && Gone(deciderFolder, named))
                extent.unsettled.missing.push_back((named.is_absolute() ? named : deciderFolder / named).lexically_normal());
            else if (NamesAsDecider(folder, deciderFolder, name))
                save.members.push_back(folder);
            else if (save.decider->committing && !HoldsRecordOf(folder, name))
                extent.othersTold = true;
        }
    for (FoundRecord& part : parts) {
        const fs::path real = RealFolder(part.folder);
        const bool member = save.decider && (real == deciderFolder || std::find(save.members.begin(), save.members.end(), real) !=
                                                                           save.members.end());
        if (!member) {
            if (opened.contains(real)) save.strays.push_back(std::move(part));
        } else if (extent.decidedHere || opened.contains(real)) {
            save.own.push_back(std::move(part));
        } else {
            save.others.push_back(std::move(part));
        }
    }
    // A save with a folder that is not held stays for a program that holds them all.
    save.actsOnOwn = !save.own.empty() && held.contains(deciderFolder) &&
                     std::all_of(save.members.begin(), save.members.end(), [&](const fs::path& folder) { return held.contains(folder); });
    return save;
}

// A part of a committed save with files still to be put in place that this user may not settle
// (ObstacleToSettle), where that stops the recovery: it would finish the save's other files
// while those stay old (a part it settles has files to put), or read them old (`files`, real
// paths, the files about to be read, hold one).
struct Block {
    const FoundRecord* part = nullptr;  // null when nothing stops the recovery
    FileObstacle obstacle;
};

Block Blocked(const FoundSave& save, const std::set<fs::path>& files) {
    if (!save.actsOnOwn || !save.Committing()) return {};
    const bool puts = std::any_of(save.own.begin(), save.own.end(), [&](const FoundRecord& part) { return HasFilesToPut(part, save.name); });
    for (const std::vector<FoundRecord>* parts : {&save.own, &save.others})
        for (const FoundRecord& part : *parts) {
            if (!HasFilesToPut(part, save.name) || !(puts || HoldsFileOf({part}, files))) continue;
            if (FileObstacle obstacle = ObstacleToSettle(part, save.name, true)) return {&part, std::move(obstacle)};
        }
    return {};
}

// Error 75 for a committed save that cannot be finished: what stands in the way, and what must
// happen.
[[noreturn]] void RaiseBlocked(const Block& blocked) {
    vb::Raise(vb::err::PathFileAccessError,
              blocked.obstacle.Text() + ", and files of the save (" + NamesText(blocked.part->record.names) +
                  ") are still to be put in place in " + blocked.part->folder.string() +
                  "; nothing of the save was done. Open the project " + blocked.obstacle.Remedy() + ", and the save is finished.");
}

// Whether `files` (real paths, the files about to be read) hold files of a save waiting for its
// deciding folder (FoundSave::Awaits) that the save replaced and others it had still to put in
// place: read so, a project would be half old, half new, and the save is decided only once that
// folder is back. A part that never took its staged section was never committed: all its files are old.
bool ReadHalfReplaced(const FoundSave& save, const std::set<fs::path>& files) {
    bool replaced = false, old = false;
    for (const FoundRecord& part : save.strays) {
        if (!save.Awaits(part)) continue;
        const fs::path folder = RealFolder(part.folder);
        for (const std::string& name : part.record.names)
            if (ReadsFile(files, folder, name))
                (!part.record.modes || StagedFileExists(part.folder / StagedFile::TemporaryName(name, save.name)) ? old : replaced) = true;
    }
    return replaced && old;
}

// Error 75 for the files of a save waiting for its deciding folder, read half old, half new.
[[noreturn]] void RaiseHalfReplaced(const FoundSave& save) {
    const auto part = std::find_if(save.strays.begin(), save.strays.end(), [&](const FoundRecord& p) { return save.Awaits(p); });
    vb::Raise(vb::err::PathFileAccessError,
              "it is decided in " + (part->folder / *part->record.decider).lexically_normal().string() +
                  ", which is missing (moved or renamed away), and it had replaced some of the files read here but not the others; "
                  "nothing of the save was done. Put that folder back and open the project again, and the save is finished.");
}

// Settles one ended save as sorted, with a sentence in `notes` for what was done; `held`: the
// folders whose locks the recovery holds.
void Settle(FoundSave& save, const std::set<fs::path>& held, std::vector<std::string>& notes) {
    // A part whose deciding folder is missing, and which no deciding record held here names
    // back, belongs to a save that is decided when that folder is back: it stays as it is, told
    // by the first recovery that finds it so and may mark its record told.
    std::erase_if(save.strays, [&](const FoundRecord& part) {
        if (!save.Awaits(part)) return false;
        if (!part.record.awaitingTold && MarkSettled(part.file)) notes.push_back(AwaitingText(part));
        return true;
    });
    // A part this user may not settle stays as it is, untold: nothing of it was done, and a later
    // open could not know it was told.
    std::vector<FoundRecord> strays;
    for (FoundRecord& part : save.strays)
        if (!ObstacleToSettle(part, save.name, true)) strays.push_back(std::move(part));
    if (!strays.empty()) notes.push_back(RecoverSave(strays, Outcome::Undecided, save.name));
    if (!save.actsOnOwn) return;
    // Only the parts this user may settle (where nothing of the save is still to be put, see
    // Blocked); the deciding record stays, while a folder of the save is missing or left, for
    // every folder of the save to be settled.
    std::vector<FoundRecord> own;
    for (FoundRecord& part : save.own) {
        if (FileObstacle obstacle = ObstacleToSettle(part, save.name, save.Committing()))
            save.extent.unsettled.left.push_back(obstacle.Text());
        else
            own.push_back(std::move(part));
    }
    std::stable_partition(own.begin(), own.end(), [](const FoundRecord& part) { return part.record.decider.has_value(); });
    if (!own.empty()) {
        std::string note =
            RecoverSave(own, save.Committing() ? Outcome::Finished : Outcome::Undone, save.name, save.extent);
        if (!note.empty()) notes.push_back(std::move(note));
    }
    if (save.extent.decidedHere && save.decider && !save.extent.unsettled.Any())
        for (const fs::path& folder : FoldersNamedBy(save.deciderFolder, *save.decider))
            if (held.contains(folder)) RemoveRecordCutShort(folder / save.name);
}

}  // namespace

std::vector<std::string> SaveJournal::Recover(const std::set<fs::path>& folders, const std::set<fs::path>& opened,
                                              const std::set<fs::path>& files, Reach reach) {
    std::set<fs::path> held, mine;
    for (const fs::path& folder : folders) held.insert(RealFolder(folder));
    for (const fs::path& folder : opened) mine.insert(RealFolder(folder));
    // The ended saves by the folder of their deciding record and their name, each with the
    // records of its folders.
    std::map<std::pair<fs::path, std::string>, std::vector<FoundRecord>> found;
    std::vector<std::pair<fs::path, FoundRecord>> orphans;  // naming a deciding folder that is gone
    for (const fs::path& folder : folders) {
        const fs::path real = RealFolder(folder);
        for (const std::string& name : RecordNamesIn(folder)) {
            std::optional<Record> record = ReadRecord(folder / name);
            if (!record) continue;
            const bool gone = record->decider && Gone(real, *record->decider);
            const fs::path decider = record->decider ? FolderNamed(real, *record->decider) : real;
            FoundRecord part{folder, folder / name, std::move(*record)};
            if (gone)
                orphans.emplace_back(real, std::move(part));
            else
                found[{decider, name}].push_back(std::move(part));
        }
    }
    for (auto& [real, part] : orphans) {
        const std::string name = part.file.filename().string();
        fs::path decider;
        for (const fs::path& folder : held)
            if (NamedBack(real, folder, name)) decider = folder;
        found[{decider, name}].push_back(std::move(part));
    }
    std::vector<FoundSave> saves;
    for (auto& [key, parts] : found) saves.push_back(Sorted(key.first, key.second, parts, held, mine));
    // A committed save that cannot be finished here is not settled in part: the files of it that
    // are opened are not read until it is, and nothing of it is done.
    std::set<fs::path> realFiles;
    for (const fs::path& file : files) realFiles.insert(RealFolder(file.parent_path()) / file.filename());
    if (reach == Reach::SavesOfFiles)
        std::erase_if(saves, [&](const FoundSave& save) {
            return !HoldsFileOf(save.own, realFiles) && !HoldsFileOf(save.strays, realFiles) && !HoldsFileOf(save.others, realFiles);
        });
    for (FoundSave& save : saves) {
        if (ReadHalfReplaced(save, realFiles)) RaiseHalfReplaced(save);
        const Block blocked = Blocked(save, realFiles);
        if (!blocked.part) continue;
        if (HoldsFileOf(save.own, realFiles)) RaiseBlocked(blocked);
        save.own.clear();
        save.actsOnOwn = false;
    }
    std::vector<std::string> notes;
    for (FoundSave& save : saves) Settle(save, held, notes);
    return notes;
}

}  // namespace vbide
