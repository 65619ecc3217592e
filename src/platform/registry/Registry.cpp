/*
 * Implements the registry calls on top of a hive, which finds keys by root and path. A handle is
 * only a number that leads to an OpenKey: a root, a path, an access mask and cached results, so a
 * key can vanish while handles to it stay open. Calls that change something refresh the hive, take
 * the file's lock, look at the key again, count the edit, change the tree in memory and save, in
 * that order. The free functions at the end pass each call to the current Registry.
 */
#include "platform/registry/Registry.h"

#include <optional>
#include <utility>

#include "platform/registry/RegFileWriter.h"

namespace registry {

namespace {

constexpr long DeleteRight = 0x10000;
constexpr long WriteDac = 0x40000;
constexpr long WriteOwner = 0x80000;
// KEY_READ (0x20019) shares no bit with this mask, so read-only opening is never held to the
// stricter test; KEY_WRITE and KEY_ALL_ACCESS do share bits with it.
constexpr long WriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | DeleteRight | WriteDac | WriteOwner;
constexpr std::size_t MaxKeyNameLength = 255;

std::optional<Root> RootOf(HKEY key) {
    // The cast keeps the low 32 bits, so a root matches whether a 64-bit long holds it
    // sign-extended or as a positive number.
    switch (static_cast<std::uint32_t>(key)) {
        case 0x80000000u: return Root::ClassesRoot;
        case 0x80000001u: return Root::CurrentUser;
        case 0x80000002u: return Root::LocalMachine;
        default: return std::nullopt;
    }
}

std::vector<std::string> Below(const std::vector<std::string>& path, std::string_view subKey) {
    std::vector<std::string> full = path;
    // A sub-key text that splits into no parts leaves the path as it is, so opening it gives
    // another handle to the same key.
    for (std::string& part : SplitKeyPath(subKey)) full.push_back(std::move(part));
    return full;
}

bool CreatableName(std::string_view name) {
    // The length limit is for one name; callers test each part of a path, not the whole.
    return name.size() <= MaxKeyNameLength && RegFileWriter::Writable(name);
}

}  // namespace

// The three entries must stand in the order of RootIndex, since Lookup picks them by that number.
Registry::Registry(const HiveLocation& location)
    : hive_(location),
      roots_{OpenKey{Root::ClassesRoot, {}, KEY_ALL_ACCESS}, OpenKey{Root::CurrentUser, {}, KEY_ALL_ACCESS},
             OpenKey{Root::LocalMachine, {}, KEY_ALL_ACCESS}} {}

const KeyView& Registry::View(OpenKey& key) {
    // One is added so that a stamp is never 0, the value that marks an OpenKey as not yet listed
    // or found.
    const std::uint64_t generation = hive_.Generation(key.root) + 1;
    // Two things can outdate a view: the hive's generation moved on, or this object changed keys
    // in memory. The reference returned points into `key` and its content is replaced when a later
    // call finds the key again.
    if (!key.view || key.foundAt != generation || key.foundAfterEdit != edits_) {
        key.view.emplace(hive_.Find(key.root, key.path));
        key.foundAt = generation;
        key.foundAfterEdit = edits_;
    }
    return *key.view;
}

Registry::OpenKey* Registry::Lookup(HKEY key) {
    if (std::optional<Root> root = RootOf(key)) return &roots_[RootIndex(*root)];
    // Map entries stay where they are when others are added, so the pointer holds until
    // RegCloseKey erases this handle.
    auto found = open_.find(key);
    return found == open_.end() ? nullptr : &found->second;
}

HKEY Registry::Add(OpenKey key) {
    const HKEY handle = next_;
    // Numbers run 0x1000, 0x1004 and so on, and a closed one is not handed out again, so a stale
    // handle finds nothing rather than another key.
    next_ += 4;
    open_.emplace(handle, std::move(key));
    return handle;
}

long Registry::RegOpenKeyEx(HKEY key, std::string_view subKey, long, long samDesired, HKEY* result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = 0;
    const OpenKey* parent = Lookup(key);
    if (!parent) return ERROR_INVALID_HANDLE;
    hive_.Refresh(parent->root);
    OpenKey opened(parent->root, Below(parent->path, subKey), samDesired);
    const KeyView& view = View(opened);
    if (!view.Exists()) return ERROR_FILE_NOT_FOUND;
    // Changes go only to the hive's own file, so a key that is not in it cannot be opened for
    // writing.
    if ((samDesired & WriteRights) && !view.Own()) return ERROR_ACCESS_DENIED;
    *result = Add(std::move(opened));
    return ERROR_SUCCESS;
}

long Registry::RegCreateKeyEx(HKEY key, std::string_view subKey, long, long samDesired, HKEY* result,
                              long* disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = 0;
    const OpenKey* parent = Lookup(key);
    if (!parent) return ERROR_INVALID_HANDLE;
    // Every part is checked before anything is touched, so a bad name deep in the path leaves no
    // half-created keys above it.
    for (const std::string& part : SplitKeyPath(subKey))
        if (!CreatableName(part)) return ERROR_INVALID_PARAMETER;
    hive_.Refresh(parent->root);
    OpenKey opened(parent->root, Below(parent->path, subKey), samDesired);
    long how = REG_OPENED_EXISTING_KEY;
    if (!View(opened).Exists()) {
        // The parent's right matters only when a key must really be created; through a KEY_READ
        // handle an existing key can still be opened here.
        if (!(parent->access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
        HiveFile& file = hive_.Own(opened.root);
        const shell::FileLock lock = file.LockForChange();
        // Another program may have created the key between the first look and the lock. If so, it
        // counts as opened, not created.
        if (!View(opened).Exists()) {
            // Counted before the tree changes, so that cached views are dropped even if Save
            // raises.
            ++edits_;
            // The walk starts at the top of the file's own tree, so parents known only from a
            // read-only source get a key in this file too.
            Key* created = &file.Tree();
            for (const std::string& part : opened.path) created = &created->CreateSubKey(part);
            file.Save();
            how = REG_CREATED_NEW_KEY;
        }
    }
    // A key just created is in the own file already; one that was found may be only in a read-only
    // source.
    if (how == REG_OPENED_EXISTING_KEY && (samDesired & WriteRights) && !View(opened).Own()) return ERROR_ACCESS_DENIED;
    if (disposition) *disposition = how;
    *result = Add(std::move(opened));
    return ERROR_SUCCESS;
}

std::uint64_t Registry::Generation(HKEY key) {
    const OpenKey* open = Lookup(key);
    if (!open) return 0;
    // Refreshing first lets a caller that merely polls this number notice a changed file.
    hive_.Refresh(open->root);
    return hive_.Generation(open->root);
}

long Registry::RegCloseKey(HKEY key) {
    // Closing a root succeeds and does nothing; the root stays usable.
    if (RootOf(key)) return ERROR_SUCCESS;
    return open_.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

long Registry::RegEnumKeyEx(HKEY key, long index, std::string* name) {
    OpenKey* open = Lookup(key);
    if (!open) return ERROR_INVALID_HANDLE;
    if (!(open->access & KEY_ENUMERATE_SUB_KEYS)) return ERROR_ACCESS_DENIED;
    const std::uint64_t generation = hive_.Generation(open->root) + 1;
    // A loop over the index calls this once per name, so the list is built on the first call and
    // reused while the generation stays the same.
    if (open->listedAt != generation) {
        const KeyView& view = View(*open);
        if (!view.Exists()) return ERROR_KEY_DELETED;
        open->subKeyNames = view.SubKeyNames();
        open->listedAt = generation;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= open->subKeyNames.size()) return ERROR_NO_MORE_ITEMS;
    if (name) *name = open->subKeyNames[static_cast<std::size_t>(index)];
    return ERROR_SUCCESS;
}

long Registry::RegEnumValue(HKEY key, long index, std::string* name, long* type, std::string* data) {
    OpenKey* open = Lookup(key);
    if (!open) return ERROR_INVALID_HANDLE;
    if (!(open->access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
    const KeyView& view = View(*open);
    if (!view.Exists()) return ERROR_KEY_DELETED;
    const std::vector<const Value*> values = view.Values();
    // A negative index is answered like one past the end.
    if (index < 0 || static_cast<std::size_t>(index) >= values.size()) return ERROR_NO_MORE_ITEMS;
    const Value& value = *values[static_cast<std::size_t>(index)];
    if (name) *name = value.name;
    if (type) *type = value.type;
    if (data) *data = value.data;
    return ERROR_SUCCESS;
}

long Registry::RegQueryValueEx(HKEY key, std::string_view valueName, long* type, std::string* data, long* size) {
    OpenKey* open = Lookup(key);
    if (!open) return ERROR_INVALID_HANDLE;
    if (!(open->access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
    const KeyView& view = View(*open);
    if (!view.Exists()) return ERROR_KEY_DELETED;
    const Value* value = view.FindValue(valueName);
    if (!value) return ERROR_FILE_NOT_FOUND;
    const long needed = static_cast<long>(value->data.size());
    if (type) *type = value->type;
    // "abc" with its NUL needs 4: a *size of 3 gives 234, sets *size to 4 and leaves `data`
    // untouched, though the type is already filled in. Without `size` there is no limit.
    if (data && size && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (data) *data = value->data;
    if (size) *size = needed;
    return ERROR_SUCCESS;
}

// The checks before a change of the values of `key`, made with the lock of its hive file taken
// into `lock`; on success `view` shows the key as the file holds it now and `root` names its root.
long Registry::CheckChange(HKEY key, Root& root, std::optional<KeyView>& view, std::optional<shell::FileLock>& lock) {
    OpenKey* open = Lookup(key);
    if (!open) return ERROR_INVALID_HANDLE;
    // Refused before the lock is taken, so a handle without the right never touches the file.
    if (!(open->access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
    root = open->root;
    hive_.Refresh(root);
    // The lock goes into the caller's variable so that it is still held when the caller saves. The
    // view must be taken after it, or another program's write could slip in between.
    lock.emplace(hive_.Own(root).LockForChange());
    view.emplace(View(*open));
    // A key that exists but has no own part lives only in a read-only source (5); one that is
    // nowhere was deleted after the handle was opened (1018).
    if (!view->Own()) return view->Exists() ? ERROR_ACCESS_DENIED : ERROR_KEY_DELETED;
    return ERROR_SUCCESS;
}

long Registry::RegSetValueEx(HKEY key, std::string_view valueName, long type, std::string_view data) {
    // The name becomes part of a line in the file, so a line break or NUL in it cannot be stored.
    // The data needs no such test because it can be written as hex.
    if (!RegFileWriter::Writable(valueName)) return ERROR_INVALID_PARAMETER;
    Root root{};
    std::optional<KeyView> view;
    std::optional<shell::FileLock> lock;
    if (const long refused = CheckChange(key, root, view, lock)) return refused;
    // The file holds what memory holds after CheckChange: a value set to what it is already
    // (settings and recent files saved at every start and quit) leaves the file unwritten.
    const Value* now = view->Own()->FindValue(valueName);
    if (now && now->type == type && now->data == data) return ERROR_SUCCESS;
    ++edits_;
    view->Own()->SetValue({std::string(valueName), type, std::string(data)});
    hive_.Own(root).Save();
    return ERROR_SUCCESS;
}

long Registry::RegDeleteValue(HKEY key, std::string_view valueName) {
    Root root{};
    std::optional<KeyView> view;
    std::optional<shell::FileLock> lock;
    if (const long refused = CheckChange(key, root, view, lock)) return refused;
    // Removing the own copy would not remove the value the read-only source holds, so the call is
    // refused.
    if (view->ValueInReadOnlySource(valueName)) return ERROR_ACCESS_DENIED;
    ++edits_;
    // When nothing was removed the file is not saved; the edit counted above only makes views be
    // found again.
    if (!view->Own()->RemoveValue(valueName)) return ERROR_FILE_NOT_FOUND;
    hive_.Own(root).Save();
    return ERROR_SUCCESS;
}

long Registry::RegDeleteKey(HKEY key, std::string_view subKey) { return Remove(key, subKey, false); }

long Registry::RegDeleteTree(HKEY key, std::string_view subKey) { return Remove(key, subKey, true); }

long Registry::Remove(HKEY parent, std::string_view subKey, bool tree) {
    const OpenKey* open = Lookup(parent);
    if (!open) return ERROR_INVALID_HANDLE;
    // An empty path would mean the handle's own key, perhaps a root. Refusing it also guarantees
    // the last part that the removal below takes off.
    if (SplitKeyPath(subKey).empty()) return ERROR_INVALID_PARAMETER;
    const Root root = open->root;
    const std::vector<std::string> path = Below(open->path, subKey);
    hive_.Refresh(root);
    HiveFile& file = hive_.Own(root);
    const shell::FileLock lock = file.LockForChange();
    const KeyView view = hive_.Find(root, path);
    if (!view.Exists()) return ERROR_FILE_NOT_FOUND;
    if (view.InReadOnlySource()) return ERROR_ACCESS_DENIED;
    if (!tree && view.HasSubKeys()) return ERROR_ACCESS_DENIED;
    ++edits_;
    // For the path Software, Demo this finds Software and removes Demo from it. The parent must be
    // in the own tree, because the key exists and is in no read-only source. Handles still open on
    // the removed key stay in the table, and their value calls then answer 1018.
    file.Tree().Find({path.begin(), path.end() - 1})->RemoveSubKey(path.back());
    file.Save();
    return ERROR_SUCCESS;
}

namespace {
Registry* installed = nullptr;
}  // namespace

Registry& Current() {
    if (installed) return *installed;
    // Built on the first call made while nothing is installed, then kept until the program ends.
    static Registry fromEnvironment(HiveLocation::FromEnvironment());
    return fromEnvironment;
}

Registry* SetCurrent(Registry* registry) {
    Registry* previous = installed;
    // Handles belong to the Registry that gave them. Each one numbers from 0x1000, so a handle
    // kept across a switch may name a different key in the new one.
    installed = registry;
    return previous;
}

long RegOpenKeyEx(HKEY key, std::string_view subKey, long options, long samDesired, HKEY* result) {
    return Current().RegOpenKeyEx(key, subKey, options, samDesired, result);
}
long RegCreateKeyEx(HKEY key, std::string_view subKey, long options, long samDesired, HKEY* result,
                    long* disposition) {
    return Current().RegCreateKeyEx(key, subKey, options, samDesired, result, disposition);
}
long RegCloseKey(HKEY key) { return Current().RegCloseKey(key); }
long RegEnumKeyEx(HKEY key, long index, std::string* name) { return Current().RegEnumKeyEx(key, index, name); }
long RegEnumKey(HKEY key, long index, std::string* name) { return Current().RegEnumKey(key, index, name); }
long RegEnumValue(HKEY key, long index, std::string* name, long* type, std::string* data) {
    return Current().RegEnumValue(key, index, name, type, data);
}
long RegQueryValueEx(HKEY key, std::string_view valueName, long* type, std::string* data, long* size) {
    return Current().RegQueryValueEx(key, valueName, type, data, size);
}
long RegSetValueEx(HKEY key, std::string_view valueName, long type, std::string_view data) {
    return Current().RegSetValueEx(key, valueName, type, data);
}
long RegDeleteValue(HKEY key, std::string_view valueName) { return Current().RegDeleteValue(key, valueName); }
long RegDeleteKey(HKEY key, std::string_view subKey) { return Current().RegDeleteKey(key, subKey); }
long RegDeleteTree(HKEY key, std::string_view subKey) { return Current().RegDeleteTree(key, subKey); }

}  // namespace registry
