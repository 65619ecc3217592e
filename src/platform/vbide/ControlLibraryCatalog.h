#pragma once
// What a machine's type-library catalogue may also tell the form designer: which library
// registers a control class, so that a control of any registered library can be placed on a
// form. A catalogue that knows (the registry's) implements it beside TypeLibCatalog; the
// designer asks the IDE's catalogue for it and refuses an unknown class when it has none.
#include <optional>
#include <string>

#include "platform/vbide/TypeLibCatalog.h"

namespace vbide {

// A registered control class: its ProgID in the letter case of its registration, and its library.
struct ControlClassInfo {
    std::string progId;
    TypeLibInfo library;
};

class ControlLibraryCatalog {
public:
    virtual ~ControlLibraryCatalog() = default;
    // The registered control class `progId` ("Library.Class", any letter case) with its library's
    // newest version that has a file; nothing when no library registers such a control.
    virtual std::optional<ControlClassInfo> ByControlProgID(const std::string& progId) const = 0;
};

}  // namespace vbide
