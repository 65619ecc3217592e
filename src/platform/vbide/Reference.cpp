/*
 * Reads and writes the value of a project file's reference entry and tells whether its target can
 * be found. A value beginning with *\A names another project by path; one beginning with *\G names
 * a type library by GUID, version, locale id, path and description, separated by "#". Parse and
 * EntryValue are counterparts, so a change to the format must be made in both. IsBroken asks the
 * type library catalog before it looks at the path.
 */
#include "platform/vbide/Reference.h"

#include <charconv>
#include <filesystem>
#include <vector>

#include "platform/vbide/AnsiText.h"
#include "platform/vbide/ProjectPath.h"
#include "platform/vbide/TypeLibCatalog.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"

namespace vbide {

namespace {

std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    // The piece after the last separator is added even when empty, so a text with n separators
    // gives n + 1 parts.
    parts.push_back(text.substr(start));
    return parts;
}

// Version numbers of a reference are written in hexadecimal, as type library versions are.
bool ParseVersion(std::string_view text, int& major, int& minor) {
    size_t dot = text.find('.');
    if (dot == std::string_view::npos) return false;
    auto parse = [](std::string_view part, int& value) {
        auto result = std::from_chars(part.data(), part.data() + part.size(), value, 16);
        // The number must use up the whole part, so trailing characters make the version invalid.
        // "2.a" gives major 2 and minor 10.
        return result.ec == std::errc() && result.ptr == part.data() + part.size();
    };
    return parse(text.substr(0, dot), major) && parse(text.substr(dot + 1), minor);
}

std::string Hex(int value) {
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
    return std::string(buffer, result.ptr);
}

// The library name the IDE shows, guessed from the file when the machine does not know it.
std::string NameFromPath(std::string_view path) {
    size_t slash = path.find_last_of("\\/");
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Cuts at the first dot of the file name, so "lib.1.dll" gives "lib".
    return std::string(file.substr(0, file.find('.')));
}

}  // namespace

Reference::Reference(std::string guid, int major, int minor, std::string fullPath,
                     std::string description, std::string name)
    : guid_(std::move(guid)), major_(major), minor_(minor), fullPath_(std::move(fullPath)),
      description_(std::move(description)), name_(std::move(name)) {
    if (name_.empty()) name_ = NameFromPath(fullPath_);
}

Reference Reference::BuiltInLibrary(std::string name, std::string guid, int major, int minor,
                                    std::string description) {
    Reference reference(std::move(guid), major, minor, {}, std::move(description), std::move(name));
    reference.builtIn_ = true;
    return reference;
}

std::optional<Reference> Reference::Parse(std::string_view value) {
    if (value.starts_with("*\\A")) {
        Reference reference;
        reference.kind_ = ReferenceKind::Project;
        reference.projectPath_ = std::string(value.substr(3));
        reference.fullPath_ = reference.projectPath_;
        reference.name_ = NameFromPath(reference.projectPath_);
        return reference;
    }
    if (!value.starts_with("*\\G")) return std::nullopt;
    std::vector<std::string_view> parts = SplitAt(value.substr(3), '#');
    // GUID, version, locale id and path are required; the description may be absent.
    if (parts.size() < 4) return std::nullopt;
    Reference reference;
    reference.guid_ = std::string(parts[0]);
    if (!ParseVersion(parts[1], reference.major_, reference.minor_)) return std::nullopt;
    reference.lcid_ = std::string(parts[2]);
    reference.fullPath_ = std::string(parts[3]);
    if (parts.size() > 4) {
        // A description may itself hold "#".
        std::string_view rest = value.substr(3);
        // Each pass drops one field and its "#", so four passes leave the whole description.
        // parts[4] alone would turn "A#B" into "A".
        for (int i = 0; i < 4; ++i) rest = rest.substr(rest.find('#') + 1);
        reference.description_ = std::string(rest);
    }
    reference.name_ = NameFromPath(reference.fullPath_);
    return reference;
}

std::string Reference::EntryValue() const {
    if (kind_ == ReferenceKind::Project) return "*\\A" + projectPath_;
    return "*\\G" + guid_ + "#" + Hex(major_) + "." + Hex(minor_) + "#" + lcid_ + "#" + fullPath_ + "#" +
           description_;
}

bool Reference::IsBroken() const {
    if (builtIn_) return false;
    // A library the catalog knows counts as found even if the stored path does not exist here.
    // Without a project, or a VBE behind it, this step is skipped and the path decides.
    if (project_ && kind_ == ReferenceKind::TypeLib && project_->VBE() &&
        project_->VBE()->TypeLibs().ByGuid(guid_, major_, minor_))
        return false;
    // An absolute Windows path is reported as broken without a look at the disk.
    if (ProjectPath::IsWindowsAbsolute(fullPath_)) return true;
    std::filesystem::path folder = project_ ? project_->Folder() : std::filesystem::path(".");
    std::error_code ec;
    // The error_code overload does not throw for a path that cannot be examined; it returns false,
    // so such a reference counts as broken.
    return !std::filesystem::exists(ProjectPath::Resolve(folder, fullPath_), ec);
}

}  // namespace vbide
