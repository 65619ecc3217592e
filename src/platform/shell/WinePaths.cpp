/*
 * Maps a drive path to a path through the prefix's dosdevices link, leaving the search for the
 * real spelling to PathNoCase.
 */
#include "platform/shell/WinePaths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/shell/PathNoCase.h"

namespace shell::WinePaths {

namespace fs = std::filesystem;

bool HasDriveLetter(const std::string& path) {
    return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
           (path[2] == '\\' || path[2] == '/');
}

std::string ToLocal(const std::string& path, const std::string& prefix) {
    if (prefix.empty() || !HasDriveLetter(path)) return "";
    const std::string drive(1, static_cast<char>(std::tolower(static_cast<unsigned char>(path[0]))));
    const fs::path link = fs::path(prefix) / "dosdevices" / (drive + ":");
    std::error_code error;
    if (!fs::exists(link, error)) return "";
    // Skips the drive, the colon and the separator: a "/" left in front would make link / rest
    // discard link.
    std::string rest = path.substr(3);
    std::replace(rest.begin(), rest.end(), '\\', '/');
    // Windows finds a file whatever the letter case of the name written for it; so does Wine.
    const fs::path found = PathNoCase::Find(link, rest);
    // Without a match the path is still returned as written, so the result may name a file that
    // does not exist.
    return (found.empty() ? link / rest : found).string();
}

}  // namespace shell::WinePaths
