#pragma once
// The registry calls the add-in makes, with the handles, access rights and result codes of the
// Win32 ANSI functions of the same names. Text is ANSI.
//
//   HKEY key;
//   if (registry::RegOpenKeyEx(registry::HKEY_CLASSES_ROOT, "TypeLib", 0, registry::KEY_READ, &key) == 0) {
//       std::string name;
//       for (long i = 0; registry::RegEnumKeyEx(key, i, &name) == 0; ++i) ...
//       registry::RegCloseKey(key);
//   }
//
// Results: 0 success, 2 no such key or value, 5 access denied, 6 not a handle of an open key,
// 87 a bad argument, 234 a buffer too small, 259 no more items, 1018 the key was deleted.
//
// Access: a handle allows what its mask asked for. Reading values needs KEY_QUERY_VALUE,
// listing sub-keys KEY_ENUMERATE_SUB_KEYS, setting and deleting values KEY_SET_VALUE, creating
// a sub-key KEY_CREATE_SUB_KEY on its parent. A key that is only in a read-only source (a Wine
// prefix) cannot be opened with any write right (KEY_SET_VALUE, KEY_CREATE_SUB_KEY,
// KEY_CREATE_LINK, DELETE, WRITE_DAC, WRITE_OWNER): 5. The three root handles allow everything.
//
// Data: RegQueryValueEx hands out a value's bytes as the ANSI call does: REG_SZ and
// REG_EXPAND_SZ data end with the terminating NUL, which the size counts ("abc" is 4 bytes);
// REG_MULTI_SZ data has a NUL after each string and the closing NUL; REG_DWORD is 4 bytes, least
// significant first. RegSetValueEx stores the bytes it is given (callers include the NUL).
//
// Sub-keys are listed in order of their names without regard to case; values in the order they
// were first set. Key and value names compare without regard to case. Every change is written to
// the hive file at once, under the file's lock, onto what the file holds then (another program's
// writes included). Failures of the hive files themselves (a file that does not parse, a
// file that cannot be written) raise vb::Error naming the file; nothing else raises.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/registry/Hive.h"
#include "platform/registry/HiveLocation.h"
#include "platform/registry/Value.h"
#include "platform/shell/FileLock.h"

namespace registry {

using HKEY = long;

// The root handles as a VB Long holds them (&H80000000, &H80000001, &H80000002).
inline constexpr HKEY HKEY_CLASSES_ROOT = static_cast<std::int32_t>(0x80000000u);
inline constexpr HKEY HKEY_CURRENT_USER = static_cast<std::int32_t>(0x80000001u);
inline constexpr HKEY HKEY_LOCAL_MACHINE = static_cast<std::int32_t>(0x80000002u);

inline constexpr long ERROR_SUCCESS = 0;
inline constexpr long ERROR_FILE_NOT_FOUND = 2;
inline constexpr long ERROR_ACCESS_DENIED = 5;
inline constexpr long ERROR_INVALID_HANDLE = 6;
inline constexpr long ERROR_INVALID_PARAMETER = 87;
inline constexpr long ERROR_MORE_DATA = 234;
inline constexpr long ERROR_NO_MORE_ITEMS = 259;
inline constexpr long ERROR_KEY_DELETED = 1018;

inline constexpr long KEY_QUERY_VALUE = 0x0001;
inline constexpr long KEY_SET_VALUE = 0x0002;
inline constexpr long KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr long KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr long KEY_NOTIFY = 0x0010;
inline constexpr long KEY_CREATE_LINK = 0x0020;
inline constexpr long READ_CONTROL = 0x20000;
inline constexpr long KEY_READ = 0x20019;
inline constexpr long KEY_WRITE = 0x20006;
inline constexpr long KEY_ALL_ACCESS = 0xF003F;

inline constexpr long REG_CREATED_NEW_KEY = 1;
inline constexpr long REG_OPENED_EXISTING_KEY = 2;

class Registry {
public:
    explicit Registry(const HiveLocation& location);

    long RegOpenKeyEx(HKEY key, std::string_view subKey, long options, long samDesired, HKEY* result);
    // Opens the key, creating it and the keys above it when missing; `disposition` receives
    // REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY.
    long RegCreateKeyEx(HKEY key, std::string_view subKey, long options, long samDesired, HKEY* result,
                        long* disposition = nullptr);
    long RegCloseKey(HKEY key);

    // The name of sub-key number `index` (from 0); 259 past the last one.
    long RegEnumKeyEx(HKEY key, long index, std::string* name);
    long RegEnumKey(HKEY key, long index, std::string* name) { return RegEnumKeyEx(key, index, name); }
    // Name, type and data of value number `index` (from 0); 259 past the last one.
    long RegEnumValue(HKEY key, long index, std::string* name, long* type = nullptr, std::string* data = nullptr);

    // Type and data of the value `valueName` ("" is the key's default value). With `data`
    // nullptr only the type and the size are given. With both `data` and `size`, *size is the
    // caller's buffer size: a smaller one gives 234 and the size needed. *size receives the
    // number of bytes of the data.
    long RegQueryValueEx(HKEY key, std::string_view valueName, long* type, std::string* data, long* size);
    long RegSetValueEx(HKEY key, std::string_view valueName, long type, std::string_view data);
    long RegDeleteValue(HKEY key, std::string_view valueName);

    // Deletes a key that has no sub-keys (5 when it has some).
    long RegDeleteKey(HKEY key, std::string_view subKey);
    // Deletes a key with everything below it.
    long RegDeleteTree(HKEY key, std::string_view subKey);

    // A number that changes whenever what is under the root `key` was read again from disk or
    // written; what was built from the keys is still good while it stays the same.
    std::uint64_t Generation(HKEY key);

    // The number of open handles (the roots not counted).
    std::size_t OpenHandles() const { return open_.size(); }

private:
    struct OpenKey {
        OpenKey(Root root, std::vector<std::string> path, long access)
            : root(root), path(std::move(path)), access(access) {}

        Root root;
        std::vector<std::string> path;
        long access = 0;
        std::vector<std::string> subKeyNames;  // listed once per generation of the hive
        std::uint64_t listedAt = 0;
        std::optional<KeyView> view;  // found once per generation of the hive and of the keys in memory
        std::uint64_t foundAt = 0;
        std::uint64_t foundAfterEdit = 0;
    };

    OpenKey* Lookup(HKEY key);
    HKEY Add(OpenKey key);
    // The key as the hive shows it; found again only after a read or a change of the keys.
    const KeyView& View(OpenKey& key);
    long Remove(HKEY parent, std::string_view subKey, bool tree);
    long CheckChange(HKEY key, Root& root, std::optional<KeyView>& view, std::optional<shell::FileLock>& lock);

    Hive hive_;
    std::array<OpenKey, 3> roots_;
    std::map<HKEY, OpenKey> open_;
    HKEY next_ = 0x1000;
    std::uint64_t edits_ = 0;  // counts the changes made to the keys in memory
};

// The registry the add-in uses: the one at HiveLocation::FromEnvironment() unless one was
// installed.
Registry& Current();
// Installs `registry` (not owned; nullptr restores the default) and returns the one it replaces.
Registry* SetCurrent(Registry* registry);

long RegOpenKeyEx(HKEY key, std::string_view subKey, long options, long samDesired, HKEY* result);
long RegCreateKeyEx(HKEY key, std::string_view subKey, long options, long samDesired, HKEY* result,
                    long* disposition = nullptr);
long RegCloseKey(HKEY key);
long RegEnumKeyEx(HKEY key, long index, std::string* name);
long RegEnumKey(HKEY key, long index, std::string* name);
long RegEnumValue(HKEY key, long index, std::string* name, long* type = nullptr, std::string* data = nullptr);
long RegQueryValueEx(HKEY key, std::string_view valueName, long* type, std::string* data, long* size);
long RegSetValueEx(HKEY key, std::string_view valueName, long type, std::string_view data);
long RegDeleteValue(HKEY key, std::string_view valueName);
long RegDeleteKey(HKEY key, std::string_view subKey);
long RegDeleteTree(HKEY key, std::string_view subKey);

}  // namespace registry
