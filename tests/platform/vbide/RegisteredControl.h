#pragma once
// A machine on which ActiveX control classes are registered under the given ProgIDs, for
// designer tests that place a control of a library the designer does not know. A ProgID is found
// in its own letter case first, else in any.
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/Strings.h"
#include "platform/vbide/ControlLibraryCatalog.h"
#include "platform/vbide/TypeLibCatalog.h"

namespace vbide::test {

class RegisteredControl : public TypeLibCatalog, public ControlLibraryCatalog {
public:
    explicit RegisteredControl(std::vector<std::string> progIds) : progIds_(std::move(progIds)) {}

    std::optional<ControlClassInfo> ByControlProgID(const std::string& progId) const override {
        for (bool exact : {true, false})
            for (const std::string& registered : progIds_)
                if (exact ? registered == progId : vb::UCase(registered) == vb::UCase(progId))
                    return ControlClassInfo{registered, TypeLibInfo{"{5EC0A7E0-0000-4000-8000-00000000AC7E}", 1, 0,
                                                                    registered.substr(0, registered.find('.')),
                                                                    "Test controls", "C:\\Windows\\System32\\testctl.ocx"}};
        return std::nullopt;
    }

private:
    std::vector<std::string> progIds_;
};

}  // namespace vbide::test
