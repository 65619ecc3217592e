/*
 * Decodes the first image of a GIF file held in memory. Decode reads the header and palette
 * through Reader, skips extensions, unpacks the image data with Decompress and writes the colours
 * into a picture of the full screen size, with InterlacedRow placing the rows of an interlaced
 * image. Reader remembers that it ran past the end, so Decode checks for that at a few points and
 * not after each read.
 */
#include "platform/ui/GifDecoder.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ui::GifDecoder {

namespace {

constexpr int kMaxCodes = 4096;
// Width and height can each be 65535, so the product is compared as long long, before a picture is
// made.
constexpr long long kMaxPixels = 64LL * 1024 * 1024;

// Reads the file front to back; every read past the end marks it damaged.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool Failed() const { return failed_; }
    std::uint8_t Byte() {
        if (at_ >= bytes_.size()) {
            failed_ = true;
            return 0;
        }
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }
    int Word() {
        // The low byte is read into a variable first because the operands of | have no fixed order
        // of evaluation. Bytes 0x40 0x01 give 0x140, or 320.
        const int low = Byte();
        return low | Byte() << 8;
    }
    std::vector<std::uint8_t> Bytes(std::size_t count) {
        std::vector<std::uint8_t> out;
        for (std::size_t i = 0; i < count && !failed_; ++i) out.push_back(Byte());
        return out;
    }
    // The data of a run of sub-blocks (a length byte, that many bytes; 0 ends the run).
    std::vector<std::uint8_t> SubBlocks() {
        std::vector<std::uint8_t> data;
        for (std::uint8_t length = Byte(); length != 0 && !failed_; length = Byte())
            for (int i = 0; i < length; ++i) data.push_back(Byte());
        return data;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

using Palette = std::vector<std::uint8_t>;  // red, green, blue per entry

// The colour indexes the LZW data codes, at most `count` of them.
std::vector<std::uint8_t> Decompress(const std::vector<std::uint8_t>& data, int minimumSize, std::size_t count) {
    std::vector<std::uint8_t> out;
    if (minimumSize < 2 || minimumSize > 11) return out;
    const int clear = 1 << minimumSize, end = clear + 1;
    std::array<std::uint16_t, kMaxCodes> prefix{};
    std::array<std::uint8_t, kMaxCodes> suffix{};
    std::array<std::uint8_t, kMaxCodes + 1> stack{};
    for (int i = 0; i < clear; ++i) suffix[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    // `next` is the code the next table entry will get. A minimum size of 2 makes 4 the clear code
    // and 5 the end code, so new entries start at 6 and codes at 3 bits.
    int size = minimumSize + 1, next = end + 1, previous = -1;
    std::uint8_t first = 0;
    std::uint32_t bits = 0;
    int held = 0;
    // Whole codes may still be held in `bits` after the last byte is taken, so the loop goes on
    // for those.
    for (std::size_t at = 0; (at < data.size() || held >= size) && out.size() < count;) {
        while (held < size && at < data.size()) {
            bits |= static_cast<std::uint32_t>(data[at++]) << held;
            held += 8;
        }
        if (held < size) break;
        const int code = static_cast<int>(bits & ((1u << size) - 1));
        bits >>= size;
        held -= size;
        if (code == clear) {
            size = minimumSize + 1;
            next = end + 1;
            previous = -1;
            continue;
        }
        if (code == end) break;
        if (previous < 0) {
            if (code >= clear) break;
            out.push_back(static_cast<std::uint8_t>(code));
            first = static_cast<std::uint8_t>(code);
            previous = code;
            continue;
        }
        int current = code;
        std::size_t depth = 0;
        // The code may be the entry about to be defined: its string is the previous one plus that
        // string's first index. With a minimum size of 2, codes 4, 1, 6 give 1 and then 1 1. The
        // last index goes on the stack first, since the chain is walked from back to front.
        if (code >= next) {
            if (code > next) break;  // a code not yet defined: damaged data
            stack[depth++] = first;
            current = previous;
        }
        while (current >= clear && depth < stack.size()) {
            stack[depth++] = suffix[static_cast<std::size_t>(current)];
            current = prefix[static_cast<std::size_t>(current)];
        }
        if (depth >= stack.size()) break;
        first = static_cast<std::uint8_t>(current);
        stack[depth++] = first;
        while (depth > 0 && out.size() < count) out.push_back(stack[--depth]);
        // Once the table is full nothing is added and codes stay 12 bits wide until a clear code.
        // Before that the width grows when `next` no longer fits: at 8 it goes from 3 bits to 4.
        if (next < kMaxCodes) {
            prefix[static_cast<std::size_t>(next)] = static_cast<std::uint16_t>(previous);
            suffix[static_cast<std::size_t>(next)] = first;
            ++next;
            if (next == 1 << size && size < 12) ++size;
        }
        previous = code;
    }
    return out;
}

// The row an interlaced image's `n`-th stored row goes to: rows 0, 8, 16 ..., then 4, 12 ...,
// then 2, 6 ..., then 1, 3 ...
int InterlacedRow(int n, int height) {
    // For a height of 10 the passes hold 2, 1, 2 and 5 rows. Stored row 3 lies beyond the first
    // two passes, which leaves 0, and so goes to row 2.
    for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
        const int rows = (height - start + step - 1) / step;
        if (n < rows) return start + n * step;
        n -= std::max(rows, 0);
    }
    return height;
}

}  // namespace

std::optional<RasterImage> Decode(std::string_view bytes) {
    if (bytes.substr(0, 6) != "GIF87a" && bytes.substr(0, 6) != "GIF89a") return std::nullopt;
    Reader in(bytes.substr(6));
    const int width = in.Word(), height = in.Word();
    const std::uint8_t flags = in.Byte(), background = in.Byte();
    in.Byte();  // aspect ratio
    if (in.Failed() || width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxPixels) return std::nullopt;
    Palette global;
    // The low three bits give the palette's length: 1 means 3 << 2 = 12 bytes, or 4 colours.
    if (flags & 0x80) global = in.Bytes(3u << ((flags & 7) + 1));
    RasterImage image(width, height);
    if (3u * background + 2 < global.size())
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.SetPixel(x, y, global[3u * background], global[3u * background + 1], global[3u * background + 2]);
    while (!in.Failed()) {
        const std::uint8_t block = in.Byte();
        if (block == 0x21) {  // an extension: its label, then its sub-blocks
            in.Byte();
            in.SubBlocks();
            continue;
        }
        if (block != 0x2C) return std::nullopt;  // the trailer, or no image at all
        const int left = in.Word(), top = in.Word(), w = in.Word(), h = in.Word();
        const std::uint8_t imageFlags = in.Byte();
        // An image's own palette replaces the global one entirely.
        const Palette palette = (imageFlags & 0x80) ? in.Bytes(3u << ((imageFlags & 7) + 1)) : global;
        const int minimumSize = in.Byte();
        const std::vector<std::uint8_t> data = in.SubBlocks();
        if (in.Failed() || w <= 0 || h <= 0 || static_cast<long long>(w) * h > kMaxPixels) return std::nullopt;
        const std::vector<std::uint8_t> indexes = Decompress(data, minimumSize, static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        // Damaged codes can leave fewer indexes than pixels; the remaining pixels keep what the
        // picture held before.
        for (std::size_t i = 0; i < indexes.size(); ++i) {
            const int row = static_cast<int>(i / static_cast<std::size_t>(w)), column = static_cast<int>(i % static_cast<std::size_t>(w));
            const int y = (imageFlags & 0x40) ? InterlacedRow(row, h) : row;
            const std::size_t colour = 3u * indexes[i];
            if (colour + 2 >= palette.size()) continue;
            image.SetPixel(left + column, top + y, palette[colour], palette[colour + 1], palette[colour + 2]);
        }
        return image;
    }
    return std::nullopt;
}

}  // namespace ui::GifDecoder
