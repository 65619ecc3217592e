/*
 * Decodes and builds the records of a binary companion held whole in one string. Reads come down
 * to Slice, where the bounds are checked: Integer builds numbers on it, and ShortTextExtent,
 * PictureAt and ListEnd follow a record's length fields to where its contents lie. The Append
 * functions put a header ahead of the contents and hand both to AppendRecord, which adds only at
 * the end, so offsets given out earlier stay good. Offsets are widened to 64 bits before header
 * sizes are added, so a sum near 4 GB does not wrap round to the start.
 */
#include "platform/vbide/FrxFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/vb/Error.h"

namespace vbide {

namespace {

constexpr long kInputPastEndOfFile = 62;

// The loop runs at least once, so 0 gives "0" and not an empty text.
std::string Hex(std::uint64_t value) {
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), digits[value % 16]);
        value /= 16;
    } while (value != 0);
    return text;
}

// The low `width` bytes, lowest first: 0x1234 with width 2 gives 34 12. Higher bytes are dropped,
// so the caller picks a width the value fits in.
std::string LittleEndian(std::uint32_t value, int width = 4) {
    std::string bytes;
    for (int i = 0; i < width; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// The length ahead of a short text: one byte below FF; else FF and two bytes below FFFE (FFFE
// and FFFF are kept back, as the two-byte form's escapes); else FF FFFF and four bytes.
std::string ShortTextLength(std::uint32_t length) {
    // A length of 254 is the single byte FE, 255 becomes FF FF 00, and 65534 becomes FF FF FF FE
    // FF 00 00. ShortTextExtent undoes this.
    if (length < 0xFF) return LittleEndian(length, 1);
    if (length < 0xFFFE) return "\xFF" + LittleEndian(length, 2);
    return "\xFF\xFF\xFF" + LittleEndian(length);
}

// The class id of the standard picture object, {0BE35204-8F91-11CE-9DE3-00AA004BB851}, as stored.
constexpr char kPictureClassId[] = "\x04\x52\xE3\x0B\x91\x8F\xCE\x11\x9D\xE3\x00\xAA\x00\x4B\xB8\x51";

}  // namespace

FrxFile FrxFile::Load(const std::filesystem::path& path) {
    std::error_code error;
    // With the error code passed, a failed lookup gives false instead of throwing, so a folder or
    // an unreachable path raises "File not found" too.
    if (!std::filesystem::is_regular_file(path, error)) vb::Raise(vb::err::FileNotFound, "File not found: " + path.string());
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) vb::Raise(vb::err::PathFileAccessError, "Cannot read " + path.string());
    return FrxFile(std::move(bytes));
}

std::string_view FrxFile::Slice(std::uint64_t at, std::uint64_t length) const {
    // Comparing `at` first keeps the subtraction from wrapping below zero, and no sum is formed
    // that could overflow. An empty slice exactly at the end is allowed.
    if (at > bytes_.size() || length > bytes_.size() - at)
        vb::Raise(kInputPastEndOfFile, "The record at offset " + Hex(at) + " runs past the end of the binary file (" +
                                           std::to_string(bytes_.size()) + " bytes)");
    // The view points into `bytes_`, so it must be copied before anything is appended.
    return std::string_view(bytes_).substr(at, length);
}

std::uint32_t FrxFile::Integer(std::uint64_t at, int width) const {
    std::string_view bytes = Slice(at, static_cast<std::uint64_t>(width));
    std::uint32_t value = 0;
    // Goes from the highest byte down. The cast to unsigned char keeps a byte of 80 or more from
    // being sign-extended over the bytes above it.
    for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    return value;
}

std::string FrxFile::ReadText(std::uint32_t offset) const {
    return std::string(Slice(std::uint64_t{offset} + 4, Integer(offset, 4)));
}

// Follows the length's escapes only: FF 2C 01 gives length 300 with the text starting 3 bytes
// after the offset. Whether the text itself is there is left to the caller's Slice.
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

// Walks the items one by one, as only their lengths tell where the next begins. Items "ab" and "c"
// end at offset + 4 + (2 + 2) + (2 + 1), which is offset + 11. With `items` null it just measures,
// but still checks that each item is inside the file.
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

// The four forms of PictureForm, told apart by where the marker "lt" 0 0 stands and what is
// ahead of it.
FrxFile::PictureLayout FrxFile::PictureAt(std::uint32_t offset) const {
    const std::uint64_t at = offset;
    const std::string_view marker("lt\0\0", 4);
    const std::uint64_t left = bytes_.size() - std::min<std::uint64_t>(at, bytes_.size());
    // The first field counts all that follows it: for 100 picture bytes it is 108 in a Plain
    // record (header 12) and 124 in a PropertyBag one (header 28).
    auto lengthsAgree = [&](std::uint64_t header, std::uint32_t length) {
        if (Integer(at, 4) != std::uint64_t{length} + header - 4)
            vb::Raise(vb::err::InvalidFileFormat, "The picture record at offset " + Hex(offset) + " has inconsistent lengths");
    };
    if (Slice(at + 4, 4) == marker) {
        const std::uint32_t length = Integer(at + 8, 4);
        lengthsAgree(12, length);
        return {{at + 12, length}, PictureForm::Plain};
    }
    // The later forms are tried only where enough bytes are left. Otherwise a short file would
    // raise 62 here instead of reaching the "No picture record" error below.
    if (left >= 24 && Slice(at + 16, 4) == marker) return {{at + 24, Integer(at + 20, 4)}, PictureForm::ClassIdBare};
    if (left >= 28 && Slice(at + 20, 4) == marker) {
        if (Slice(at + 4, 16) == std::string_view(kPictureClassId, 16)) {
            const std::uint32_t length = Integer(at + 24, 4);
            lengthsAgree(28, length);
            return {{at + 28, length}, PictureForm::PropertyBag};
        }
        // The marker at +20 is at +4 seen from offset + 16, so the inner call takes the Plain
        // branch and goes no deeper. Any class id is accepted ahead of it.
        return {PictureAt(offset + 16).extent, PictureForm::ClassIdRecord};
    }
    vb::Raise(vb::err::InvalidFileFormat, "No picture record at offset " + Hex(offset) + " of the binary file");
}

PictureForm FrxFile::PictureFormAt(std::uint32_t offset) const { return PictureAt(offset).form; }

std::string FrxFile::ReadPicture(std::uint32_t offset) const {
    const Extent extent = PictureAt(offset).extent;
    return std::string(Slice(extent.start, extent.length));
}

// Takes the length at +24 without looking at the marker or the class id. In a ClassIdRecord that
// is the inner record's second length: 16 + 4 + 4 bytes come before it.
std::string FrxFile::ReadListImage(std::uint32_t offset) const {
    return std::string(Slice(std::uint64_t{offset} + 28, Integer(std::uint64_t{offset} + 24, 4)));
}

std::uint32_t FrxFile::AppendRecord(std::string_view record) {
    // Keeps the size, and so the next record's offset, within 32 bits. It also stops a text or
    // picture too long for its own 32-bit length field, since the whole record is measured here.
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

// The picture starts 12 bytes into a Plain record, 24 into ClassIdBare and 28 into the other two,
// which is where PictureAt looks for it.
std::uint32_t FrxFile::AppendPicture(std::string_view picture, PictureForm form) {
    const auto length = static_cast<std::uint32_t>(picture.size());
    const std::string classId(kPictureClassId, 16);
    const std::string bare = std::string("lt\0\0", 4) + LittleEndian(length);
    std::string header;
    switch (form) {
        case PictureForm::Plain: header = PictureHeader(length); break;
        case PictureForm::ClassIdBare: header = classId + bare; break;
        case PictureForm::ClassIdRecord: header = classId + PictureHeader(length); break;
        case PictureForm::PropertyBag: header = LittleEndian(length + 24) + classId + bare; break;
    }
    return AppendRecord(header + std::string(picture));
}

// Works out the record's full length, header included, then copies it in one slice. Three numbers
// of item data take 2 + 4 * 3 = 14 bytes. The caller must know the kind, as nothing in the file
// tells it.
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
            const Extent extent = PictureAt(offset).extent;
            Slice(extent.start, extent.length);  // the picture's bytes must be there
            length = extent.start - at + extent.length;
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
