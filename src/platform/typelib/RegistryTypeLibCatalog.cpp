/*
 * Answers the IDE's questions by looking them up in a cached LibraryIndex and copying the hit into
 * the caller's type. Every lookup goes through Index(), which compares the registry's generation
 * with the one noted at the last read and rebuilds the index when they differ. A rebuild
 * invalidates pointers into the old index, so the lookups return copies.
 */
#include "platform/typelib/RegistryTypeLibCatalog.h"

#include <utility>

#include "platform/vb/Error.h"

namespace typelib {

namespace {

vbide::TypeLibInfo InfoOf(const RegisteredLibrary& library, const RegisteredVersion& version) {
    vbide::TypeLibInfo info;
    info.guid = library.guid;
    info.major = version.major;
    info.minor = version.minor;
    info.name = library.name;
    // A version without a description is shown by its file path.
    info.description = version.description.empty() ? version.file : version.description;
    info.fullPath = version.file;
    return info;
}

}  // namespace

const LibraryIndex& RegistryTypeLibCatalog::Index() const {
    const std::uint64_t generation = registry_.Generation(registry::HKEY_CLASSES_ROOT);
    if (!index_ || generation != readAt_) {
        index_ = LibraryIndex::Read(registry_);
        ++indexReads_;
        // Asked for again after the read, so that a change of the generation during the read does
        // not cause another one at the next call.
        readAt_ = registry_.Generation(registry::HKEY_CLASSES_ROOT);
    }
    return *index_;
}

std::vector<std::string> RegistryTypeLibCatalog::ClassNames(const std::string& guid) const {
    std::vector<std::string> names;
    // An unknown GUID gives the same empty list as a library without classes.
    if (const RegisteredLibrary* library = Index().ByGuid(guid))
        for (const RegisteredClass& registered : library->classes) names.push_back(registered.name);
    return names;
}

std::optional<vbide::TypeLibInfo> RegistryTypeLibCatalog::ByGuid(const std::string& guid, int major, int minor) const {
    const RegisteredLibrary* library = Index().ByGuid(guid);
    if (!library) return std::nullopt;
    const RegisteredVersion* best = nullptr;
    for (const RegisteredVersion& version : library->versions) {
        if (version.file.empty() || version.major != major) continue;
        if (version.minor == minor) return InfoOf(*library, version);
        // With 2.1 and 2.5 registered, a request for 2.3 gives 2.5, as does one for 2.7; a request
        // for 3.0 gives nothing.
        if (!best || version.minor > best->minor) best = &version;
    }
    if (!best) return std::nullopt;
    return InfoOf(*library, *best);
}

std::optional<vbide::TypeLibInfo> RegistryTypeLibCatalog::ByPath(const std::string& fullPath) const {
    auto [library, version] = Index().ByFile(fullPath);
    if (!library) return std::nullopt;
    return InfoOf(*library, *version);
}

std::optional<vbide::TypeLibInfo> RegistryTypeLibCatalog::ByName(const std::string& name) const {
    auto [library, version] = Index().NewestByName(name);
    if (!library) return std::nullopt;
    return InfoOf(*library, *version);
}

std::optional<vbide::ControlClassInfo> RegistryTypeLibCatalog::ByControlProgID(const std::string& progId) const {
    auto [library, registered] = Index().ByControlProgID(progId);
    if (!library) return std::nullopt;
    // A registered class does not record its library version, so the newest version that has a
    // file stands for it.
    const RegisteredVersion* newest = nullptr;
    for (const RegisteredVersion& version : library->versions)
        if (!version.file.empty() && (!newest || std::pair(version.major, version.minor) > std::pair(newest->major, newest->minor)))
            newest = &version;
    if (!newest) return std::nullopt;
    return vbide::ControlClassInfo{library->name + "." + registered->name, InfoOf(*library, *newest)};
}

TypeLibInfo RegistryTypeLibCatalog::TypeLibInfoFromFile(const std::string& path) const {
    auto [library, version] = Index().ByFile(path);
    if (!library) vb::Raise(48, vb::ErrorText(48) + ": " + path);
    TypeLibInfo info;
    info.Name = library->name;
    // Each class is reported as creatable; a control gets 0x2 | 0x20 = 0x22.
    for (const RegisteredClass& registered : library->classes)
        info.CoClasses.push_back({registered.name, registered.clsid,
                                  TYPEFLAG_FCANCREATE | (registered.control ? TYPEFLAG_FCONTROL : 0)});
    return info;
}

}  // namespace typelib
