#pragma once
// A picture decoded to pixels (8-bit red, green, blue per pixel, rows top to bottom), and the
// Windows bitmap file (.bmp) that holds it: a 24-bit bitmap with a BITMAPINFOHEADER, its rows
// bottom-up and padded to four bytes, as VB's SavePicture writes a picture that is no icon or
// metafile.
#include <cstdint>
#include <string>
#include <vector>

namespace ui {

class RasterImage {
public:
    RasterImage(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetPixel(int x, int y, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    // "r,g,b" of a pixel, for tests and diagnostics.
    std::string PixelText(int x, int y) const;

    std::string ToBitmapFile() const;

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> rgb_;
};

}  // namespace ui
