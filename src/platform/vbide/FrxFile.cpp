#include "platform/vbide/FrxFile.h"

#include <fstream>
#include <iterator>

#include "platform/vb/Error.h"

namespace vbide {

namespace {

constexpr long kInputPastEndOfFile = 62;

std::string Hex(std::uint64_t value) {
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), digits[value % 16]);
        value /= 16;
    } while (value != 0);
    return text;
}

std::string LittleEndian(std::uint32_t value, int width = 4) {
    std::string bytes;
    for (int i = 0; i < width; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// The length ahead of a short text: one byte below FF; else FF and two bytes below FFFE (FFFE
// and FFFF are kept back, as the two-byte form's escapes); else FF FFFF and four bytes.
std::string ShortTextLength(std::uint32_t length) {
    if (length < 0xFF) return LittleEndian(length, 1);
    if (length < 0xFFFE) return "\xFF" + LittleEndian(length, 2);
    return "\xFF\xFF\xFF" + LittleEndian(length);
}

// The class id of the standard picture object, {0BE35204-8F91-11CE-9DE3-00AA004BB851}, as stored.
constexpr char kPictureClassId[] = "\x04\x52\xE3\x0B\x91\x8F\xCE\x11\x9D\xE3\x00\xAA\x00\x4B\xB8\x51";

// The bytes ahead of a picture's own in the record at `at` (which ReadPicture has read): the
// record's header, after the class id that the pictures of user controls and ActiveX controls
// carry (whose picture may follow as the picture object writes itself, without the first length).
std::uint64_t PictureHeaderLength(const std::string& bytes, std::uint64_t at) {
    const std::string_view marker("lt\0\0", 4);
    if (std::string_view(bytes).substr(at + 4, 4) == marker) return 12;
    return std::string_view(bytes).substr(at + 16, 4) == marker ? 24 : 28;
}

}  // namespace

FrxFile FrxFile::Load(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) vb::Raise(vb::err::FileNotFound, "File not found: " + path.string());
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) vb::Raise(vb::err::PathFileAccessError, "Cannot read " + path.string());
    return FrxFile(std::move(bytes));
}

std::string_view FrxFile::Slice(std::uint64_t at, std::uint64_t length) const {
    if (at > bytes_.size() || length > bytes_.size() - at)
        vb::Raise(kInputPastEndOfFile, "The record at offset " + Hex(at) + " runs past the end of the binary file (" +
                                           std::to_string(bytes_.size()) + " bytes)");
    return std::string_view(bytes_).substr(at, length);
}

std::uint32_t FrxFile::Integer(std::uint64_t at, int width) const {
    std::string_view bytes = Slice(at, static_cast<std::uint64_t>(width));
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    return value;
}

std::string FrxFile::ReadText(std::uint32_t offset) const {
    return std::string(Slice(std::uint64_t{offset} + 4, Integer(offset, 4)));
}

FrxFile::Extent FrxFile::ShortTextExtent(std::uint32_t offset) const {
    std::uint64_t at = offset;
    std::uint32_t length = Integer(at++, 1);
    if (length == 0xFF) {
        length = Integer(at, 2);
        at += 2;
        if (length == 0xFFFF) {
            length = Integer(at, 4);
            at += 4;
        }
    }
    return {at, length};
}

std::string FrxFile::ReadShortText(std::uint32_t offset) const {
    const Extent extent = ShortTextExtent(offset);
    return std::string(Slice(extent.start, extent.length));
}

std::uint64_t FrxFile::ListEnd(std::uint32_t offset, std::vector<std::string>* items) const {
    const std::uint32_t count = Integer(offset, 2);
    Integer(std::uint64_t{offset} + 2, 2);  // the word ahead of the items, which must be there
    std::uint64_t at = std::uint64_t{offset} + 4;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t length = Integer(at, 2);
        const std::string_view item = Slice(at + 2, length);
        if (items) items->emplace_back(item);
        at += 2 + std::uint64_t{length};
    }
    return at;
}

std::vector<std::string> FrxFile::ReadList(std::uint32_t offset) const {
    std::vector<std::string> items;
    ListEnd(offset, &items);
    return items;
}

std::string FrxFile::ReadPicture(std::uint32_t offset) const {
    const std::uint64_t at = offset;
    const std::string_view marker("lt\0\0", 4);
    if (Slice(at + 4, 4) != marker) {
        // A user control's or ActiveX control's picture: the picture object's class id, then
        // the picture as the object writes itself (marker, length, bytes), or a whole record.
        if (bytes_.size() - at >= 24 && Slice(at + 16, 4) == marker) return std::string(Slice(at + 24, Integer(at + 20, 4)));
        if (bytes_.size() - at >= 28 && Slice(at + 20, 4) == marker) return ReadPicture(offset + 16);
        vb::Raise(vb::err::InvalidFileFormat, "No picture record at offset " + Hex(offset) + " of the binary file");
    }
    const std::uint32_t length = Integer(at + 8, 4);
    if (Integer(offset, 4) != std::uint64_t{length} + 8)
        vb::Raise(vb::err::InvalidFileFormat, "The picture record at offset " + Hex(offset) + " has inconsistent lengths");
    return std::string(Slice(at + 12, length));
}

std::string FrxFile::ReadListImage(std::uint32_t offset) const {
    return std::string(Slice(std::uint64_t{offset} + 28, Integer(std::uint64_t{offset} + 24, 4)));
}

std::uint32_t FrxFile::AppendRecord(std::string_view record) {
    if (bytes_.size() + record.size() > 0xFFFFFFFFull)
        vb::Raise(vb::err::InvalidFileFormat, "The binary file would grow past 4 GB");
    const auto offset = static_cast<std::uint32_t>(bytes_.size());
    bytes_ += record;
    return offset;
}

std::uint32_t FrxFile::AppendText(std::string_view text) {
    return AppendRecord(LittleEndian(static_cast<std::uint32_t>(text.size())) + std::string(text));
}

std::uint32_t FrxFile::AppendShortText(std::string_view text) {
    return AppendRecord(ShortTextLength(static_cast<std::uint32_t>(text.size())) + std::string(text));
}

std::uint32_t FrxFile::AppendPicture(std::string_view picture) {
    return AppendRecord(PictureHeader(static_cast<std::uint32_t>(picture.size())) + std::string(picture));
}

std::uint32_t FrxFile::AppendListImage(std::string_view picture) {
    return AppendRecord(std::string(kPictureClassId, 16) + PictureHeader(static_cast<std::uint32_t>(picture.size())) +
                        std::string(picture));
}

std::string FrxFile::Record(std::uint32_t offset, FrxRecord kind) const {
    const std::uint64_t at = offset;
    std::uint64_t length = 0;
    switch (kind) {
        case FrxRecord::Text: length = 4 + std::uint64_t{Integer(at, 4)}; break;
        case FrxRecord::ShortText: {
            const Extent extent = ShortTextExtent(offset);
            length = extent.start - at + extent.length;
            break;
        }
        case FrxRecord::Picture: {
            const std::string picture = ReadPicture(offset);
            length = PictureHeaderLength(bytes_, at) + picture.size();
            break;
        }
        case FrxRecord::ListImage: length = 28 + std::uint64_t{Integer(at + 24, 4)}; break;
        case FrxRecord::ItemData: length = 2 + 4 * std::uint64_t{Integer(at, 2)}; break;
        case FrxRecord::List: length = ListEnd(offset, nullptr) - at; break;
    }
    return std::string(Slice(at, length));
}

std::string FrxFile::PictureHeader(std::uint32_t length) {
    return LittleEndian(length + 8) + std::string("lt\0\0", 4) + LittleEndian(length);
}

}  // namespace vbide
