#include "platform/ui/BitmapResource.h"

#include <cstdint>
#include <vector>
#include <fstream>
#include <optional>

namespace ui::BitmapResource {

namespace {

// The largest file read: a control library's bitmaps are a few kilobytes of files of a few
// megabytes; anything far beyond is not a library worth reading a toolbox bitmap from.
constexpr std::uintmax_t MaxFileSize = 256u * 1024u * 1024u;
constexpr std::uint32_t SubdirectoryFlag = 0x80000000u;
constexpr std::size_t ResourceTableIndex = 2;

// Little-endian reads with bounds checks: a read past the end gives nothing.
class Bytes {
public:
    explicit Bytes(const std::string& data) : data_(data) {}
    std::optional<std::uint32_t> U16(std::size_t at) const { return Read(at, 2); }
    std::optional<std::uint32_t> U32(std::size_t at) const { return Read(at, 4); }
    bool Has(std::size_t at, std::size_t size) const { return at <= data_.size() && size <= data_.size() - at; }
    std::string Slice(std::size_t at, std::size_t size) const { return data_.substr(at, size); }

private:
    std::optional<std::uint32_t> Read(std::size_t at, std::size_t size) const {
        if (!Has(at, size)) return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = size; i-- > 0;) value = value << 8 | static_cast<unsigned char>(data_[at + i]);
        return value;
    }
    const std::string& data_;
};

struct Section {
    std::uint32_t virtualAddress = 0;
    std::uint32_t rawSize = 0;
    std::uint32_t rawOffset = 0;
};

// The PE image's section table and the RVA of its resource directory.
struct Image {
    std::vector<Section> sections;
    std::uint32_t resourceRva = 0;

    // The file offset of an address the image uses once loaded.
    std::optional<std::size_t> Offset(std::uint32_t rva) const {
        for (const Section& section : sections) {
            // Only what the file holds: the zero-filled rest of a section has no resource data.
            if (rva >= section.virtualAddress && rva - section.virtualAddress < section.rawSize)
                return std::size_t{section.rawOffset} + (rva - section.virtualAddress);
        }
        return std::nullopt;
    }
};

std::optional<Image> ReadImage(const Bytes& file) {
    if (file.U16(0) != 0x5A4Du) return std::nullopt;  // "MZ"
    const std::optional<std::uint32_t> pe = file.U32(0x3C);
    if (!pe || file.U32(*pe) != 0x00004550u) return std::nullopt;  // "PE\0\0"
    const std::size_t coff = std::size_t{*pe} + 4;
    const std::optional<std::uint32_t> sectionCount = file.U16(coff + 2);
    const std::optional<std::uint32_t> optionalSize = file.U16(coff + 16);
    const std::size_t optional = coff + 20;
    const std::optional<std::uint32_t> magic = file.U16(optional);
    if (!sectionCount || !optionalSize || !magic) return std::nullopt;
    // The data directories follow the optional header's fixed part, longer in a 64-bit image.
    std::size_t directories = 0;
    if (*magic == 0x10Bu) directories = optional + 96;
    else if (*magic == 0x20Bu) directories = optional + 112;
    else return std::nullopt;
    const std::optional<std::uint32_t> directoryCount = file.U32(directories - 4);
    if (!directoryCount || *directoryCount <= ResourceTableIndex) return std::nullopt;
    const std::optional<std::uint32_t> resourceRva = file.U32(directories + ResourceTableIndex * 8);
    if (!resourceRva || *resourceRva == 0) return std::nullopt;
    Image image;
    image.resourceRva = *resourceRva;
    const std::size_t table = optional + *optionalSize;
    for (std::uint32_t i = 0; i < *sectionCount; ++i) {
        const std::size_t at = table + std::size_t{i} * 40;
        const auto virtualAddress = file.U32(at + 12);
        const auto rawSize = file.U32(at + 16), rawOffset = file.U32(at + 20);
        if (!virtualAddress || !rawSize || !rawOffset) return std::nullopt;
        image.sections.push_back({*virtualAddress, *rawSize, *rawOffset});
    }
    return image;
}

// The entry of the resource directory at `directory` (a file offset) with the integer id `id`,
// or its first entry when `id` is empty; the entry's offset from the resource root.
std::optional<std::uint32_t> DirectoryEntry(const Bytes& file, std::size_t directory, std::optional<std::uint32_t> id) {
    const std::optional<std::uint32_t> named = file.U16(directory + 12);
    const std::optional<std::uint32_t> numbered = file.U16(directory + 14);
    if (!named || !numbered) return std::nullopt;
    const std::size_t entries = directory + 16;
    // Named entries come first; integer ids after them.
    const std::uint32_t first = id ? *named : 0;
    for (std::uint32_t i = first; i < *named + *numbered; ++i) {
        const std::size_t at = entries + std::size_t{i} * 8;
        const std::optional<std::uint32_t> name = file.U32(at);
        const std::optional<std::uint32_t> target = file.U32(at + 4);
        if (!name || !target) return std::nullopt;
        if (!id || *name == *id) return *target;
    }
    return std::nullopt;
}

// The bytes of the bitmap resource `id`: type RT_BITMAP, name `id`, the first language.
std::optional<std::string> ResourceData(const Bytes& file, const Image& image, std::uint32_t id) {
    const std::optional<std::size_t> root = image.Offset(image.resourceRva);
    if (!root) return std::nullopt;
    std::optional<std::uint32_t> target = DirectoryEntry(file, *root, static_cast<std::uint32_t>(RT_BITMAP));
    if (!target || !(*target & SubdirectoryFlag)) return std::nullopt;
    target = DirectoryEntry(file, *root + (*target & ~SubdirectoryFlag), id);
    if (!target || !(*target & SubdirectoryFlag)) return std::nullopt;
    target = DirectoryEntry(file, *root + (*target & ~SubdirectoryFlag), std::nullopt);
    if (!target || (*target & SubdirectoryFlag)) return std::nullopt;
    const std::size_t entry = *root + *target;
    const std::optional<std::uint32_t> dataRva = file.U32(entry);
    const std::optional<std::uint32_t> size = file.U32(entry + 4);
    if (!dataRva || !size) return std::nullopt;
    const std::optional<std::size_t> data = image.Offset(*dataRva);
    if (!data || !file.Has(*data, *size)) return std::nullopt;
    return file.Slice(*data, *size);
}

void AppendU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

// Where the pixels begin behind the header and the colour table of a device-independent bitmap.
std::optional<std::uint32_t> PixelOffset(const std::string& dib) {
    const Bytes bytes(dib);
    const std::optional<std::uint32_t> headerSize = bytes.U32(0);
    if (!headerSize || *headerSize < 12 || *headerSize > dib.size()) return std::nullopt;
    const bool core = *headerSize == 12;  // BITMAPCOREHEADER: 16-bit sizes, 3-byte colours
    const std::optional<std::uint32_t> bitCount = bytes.U16(core ? 10 : 14);
    if (!bitCount) return std::nullopt;
    std::uint32_t colours = 0;
    std::uint32_t masks = 0;
    if (!core) {
        const std::uint32_t used = bytes.U32(32).value_or(0);
        if (used != 0) colours = used;
        else if (*bitCount <= 8) colours = 1u << *bitCount;
        // BI_BITFIELDS behind a BITMAPINFOHEADER: three colour masks before the pixels.
        if (*headerSize == 40 && bytes.U32(16) == 3u) masks = 12;
    } else if (*bitCount <= 8) {
        colours = 1u << *bitCount;
    }
    const std::uint64_t offset = 14ull + *headerSize + masks + std::uint64_t{colours} * (core ? 3 : 4);
    if (offset > 14ull + dib.size()) return std::nullopt;
    return static_cast<std::uint32_t>(offset);
}

}  // namespace

Picture Load(const std::string& path, long id) {
    if (id < 0 || id > 0xFFFF) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= 0 || static_cast<std::uintmax_t>(size) > MaxFileSize) return {};
    in.seekg(0);
    std::string data(static_cast<std::size_t>(size), '\0');
    if (!in.read(data.data(), size)) return {};
    const Bytes file(data);
    const std::optional<Image> image = ReadImage(file);
    if (!image) return {};
    const std::optional<std::string> dib = ResourceData(file, *image, static_cast<std::uint32_t>(id));
    if (!dib) return {};
    const std::optional<std::uint32_t> pixels = PixelOffset(*dib);
    if (!pixels) return {};
    std::string bitmap = "BM";
    AppendU32(bitmap, static_cast<std::uint32_t>(14 + dib->size()));
    AppendU32(bitmap, 0);
    AppendU32(bitmap, *pixels);
    return Picture(bitmap + *dib);
}

}  // namespace ui::BitmapResource
