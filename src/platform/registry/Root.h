#pragma once
// The three roots of the registry that the hive keeps.
#include <array>
#include <string>

namespace registry {

enum class Root { ClassesRoot, CurrentUser, LocalMachine };

inline constexpr std::array<Root, 3> AllRoots = {Root::ClassesRoot, Root::CurrentUser, Root::LocalMachine};

inline std::string RootName(Root root) {
    switch (root) {
        case Root::ClassesRoot: return "HKEY_CLASSES_ROOT";
        case Root::CurrentUser: return "HKEY_CURRENT_USER";
        case Root::LocalMachine: return "HKEY_LOCAL_MACHINE";
    }
    return {};
}

inline std::size_t RootIndex(Root root) { return static_cast<std::size_t>(root); }

}  // namespace registry
