/*
 * Handles paths as text, tests for files, and selects in the active control or a list. FileExists
 * relies on FileLength, which passes the path through LocalPath to get a name this system can open
 * and raises a VB error when no length can be read. The trap in FileExists turns the expected
 * errors into a quiet False.
 */
#include "host/basMain.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/registry/HiveLocation.h"
#include "platform/shell/WinePaths.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/ListControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"

namespace qv::basMain {

namespace {

namespace fs = std::filesystem;

constexpr const char* Separators = "\\/";

// The VB error that reading a file's metadata failed with.
[[noreturn]] void RaiseFileError(const std::error_code& error) {
    // The number chosen here decides how FileExists answers: not found, path not found and bad
    // name give a quiet False, while permission denied and the default go to the error report.
    switch (error.value()) {
        case ENOENT: vb::Raise(vb::err::FileNotFound);
        case ENOTDIR: vb::Raise(vb::err::PathNotFound);
        case ENAMETOOLONG:
        case EINVAL: vb::Raise(vb::err::BadFileNameOrNumber);
        case EACCES:
        case EPERM: vb::Raise(vb::err::PermissionDenied);
        default: vb::Raise(vb::err::PathFileAccessError, error.message());
    }
}

// VB's FileLen: the length of a file; a folder is no file.
std::uintmax_t FileLength(const std::string& path) {
    std::string local = LocalPath(path);
    if (local.empty()) vb::Raise(vb::err::BadFileNameOrNumber);
    std::error_code error;
    fs::file_status status = fs::status(local, error);
    if (error) RaiseFileError(error);
    // A folder raises the same error as a missing file, so FileExists answers False for it.
    if (!fs::exists(status) || fs::is_directory(status)) vb::Raise(vb::err::FileNotFound);
    std::uintmax_t length = fs::file_size(local, error);
    if (error) RaiseFileError(error);
    return length;
}

}  // namespace

void Filename(const std::string& fullPath, std::string& folder, std::string& name,
              std::string& extension) {
    std::size_t separator = fullPath.find_last_of(Separators);
    std::size_t fileStart = separator == std::string::npos ? 0 : separator + 1;
    // `folder` is written before `fullPath` is read again, so the two must not be the same string.
    folder = fullPath.substr(0, fileStart);
    name = fullPath.substr(fileStart);
    // The first dot counts: "a.tar.gz" gives "a" and ".tar.gz", and ".profile" gives an empty
    // name.
    std::size_t dot = name.find('.');
    if (dot == std::string::npos) return;
    extension = name.substr(dot);
    name.erase(dot);
}

std::string UpDir(const std::string& path) {
    std::size_t separator = path.find_last_of(Separators);
    if (separator == std::string::npos) return "";
    // A path that already ends in a separator comes back unchanged, so repeated calls climb no
    // further.
    return path.substr(0, separator + 1);
}

std::string WithFinalSeparator(const std::string& path) {
    if (path.empty() || path.find_last_of(Separators) == path.size() - 1) return path;
    // "C:\a" gets "\", while "C:\a/b" and a bare "a" get "/".
    const bool windows = path.find('\\') != std::string::npos && path.find('/') == std::string::npos;
    return path + (windows ? "\\" : "/");
}

bool FileExists(const std::string& path) {
    bool exists = false;
    vb::ErrorTrap trap("basMain", "FileExists");
    auto missing = [](const vb::Error&) { return vb::ErrorTrap::Handled::Exit; };
    for (long number : {vb::err::InvalidProcedureCall, vb::err::BadFileNameOrNumber,
                        vb::err::FileNotFound, vb::err::DeviceUnavailable, vb::err::PathNotFound})
        trap.Handle(number, missing);
    trap([&] { FileLength(path); });
    // A step of its own, so that it also runs when the user continues after a reported error; a
    // handled error leaves the procedure before it.
    trap([&] { exists = true; });
    return exists;
}

std::string BrowseDirectory(const std::optional<std::string>& title) {
    std::string folder;
    vb::ErrorTrap trap("basMain", "BrowseDirectory");
    trap([&] { folder = ui::BrowseForFolder(title.value_or("Select a folder.")); });
    return folder;
}

void TextSelectAll() {
    ui::Control* active = ui::Screen::ActiveControl();
    auto selectAll = [](auto& box) {
        // In VB, setting the start clears the selected length, so the start goes first.
        box.SetSelStart(0);
        box.SetSelLength(static_cast<long>(box.Text().size()));
    };
    vb::ErrorTrap trap("basMain", "TextSelectAll");
    trap.Ignore([&] {
        // With no active control the pointer is null, both casts give null and nothing happens.
        if (auto* text = dynamic_cast<ui::TextBox*>(active)) selectAll(*text);
        else if (auto* combo = dynamic_cast<ui::ComboBox*>(active)) selectAll(*combo);
    });
}

void ListSelectByItemData(ui::ListControl& list, long itemData) {
    for (int index = 0; index < list.ListCount(); ++index) {
        if (list.ItemData(index) != itemData) continue;
        // Click handlers run inside this call and may change the list, so the loop ends without
        // reading it again.
        list.SetListIndex(index);
        return;
    }
}

std::string LocalPath(const std::string& path) {
    std::string local = path.substr(0, path.find('\0'));
    if (local.find('\\') == std::string::npos) return local;
    std::error_code error;
    // A backslash is a legal character in a file name here, so an existing file of exactly this
    // name wins over any conversion. The error code keeps a failing check from throwing; it counts
    // as not existing.
    if (fs::exists(local, error)) return local;
    // A Windows path a Wine prefix's programs wrote, through the prefix's drive links.
    const std::string wine = shell::WinePaths::ToLocal(local, registry::HiveLocation::FromEnvironment().winePrefix);
    if (!wine.empty() && fs::exists(wine, error)) return wine;
    // The last resort is not checked against the disk: "sub\a.txt" becomes "sub/a.txt" whether or
    // not it exists, and the caller's own file call finds out.
    std::replace(local.begin(), local.end(), '\\', '/');
    return local;
}

}  // namespace qv::basMain
