#pragma once
// The type libraries and classes a registration leaves under HKEY_CLASSES_ROOT, read in one pass
// over "TypeLib" and "CLSID" (no library file is opened):
//
//   TypeLib\{guid}\<major.minor>              default value: the description
//   TypeLib\{guid}\<major.minor>\FLAGS        default value: the library flags
//   TypeLib\{guid}\<major.minor>\0\win32      default value: the file; else the first locale's
//                                              "win32", else its "win16"
//   CLSID\{clsid}\TypeLib, \ProgID, \VersionIndependentProgID   default values
//   CLSID\{clsid}\Control or \Controls        a sub-key of either name, any case: a control
//
// Version key names are hexadecimal, as COM writes them ("1.a" is 1.10). A library's name is the
// part of its first class's ProgID before the first "." (when no class has a ProgID, the name a
// well-known library has everywhere, else its description); a class's name is the part after it,
// without a version number. GUIDs and paths are found without regard to letter case.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/Registry.h"

namespace typelib {

struct RegisteredClass {
    std::string clsid;
    std::string name;
    bool control = false;
};

struct RegisteredVersion {
    std::string key;  // the version key's name as registered
    int major = 0;
    int minor = 0;
    std::string description;
    std::string flags;
    std::string file;
};

struct RegisteredLibrary {
    std::string guid;  // as the key under "TypeLib" is named
    std::string name;
    std::vector<RegisteredVersion> versions;
    std::vector<RegisteredClass> classes;
};

class LibraryIndex {
public:
    // Reads both keys of HKEY_CLASSES_ROOT of `registry`; a missing key contributes nothing.
    static LibraryIndex Read(registry::Registry& registry);

    const RegisteredLibrary* ByGuid(std::string_view guid) const;
    // The library and version whose file is `path`.
    std::pair<const RegisteredLibrary*, const RegisteredVersion*> ByFile(std::string_view path) const;
    // Of the libraries named `name` (any letter case), the newest version that has a file; a
    // machine may register several libraries of one name (one a version of ADO).
    std::pair<const RegisteredLibrary*, const RegisteredVersion*> NewestByName(std::string_view name) const;
    // The control class `progId` ("Library.Class", any letter case) and its library.
    std::pair<const RegisteredLibrary*, const RegisteredClass*> ByControlProgID(std::string_view progId) const;
    std::size_t Size() const { return libraries_.size(); }

    // "1.a" as (1, 10); false for a name that is not two hexadecimal numbers.
    static bool ParseVersion(std::string_view key, int& major, int& minor);

private:
    std::vector<RegisteredLibrary> libraries_;
    std::map<std::string, std::size_t> byGuid_;  // upper-cased GUID
    std::map<std::string, std::pair<std::size_t, std::size_t>> byFile_;  // upper-cased path
};

}  // namespace typelib
