#include "platform/vbide/SaveJournal.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/vb/Error.h"
#include "platform/vbide/AtomicFile.h"
#include "platform/vbide/StagedFile.h"

namespace vbide {

namespace fs = std::filesystem;

namespace {

// The record's name: the prefix and six letters or digits (mkstemp's).
constexpr std::string_view kRecordPrefix = ".quorvanta-save.";
constexpr std::size_t kTagLength = 6;
// The record's text: a header with the number of names, each name ended by a NUL (a name holds
// any other byte), then, once committing, "commit " with one letter a name ('r' renamed over,
// 'p' written in place) and a line end.
constexpr std::string_view kHeader = "quorvanta save ";
constexpr std::string_view kCommit = "commit ";

bool IsRecordName(std::string_view name) {
    if (name.size() != kRecordPrefix.size() + kTagLength || !name.starts_with(kRecordPrefix)) return false;
    for (char c : name.substr(kRecordPrefix.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A name a record may list: a file of the record's own folder.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

struct Record {
    std::vector<std::string> names;
    std::optional<std::string> modes;  // set once committing
};

std::optional<Record> ParseRecord(std::string_view text) {
    if (!text.starts_with(kHeader)) return std::nullopt;
    text.remove_prefix(kHeader.size());
    const std::size_t lineEnd = text.find('\n');
    if (lineEnd == std::string_view::npos || lineEnd == 0 || lineEnd > 4) return std::nullopt;
    std::size_t count = 0;
    for (char c : text.substr(0, lineEnd)) {
        if (c < '0' || c > '9') return std::nullopt;
        count = count * 10 + static_cast<std::size_t>(c - '0');
    }
    text.remove_prefix(lineEnd + 1);
    Record record;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t end = text.find('\0');
        if (end == std::string_view::npos || !IsPlainName(text.substr(0, end))) return std::nullopt;
        record.names.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    // A commit line cut short by the end of the program is no commit: nothing was replaced yet.
    if (text.size() == kCommit.size() + count + 1 && text.starts_with(kCommit) && text.back() == '\n') {
        std::string modes(text.substr(kCommit.size(), count));
        if (modes.find_first_not_of("rp") == std::string::npos) record.modes = std::move(modes);
    }
    return record;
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

std::string NamesText(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Finishes or undoes one ended save; a sentence saying which.
std::optional<std::string> RecoverRecord(const fs::path& folder, const fs::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    std::string text;
    try {
        text = AtomicFile::Read(file);
    } catch (const vb::Error&) {
        return std::nullopt;
    }
    const std::optional<Record> record = ParseRecord(text);
    if (!record) return std::nullopt;
    const std::string suffix = file.filename().string();
    for (std::size_t i = 0; i < record->names.size(); ++i) {
        const fs::path staged = folder / StagedFile::TemporaryName(record->names[i], suffix);
        if (!StagedFileExists(staged)) continue;
        if (record->modes) FinishReplacing(staged, folder / record->names[i], (*record->modes)[i]);
        else ::unlink(staged.c_str());
    }
    SyncFolder(folder);
    ::unlink(file.c_str());
    return (record->modes ? "A save that ended halfway was finished: " : "A save that ended halfway was undone: ") +
           NamesText(record->names) + " in " + folder.string();
}

}  // namespace

SaveJournal::SaveJournal(const fs::path& folder, std::vector<std::string> names, const fs::path& first)
    : folder_(folder), names_(std::move(names)) {
    std::string path = (folder_ / (std::string(kRecordPrefix) + std::string(kTagLength, 'X'))).string();
    fd_ = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd_ < 0) AtomicFile::RaiseCannotCreateBeside(first, errno);
    file_ = path;
    suffix_ = file_.filename().string();
    // Readable by those who may read the folder: whoever opens the project next finishes it.
    ::fchmod(fd_, 0644);
    std::string text = std::string(kHeader) + std::to_string(names_.size()) + "\n";
    for (const std::string& name : names_) text += name + '\0';
    if (AtomicFile::WriteAll(fd_, text) && ::fsync(fd_) == 0) return;
    const int error = errno;
    ::unlink(file_.c_str());
    ::close(fd_);
    fd_ = -1;
    AtomicFile::RaiseAccessError(first, std::strerror(error));
}

SaveJournal::SaveJournal(SaveJournal&& other) noexcept
    : folder_(std::move(other.folder_)),
      file_(std::move(other.file_)),
      suffix_(std::move(other.suffix_)),
      names_(std::move(other.names_)),
      fd_(other.fd_) {
    other.fd_ = -1;
}

SaveJournal::~SaveJournal() {
    if (fd_ < 0) return;
    ::unlink(file_.c_str());
    Keep();
}

void SaveJournal::MarkCommitting(const std::vector<bool>& inPlace) {
    std::string line(kCommit);
    for (bool place : inPlace) line += place ? 'p' : 'r';
    line += '\n';
    if (!AtomicFile::WriteAll(fd_, line) || ::fsync(fd_) != 0)
        AtomicFile::RaiseAccessError(folder_ / names_.front(), std::strerror(errno));
}

void SaveJournal::Finish() {
    SyncFolder(folder_);
    ::unlink(file_.c_str());
    Keep();
}

void SaveJournal::Keep() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::vector<std::string> SaveJournal::Recover(const fs::path& folder) {
    std::vector<fs::path> records;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (IsRecordName(it->path().filename().string())) records.push_back(it->path());
    std::vector<std::string> notes;
    for (const fs::path& record : records)
        if (auto note = RecoverRecord(folder, record)) notes.push_back(std::move(*note));
    return notes;
}

}  // namespace vbide
