#pragma once
// A form's binary companion (.frx, .ctx ...) held in memory, and the records that properties
// stored there point at by offset. Every read checks that the record lies inside the file.
//
// Records (all integers little-endian, unsigned), as the IDE writes them:
//   text     (a line `Caption = $"Form1.frx":0000`) 4-byte length n, then n bytes (line breaks
//            kept as written)
//   short text  (a text property's line without "$", `Text = "Form1.frx":0000`, as a text box
//            keeps its text) 1-byte length n, then n bytes; a length byte of FF is followed by a
//            2-byte length, and a 2-byte length of FFFF by a 4-byte one
//   list     2-byte item count, a 2-byte word (not a length: the items start after it), then per
//            item a 2-byte length n and n bytes
//   picture  4-byte n + 8, the bytes "lt" 0 0, 4-byte n, then the n bytes of a picture file;
//            the pictures of user controls, ActiveX controls and designers carry the picture
//            object's class id as well (see PictureForm)
//   item data  2-byte item count, then a 4-byte number per item
//   list image (an image list's entry)  24 bytes, 4-byte length n, then n bytes of a picture file;
//            (we write the picture object's 16-byte class id, then a picture record, whose
//            second length field is that n: PictureForm::ClassIdRecord)
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vbide {

enum class FrxRecord { Text, ShortText, List, ItemData, Picture, ListImage };

// The forms a picture record takes (lengths are 4-byte, n the picture's own length). Each reader
// reads the form its writer wrote: the IDE reads a form's or an intrinsic control's picture itself,
// but hands an ActiveX control's property bag its record as it stands, and the bag reads the
// class id first.
enum class PictureForm {
    Plain,          // n + 8, "lt" 0 0, n, the picture: a form's or an intrinsic control's picture
    ClassIdBare,    // class id, "lt" 0 0, n, the picture: the picture object as it writes itself
    ClassIdRecord,  // class id, then a Plain record: an image list's entry
    PropertyBag,    // n + 24, class id, "lt" 0 0, n, the picture: the picture object as a property
                    // bag keeps it, with its own length (ActiveX controls and designers)
};

class FrxFile {
public:
    FrxFile() = default;
    explicit FrxFile(std::string bytes) : bytes_(std::move(bytes)) {}
    // Raises 53 when the file is missing, 75 when it cannot be read.
    static FrxFile Load(const std::filesystem::path& path);

    const std::string& Bytes() const { return bytes_; }
    std::size_t Size() const { return bytes_.size(); }

    // Raise 62 when the record runs past the end of the file; a picture record without its
    // marker raises 321.
    std::string ReadText(std::uint32_t offset) const;
    std::string ReadShortText(std::uint32_t offset) const;
    std::vector<std::string> ReadList(std::uint32_t offset) const;
    std::string ReadPicture(std::uint32_t offset) const;
    std::string ReadListImage(std::uint32_t offset) const;

    // Appends a text record, or a short text record; returns its offset.
    std::uint32_t AppendText(std::string_view text);
    std::uint32_t AppendShortText(std::string_view text);
    // The form of the picture record at `offset`; raises as ReadPicture.
    PictureForm PictureFormAt(std::uint32_t offset) const;
    // Appends a picture record of the form `form` holding the bytes of a picture file.
    std::uint32_t AppendPicture(std::string_view picture, PictureForm form = PictureForm::Plain);
    // The whole record at `offset` (to copy it into another companion); raises as the readers.
    std::string Record(std::uint32_t offset, FrxRecord kind) const;
    // Appends a record as `Record` returned it; returns its offset.
    std::uint32_t AppendRecord(std::string_view record);

    // The 12-byte header of a picture record for a picture of `length` bytes.
    static std::string PictureHeader(std::uint32_t length);

private:
    // Where a short text record's bytes start and how many there are.
    struct Extent {
        std::uint64_t start;
        std::uint32_t length;
    };
    Extent ShortTextExtent(std::uint32_t offset) const;
    // Where a picture record's picture starts, how long it is and which form the record takes.
    struct PictureLayout {
        Extent extent;
        PictureForm form;
    };
    PictureLayout PictureAt(std::uint32_t offset) const;
    // Where a list record's items end.
    std::uint64_t ListEnd(std::uint32_t offset, std::vector<std::string>* items) const;
    std::uint32_t Integer(std::uint64_t at, int width) const;
    std::string_view Slice(std::uint64_t at, std::uint64_t length) const;

    std::string bytes_;
};

}  // namespace vbide
