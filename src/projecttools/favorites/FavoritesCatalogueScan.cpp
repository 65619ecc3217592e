// The registry scans of the component catalogue, the IDE's library map and the catalogue key of
// a project reference.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "host/cReadEasyReg.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/Reference.h"
#include "host/ContinueQuestion.h"
#include "projecttools/favorites/FavoritesCatalogue.h"
#include "projecttools/VBLibraryMap.h"

namespace qv {

namespace {

using registry::HKEY_CLASSES_ROOT;

// The default value of a key below `root`, read afresh; "" when the key can't be opened.
std::string DefaultValue(registry::HKEY root, const std::string& key) {
    // A reader of its own, so a key that the caller's reader holds open is not disturbed. A key
    // that is missing and a default value that is empty both come back as "", and callers treat
    // them alike.
    cReadEasyReg reader;
    if (!reader.OpenRegistry(root, key)) return "";
    std::string value = reader.GetValue("");
    reader.CloseRegistry();
    return value;
}

// The sub-key names of the key `reader` holds open; error 13 when the registry refused the list.
std::vector<std::string> SubKeys(cReadEasyReg& reader) {
    std::optional<std::vector<std::string>> names = reader.GetAllSubDirectories();
    // Raising keeps a refused listing apart from a key without sub-keys, which returns an empty
    // list.
    if (!names) vb::Raise(vb::err::TypeMismatch);
    return *names;
}

// A class is a control when one of its sub-keys is named "Control" or "Controls", in any case.
bool HasControlKey(const std::vector<std::string>& names) {
    return std::any_of(names.begin(), names.end(), [](const std::string& name) {
        const std::string folded = vb::UCase(name);
        return folded == "CONTROL" || folded == "CONTROLS";
    });
}

// The progress step of a walk over indexes 0 to `hi`: about ten moves of the bar.
long ProgressStep(long hi) {
    // With hi = 250 the step is 25 and the bar moves at 0, 25, up to 250. With hi = 7, or -1 for
    // an empty list, the division gives 0, and the 1 returned instead keeps the caller's i % step
    // from dividing by zero.
    const long step = hi / 10;
    return step == 0 ? 1 : step;
}

}  // namespace

void FavoritesCatalogue::ClsidCycle() {
    vb::ErrorTrap trap(ObjectName, "ClsidCycle");
    // Any failure of the walk itself ends the class scan; the bar stays as it is.
    trap.HandleAll([](const vb::Error&) { return vb::ErrorTrap::Handled::Exit; });
    trap([&] { surface_.ProgressVisible(true); });
    std::vector<std::string> names;
    bool opened = false;
    trap([&] {
        cReadEasyReg reader;
        opened = reader.OpenRegistry(HKEY_CLASSES_ROOT, "CLSID");
        if (opened) names = SubKeys(reader);
    });
    if (opened) {
        const long hi = static_cast<long>(names.size()) - 1;
        const long step = ProgressStep(hi);
        trap([&] { surface_.ProgressMax(hi); });
        trap([&] { surface_.ProgressMin(0); });
        for (long i = 0; i <= hi && !trap.Cancelled(); ++i) {
            const std::string& name = names[static_cast<std::size_t>(i)];
            // Each class is parsed under a trap of its own, apart from the progress calls. The
            // names were copied out beforehand, so no registry key of the walk stays open while
            // Pump runs events.
            trap([&] { ClsidParse("Clsid\\" + name, name); });
            if (i % step == 0) trap([&] {
                surface_.ProgressValue(i);
                surface_.Pump();
            });
        }
    }
    trap([&] { surface_.ProgressVisible(false); });
}

void FavoritesCatalogue::ClsidParse(const std::string& sKey, const std::string&) {
    vb::ErrorTrap trap(ObjectName, "ClsidParse");
    cReadEasyReg reader;  // closes the class's key whichever way the procedure ends
    std::vector<std::string> names;
    trap([&] {
        if (reader.OpenRegistry(HKEY_CLASSES_ROOT, sKey)) names = SubKeys(reader);
    });
    // A class key that could not be opened or listed leaves names empty and so ends here too, as
    // does every class that is not a control.
    if (!HasControlKey(names)) return;
    std::string lib, file, desc;
    // The default value of the class's TypeLib sub-key is the library's GUID. It serves twice: as
    // the path below "TypeLib" and as the key of the catalogue entry.
    trap([&] { lib = DefaultValue(HKEY_CLASSES_ROOT, sKey + "\\TypeLib"); });
    if (lib.empty()) return;
    trap([&] { desc = TypeLibDescription("TypeLib\\" + lib, file); });
    // A library without a description is shown under its file name; with neither there is nothing
    // to show, and it is left out.
    if (desc.empty()) desc = file;
    if (desc.empty()) return;
    trap([&] {
        auto entry = std::make_shared<clsComponent>();
        entry->Description = desc;
        entry->ClassID = lib;
        entry->Path = file;
        entry->Favorite = false;
        // Classes of one library share this key. If it has three controls, the first adds the
        // entry and the other two only set its description again, so its position, path and marks
        // stay as they are.
        if (!m_colComponents.Add(entry, lib)) m_colComponents.Find(lib)->Description = desc;
    });
}

std::string FavoritesCatalogue::TypeLibDescription(const std::string& sKey, std::string& sFile) {
    vb::ErrorTrap trap(ObjectName, "TypeLibDescription");
    cReadEasyReg reader;
    std::vector<std::string> versions;
    trap([&] {
        if (reader.OpenRegistry(HKEY_CLASSES_ROOT, sKey)) versions = SubKeys(reader);
    });
    if (versions.empty()) return "";
    // The last sub-key in the registry's listing order is taken; version numbers are not compared.
    const std::string version = sKey + "\\" + versions.back();
    std::string desc;
    trap([&] { desc = DefaultValue(HKEY_CLASSES_ROOT, version); });
    // The file is read even when the description came back empty, because ClsidParse falls back on
    // it. When there are no versions, the early return above leaves sFile as the caller passed it.
    trap([&] { sFile = DefaultValue(HKEY_CLASSES_ROOT, version + "\\0\\win32"); });
    return desc;
}

void FavoritesCatalogue::TypeLibCycle() {
    vb::ErrorTrap trap(ObjectName, "TypeLibCycle");
    std::vector<std::string> names;
    bool opened = false;
    trap([&] {
        cReadEasyReg reader;
        opened = reader.OpenRegistry(HKEY_CLASSES_ROOT, "TypeLib");
        if (opened) names = SubKeys(reader);
    });
    if (!opened) {
        trap([&] { surface_.ProgressVisible(false); });
        return;
    }
    const long hi = static_cast<long>(names.size()) - 1;
    const long step = ProgressStep(hi);
    trap([&] { surface_.ProgressMax(hi); });
    trap([&] { surface_.ProgressMin(0); });
    trap([&] { surface_.ProgressVisible(true); });
    for (long i = 0; i <= hi && !trap.Cancelled(); ++i) {
        const std::string& name = names[static_cast<std::size_t>(i)];
        // The full scan asks for the flag check, while TypeLibGuid calls the same method without
        // it.
        trap([&] { TypeLibParse("TypeLib\\" + name, name, true); });
        if (i % step == 0) trap([&] {
            surface_.ProgressValue(i);
            surface_.Pump();
        });
    }
    trap([&] { surface_.ProgressVisible(false); });
}

void FavoritesCatalogue::TypeLibParse(const std::string& sKey, const std::string& sCLSID, bool bFlagCheck) {
    vb::ErrorTrap trap(ObjectName, "TypeLibParse");
    cReadEasyReg reader;
    std::vector<std::string> versions;
    trap([&] {
        if (reader.OpenRegistry(HKEY_CLASSES_ROOT, sKey)) versions = SubKeys(reader);
    });
    for (const std::string& v : versions) {
        if (trap.Cancelled()) return;
        const std::string version = sKey + "\\" + v;
        std::string desc, flags, path;
        trap([&] { desc = DefaultValue(HKEY_CLASSES_ROOT, version); });
        trap([&] { flags = DefaultValue(HKEY_CLASSES_ROOT, version + "\\FLAGS"); });
        // An absent FLAGS key reads as "" and passes like "0". A version with "1" is skipped here,
        // before its file is looked up, unless the caller turned the check off.
        if (bFlagCheck && flags != "0" && !flags.empty()) continue;
        trap([&] { path = DefaultValue(HKEY_CLASSES_ROOT, version + "\\0\\win32"); });
        if (path.empty()) trap([&] {
            // Not registered for locale 0: the first locale's 32-bit file, else its 16-bit one.
            cReadEasyReg locales;
            // This return and the next leave only the lambda; path stays empty, and the test after
            // the block then skips the version.
            if (!locales.OpenRegistry(HKEY_CLASSES_ROOT, version)) return;
            const std::vector<std::string> names = SubKeys(locales);
            if (names.empty()) return;
            path = DefaultValue(HKEY_CLASSES_ROOT, version + "\\" + names.front() + "\\win32");
            if (path.empty()) path = DefaultValue(HKEY_CLASSES_ROOT, version + "\\" + names.front() + "\\win16");
        });
        if (path.empty()) continue;
        if (desc.empty()) desc = path;
        // The version's key name is used as registered, so sub-key "2.1" gives {GUID}#2.1, the
        // form ReferenceKey builds from numbers.
        const std::string key = sCLSID + "#" + v;
        trap([&] {
            auto entry = std::make_shared<clsComponent>();
            entry->Description = desc;
            entry->ClassID = key;
            entry->Path = path;
            entry->Favorite = false;
            entry->Flags = flags;
            // A version already catalogued keeps its place; its description is refreshed.
            if (!m_colReferences.Add(entry, key)) m_colReferences.Find(key)->Description = desc;
        });
    }
}

// TypeLibGuid looks files up in this map, so it has to be filled before project references are
// matched; otherwise they get the computed key.
void FavoritesCatalogue::ReadVBMapping() { VBLibraryMap::Read(VBMappingKey, ObjectName, m_dicVBMapping); }

std::string FavoritesCatalogue::ReferenceKey(const std::string& guid, long major, long minor) {
    char version[48];
    // Major 10 and minor 2 give "#a.2". The digits come out in lower case, which still matches a
    // registered "A.2" because the catalogue folds case. Even two 64-bit numbers need only 35
    // characters with the terminator, so the buffer holds any result.
    std::snprintf(version, sizeof version, "#%lx.%lx", major, minor);
    return guid + version;
}

std::string FavoritesCatalogue::TypeLibGuid(const vbide::Reference& reference) {
    vb::ErrorTrap trap(ObjectName, "TypeLibGuid");
    trap.HandleAll(ContinueQuestion::Handler("TypeLibGuid"));
    std::string key;
    trap([&] {
        // The IDE's own key wins over a computed one, and a hit skips the registry read below.
        auto mapped = m_dicVBMapping.find(reference.FullPath());
        if (mapped != m_dicVBMapping.end()) key = mapped->second;
    });
    if (!key.empty()) return key;
    std::string guid;
    trap([&] { guid = reference.Guid(); });
    // With the flag check off, a version that the scan passed over for its flags still gets an
    // entry, so the reference can be found in the catalogue. This may append to m_colReferences,
    // so a caller looping over it must go by position; an append can invalidate iterators.
    trap([&] { TypeLibParse("TypeLib\\" + guid, guid, false); });
    trap([&] { key = ReferenceKey(guid, reference.Major(), reference.Minor()); });
    return key;
}

}  // namespace qv
