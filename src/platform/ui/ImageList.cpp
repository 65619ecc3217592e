/*
 * Holds the common size and mask colour of a list of pictures, and finds a picture by a string
 * that is read as an index or a key depending on its first character.
 */
#include "platform/ui/ImageList.h"

#include <cctype>

#include "platform/ui/Errors.h"

namespace ui {

void ImageList::CheckResizable(int size) const {
    if (size <= 0 || images_.Count() > 0) Raise(err::InvalidPropertyValue);
}

void ImageList::SetImageWidth(int width) {
    CheckResizable(width);
    imageWidth_ = width;
}

void ImageList::SetImageHeight(int height) {
    CheckResizable(height);
    imageHeight_ = height;
}

void ImageList::SetMaskColor(long color) {
    CheckColor(color);
    maskColor_ = color;
}

const ListImage* ImageList::Named(const std::string& keyOrIndex) const {
    if (keyOrIndex.empty()) return nullptr;
    bool digits = std::isdigit(static_cast<unsigned char>(keyOrIndex[0])) != 0;
    if (!digits) return images_.Find(keyOrIndex);
    int index = std::stoi(keyOrIndex);
    // Out of range gives nullptr instead of the error Item raises: with 3 pictures, "3" finds the
    // last and "4" none.
    return index >= 1 && index <= images_.Count() ? &images_.Item(index) : nullptr;
}

}  // namespace ui
