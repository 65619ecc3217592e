#pragma once
// The data an OLE drag carries. Only text travels here (the one format the add-in drags).
#include <optional>
#include <string>

namespace ui {

namespace dropeffect {
inline constexpr long None = 0;
inline constexpr long Copy = 1;
inline constexpr long Move = 2;
}  // namespace dropeffect

inline constexpr int ClipboardFormatText = 1;  // vbCFText

class DataObject {
public:
    // Raises 461 when the data holds no text (or another format is asked for); SetData raises 5
    // for a format other than text.
    std::string GetData(int format = ClipboardFormatText) const;
    void SetData(std::string text, int format = ClipboardFormatText);
    bool GetFormat(int format) const { return format == ClipboardFormatText && text_.has_value(); }
    void Clear() { text_.reset(); }

private:
    std::optional<std::string> text_;
};

}  // namespace ui
