#pragma once
// The record a save keeps in a folder while it replaces files there, so that a save that ended
// halfway (kill -9, the OOM killer, a closed terminal, a power cut) is finished or undone by the
// next program that opens the project or saves in the folder: each file is then wholly old or
// wholly new, a form's .frm never over another .frx than its own.
//
// The record is a file `.quorvanta-save.XXXXXX` (six random letters or digits) made before the
// first staged file; the staged files are named after it (`.NAME.quorvanta-save.XXXXXX`, see
// StagedFile), and it lists the names of the files it replaces. Once every staged file is
// written and flushed, the record is marked committing, with how each file is replaced (renamed
// over, or written in place); only then is the first file replaced, and the record goes when
// the last one is. So a record found by a program holding the folder's lock (see
// shell::FileLock::OnFolder) belongs to a save that ended:
//   - not committing: nothing was replaced; its staged files are removed;
//   - committing: every staged file still there replaces its file as the save would have.
// Nothing else is ever removed: a file is taken for a staged file only when a record of ours
// names it, so a user's `.Form1.frm.backup` or another program's temporary file stays.
//
// A record names files of its own folder only (no path), and is read as untrusted input: one
// that does not parse is left alone.
#include <filesystem>
#include <string>
#include <vector>

namespace vbide {

class SaveJournal {
public:
    // Starts the record of a save of `names`, files of `folder`. Error 75 naming `first` (and the
    // folder where it may not be written) when it cannot be made.
    SaveJournal(const std::filesystem::path& folder, std::vector<std::string> names, const std::filesystem::path& first);
    // Removes the record unless it was kept or finished.
    ~SaveJournal();
    SaveJournal(SaveJournal&& other) noexcept;
    SaveJournal(const SaveJournal&) = delete;
    SaveJournal& operator=(const SaveJournal&) = delete;
    SaveJournal& operator=(SaveJournal&&) = delete;

    // What the staged files of this save end their names with.
    const std::string& Suffix() const { return suffix_; }
    const std::vector<std::string>& Names() const { return names_; }
    // Every staged file is written: from here on the save is finished, never undone. `inPlace`
    // says, for each name, whether its file is written in place.
    void MarkCommitting(const std::vector<bool>& inPlace);
    // Every file is replaced: the record goes, once the renames are on disk.
    void Finish();
    // Leaves the record for the next program to finish the save.
    void Keep();

    // Finishes or undoes the saves whose records are in `folder`; the caller holds the folder's
    // lock. One sentence for each. Error 75 when a file cannot be replaced; its record stays.
    static std::vector<std::string> Recover(const std::filesystem::path& folder);

private:
    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::string suffix_;
    std::vector<std::string> names_;
    int fd_ = -1;  // open until finished, kept or removed
};

}  // namespace vbide
