/*
 * Draws the two pictures pixel by pixel and packs them as bitmap files in memory. Error and
 * Information each hand a colour function to Bitmap, which writes the headers and then asks that
 * function for every pixel. Both test InMark first, so the white mark lies over the coloured
 * shape.
 */
#include "host/StatusPictures.h"

#include <cstdint>
#include <functional>
#include <string>

namespace qv::StatusPictures {

namespace {

constexpr int Size = 16;

struct Rgb {
    std::uint8_t r, g, b;
};

constexpr Rgb ButtonFace{192, 192, 192};
constexpr Rgb White{255, 255, 255};

// The low byte goes first, as the bitmap format requires: the file size 54 + 48 * 16 = 822 in
// width 4 becomes 54, 3, 0, 0.
void PutLittleEndian(std::string& bytes, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A 24-bit Windows bitmap whose pixel (x, y), y counted from the top, is `pixel(x, y)`.
ui::Picture Bitmap(const std::function<Rgb(int x, int y)>& pixel) {
    constexpr std::uint32_t headers = 14 + 40;
    constexpr std::uint32_t rowBytes = Size * 3;  // a multiple of 4 already: no row padding
    std::string bytes = "BM";
    PutLittleEndian(bytes, headers + rowBytes * Size, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, headers, 4);
    PutLittleEndian(bytes, 40, 4);
    PutLittleEndian(bytes, Size, 4);
    PutLittleEndian(bytes, Size, 4);
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, 24, 2);
    // The fields above fill 16 bytes of the 40-byte header, and these 24 zero bytes complete it; a
    // zero compression field means plain pixels.
    for (int i = 0; i < 6; ++i) PutLittleEndian(bytes, 0, 4);
    for (int y = Size - 1; y >= 0; --y) {  // rows are stored bottom-up
        for (int x = 0; x < Size; ++x) {
            Rgb colour = pixel(x, y);
            bytes.push_back(static_cast<char>(colour.b));
            bytes.push_back(static_cast<char>(colour.g));
            bytes.push_back(static_cast<char>(colour.r));
        }
    }
    return ui::Picture(std::move(bytes));
}

bool InMark(int x, int y, int stemTop, int stemBottom, int dotTop) {
    bool column = x == 7 || x == 8;
    return column && ((y >= stemTop && y <= stemBottom) || y == dotTop || y == dotTop + 1);
}

}  // namespace

ui::Picture Error() {
    return Bitmap([](int x, int y) {
        if (InMark(x, y, 5, 10, 12)) return White;
        // Row 1 gives 0 and colours columns 7 to 8; row 15 gives 7 and colours 0 to 15.
        int halfWidth = y / 2;  // the apex at the top, the base along row 15
        bool inside = y >= 1 && x >= 7 - halfWidth && x <= 8 + halfWidth;
        return inside ? Rgb{224, 32, 32} : ButtonFace;
    });
}

ui::Picture Information() {
    return Bitmap([](int x, int y) {
        if (InMark(x, y, 6, 12, 3)) return White;
        // The centre lies between pixels 7 and 8, which keeps the disc symmetric. Pixel (0, 7)
        // gives 56.5, over the limit of 56.25, so the disc spans columns 1 to 14.
        double dx = x - 7.5;
        double dy = y - 7.5;
        return dx * dx + dy * dy <= 7.5 * 7.5 ? Rgb{0, 0, 128} : ButtonFace;
    });
}

}  // namespace qv::StatusPictures
