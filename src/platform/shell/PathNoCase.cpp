/*
 * Walks a relative path component by component from a start folder, taking each name as it is
 * spelled on disk; a folder is listed only when the exact name is not there.
 */
#include "platform/shell/PathNoCase.h"

#include <string>
#include <system_error>

#include "platform/vb/Strings.h"

namespace shell::PathNoCase {

namespace fs = std::filesystem;

namespace {

// The entry of `dir` named `name` under any letter case, or an empty path.
fs::path MatchNoCase(const fs::path& dir, const std::string& name) {
    const std::string folded = vb::UCase(name);
    // With the error code, a folder that is missing or cannot be read ends the loop and gives an
    // empty path instead of an exception.
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (entry.size() == name.size() && vb::UCase(entry) == folded) return it->path();
    }
    return {};
}

}  // namespace

fs::path Find(const fs::path& start, const fs::path& relative) {
    fs::path current = start;
    for (const fs::path& part : relative) {
        const std::string name = part.string();
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            current = current.parent_path();
            continue;
        }
        // The exact spelling wins when two entries differ only in case; without it, the first
        // match in directory order is taken, which is unspecified.
        std::error_code ec;
        const fs::path exact = current / part;
        if (fs::exists(exact, ec)) {
            current = exact;
            continue;
        }
        const fs::path match = MatchNoCase(current, name);
        if (match.empty()) return {};
        current = match;
    }
    return current;
}

}  // namespace shell::PathNoCase
