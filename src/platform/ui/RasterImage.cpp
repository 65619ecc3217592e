/*
 * Holds the pixels in one byte vector, three bytes each, and builds a bitmap file from them in
 * memory. Pixel (x, y) starts at (y * width + x) * 3, and its bytes are red, green, blue. The file
 * wants another layout, so ToBitmapFile turns round both the rows and the colour bytes.
 */
#include "platform/ui/RasterImage.h"

namespace ui {

namespace {

// Appends the low `width` bytes of the value, lowest first, whatever the machine's own byte order:
// 54 in four bytes becomes 54, 0, 0, 0.
void Put(std::string& bytes, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

// All pixels start black. The casts come before the multiplication so that the product is not
// worked out in int.
RasterImage::RasterImage(int width, int height)
    : width_(width), height_(height), rgb_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {}

void RasterImage::SetPixel(int x, int y, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
    rgb_[at] = red;
    rgb_[at + 1] = green;
    rgb_[at + 2] = blue;
}

std::string RasterImage::PixelText(int x, int y) const {
    // The point must lie inside the picture; unlike SetPixel, this does not check it.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
    return std::to_string(rgb_[at]) + "," + std::to_string(rgb_[at + 1]) + "," + std::to_string(rgb_[at + 2]);
}

std::string RasterImage::ToBitmapFile() const {
    // Rounds the row up to a multiple of four: 5 pixels take 15 bytes and a stride of 16, 4 pixels
    // stay at 12.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width_) * 3 + 3) & ~3u;
    const std::uint32_t pixels = stride * static_cast<std::uint32_t>(height_);
    std::string bytes = "BM";
    // A 2 x 2 picture has a stride of 8 and 16 pixel bytes, so its file is 70 bytes long.
    Put(bytes, 14 + 40 + pixels, 4);  // the file's size
    Put(bytes, 0, 4);
    Put(bytes, 14 + 40, 4);           // where the pixels start
    Put(bytes, 40, 4);                // BITMAPINFOHEADER
    Put(bytes, static_cast<std::uint32_t>(width_), 4);
    // A positive height tells readers that the bottom row comes first, which the loop below must
    // match.
    Put(bytes, static_cast<std::uint32_t>(height_), 4);
    Put(bytes, 1, 2);                 // planes
    Put(bytes, 24, 2);                // bits per pixel
    Put(bytes, 0, 4);                 // no compression
    Put(bytes, pixels, 4);
    Put(bytes, 3780, 4);              // 96 dots per inch
    Put(bytes, 3780, 4);
    Put(bytes, 0, 4);
    Put(bytes, 0, 4);
    for (int y = height_ - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width_; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
            row += static_cast<char>(rgb_[at + 2]);  // blue, green, red
            row += static_cast<char>(rgb_[at + 1]);
            row += static_cast<char>(rgb_[at]);
        }
        row.resize(stride, '\0');
        bytes += row;
    }
    return bytes;
}

}  // namespace ui
