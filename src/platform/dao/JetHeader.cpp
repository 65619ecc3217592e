#include "platform/dao/JetHeader.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/dao/JetDate.h"
#include "platform/vb/CodePage.h"

namespace dao {

namespace {

constexpr size_t kVersionOffset = 0x14;  // 0 Jet 3, 1 Jet 4, 2 and up the later engine's
constexpr unsigned char kVersionJet4 = 1;
constexpr size_t kScrambledStart = 0x18;
constexpr size_t kPasswordOffset = 0x42;
constexpr size_t kPasswordRoomJet3 = 20;  // bytes
constexpr size_t kPasswordRoomJet4 = 40;  // 20 UTF-16 units
constexpr size_t kDateOffset = 0x72;

using Page = std::vector<unsigned char>;

void Rc4(const unsigned char* key, size_t keyLength, unsigned char* data, size_t length) {
    unsigned char s[256];
    for (int i = 0; i < 256; ++i) s[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[static_cast<size_t>(i) % keyLength]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    for (size_t n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        data[n] ^= s[(s[i] + s[j]) & 0xFF];
    }
}

void Unscramble(Page& page, bool jet4) {
    const unsigned char key[4] = {0xC7, 0xDA, 0x39, 0x6B};  // 0x6b39dac7, little-endian
    Rc4(key, sizeof key, page.data() + kScrambledStart, jet4 ? 128 : 126);
}

// Jet 3: the bytes up to the first NUL.
std::string Jet3Password(const Page& page) {
    std::string password;
    for (size_t i = kPasswordOffset; i < kPasswordOffset + kPasswordRoomJet3 && page[i] != 0; ++i)
        password += static_cast<char>(page[i]);
    return password;
}

// Jet 4: the UTF-16 units up to the first NUL unit, once the creation date's mask is taken off.
// nullopt when the header shows damage: a date that is no date, or bytes after the password
// (the room is kept empty; a wrong mask fills it).
std::optional<std::string> Jet4Password(const Page& page) {
    double created;
    std::memcpy(&created, page.data() + kDateOffset, sizeof created);
    if (!JetDate::FromStored(created)) return std::nullopt;
    auto mask = static_cast<std::uint32_t>(static_cast<std::int32_t>(created));
    std::string room(kPasswordRoomJet4, '\0');
    for (size_t i = 0; i < room.size(); ++i)
        room[i] = static_cast<char>(page[kPasswordOffset + i] ^ static_cast<unsigned char>(mask >> (8 * (i % 4))));
    size_t end = 0;
    while (end < room.size() && (room[end] != 0 || room[end + 1] != 0)) end += 2;
    if (room.find_first_not_of('\0', end) != std::string::npos) return std::nullopt;
    return room.substr(0, end);
}

}  // namespace

std::optional<JetHeader> JetHeader::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    Page page(0x200, 0);
    in.read(reinterpret_cast<char*>(page.data()), static_cast<std::streamsize>(page.size()));
    if (in.gcount() < 0x100) return std::nullopt;
    if (std::memcmp(page.data() + 4, "Standard Jet DB", 15) != 0 || page[kVersionOffset] > kVersionJet4)
        return std::nullopt;
    JetHeader header;
    header.jet4_ = page[kVersionOffset] == kVersionJet4;
    Unscramble(page, header.jet4_);
    if (!header.jet4_) {
        header.password_ = Jet3Password(page);
        return header;
    }
    std::optional<std::string> password = Jet4Password(page);
    if (!password) return std::nullopt;
    header.password_ = std::move(*password);
    return header;
}

bool JetHeader::Admits(const std::string& typed) const {
    return password_.empty() || password_ == StoredForm(typed);
}

std::string JetHeader::StoredForm(const std::string& typed) const {
    if (!jet4_) return typed;
    std::string units;
    for (char16_t unit : vb::AnsiToUtf16(typed)) {
        units += static_cast<char>(unit & 0xFF);
        units += static_cast<char>(unit >> 8);
    }
    return units;
}

}  // namespace dao
