#pragma once
// A picture as VB code handles it: the bytes of an image file, kept as they are. Nothing is
// drawn headless; pictures are loaded, assigned, compared and saved.
#include <string>

namespace ui {

class Picture {
public:
    Picture() = default;
    explicit Picture(std::string bytes) : bytes_(std::move(bytes)) {}
    bool Empty() const { return bytes_.empty(); }
    const std::string& Bytes() const { return bytes_; }
    bool operator==(const Picture&) const = default;

private:
    std::string bytes_;
};

// VB's LoadPicture: "" gives the empty picture; a missing file raises 53, a file that is no
// bitmap, icon, cursor, GIF, JPEG or metafile raises 481.
Picture LoadPicture(const std::string& path);
// VB's SavePicture: writes the picture's bytes; an empty picture raises 380.
void SavePicture(const Picture& picture, const std::string& path);

}  // namespace ui
