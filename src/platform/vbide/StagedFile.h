#pragma once
// A file's new bytes written beside it under a temporary name (`.NAME.XXXXXX`, six letters or
// digits), which replaces the file in one rename on Commit. Dropped without a commit, the
// temporary file is removed and the file is as it was. Several files saved together are all
// staged before the first is committed, so that a failure while writing any of them replaces
// none.
//
// A running save holds a lock on its temporary file; a save that was killed leaves its temporary
// file unlocked. RemoveLeftovers removes such files (and only those: the exact name pattern of a
// file asked for, and no lock), and every staging does it for its own file first.
//
// Error 75 naming the file, with the reason: the file is read-only (no write permission for
// anyone, as source control leaves files not checked out, or none for this user), or the bytes
// cannot be written (a full disk, a file-size limit: the program takes SIGXFSZ as an error).
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vbide {

class StagedFile {
public:
    // A file made new gets the permission bits `newFileMode`; an existing file keeps its own.
    StagedFile(const std::filesystem::path& target, std::string_view bytes, mode_t newFileMode = 0644);
    ~StagedFile();
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&&) = delete;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Replaces the file with the staged bytes (error 75 when the rename fails).
    void Commit();
    // The temporary file, for a caller that writes the staged content itself before the commit
    // (a database built there by its engine).
    const std::string& Temporary() const { return temporary_; }

    // Error 75 when `target` exists and may not be written.
    static void CheckWritable(const std::filesystem::path& target);
    // Removes, from `folder`, the temporary files that killed saves of the files named `names`
    // left there (names compared in any letter case, as the project finds its files).
    static void RemoveLeftovers(const std::filesystem::path& folder, const std::vector<std::string>& names);

private:
    void Drop();

    std::filesystem::path target_;  // where the bytes go: a link's file, not the link
    std::string temporary_;
    int fd_ = -1;  // open (and locked) until committed or dropped
};

}  // namespace vbide
