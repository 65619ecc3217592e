/*
 * Keeps a most-recent-first list in numbered registry values. Add reads the whole list, puts the
 * new path in front and writes everything back from "1" up, so the numbers stay without gaps,
 * which matters because reading stops at the first gap. Registry errors raised as vb::Error while
 * adding are swallowed.
 */
#include "platform/vbide/RecentFiles.h"

#include <cctype>

#include "platform/registry/Registry.h"
#include "platform/vb/Error.h"
#include "platform/vbide/AnsiText.h"

namespace vbide::RecentFiles {

namespace {

// "C:\..." or "\\server\...": a path written the Windows way.
bool IsWindowsPath(const std::string& path) {
    const bool drive = path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
    return drive || path.starts_with("\\\\");
}

std::vector<std::string> ReadFrom(registry::HKEY key) {
    std::vector<std::string> files;
    for (std::size_t n = 1;; ++n) {
        std::string data;
        long type = 0;
        if (registry::RegQueryValueEx(key, std::to_string(n), &type, &data, nullptr) != registry::ERROR_SUCCESS)
            break;
        // Values are written with a closing NUL, which is cut off here along with whatever follows
        // it.
        const std::string path = data.substr(0, data.find('\0'));
        if (path.empty()) break;
        files.push_back(path);
    }
    return files;
}

void Write(const std::string& path);

}  // namespace

bool SamePath(const std::string& a, const std::string& b) {
    // Case is ignored only if both paths are in Windows form; a mixed pair is compared exactly.
    if (IsWindowsPath(a) && IsWindowsPath(b)) return EqualsNoCase(a, b);
    return a == b;
}

std::vector<std::string> Read() {
    registry::HKEY key = 0;
    if (registry::RegOpenKeyEx(registry::HKEY_CURRENT_USER, KeyPath, 0, registry::KEY_READ, &key) !=
        registry::ERROR_SUCCESS)
        return {};
    std::vector<std::string> files = ReadFrom(key);
    registry::RegCloseKey(key);
    return files;
}

void Add(const std::string& path) {
    try {
        Write(path);
    } catch (const vb::Error&) {
        // A hive file that can't be read or written: the list stays as it was.
    }
}

namespace {

void Write(const std::string& path) {
    registry::HKEY key = 0;
    if (registry::RegCreateKeyEx(registry::HKEY_CURRENT_USER, KeyPath, 0, registry::KEY_ALL_ACCESS, &key) !=
        registry::ERROR_SUCCESS)
        return;
    const std::vector<std::string> before = ReadFrom(key);
    std::vector<std::string> files{path};
    for (const std::string& file : before)
        if (files.size() < MaxFiles && !SamePath(file, path)) files.push_back(file);
    for (std::size_t i = 0; i < files.size(); ++i)
        registry::RegSetValueEx(key, std::to_string(i + 1), registry::REG_SZ, files[i] + '\0');
    // The new list is shorter when the old one held the path twice or had more than MaxFiles
    // entries. If values 1 and 2 were both the added path, one entry remains and value 2 is
    // deleted.
    for (std::size_t i = files.size(); i < before.size(); ++i) registry::RegDeleteValue(key, std::to_string(i + 1));
    registry::RegCloseKey(key);
}

}  // namespace

}  // namespace vbide::RecentFiles
