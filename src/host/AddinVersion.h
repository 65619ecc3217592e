#pragma once
// The add-in's version as the tool window's version line and the support mail show it: major,
// minor and revision as plain numbers joined by "." ("2.3.4").
#include <string>

namespace qv {

inline std::string AddinVersion() {
    return std::to_string(QV_VERSION_MAJOR) + "." + std::to_string(QV_VERSION_MINOR) + "." +
           std::to_string(QV_VERSION_PATCH);
}

}  // namespace qv
