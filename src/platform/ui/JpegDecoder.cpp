#include "platform/ui/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace ui::JpegDecoder {

namespace {

constexpr long long kMaxPixels = 64LL * 1024 * 1024;

// The library reports a fatal error by calling error_exit, which must not return: it jumps back
// to Decode, which then gives up on the file.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf back;
};

[[noreturn]] void JumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->back, 1); }

void Quiet(j_common_ptr, int) {}

// Decodes with `info` set up; false when the file is refused. No object with a destructor
// lives in this frame (the pixels go to the caller's vector, sized before any row is read), so
// the jump out of the library skips nothing.
bool Read(jpeg_decompress_struct& info, ErrorManager& errors, std::string_view bytes, std::vector<std::uint8_t>& rgb,
          int& width, int& height) {
    if (setjmp(errors.back)) return false;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    if (static_cast<long long>(info.image_width) * info.image_height > kMaxPixels) return false;
    if (info.jpeg_color_space != JCS_CMYK && info.jpeg_color_space != JCS_YCCK) info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    const int channels = info.output_components;
    rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    // The row buffer belongs to the library, which frees it however decoding ends.
    JSAMPARRAY rows = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                static_cast<JDIMENSION>(width * channels), 1);
    const JSAMPLE* row = rows[0];
    while (info.output_scanline < info.output_height) {
        const std::size_t y = info.output_scanline;
        jpeg_read_scanlines(&info, rows, 1);
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            std::uint8_t* out = &rgb[(y * static_cast<std::size_t>(width) + x) * 3];
            const JSAMPLE* in = &row[x * static_cast<std::size_t>(channels)];
            if (channels == 4) {  // Adobe's CMYK is stored inverted: the values are 255 - ink
                for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(in[c] * in[3] / 255);
            } else {
                for (int c = 0; c < 3; ++c) out[c] = in[channels == 1 ? 0 : c];
            }
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

std::optional<RasterImage> Decode(std::string_view bytes) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JumpBack;
    errors.base.emit_message = Quiet;
    jpeg_create_decompress(&info);
    std::vector<std::uint8_t> rgb;
    int width = 0, height = 0;
    const bool read = Read(info, errors, bytes, rgb, width, height);
    jpeg_destroy_decompress(&info);
    if (!read || width <= 0 || height <= 0) return std::nullopt;
    RasterImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* pixel = &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3];
            image.SetPixel(x, y, pixel[0], pixel[1], pixel[2]);
        }
    return image;
}

}  // namespace ui::JpegDecoder
