#include "platform/ui/Picture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/ui/Errors.h"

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
    // Written beside the target and renamed over it, so a failure leaves no half-written file.
    const std::string temporary = path + ".~tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) Raise(75);
        out.write(picture.Bytes().data(), static_cast<std::streamsize>(picture.Bytes().size()));
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            Raise(75);
        }
    }
    std::error_code failed;
    std::filesystem::rename(temporary, path, failed);
    if (failed) {
        std::filesystem::remove(temporary, failed);
        Raise(75);
    }
}

}  // namespace ui
