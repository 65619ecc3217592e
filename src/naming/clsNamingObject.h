#pragma once
// One naming rule: the type it names and the texts put before and behind a cleaned base name.
#include <string>

namespace qv {

class clsNamingObject {
public:
    std::string ObjectType;
    std::string Prefix;
    std::string Suffix;
};

}  // namespace qv
