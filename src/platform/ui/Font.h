#pragma once
// A control's font. Nothing is drawn headless; the values are kept for the code that reads them,
// and text is measured with fixed average character sizes so that layouts that size controls to
// their text come out the same every time.
#include <string>
#include <string_view>

namespace ui {

struct Font {
    std::string name = "Tahoma";
    double size = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// The width and height of `text` in twips: 5 pixels a character (6 in bold), scaled with the
// font size from 8.25 points; one line is 13 pixels high at that size.
double TextWidth(const Font& font, std::string_view text);
double TextHeight(const Font& font);

}  // namespace ui
