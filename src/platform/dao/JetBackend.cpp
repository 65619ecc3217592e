/*
 * Chooses the engine for a database file by its content, not its extension. Open first makes sure
 * the path is a regular file, then reads its header and hands the path to the SQLite or the Jet
 * backend. Create makes SQLite databases only. Paths are ANSI and turned to UTF-8 just for the
 * system calls, while errors carry the ANSI form.
 */
#include "platform/dao/JetBackend.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>

#include "platform/dao/JetError.h"
#include "platform/dao/MdbBackend.h"
#include "platform/dao/SqliteBackend.h"
#include "platform/vb/CodePage.h"

namespace dao {

namespace {

enum class FileKind { Sqlite, Jet, Other };

// Takes either slash: "a.mdb" gives ".", "/a.mdb" gives "/", and "C:\d\a.mdb" gives "C:\d".
std::string ParentFolder(const std::string& path) {
    auto slash = path.find_last_of("/\\");
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Raises 3024 for a missing file in an existing folder, 3044 when the folder is missing too.
void CheckExists(const std::string& path) {
    std::string native = vb::AnsiToUtf8(path);
    struct stat st {};
    if (!path.empty() && stat(native.c_str(), &st) == 0) {
        // A folder, a FIFO (whose reading would wait for a writer), a device: no database.
        if (!S_ISREG(st.st_mode)) RaiseJet(err::UnrecognizedFormat, path);
        return;
    }
    // The empty path is tested by itself because its parent comes out as ".", a folder that
    // exists, and it would be reported as a missing file.
    if (path.empty() || !IsFolder(vb::AnsiToUtf8(ParentFolder(path))))
        RaiseJet(err::InvalidPath, ParentFolder(path));
    RaiseJet(err::FileNotFound, path);
}

FileKind Sniff(const std::string& path) {
    std::ifstream in(vb::AnsiToUtf8(path), std::ios::binary);
    if (!in) RaiseJet(err::CannotOpenFile, path);
    char header[32] = {};
    in.read(header, sizeof header);
    // The sixteenth byte compared is the string's closing zero. A shorter file, an empty one
    // included, is no database here.
    if (in.gcount() >= 16 && std::memcmp(header, "SQLite format 3\0", 16) == 0)
        return FileKind::Sqlite;
    // The name starts at byte 4; 20 bytes cover the 15 letters of the longer one.
    if (in.gcount() >= 20 && (std::memcmp(header + 4, "Standard Jet DB", 15) == 0
                              || std::memcmp(header + 4, "Standard ACE DB", 15) == 0))
        return FileKind::Jet;
    return FileKind::Other;
}

}  // namespace

std::unique_ptr<JetBackend> JetBackend::Open(const std::string& path, const OpenOptions& options) {
    CheckExists(path);
    switch (Sniff(path)) {
    case FileKind::Sqlite: return std::make_unique<SqliteBackend>(path, options);
    case FileKind::Jet: return std::make_unique<MdbBackend>(path, options);
    case FileKind::Other: break;
    }
    RaiseJet(err::UnrecognizedFormat, path);
}

std::unique_ptr<JetBackend> JetBackend::Create(const std::string& path) {
    std::string native = vb::AnsiToUtf8(path);
    struct stat st {};
    // Whatever already bears the name counts, a folder too.
    if (stat(native.c_str(), &st) == 0) RaiseJet(err::DatabaseExists);
    if (!IsFolder(vb::AnsiToUtf8(ParentFolder(path)))) RaiseJet(err::InvalidPath, ParentFolder(path));
    return std::make_unique<SqliteBackend>(path, OpenOptions{}, true);
}

}  // namespace dao
