#pragma once
// The header page of a real Jet file: its version and its database password. The bytes after
// offset 0x18 are scrambled with RC4 under a fixed key; in Jet 4 the password is further masked
// with the database's creation date.
#include <optional>
#include <string>

namespace dao {

class JetHeader {
public:
    // Reads the header of the file at `path` (a native path); nullopt when it is no Jet 3 or
    // Jet 4 file. A file of the later engine (its version byte 2 and up, "Standard ACE DB") is
    // none: Jet 4 cannot open it.
    static std::optional<JetHeader> Read(const std::string& path);

    bool Jet4() const { return jet4_; }
    // The password ("" when the file has none), in ANSI.
    const std::string& Password() const { return password_; }

private:
    bool jet4_ = false;
    std::string password_;
};

}  // namespace dao
