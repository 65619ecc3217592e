#include "platform/vbide/ProjectPath.h"

#include <system_error>

#include "platform/shell/PathNoCase.h"
#include "platform/vbide/AnsiText.h"

namespace vbide {

namespace fs = std::filesystem;

bool ProjectPath::IsWindowsAbsolute(std::string_view entry) {
    bool drive = entry.size() >= 3 && IsIdentifierStart(entry[0]) && entry[1] == ':' &&
                 (entry[2] == '\\' || entry[2] == '/');
    return drive || entry.starts_with("\\\\");
}

fs::path ProjectPath::Resolve(const fs::path& folder, std::string_view entry) {
    std::string text(TrimBlanks(entry));
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    for (char& c : text)
        if (c == '\\') c = '/';
    fs::path written(text);
    fs::path joined = written.is_absolute() ? written : folder / written;
    std::error_code ec;
    if (IsWindowsAbsolute(entry) || fs::exists(joined, ec)) return joined.lexically_normal();
    fs::path start = written.is_absolute() ? written.root_path() : folder;
    fs::path found = shell::PathNoCase::Find(start, written.is_absolute() ? written.relative_path() : written);
    return (found.empty() ? joined : found).lexically_normal();
}

std::string ProjectPath::EntryFor(const fs::path& folder, const fs::path& file) {
    fs::path relative = file.lexically_normal().lexically_relative(folder.lexically_normal());
    std::string text = relative.empty() ? file.string() : relative.string();
    for (char& c : text)
        if (c == '/') c = '\\';
    return text;
}

}  // namespace vbide
