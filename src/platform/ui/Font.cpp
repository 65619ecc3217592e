/*
 * Estimates the size of text in twips from fixed character sizes. Pixels rounds one character to
 * whole pixels before TextWidth multiplies by the count, so ten characters at size 12 take 10 * 7
 * pixels, not 73.
 */
#include "platform/ui/Font.h"

#include <cmath>

#include "platform/ui/Scale.h"

namespace ui {

namespace {
constexpr double BaseSize = 8.25;

double Pixels(const Font& font, double atBaseSize) {
    return std::round(atBaseSize * font.size / BaseSize) * TwipsPerPixel;
}
}  // namespace

double TextWidth(const Font& font, std::string_view text) {
    // "&" marks the access key and takes no room; "&&" shows one "&".
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        ++characters;
    }
    return static_cast<double>(characters) * Pixels(font, font.bold ? 6 : 5);
}

double TextHeight(const Font& font) { return Pixels(font, 13); }

}  // namespace ui
