#pragma once
// Writes a database password into the header page of a copy of a real Jet file, the way the
// engine keeps it, so that tests can open files protected by any password: the page from offset
// 0x18 is scrambled with RC4 under the key 0x6b39dac7; the password sits at 0x42, in Jet 3 as the
// bytes typed (20 at most), in Jet 4 as UTF-16LE (20 units) masked with the whole days of the
// creation date kept at 0x72, the room after it left empty.
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>

namespace daotest {

// The RC4 keystream that scrambles a header page, from offset 0x18.
inline std::array<unsigned char, 128> JetHeaderKeystream() {
    const unsigned char key[4] = {0xC7, 0xDA, 0x39, 0x6B};
    unsigned char s[256];
    for (int i = 0; i < 256; ++i) s[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % 4]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    std::array<unsigned char, 128> stream{};
    for (size_t n = 0, i = 0, j = 0; n < stream.size(); ++n) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        stream[n] = s[(s[i] + s[j]) & 0xFF];
    }
    return stream;
}

// Writes the password room of the header of the Jet file at `path`: `room` is its plain content
// (the password's bytes, then NULs), masked as the file's version masks it and scrambled.
inline void WriteJetPasswordRoom(const std::string& path, std::string room) {
    constexpr size_t kStart = 0x18, kPassword = 0x42, kDate = 0x72;
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    std::array<unsigned char, 0x100> page{};
    file.read(reinterpret_cast<char*>(page.data()), page.size());
    const std::array<unsigned char, 128> stream = JetHeaderKeystream();
    const bool jet4 = page[0x14] == 1;
    room.resize(jet4 ? 40 : 20, '\0');
    std::uint32_t mask = 0;
    if (jet4) {
        unsigned char dateBytes[8];
        for (size_t k = 0; k < 8; ++k) dateBytes[k] = page[kDate + k] ^ stream[kDate + k - kStart];
        double created;
        std::memcpy(&created, dateBytes, sizeof created);
        mask = static_cast<std::uint32_t>(static_cast<std::int32_t>(created));
    }
    for (size_t k = 0; k < room.size(); ++k) {
        auto plain = static_cast<unsigned char>(static_cast<unsigned char>(room[k]) ^ (mask >> (8 * (k % 4))));
        page[kPassword + k] = plain ^ stream[kPassword + k - kStart];
    }
    file.seekp(0);
    file.write(reinterpret_cast<const char*>(page.data()), page.size());
}

// A Jet 3 password: the bytes as typed on the machine that set it.
inline void SetJet3Password(const std::string& path, const std::string& bytes) { WriteJetPasswordRoom(path, bytes); }

// A Jet 4 password: its characters, kept as UTF-16LE.
inline void SetJet4Password(const std::string& path, const std::u16string& characters) {
    std::string units;
    for (char16_t unit : characters) {
        units += static_cast<char>(unit & 0xFF);
        units += static_cast<char>(unit >> 8);
    }
    WriteJetPasswordRoom(path, units);
}

// A password of ASCII characters (control characters among them), which both versions keep as
// they were typed: Jet 3 as bytes, Jet 4 as UTF-16 units of the same values.
inline void SetJetAsciiPassword(const std::string& path, const std::string& password) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(0x14);
    if (in.get() == 1)
        SetJet4Password(path, std::u16string(password.begin(), password.end()));
    else
        SetJet3Password(path, password);
}

}  // namespace daotest
