/*
 * Translates between type-library GUIDs and library names with a fixed table and two ready-made
 * descriptions, without looking at what the machine has registered.
 */
#include "platform/vbide/WellKnownLibraries.h"

#include "platform/vbide/AnsiText.h"

namespace vbide {

namespace {

struct KnownGuid {
    const char* guid;
    const char* name;
};

// Several GUIDs share one name, so the way back from a name cannot use this table; Standard picks
// one version instead.
constexpr KnownGuid KnownGuids[] = {
    {"{00025E01-0000-0000-C000-000000000046}", "DAO"},    // DAO 3.5x (4.0), DAO 3.6 (5.0)
    {"{4AC9E1DA-5BAD-4AC7-86E3-24F4CDCECA28}", "DAO"},    // the Access database engine's DAO
    {"{00000200-0000-0010-8000-00AA006D2EA4}", "ADODB"},  // ADO 2.0
    {"{00000201-0000-0010-8000-00AA006D2EA4}", "ADODB"},  // ADO 2.1
    {"{00000205-0000-0010-8000-00AA006D2EA4}", "ADODB"},  // ADO 2.5
    {"{00000206-0000-0010-8000-00AA006D2EA4}", "ADODB"},  // ADO 2.6
    {"{EF53050B-882E-4776-B643-EDA472E8E3F2}", "ADODB"},  // ADO 2.7
    {"{2A75196C-D9EB-4129-B803-931327F72D5C}", "ADODB"},  // ADO 2.8
    {"{B691E011-1797-432E-907A-4D8C69339129}", "ADODB"},  // ADO 6.0
};

// The 5, 0 is the type library's own version, which differs from the 3.6 in the product name.
TypeLibInfo StandardDao() {
    return {"{00025E01-0000-0000-C000-000000000046}", 5, 0, "DAO", "Microsoft DAO 3.6 Object Library",
            "C:\\Program Files\\Common Files\\Microsoft Shared\\DAO\\dao360.dll"};
}

// This GUID is also in KnownGuids, so NameOf gives "ADODB" for the reference built from it.
TypeLibInfo StandardAdo() {
    return {"{2A75196C-D9EB-4129-B803-931327F72D5C}", 2, 8, "ADODB", "Microsoft ActiveX Data Objects 2.8 Library",
            "C:\\Program Files\\Common Files\\System\\ado\\msado15.dll"};
}

}  // namespace

std::string WellKnownLibraries::NameOf(std::string_view guid) {
    for (const KnownGuid& known : KnownGuids)
        if (EqualsNoCase(guid, known.guid)) return known.name;
    return {};
}

std::optional<TypeLibInfo> WellKnownLibraries::Standard(std::string_view name) {
    if (EqualsNoCase(name, "DAO")) return StandardDao();
    if (EqualsNoCase(name, "ADODB")) return StandardAdo();
    return std::nullopt;
}

}  // namespace vbide
