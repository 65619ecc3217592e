#pragma once
// The header page of a real Jet file: its version and its database password. The bytes after
// offset 0x18 are scrambled with RC4 under a fixed key. Jet 3 keeps the password as the bytes that
// were typed (20 at most); Jet 4 keeps it as UTF-16 (20 characters), masked further with the
// database's creation date. The room after the password is kept empty.
//
// A password may hold any character, control characters too: the header is taken as damaged only
// by what shows damage (a creation date that is no date, bytes left after the password that a
// wrong mask makes), never by the characters of the password.
#include <optional>
#include <string>

namespace dao {

class JetHeader {
public:
    // Reads the header of the file at `path` (a native path); nullopt when it is no Jet 3 or
    // Jet 4 file, or a damaged one. A file of the later engine (its version byte 2 and up,
    // "Standard ACE DB") is none: Jet 4 cannot open it.
    static std::optional<JetHeader> Read(const std::string& path);

    bool Jet4() const { return jet4_; }
    // Whether `typed` (ANSI in the machine's code page) opens the file, compared as the engine
    // compares: Jet 3 the bytes as typed, Jet 4 the typed text turned into UTF-16 through the
    // machine's code page. A file without password takes any.
    bool Admits(const std::string& typed) const;

private:
    // `typed` as this version keeps a password.
    std::string StoredForm(const std::string& typed) const;

    bool jet4_ = false;
    std::string password_;  // as kept, up to the first NUL: bytes (Jet 3) or UTF-16LE units (Jet 4)
};

}  // namespace dao
