#pragma once
// A GIF file's first image, decoded onto its logical screen (filled with the background colour
// where the image does not cover it): the colour table, the LZW-coded pixels, interlaced rows.
// A file that is cut short or damaged decodes to nothing.
#include <optional>
#include <string_view>

#include "platform/ui/RasterImage.h"

namespace ui::GifDecoder {

std::optional<RasterImage> Decode(std::string_view bytes);

}  // namespace ui::GifDecoder
