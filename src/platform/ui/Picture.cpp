#include "platform/ui/Picture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/ui/Errors.h"
#include "platform/ui/GifDecoder.h"
#include "platform/ui/JpegDecoder.h"
#include "platform/vbide/AtomicFile.h"

namespace ui {

namespace {

bool StartsWith(const std::string& bytes, std::string_view magic) {
    return bytes.compare(0, magic.size(), magic) == 0;
}

bool LooksLikePicture(const std::string& bytes) {
    return StartsWith(bytes, "BM") || StartsWith(bytes, "GIF8") ||
           StartsWith(bytes, "\xFF\xD8\xFF") || StartsWith(bytes, std::string("\0\0\1\0", 4)) ||
           StartsWith(bytes, std::string("\0\0\2\0", 4)) ||
           StartsWith(bytes, "\xD7\xCD\xC6\x9A") || StartsWith(bytes, std::string("\1\0\0\0", 4));
}

// What SavePicture writes: an icon, cursor, metafile or bitmap as it is; any other picture (a GIF,
// a JPEG) as a bitmap of its pixels. A picture that does not decode raises 481.
std::string SavedBytes(const std::string& bytes) {
    std::optional<RasterImage> image;
    if (StartsWith(bytes, "GIF8")) image = GifDecoder::Decode(bytes);
    else if (StartsWith(bytes, "\xFF\xD8\xFF")) image = JpegDecoder::Decode(bytes);
    else return bytes;
    if (!image) Raise(481);
    return image->ToBitmapFile();
}

}  // namespace

Picture LoadPicture(const std::string& path) {
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) Raise(53);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!LooksLikePicture(bytes)) Raise(481);
    return Picture(std::move(bytes));
}

void SavePicture(const Picture& picture, const std::string& path) {
    if (picture.Empty()) Raise(err::InvalidPropertyValue);
    // A failure anywhere, the final close included, raises 75 and leaves the old file as it was.
    vbide::AtomicFile::Write(path, SavedBytes(picture.Bytes()));
}

}  // namespace ui
