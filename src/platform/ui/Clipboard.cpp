/*
 * Forwards each call to a single DataObject shared by the whole program and created on first use.
 */
#include "platform/ui/Clipboard.h"

namespace ui {

namespace {
DataObject& Contents() {
    static DataObject contents;
    return contents;
}
}  // namespace

void Clipboard::Clear() { Contents().Clear(); }

std::string Clipboard::GetText(int format) {
    // The format is tested first, so an absent one gives an empty string.
    return Contents().GetFormat(format) ? Contents().GetData(format) : std::string();
}

void Clipboard::SetText(std::string text, int format) { Contents().SetData(std::move(text), format); }

bool Clipboard::GetFormat(int format) { return Contents().GetFormat(format); }

}  // namespace ui
