#pragma once
// A column of a list view in report view (ColumnHeaders).
#include "platform/ui/KeyedList.h"

namespace ui {

namespace columnalign {
inline constexpr int Left = 0;
inline constexpr int Right = 1;
inline constexpr int Center = 2;
}  // namespace columnalign

class ColumnHeader : public KeyedItem {
public:
    void Init(std::string text, double width = 1440, int alignment = columnalign::Left);

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // In twips; negative raises 380.
    double Width() const { return width_; }
    void SetWidth(double width);
    // 0 left, 1 right, 2 centre; others raise 380, and so does anything but left for the first
    // column.
    int Alignment() const { return alignment_; }
    void SetAlignment(int alignment);

private:
    std::string text_;
    double width_ = 1440;
    int alignment_ = columnalign::Left;
};

}  // namespace ui
