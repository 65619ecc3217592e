#pragma once
// A JPEG file decoded to pixels through the system's JPEG library (grey, RGB and CMYK files,
// baseline and progressive). A damaged or cut-short file decodes to nothing.
#include <optional>
#include <string_view>

#include "platform/ui/RasterImage.h"

namespace ui::JpegDecoder {

std::optional<RasterImage> Decode(std::string_view bytes);

}  // namespace ui::JpegDecoder
