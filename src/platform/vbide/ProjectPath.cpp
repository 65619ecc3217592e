/*
 * Turns the file entries of a project into paths on disk and back. Resolve cleans the entry's
 * text, then tries each spelling from SpellingsOf through ExistingNoCase and takes the first that
 * exists. EntryFor goes the other way, with EntryText choosing the bytes to write.
 */
#include "platform/vbide/ProjectPath.h"

#include <system_error>
#include <vector>

#include "platform/shell/PathNoCase.h"
#include "platform/vb/CodePage.h"
#include "platform/vbide/AnsiText.h"

namespace vbide {

namespace fs = std::filesystem;

namespace {

// The file `written` names under `folder`, exactly or under another letter case; empty when none.
fs::path ExistingNoCase(const fs::path& folder, const fs::path& written) {
    const fs::path joined = written.is_absolute() ? written : folder / written;
    // With the error code, a failed check does not throw; it counts as not found and the search
    // goes on.
    std::error_code ec;
    if (fs::exists(joined, ec)) return joined;
    const fs::path start = written.is_absolute() ? written.root_path() : folder;
    return shell::PathNoCase::Find(start, written.is_absolute() ? written.relative_path() : written);
}

// The spellings an entry's name may have on disk: as written, in UTF-8 from the code page, and in
// the code page from UTF-8. An ASCII name has one.
std::vector<std::string> SpellingsOf(const std::string& text) {
    std::vector<std::string> spellings{text};
    std::string utf8 = vb::AnsiToUtf8(text);
    if (utf8 == text) return spellings;
    spellings.push_back(std::move(utf8));
    std::string ansi = ProjectPath::EntryText(text);
    if (ansi != text) spellings.push_back(std::move(ansi));
    return spellings;
}

}  // namespace

bool ProjectPath::IsWindowsAbsolute(std::string_view entry) {
    bool drive = entry.size() >= 3 && IsIdentifierStart(entry[0]) && entry[1] == ':' &&
                 (entry[2] == '\\' || entry[2] == '/');
    return drive || entry.starts_with("\\\\");
}

fs::path ProjectPath::Resolve(const fs::path& folder, std::string_view entry) {
    std::string text(TrimBlanks(entry));
    // The size test keeps a lone quote, which is both front and back, from making the length wrap
    // below zero.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    for (char& c : text)
        if (c == '\\') c = '/';
    const fs::path written(text);
    const fs::path joined = written.is_absolute() ? written : folder / written;
    // On Linux `C:\lib\a.bas` is not absolute, so it comes back as `folder/C:/lib/a.bas` without a
    // search on disk.
    if (IsWindowsAbsolute(entry)) return joined.lexically_normal();
    for (const std::string& spelling : SpellingsOf(text))
        if (fs::path found = ExistingNoCase(folder, spelling); !found.empty()) return found.lexically_normal();
    return joined.lexically_normal();
}

std::string ProjectPath::EntryText(std::string_view fileSystemName) {
    std::string ansi = vb::Utf8ToAnsi(fileSystemName);
    return vb::AnsiToUtf8(ansi) == fileSystemName ? ansi : std::string(fileSystemName);
}

bool ProjectPath::SameName(std::string_view a, std::string_view b) {
    return EqualsNoCase(a, b) || EqualsNoCase(vb::AnsiToUtf8(a), b) || EqualsNoCase(a, vb::AnsiToUtf8(b));
}

std::string ProjectPath::EntryFor(const fs::path& folder, const fs::path& file) {
    fs::path relative = file.lexically_normal().lexically_relative(folder.lexically_normal());
    // The relative path is empty when none can be formed, as between an absolute and a relative
    // path; the file is then written as given. For folder `/p/app`, `/p/lib/a.bas` becomes
    // `..\lib\a.bas`.
    std::string text = EntryText(relative.empty() ? file.string() : relative.string());
    for (char& c : text)
        if (c == '/') c = '\\';
    return text;
}

}  // namespace vbide
