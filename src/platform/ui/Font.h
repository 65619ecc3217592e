#pragma once
// A control's font. Nothing is drawn headless; the values are kept for the code that reads them.
#include <string>

namespace ui {

struct Font {
    std::string name = "Tahoma";
    double size = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

}  // namespace ui
