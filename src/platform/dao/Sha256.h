#pragma once
// SHA-256, for the salted hash under which a database password is kept (never the password).
#include <string>

namespace dao {

class Sha256 {
public:
    // The digest of `data` as 64 lower-case hex digits.
    static std::string Hex(const std::string& data);
};

}  // namespace dao
