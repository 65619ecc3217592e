#include "platform/vbide/SaveTransaction.h"

#include <map>
#include <system_error>

#include "platform/shell/FileLock.h"
#include "platform/vb/Error.h"
#include "platform/vbide/SaveJournal.h"
#include "platform/vbide/SaveStep.h"
#include "platform/vbide/StagedFile.h"

namespace vbide {

namespace fs = std::filesystem;

namespace {

// The folder of a file as one path for every spelling of it (through links, `..`), so that a
// save locks each folder once.
fs::path RealFolderOf(const fs::path& file) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code ec;
    fs::path real = fs::canonical(folder, ec);
    return ec ? fs::absolute(folder, ec).lexically_normal() : real;
}

// The folders' locks, taken in the order of their paths (the map's).
std::vector<shell::FileLock> LockFolders(const std::map<fs::path, std::vector<std::size_t>>& folders) {
    std::vector<shell::FileLock> locks;
    locks.reserve(folders.size());
    for (const auto& [folder, files] : folders) locks.push_back(shell::FileLock::OnFolder(folder.string()));
    return locks;
}

// A save's own records, one a folder, each naming its folder's files in the save's order.
std::vector<SaveJournal> StartRecords(const std::map<fs::path, std::vector<std::size_t>>& folders,
                                      const std::vector<fs::path>& targets) {
    std::vector<SaveJournal> records;
    records.reserve(folders.size());
    for (const auto& [folder, files] : folders) {
        std::vector<std::string> names;
        for (std::size_t i : files) names.push_back(targets[i].filename().string());
        records.emplace_back(folder, std::move(names), targets[files.front()]);
    }
    return records;
}

void MarkCommitting(std::vector<SaveJournal>& records, const std::map<fs::path, std::vector<std::size_t>>& folders,
                    const std::vector<StagedFile>& staged) {
    std::size_t r = 0;
    for (const auto& [folder, files] : folders) {
        std::vector<bool> inPlace;
        for (std::size_t i : files) inPlace.push_back(staged[i].InPlace());
        records[r++].MarkCommitting(inPlace);
    }
}

}  // namespace

void SaveTransaction::Write(const std::vector<File>& files, const Check& check) {
    std::vector<fs::path> targets;
    std::map<fs::path, std::vector<std::size_t>> folders;  // file indexes by real folder
    for (const File& file : files) {
        targets.push_back(StagedFile::Resolve(file.path));
        StagedFile::CheckWritable(targets.back());
        folders[RealFolderOf(targets.back())].push_back(targets.size() - 1);
    }

    const std::vector<shell::FileLock> locks = LockFolders(folders);
    SaveStep::Reached("locked");
    for (const auto& [folder, indexes] : folders) {
        try {
            SaveJournal::Recover(folder);
        } catch (const vb::Error&) {
            // Another file's save that cannot be finished yet: its record stays for the next open.
        }
    }
    if (check)
        for (const File& file : files) check(file.path);

    std::vector<SaveJournal> records = StartRecords(folders, targets);
    std::vector<const SaveJournal*> recordOf(files.size());
    std::size_t r = 0;
    for (const auto& [folder, indexes] : folders) {
        for (std::size_t i : indexes) recordOf[i] = &records[r];
        ++r;
    }
    std::vector<StagedFile> staged;
    staged.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) staged.emplace_back(targets[i], files[i].bytes, recordOf[i]->Suffix(), files[i].newFileMode);
    SaveStep::Reached("written");
    MarkCommitting(records, folders, staged);
    SaveStep::Reached("committing");

    for (std::size_t i = 0; i < staged.size(); ++i) {
        try {
            SaveStep::Replacing();
            staged[i].Commit();
        } catch (const vb::Error& error) {
            if (i == 0 && !staged[0].Touched()) throw;  // nothing replaced: the files stay as they were
            for (StagedFile& file : staged) file.Keep();
            for (SaveJournal& record : records) record.Keep();
            vb::Raise(error.Number(), error.Description() + "; the save is finished when the project is opened again");
        }
    }
    SaveStep::Reached("replaced");
    for (SaveJournal& record : records) record.Finish();
}

std::vector<std::string> SaveTransaction::Recover(const fs::path& folder) {
    const shell::FileLock lock = shell::FileLock::OnFolder(folder.string());
    return SaveJournal::Recover(folder);
}

}  // namespace vbide
