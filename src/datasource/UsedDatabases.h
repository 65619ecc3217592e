#pragma once
// The database files chosen before in the DAO picker (tblDatabase of the settings database) and
// the recent-file lists of Microsoft Access, shown in the picker's list box. Each operation opens
// the settings database and closes it at its end.
//
// Paths are found exactly as written, bound as values: two paths that differ only in letter case
// are two files. The list shows rows whose path ends in ".mdb" (any case) and whose file exists,
// most recently chosen first, each entry's ItemData its DatabaseID; the other rows stay in the
// table until the user deletes them.
#include <functional>
#include <string>

namespace ui {
class ListBox;
}

namespace qv {

class UsedDatabases {
public:
    // `list` is filled by DatabaseList and AccessMRUList; `noDatabases` is called when the table
    // is empty.
    UsedDatabases(ui::ListBox& list, std::function<void()> noDatabases);

    // The following four trap no errors: a failure reaches the caller.
    // Deletes row `id`; a number no row has changes nothing.
    void DatabaseDelete(long id);
    // Adds a row holding only `path`.
    void DatabaseAdd(const std::string& path);
    // True when a row holds exactly `path`.
    bool DatabaseExists(const std::string& path);
    // Records a choice of the row holding `path`: Count + 1 (empty counts as 0), DateLast now,
    // `path` set to the stored spelling. Returns the row's DatabaseID; 0 when no row holds it.
    long DatabaseUpdate(std::string& path);

    // Refills the list from the table. An error other than the empty table asks "Continue ?"
    // in a message box titled "DatabaseList": Yes goes on, No ends.
    void DatabaseList();
    // Refills the list from Access's recent files: MRU1 to MRU4 of Access 97 (listed whether the
    // file exists or not), or MRU1 to MRU10 of Access 2000 (only existing files).
    void AccessMRUList(bool access2000);

private:
    ui::ListBox& list_;
    std::function<void()> noDatabases_;
};

}  // namespace qv
