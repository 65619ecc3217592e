#pragma once
// The machine's type libraries as the IDE asks for them, answered from what their registration
// left in the registry (a Wine prefix's system.reg included): a library by GUID and version for
// AddFromGuid, by file for AddFromFile and the toolbox, by name for code that needs it, the
// library of a control class for the form designer, and a library file's name and classes as a
// type-library reader gives them. The index behind it is read in one pass when first needed and
// read again only when the registry changed.
#include <optional>
#include <string>

#include "platform/registry/Registry.h"
#include "platform/typelib/LibraryIndex.h"
#include "platform/typelib/TypeLibInfo.h"
#include "platform/vbide/ControlLibraryCatalog.h"
#include "platform/vbide/TypeLibCatalog.h"

namespace typelib {

class RegistryTypeLibCatalog : public vbide::TypeLibCatalog, public vbide::ControlLibraryCatalog {
public:
    // `registry` must outlive the catalogue.
    explicit RegistryTypeLibCatalog(registry::Registry& registry) : registry_(registry) {}

    // The version asked for; else the newest minor version of the same major version.
    std::optional<vbide::TypeLibInfo> ByGuid(const std::string& guid, int major, int minor) const override;
    std::optional<vbide::TypeLibInfo> ByPath(const std::string& fullPath) const override;
    std::optional<vbide::TypeLibInfo> ByName(const std::string& name) const override;
    std::vector<std::string> ClassNames(const std::string& guid) const override;
    std::optional<vbide::ControlClassInfo> ByControlProgID(const std::string& progId) const override;

    // The library registered with the file `path`; error 48 (error in loading DLL) when none is.
    TypeLibInfo TypeLibInfoFromFile(const std::string& path) const;

    // The index, read again when the registry changed since it was read.
    const LibraryIndex& Index() const;
    // How many times the index was read: each read is one pass over "TypeLib" and "CLSID".
    std::size_t IndexReads() const { return indexReads_; }

private:
    registry::Registry& registry_;
    mutable std::optional<LibraryIndex> index_;
    mutable std::uint64_t readAt_ = 0;
    mutable std::size_t indexReads_ = 0;
};

}  // namespace typelib
