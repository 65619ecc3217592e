#include "platform/dao/JetHeader.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/dao/JetDate.h"

namespace dao {

namespace {

constexpr size_t kVersionOffset = 0x14;  // 0 Jet 3, 1 Jet 4, 2 and up the later engine's
constexpr unsigned char kVersionJet4 = 1;
constexpr size_t kScrambledStart = 0x18;
constexpr size_t kPasswordOffset = 0x42;
constexpr size_t kDateOffset = 0x72;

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

}  // namespace

std::optional<JetHeader> JetHeader::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> page(0x200, 0);
    in.read(reinterpret_cast<char*>(page.data()), static_cast<std::streamsize>(page.size()));
    if (in.gcount() < 0x100) return std::nullopt;
    if (std::memcmp(page.data() + 4, "Standard Jet DB", 15) != 0 || page[kVersionOffset] > kVersionJet4)
        return std::nullopt;
    JetHeader header;
    header.jet4_ = page[kVersionOffset] == kVersionJet4;
    const unsigned char key[4] = {0xC7, 0xDA, 0x39, 0x6B};  // 0x6b39dac7, little-endian
    Rc4(key, sizeof key, page.data() + kScrambledStart, header.jet4_ ? 128 : 126);

    size_t size = header.jet4_ ? 40 : 20;
    std::vector<unsigned char> password(page.begin() + kPasswordOffset,
                                        page.begin() + static_cast<long>(kPasswordOffset + size));
    if (header.jet4_) {
        double created;
        std::memcpy(&created, page.data() + kDateOffset, sizeof created);
        // The date the password is masked with: one that is no date is damage, not a password.
        if (!JetDate::FromStored(created)) return std::nullopt;
        auto mask = static_cast<std::uint32_t>(static_cast<std::int32_t>(created));
        for (size_t i = 0; i < size; ++i)
            password[i] ^= static_cast<unsigned char>(mask >> (8 * (i % 4)));
        // UCS-2: the low byte of each character (the ANSI range).
        size_t i = 0;
        for (; i + 1 < size; i += 2) {
            if (password[i] == 0 && password[i + 1] == 0) break;
            // No password holds a control character: a wrong mask made it.
            if (password[i + 1] == 0 && password[i] < 0x20) return std::nullopt;
            header.password_ += static_cast<char>(password[i + 1] ? '?' : password[i]);
        }
        // The room after the password is kept empty; what a wrong mask leaves there is not.
        for (; i < size; ++i)
            if (password[i] != 0) return std::nullopt;
    } else {
        for (unsigned char c : password) {
            if (c == 0) break;
            header.password_ += static_cast<char>(c);
        }
    }
    return header;
}

}  // namespace dao
