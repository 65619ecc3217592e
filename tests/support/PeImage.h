#pragma once
// Test helper: the bytes of a minimal 32-bit PE image (a DLL with no code) whose one section,
// ".rsrc", holds RT_BITMAP resources under integer ids, each in one language; and a small
// device-independent bitmap to put in it.
#include <cstdint>
#include <map>
#include <string>

namespace qvtest {

class PeImage {
public:
    // Adds bitmap resource `id` with the bytes `dib` (a bitmap without its file header).
    PeImage& Bitmap(std::uint16_t id, std::string dib) {
        bitmaps_[id] = std::move(dib);
        return *this;
    }

    std::string Bytes() const {
        constexpr std::uint32_t SectionRva = 0x1000, SectionOffset = 0x200;
        const std::string section = ResourceSection(SectionRva);
        std::string file(SectionOffset, '\0');
        file[0] = 'M';
        file[1] = 'Z';
        Put(file, 0x3C, 0x40, 4);
        file.replace(0x40, 4, std::string("PE\0\0", 4));
        const std::size_t coff = 0x44;
        Put(file, coff, 0x14C, 2);                // i386
        Put(file, coff + 2, 1, 2);                // one section
        Put(file, coff + 16, 224, 2);             // the optional header's size
        Put(file, coff + 18, 0x2102, 2);          // an executable DLL
        const std::size_t optional = coff + 20;
        Put(file, optional, 0x10B, 2);            // PE32
        Put(file, optional + 92, 16, 4);          // data directories
        Put(file, optional + 96 + 2 * 8, SectionRva, 4);
        Put(file, optional + 96 + 2 * 8 + 4, static_cast<std::uint32_t>(section.size()), 4);
        const std::size_t header = optional + 224;
        file.replace(header, 5, ".rsrc");
        Put(file, header + 8, static_cast<std::uint32_t>(section.size()), 4);
        Put(file, header + 12, SectionRva, 4);
        Put(file, header + 16, static_cast<std::uint32_t>(section.size()), 4);
        Put(file, header + 20, SectionOffset, 4);
        return file + section;
    }

    // A 2 x 2 bitmap of 24 bits a pixel: a 40-byte header and two rows of 8 bytes.
    static std::string SmallBitmap(char shade) {
        std::string dib(40, '\0');
        Put(dib, 0, 40, 4);
        Put(dib, 4, 2, 4);
        Put(dib, 8, 2, 4);
        Put(dib, 12, 1, 2);
        Put(dib, 14, 24, 2);
        Put(dib, 20, 16, 4);
        return dib + std::string(16, shade);
    }

    static void Put(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i) & 0xFF);
    }

private:
    // Root (type 2) -> one directory of ids -> one language each -> data entries -> the bytes.
    std::string ResourceSection(std::uint32_t rva) const {
        const std::uint32_t count = static_cast<std::uint32_t>(bitmaps_.size());
        const std::uint32_t names = 24;                        // the id directory
        const std::uint32_t languages = names + 16 + 8 * count;  // one 24-byte directory per id
        const std::uint32_t entries = languages + 24 * count;    // 16-byte data entries
        const std::uint32_t data = entries + 16 * count;
        std::string section(data, '\0');
        Put(section, 14, 1, 2);
        Put(section, 16, 2, 4);
        Put(section, 20, 0x80000000u | names, 4);
        Put(section, names + 14, count, 2);
        std::uint32_t n = 0;
        std::string bytes;
        for (const auto& [id, dib] : bitmaps_) {
            Put(section, names + 16 + 8 * n, id, 4);
            Put(section, names + 20 + 8 * n, 0x80000000u | (languages + 24 * n), 4);
            Put(section, languages + 24 * n + 14, 1, 2);
            Put(section, languages + 24 * n + 16, 0x409, 4);
            Put(section, languages + 24 * n + 20, entries + 16 * n, 4);
            Put(section, entries + 16 * n, rva + data + static_cast<std::uint32_t>(bytes.size()), 4);
            Put(section, entries + 16 * n + 4, static_cast<std::uint32_t>(dib.size()), 4);
            bytes += dib;
            ++n;
        }
        return section + bytes;
    }

    std::map<std::uint16_t, std::string> bitmaps_;
};

}  // namespace qvtest
