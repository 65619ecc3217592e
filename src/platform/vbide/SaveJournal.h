#pragma once
// The records a save keeps while it replaces files, so that a save that ended halfway (kill -9,
// the OOM killer, a closed terminal, a power cut) is finished or undone by the next program that
// opens the project or saves in one of its folders: each file is then wholly old or wholly new, a
// form's .frm never over another .frx than its own.
//
// A save keeps one record in each folder it writes in, all of one name `.quorvanta-save.XXXXXX`
// (six random letters or digits); the staged files are named after it
// (`.NAME.quorvanta-save.XXXXXX`, see StagedFile), and each record lists the names of the files
// it replaces in its folder. A record appears whole or not at all (it is written under no name
// and linked in once complete; where the file system has no unnamed files, it is written under
// its name). Where a save spans folders (a form kept in `Forms\` beside the project file, a
// form whose .frx is a symbolic link into another folder), one record, the first made and the
// last removed, decides for all: it names the other folders, and each of theirs names its folder,
// relative to the folder of the record that names it, so that a project folder copied or moved
// with its subfolders finds its own; a folder counts for a save only where it takes part both
// ways: its record names the deciding record's folder, and that record names it back. A folder
// renamed alone, or copied beside the original (`main - Copy`, whose relative names lead into
// the original's folders), does not (but for a record naming a deciding folder that is gone:
// that folder was moved or renamed alone, and a deciding record of the save that names the
// record's folder is its own), and a recovery there never finishes or undoes the save:
// it keeps the save's copies beside the files, under names the note gives, and never removes
// the only copy of a save's new bytes. Nothing outside those folders is touched. Once every staged file is
// written and flushed, each record says how each of its files is replaced (renamed over, or
// written in place) and what file the save found there; then the deciding record is marked
// committing: the one commit point of the save. Only then is the first file replaced, and the
// records go when the last one is. So a record found by a program holding the locks of the
// save's folders (see shell::FileLock::OnFolder) belongs to a save that ended:
//   - not committing: nothing was replaced; its staged files are removed;
//   - committing: every staged file still there replaces its file as the save would have, where
//     the file still holds the bytes the save found (a copy of the folder, which has other
//     inodes, included), with a form's companion; a file changed since (an editor, a checkout)
//     is kept, and the staged copy is put beside it under a name of its own, which the note
//     gives. What is kept is decided for the whole save before any file is replaced, a form's
//     two files as one: where the save ended between them, the first replaced is put back as it
//     was (the save kept it, see StagedFile::CommitKeepingPrevious) when the second is kept, and
//     the second is kept when the first no longer holds what the save put there.
// Nothing else is ever removed: a file is taken for a staged file only when a record of ours in
// its own folder names it, so a user's `.Form1.frm.backup` or another program's temporary file
// stays. A record is read as untrusted input: one that does not parse, or is larger than any this
// program writes, is left alone, but for one under the name of a save whose other records name
// its folder (a record cut short when the save ended while it was written).
#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/vbide/FoundFile.h"

namespace vbide {

class SaveJournal {
public:
    // The files of a save in one folder (a real path, without links).
    struct Part {
        std::filesystem::path folder;
        std::vector<std::string> names;
        // Where the save reaches the folder while it runs (a path through a descriptor it holds,
        // which follows the folder where another program moves it); empty: `folder`.
        std::filesystem::path place = {};
        const std::filesystem::path& Place() const { return place.empty() ? folder : place; }
    };

    // Makes the records of a save of `parts`; the last part's record decides. Error 75 naming the
    // first file of a part (and its folder where it may not be written) when a record cannot be
    // made there; none is left.
    explicit SaveJournal(std::vector<Part> parts);
    // Removes the records unless they were kept or finished.
    ~SaveJournal();
    SaveJournal(SaveJournal&& other) noexcept;
    SaveJournal(const SaveJournal&) = delete;
    SaveJournal& operator=(const SaveJournal&) = delete;
    SaveJournal& operator=(SaveJournal&&) = delete;

    // What the staged files of this save end their names with.
    const std::string& Suffix() const { return suffix_; }
    // Every staged file is written: each record takes how each of its files is replaced
    // (`inPlace`, by part and name) and the file the save found there (`found`, likewise); then
    // the save is marked committing, and from here on it is finished, never undone.
    void MarkCommitting(const std::vector<std::vector<bool>>& inPlace, const std::vector<std::vector<FoundFile>>& found);
    // A file of `part` is about to be written in place: a recovery finishes it whatever it holds.
    void MarkWriting(std::size_t part, std::size_t index);
    // Nothing was replaced after all: the save is marked undone, before its staged files are
    // removed. False when the records cannot say so, and the save stays committing.
    bool Undo();
    // Every file is replaced: the records go, once the renames are on disk.
    void Finish();
    // Leaves the records for the next program to finish the save.
    void Keep();

    // The other folders that take part in the saves recorded in `folder` both ways (real paths):
    // the deciding record's folder where it names `folder` back, and the folders whose records
    // name `folder`'s deciding record where it names them.
    static std::set<std::filesystem::path> FoldersOfSavesIn(const std::filesystem::path& folder);
    // Finishes or undoes the saves recorded in `folders`, acting only in the folders of `opened`
    // (a subset of `folders`), and in the other folders of a save decided in one of them that
    // take part in it both ways; the caller holds the lock of each folder of `folders`, and of
    // every folder FoldersOfSavesIn names for them. A part of a save found without a deciding
    // record that names its folder back is neither finished nor undone: its files stay as they
    // are, the save's copies are set beside them, and a form's first file replaced is put back.
    // Before any file is changed, each part is known to be one this user may settle (FileObstacle:
    // its folder may be written, its record and the save's staged files renamed or removed, and
    // each file still to be put in place replaced: not immutable nor append-only, not another
    // user's in a folder marked sticky). A committed save with files still to be put in a part
    // this user may not settle is not settled at all where settling would finish its other
    // files, or `files` (the files about to be read) hold one of that part's (never half old,
    // half new): error 75 naming the file or folder in the way and what must happen where one of
    // `files` is a file of the save, else it stays as it is. The deciding record goes only once
    // every folder it names is settled: while one is missing (moved or renamed away) or its part
    // may not be settled here (nothing of the save left to put there, but a record or a copy this
    // user may not remove), the save is settled in the others and its deciding record stays,
    // naming what is in the way, so that the folder's part is settled when it is back (or opened
    // by one who may settle it); and a part whose deciding folder is missing, which no deciding
    // record held here names back, stays as it is for that folder, told once. One sentence for
    // what each recovery does, nothing for what an earlier one did and told, nor for a part it
    // left. Error 75 when a file cannot be replaced; the save's records then stay.
    // A save whose deciding folder is missing, which replaced some of `files` and had others still
    // to put in place, is not settled (nothing of it can be), and error 75 says so: never read half
    // old, half new. With `reach` SavesOfFiles, only the saves one of `files` belongs to are
    // settled (a project file, before it is read to learn its other files).
    enum class Reach { SavesInFolders, SavesOfFiles };
    static std::vector<std::string> Recover(const std::set<std::filesystem::path>& folders,
                                            const std::set<std::filesystem::path>& opened,
                                            const std::set<std::filesystem::path>& files = {},
                                            Reach reach = Reach::SavesInFolders);

private:
    struct OpenRecord {
        std::filesystem::path file;
        int fd = -1;
        std::size_t committedLength = 0;  // the bytes before the commit mark
    };
    void Remove();
    void Close();

    std::vector<Part> parts_;
    std::vector<OpenRecord> records_;  // one a part; the last decides
    std::string suffix_;
};

}  // namespace vbide
