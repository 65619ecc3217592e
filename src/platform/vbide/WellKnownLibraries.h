#pragma once
// The data-access libraries that Windows machines with VB6 know by fixed type-library GUIDs, the
// same on every machine: DAO 3.5 and 3.6 under one GUID (versions 4.0 and 5.0), the Access engine's
// DAO under another, and ADO, whose releases each have a library of their own (2.0, 2.1, 2.5, 2.6,
// 2.7, 2.8, 6.0). A project file names them by those GUIDs whether or not this machine registers
// them, so the library a reference stands for is known from its GUID alone; and the reference a
// VB6 machine writes for the standard version (DAO 3.6, ADO 2.8, with their Windows paths) can be
// written here as well, where neither is registered.
#include <optional>
#include <string>
#include <string_view>

#include "platform/vbide/TypeLibCatalog.h"

namespace vbide {

class WellKnownLibraries {
public:
    // The library name ("DAO", "ADODB") of the type library `guid` (in braces, any letter case);
    // empty for any other library.
    static std::string NameOf(std::string_view guid);
    // The standard version of the library named `name` (any letter case) as a VB6 machine
    // registers it; nothing for another name.
    static std::optional<TypeLibInfo> Standard(std::string_view name);
};

}  // namespace vbide
