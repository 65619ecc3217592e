#pragma once
// VB's Clipboard object, for text: one clipboard for the whole program.
#include <string>

#include "platform/ui/DataObject.h"

namespace ui {

class Clipboard {
public:
    static void Clear();
    // "" when the clipboard holds no text.
    static std::string GetText(int format = ClipboardFormatText);
    // Replaces the clipboard's text; a format other than text raises 5.
    static void SetText(std::string text, int format = ClipboardFormatText);
    static bool GetFormat(int format);
};

}  // namespace ui
