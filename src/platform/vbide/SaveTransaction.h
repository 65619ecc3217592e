#pragma once
// One save of one or more files, whole or not at all, even when the program is killed halfway or
// another program saves in the same folders at the same moment:
//   1. each file and each folder is checked for what would stop its file being replaced (a
//      read-only, append-only or immutable file, an append-only or immutable folder);
//   2. the folders of the files are locked (shell::FileLock::OnFolder), for the whole save, with
//      every folder that a save which ended halfway in them wrote in too, and those saves are
//      finished or undone (SaveJournal);
//   3. each file is checked (the caller's check: was it changed by another program?), under the
//      lock, so that no other save comes between the check and the write;
//   4. a record of the save is made in each folder, every file's new bytes are written beside it
//      (StagedFile), and the save is marked committing, in one record for all its folders;
//   5. the files are replaced in the order given (a form's companion before the form), and the
//      records go. Each file is first found to be still the one checked (FoundFile: the bytes
//      checked, under no new name): another program takes no lock of ours, and one that wrote a
//      file meanwhile (an editor, a checkout, `cp`) is never written over. Before the first
//      replace the save is then refused whole (error 75, "... nothing was saved."); later, that
//      file is kept as the other program left it, the save's copy of it is set beside it under a
//      name of its own (StagedFile::SetAside), the other files are replaced, and error 75 says
//      which file was kept and where its copy is. A form's two files (CompanionFiles) are decided
//      as one: both are checked before the first is replaced; if the second is then found
//      changed, the first is put back as it was; if the first is found changed after it was
//      replaced, the second is not replaced; either way the save's copies of both are set aside.
// An error before 5 leaves every file as it was and nothing of the save behind. An error while
// replacing the first file does too, unless that file was already written in place or the save
// cannot be marked undone; an error after that keeps the records and the staged files, and the
// next program to open the project (or to save in one of its folders) finishes the save; the
// error says so. Each folder of the save is held open from before it is locked to the save's end,
// and every file is written through it: a folder moved or renamed meanwhile (`mv`, a file
// manager) is followed. Before the first replace the save is then undone, and nothing of it
// stays; after, it is finished in the folder's new place. Either way the error says where the
// folder went, and whether anything was saved.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "platform/vbide/SaveJournal.h"

namespace vbide {

class SaveTransaction {
public:
    struct File {
        std::filesystem::path path;
        std::string_view bytes;
        // The permission bits of a file made new, less the umask (an existing file keeps its own).
        mode_t newFileMode = 0666;
        // When set, writes the new file at the path it is given (an empty file made for it beside
        // the file) instead of `bytes`.
        std::function<void(const std::filesystem::path&)> make = {};
        // The file lists the save's new files (a project file listing its components): it is
        // replaced only where each file the save makes new (none was there when it was checked)
        // was written, and kept as it was where another program made one of them meanwhile.
        bool listsNewFiles = false;
    };
    // Called for each file's path under the lock, before anything is written; raises to refuse.
    using Check = std::function<void(const std::filesystem::path&)>;

    static void Write(const std::vector<File>& files, const Check& check = {});
    // Finishes or undoes, under the folders' locks, the saves that ended halfway in the folders
    // where `files` live (through symbolic links), acting only there and in the other folders of
    // a save decided there that take part in it both ways (SaveJournal::Recover): one sentence for
    // each. Error 75 when a file cannot be replaced, or when a committed save holding one of
    // `files` cannot be finished here (a file or folder of it this user may not change), or is
    // waiting for its deciding folder with `files` half replaced: it is then left whole. With
    // `reach` SavesOfFiles, only the saves one of `files` belongs to.
    static std::vector<std::string> Recover(const std::vector<std::filesystem::path>& files,
                                            SaveJournal::Reach reach = SaveJournal::Reach::SavesInFolders);
};

}  // namespace vbide
