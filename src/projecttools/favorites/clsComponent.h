#pragma once
// One entry of the catalogues of the Components and References dialog: a control library or one
// version of a type library, with what the registry gives of it and four flags: the wanted and
// the stored favorite state (`Favorite`, `InDatabase`) and the wanted and the actual project
// membership (`Project`, `InProject`). A plain record.
#include <string>

namespace qv {

class clsComponent {
public:
    bool InProject = false;
    std::string Flags;  // a type library version's FLAGS value
    bool InDatabase = false;
    std::string TypeLib;
    bool Project = false;
    bool Favorite = false;
    std::string ClassID;  // the catalogue key
    std::string Path;
    std::string Description;
};

}  // namespace qv
