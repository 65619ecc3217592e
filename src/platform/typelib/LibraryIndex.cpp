/*
 * Builds an in-memory index of the registered type libraries and answers lookups from it without
 * going back to the registry. Read must finish the TypeLib pass before the CLSID pass, because a
 * class is attached to a library found through byGuid_; the fallback names come last, once the
 * classes have had their chance to name their library. The maps hold positions in libraries_, and
 * their keys are folded to upper case, as the lookups fold their arguments. Registry access goes
 * through OpenKey, which treats a key that cannot be opened as an empty one.
 */
#include "platform/typelib/LibraryIndex.h"

#include <algorithm>
#include <cstdlib>

#include "platform/vb/Strings.h"
#include "platform/vbide/WellKnownLibraries.h"

namespace typelib {

namespace {

using registry::HKEY;

constexpr long ReadAccess = registry::KEY_READ;

// One open key of HKEY_CLASSES_ROOT, closed when the object goes.
class OpenKey {
public:
    OpenKey(registry::Registry& registry, HKEY parent, std::string_view path) : registry_(registry) {
        // Zero marks a key that did not open; SubKeys and DefaultValue then return nothing, so
        // callers need not test for a missing key.
        if (registry_.RegOpenKeyEx(parent, path, 0, ReadAccess, &key_) != registry::ERROR_SUCCESS) key_ = 0;
    }
    ~OpenKey() {
        if (key_) registry_.RegCloseKey(key_);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    bool IsOpen() const { return key_ != 0; }
    HKEY Handle() const { return key_; }

    std::vector<std::string> SubKeys() {
        std::vector<std::string> names;
        std::string name;
        for (long i = 0; key_ && registry_.RegEnumKeyEx(key_, i, &name) == registry::ERROR_SUCCESS; ++i)
            names.push_back(name);
        return names;
    }

    // The default value of the sub-key `path` ("" for this key) as text; "" when missing.
    std::string DefaultValue(std::string_view path = {}) {
        if (!key_) return {};
        // The temporary opens the sub-key, reads its own default value and closes it; the
        // recursion stops there because its path is empty.
        if (!path.empty()) return OpenKey(registry_, key_, path).DefaultValue();
        std::string data;
        long type = 0;
        if (registry_.RegQueryValueEx(key_, "", &type, &data, nullptr) != registry::ERROR_SUCCESS) return {};
        if (type != registry::REG_SZ && type != registry::REG_EXPAND_SZ) return {};
        // Cuts the text at the first NUL; without one, find gives npos and substr keeps
        // everything.
        return data.substr(0, data.find('\0'));
    }

private:
    registry::Registry& registry_;
    HKEY key_ = 0;
};

std::string Folded(std::string_view text) { return vb::UCase(text); }

// The file of one version: its locale "0" for win32, else the first locale's win32 or win16.
std::string VersionFile(OpenKey& version) {
    std::string file = version.DefaultValue("0\\win32");
    if (!file.empty()) return file;
    std::vector<std::string> locales = version.SubKeys();
    for (const std::string& locale : locales) {
        // These two keys sit beside the locale keys and hold no file, so they must not be taken
        // for the first locale.
        if (vb::UCase(locale) == "FLAGS" || vb::UCase(locale) == "HELPDIR") continue;
        file = version.DefaultValue(locale + "\\win32");
        if (file.empty()) file = version.DefaultValue(locale + "\\win16");
        // Only the first locale counts: if it has neither file, the result is empty even when a
        // later locale has one.
        break;
    }
    return file;
}

// Fills in the GUID and the versions only; the name and the classes stay empty until Read goes
// through CLSID.
RegisteredLibrary LibraryRead(registry::Registry& registry, HKEY typeLibs, const std::string& guid) {
    RegisteredLibrary library;
    library.guid = guid;
    OpenKey key(registry, typeLibs, guid);
    for (const std::string& name : key.SubKeys()) {
        OpenKey versionKey(registry, key.Handle(), name);
        RegisteredVersion version;
        version.key = name;
        // ParseVersion writes its outputs only on success, so a key name that does not parse keeps
        // version 0.0.
        LibraryIndex::ParseVersion(name, version.major, version.minor);
        version.description = versionKey.DefaultValue();
        version.flags = versionKey.DefaultValue("FLAGS");
        version.file = VersionFile(versionKey);
        library.versions.push_back(std::move(version));
    }
    return library;
}

bool IsControlKey(std::string_view name) {
    const std::string folded = vb::UCase(name);
    return folded == "CONTROL" || folded == "CONTROLS";
}

// "Lib.Class.2" gives "Lib" and "Class".
void SplitProgID(const std::string& progId, std::string& library, std::string& className) {
    // For "Lib.Class.2" the first dot is at 3, leaving "Class.2", which is then cut at its own
    // dot. Without a dot the whole text is the class name and library is left unchanged.
    const std::size_t dot = progId.find('.');
    if (dot == std::string::npos) {
        className = progId;
        return;
    }
    library = progId.substr(0, dot);
    className = progId.substr(dot + 1);
    const std::size_t version = className.find('.');
    if (version != std::string::npos) className.erase(version);
}

}  // namespace

bool LibraryIndex::ParseVersion(std::string_view key, int& major, int& minor) {
    const std::size_t dot = key.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == key.size()) return false;
    const std::string majorText(key.substr(0, dot)), minorText(key.substr(dot + 1));
    char* end = nullptr;
    const long majorValue = std::strtol(majorText.c_str(), &end, 16);
    // Text left after the number rejects the key: "1.2.3" splits into "1" and "2.3", and the
    // second stops at its dot.
    if (*end) return false;
    const long minorValue = std::strtol(minorText.c_str(), &end, 16);
    if (*end) return false;
    major = static_cast<int>(majorValue);
    minor = static_cast<int>(minorValue);
    return true;
}

LibraryIndex LibraryIndex::Read(registry::Registry& registry) {
    LibraryIndex index;
    OpenKey typeLibs(registry, registry::HKEY_CLASSES_ROOT, "TypeLib");
    for (const std::string& guid : typeLibs.SubKeys()) {
        // A position stays valid while the vector grows and when the index is moved; a pointer to
        // the element would not survive reallocation.
        const std::size_t at = index.libraries_.size();
        index.libraries_.push_back(LibraryRead(registry, typeLibs.Handle(), guid));
        // For a repeated GUID emplace keeps the first library, whereas the assignment into byFile_
        // lets the last version registered with a file win.
        index.byGuid_.emplace(Folded(guid), at);
        const std::vector<RegisteredVersion>& versions = index.libraries_.back().versions;
        for (std::size_t v = 0; v < versions.size(); ++v)
            if (!versions[v].file.empty()) index.byFile_[Folded(versions[v].file)] = {at, v};
    }
    OpenKey classes(registry, registry::HKEY_CLASSES_ROOT, "CLSID");
    for (const std::string& clsid : classes.SubKeys()) {
        OpenKey key(registry, classes.Handle(), clsid);
        const std::vector<std::string> names = key.SubKeys();
        // Compares against the upper-cased sub-key names, so `wanted` must be given in upper case.
        auto has = [&](std::string_view wanted) {
            return std::any_of(names.begin(), names.end(), [&](const std::string& name) { return vb::UCase(name) == wanted; });
        };
        if (!has("TYPELIB")) continue;
        auto library = index.byGuid_.find(Folded(key.DefaultValue("TypeLib")));
        // A class that points to a library not registered under TypeLib is left out of the index.
        if (library == index.byGuid_.end()) continue;
        // This reference holds because libraries_ no longer grows in this pass.
        RegisteredLibrary& owner = index.libraries_[library->second];
        RegisteredClass entry;
        entry.clsid = clsid;
        entry.control = std::any_of(names.begin(), names.end(), IsControlKey);
        std::string progId = has("PROGID") ? key.DefaultValue("ProgID") : "";
        if (progId.empty() && has("VERSIONINDEPENDENTPROGID")) progId = key.DefaultValue("VersionIndependentProgID");
        std::string libraryName;
        SplitProgID(progId, libraryName, entry.name);
        // Without a usable ProgID the class goes by the default value of its CLSID key, which may
        // be empty too.
        if (entry.name.empty()) entry.name = key.DefaultValue();
        // The first class whose ProgID has a library part names the library; later classes do not
        // change it.
        if (owner.name.empty()) owner.name = libraryName;
        owner.classes.push_back(std::move(entry));
    }
    // A library without classes of its own (ADO 2.5's msado25.tlb) is named by its well-known
    // GUID, else by its description.
    for (RegisteredLibrary& library : index.libraries_) {
        if (library.name.empty()) library.name = vbide::WellKnownLibraries::NameOf(library.guid);
        if (library.name.empty() && !library.versions.empty()) library.name = library.versions.back().description;
    }
    return index;
}

// The pointer leads into this index and must not be used after the index is replaced or destroyed.
const RegisteredLibrary* LibraryIndex::ByGuid(std::string_view guid) const {
    auto found = byGuid_.find(Folded(guid));
    return found == byGuid_.end() ? nullptr : &libraries_[found->second];
}

std::pair<const RegisteredLibrary*, const RegisteredClass*> LibraryIndex::ByControlProgID(std::string_view progId) const {
    const std::size_t dot = progId.find('.');
    if (dot == std::string_view::npos) return {nullptr, nullptr};
    // Everything after the first dot is the class name, so "Lib.Class.2" looks for "CLASS.2" and
    // does not match a name that SplitProgID cut to "Class".
    const std::string library = vb::UCase(progId.substr(0, dot)), name = vb::UCase(progId.substr(dot + 1));
    for (const RegisteredLibrary& candidate : libraries_) {
        // The search goes on after a library of this name without the class, since several
        // libraries may share one name.
        if (vb::UCase(candidate.name) != library) continue;
        for (const RegisteredClass& registered : candidate.classes)
            if (registered.control && vb::UCase(registered.name) == name) return {&candidate, &registered};
    }
    return {nullptr, nullptr};
}

std::pair<const RegisteredLibrary*, const RegisteredVersion*> LibraryIndex::ByFile(std::string_view path) const {
    auto found = byFile_.find(Folded(path));
    if (found == byFile_.end()) return {nullptr, nullptr};
    // The stored pair is the library's position, then the version's position within that library.
    const RegisteredLibrary& library = libraries_[found->second.first];
    return {&library, &library.versions[found->second.second]};
}

// Pairs compare the major number first, so 2.1 beats 1.10. On a tie the version met first stays,
// and versions without a file are passed over.
std::pair<const RegisteredLibrary*, const RegisteredVersion*> LibraryIndex::NewestByName(std::string_view name) const {
    const std::string wanted = vb::UCase(name);
    std::pair<const RegisteredLibrary*, const RegisteredVersion*> newest{nullptr, nullptr};
    for (const RegisteredLibrary& library : libraries_) {
        if (vb::UCase(library.name) != wanted) continue;
        for (const RegisteredVersion& version : library.versions)
            if (!version.file.empty() &&
                (!newest.second || std::pair(version.major, version.minor) > std::pair(newest.second->major, newest.second->minor)))
                newest = {&library, &version};
    }
    return newest;
}

}  // namespace typelib
