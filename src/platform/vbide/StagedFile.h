#pragma once
// A file's new bytes written beside it under a temporary name (`.NAME` and the suffix of its
// save's record, see SaveJournal), which replace the file on Commit. Dropped without a commit,
// the temporary file is removed and the file is as it was. SaveTransaction stages every file of
// a save before it commits the first.
//
// The file stays what it was but for its bytes. A file reached through a symbolic link is
// replaced where it lives, and the link stays. An existing file keeps its permission bits, its
// owner, its group and its extended attributes (ACL entries among them); a new one gets 0666 less the umask (and the folder's group and default
// permissions where the system gives them). The staged file replaces the file in one rename when
// it can take the file's owner and group (its own file, or any file for root) and the file has
// no other name; otherwise (another user's file in a shared folder, a hard-linked file) its
// bytes are copied into the file itself on Commit, so that the file keeps its owner, group and
// every name, and the owner is never locked out of it.
//
// Error 75 naming the file, with the reason: the file is read-only (no write permission for
// anyone, as source control leaves files not checked out, or none for this user), the folder
// may not be written (the error names the folder), or the bytes cannot be written (a full disk,
// a file-size limit: the program takes SIGXFSZ as an error).
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <sys/stat.h>

namespace vbide {

class StagedFile {
public:
    // Writes the new file at the path it is given (an empty file made for it), instead of bytes.
    using Maker = std::function<void(const std::filesystem::path&)>;

    // `target` is a file as Resolve gives it; `bytes` must outlive the object. A file made new gets
    // `newFileMode` less the umask. With `make`, the new bytes are what it writes.
    StagedFile(const std::filesystem::path& target, std::string_view bytes, std::string_view suffix,
               mode_t newFileMode = 0666, const Maker& make = {});
    ~StagedFile();
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&&) = delete;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    const std::filesystem::path& Target() const { return target_; }
    // Whether Commit copies the bytes into the file instead of renaming the staged file over it.
    bool InPlace() const { return inPlace_; }
    // Replaces the file with the staged bytes. Error 75 when it fails; the staged file then
    // stays, and Touched says whether the file was changed before the failure.
    void Commit();
    bool Touched() const { return touched_; }
    // Leaves the staged file where it is, for the record of the save to finish.
    void Keep();
    // Removes the staged file of an uncommitted file; false when it stays (a folder that refuses
    // removals).
    bool Discard();
    // Keeps the file as it is and gives the staged file a name the user sees beside it (SetAside);
    // the path it has afterwards.
    std::filesystem::path SetAside();

    // A form's two files are decided as one: the first of them replaced, the other still to come,
    // the save can still put the first back. So the first is committed with what it replaces kept
    // under PreviousName (a second name of the file renamed over, a copy of the bytes written over
    // in place; none where there was no file) and a copy of what it puts there under CommittedName, until
    // the pair is decided: DropPrevious once the other file is replaced too, PutBack or
    // SetAsideCommitted when it is not. Error 75 when they cannot be kept; nothing is replaced then.
    void CommitKeepingPrevious();
    // The file as it was before the commit goes back in its place (as it was: no file where there
    // was none); what the commit put there is set beside it under the name SetAside gives; that path.
    std::filesystem::path PutBack();
    // Another program wrote the file after the commit: it stays as it is, and what the commit put
    // there is set beside it under the name SetAside gives; that path.
    std::filesystem::path SetAsideCommitted();
    void DropPrevious();

    // The file `path` reaches: a symbolic link's file, else `path`. Error 75 for a link that
    // leads nowhere.
    static std::filesystem::path Resolve(const std::filesystem::path& path);
    // Error 75 when `target` exists and may not be written or replaced (read-only, append-only,
    // immutable).
    static void CheckWritable(const std::filesystem::path& target);
    // Error 75 naming `first` when no file of `folder` may be replaced there (an append-only or
    // immutable folder).
    static void CheckFolder(const std::filesystem::path& folder, const std::filesystem::path& first);
    // Gives the staged file `staged`, which is not put in its file's place, a name the user sees
    // beside the file: its own without the leading dot, where nothing has that name; the path it
    // has afterwards (`staged` where it could not be renamed).
    static std::filesystem::path SetAside(const std::filesystem::path& staged);
    // What CommitKeepingPrevious keeps for the staged file `staged`: the file it replaced, and the
    // file it put in its place.
    static std::filesystem::path PreviousName(const std::filesystem::path& staged);
    static std::filesystem::path CommittedName(const std::filesystem::path& staged);
    // PutBack, SetAsideCommitted and DropPrevious for the staged file `staged` of `target`, which
    // was written in place or not (a save that ended halfway, finished by another program).
    static std::filesystem::path PutBack(const std::filesystem::path& staged, const std::filesystem::path& target, bool inPlace);
    static std::filesystem::path SetAsideCommitted(const std::filesystem::path& staged);
    static void DropPrevious(const std::filesystem::path& staged);
    // The name of the staged file of the file `name` in a save whose record has `suffix`.
    static std::string TemporaryName(std::string_view name, std::string_view suffix);
    // Copies `bytes` into the file `target` itself. The space they need is taken first, so that
    // a full disk fails before the file is changed; `touched` says whether it was.
    static void WriteInPlace(const std::filesystem::path& target, std::string_view bytes, bool& touched);

private:
    void TakeOver(const struct stat& existing);
    bool Drop();
    // Moves `from` to the name SetAside gives the staged file `staged`; the path it has afterwards.
    static std::filesystem::path MoveAside(const std::filesystem::path& from, const std::filesystem::path& staged);

    std::filesystem::path target_;
    std::string_view bytes_;
    std::string temporary_;
    bool inPlace_ = false;
    bool touched_ = false;
    bool keptPrevious_ = false;  // CommitKeepingPrevious began
    int fd_ = -1;  // open until committed, kept or dropped
};

}  // namespace vbide
