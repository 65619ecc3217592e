#pragma once
// What a type-library reader tells of a library file: its name and its classes, each with its
// name, its GUID in braces and its attribute mask (2 creatable, 0x20 a control).
#include <string>
#include <vector>

namespace typelib {

inline constexpr long TYPEFLAG_FCANCREATE = 0x2;
inline constexpr long TYPEFLAG_FCONTROL = 0x20;

struct CoClassInfo {
    std::string Name;
    std::string GUID;
    long AttributeMask = 0;
};

struct TypeLibInfo {
    std::string Name;
    std::vector<CoClassInfo> CoClasses;
};

}  // namespace typelib
