#pragma once
// The bitmap a user control draws itself into, for controls that paint their own look (flat
// button lists). Nothing is drawn headless: every call is recorded, in pixels, in a draw log that
// tests read, and text is measured with the font model (TextWidth, TextHeight).
//
// The calls are the Windows GDI calls such controls make: clearing to the background, DrawEdge
// with the EDGE_/BDR_/BF_ values below, DrawText with DT_SINGLELINE, DT_VCENTER and DT_CALCRECT
// (which measures the text into the rectangle and draws nothing), and Refresh, which shows what
// was drawn.
#include <string>
#include <vector>

#include "platform/ui/Font.h"

namespace ui {

struct Rect {
    long left = 0;
    long top = 0;
    long right = 0;
    long bottom = 0;
    bool operator==(const Rect&) const = default;
};

namespace draw {
inline constexpr unsigned BDR_RAISEDOUTER = 0x1;
inline constexpr unsigned BDR_SUNKENOUTER = 0x2;
inline constexpr unsigned BDR_RAISEDINNER = 0x4;
inline constexpr unsigned BDR_SUNKENINNER = 0x8;
inline constexpr unsigned EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
inline constexpr unsigned EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
inline constexpr unsigned EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
inline constexpr unsigned EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
inline constexpr unsigned BF_LEFT = 0x1;
inline constexpr unsigned BF_TOP = 0x2;
inline constexpr unsigned BF_RIGHT = 0x4;
inline constexpr unsigned BF_BOTTOM = 0x8;
inline constexpr unsigned BF_TOPLEFT = BF_TOP | BF_LEFT;
inline constexpr unsigned BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT;
inline constexpr unsigned BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
inline constexpr unsigned BF_MIDDLE = 0x800;
inline constexpr unsigned DT_VCENTER = 0x4;
inline constexpr unsigned DT_SINGLELINE = 0x20;
inline constexpr unsigned DT_CALCRECT = 0x400;
}  // namespace draw

class DrawSurface {
public:
    enum class Kind { Clear, Edge, Text, Refresh };
    struct Operation {
        Kind kind;
        Rect rect;
        unsigned edge = 0;   // Edge: the EDGE_/BDR_ value
        unsigned flags = 0;  // Edge: the BF_ flags; Text: the DT_ flags
        std::string text;
        bool operator==(const Operation&) const = default;
    };

    // The bitmap's size in pixels.
    void Resize(long width, long height);
    long Width() const { return width_; }
    long Height() const { return height_; }

    void Clear(long color);
    void DrawEdge(const Rect& rect, unsigned edge, unsigned flags);
    // Draws `text` in `rect`; with DT_CALCRECT measures it instead, setting the rectangle's
    // right and bottom to the text's extent, and draws nothing. Returns the text's height.
    long DrawText(const std::string& text, Rect& rect, unsigned format);
    void Refresh();

    void SetFont(const ui::Font& font) { font_ = font; }
    const std::vector<Operation>& Log() const { return log_; }
    void ClearLog() { log_.clear(); }
    // The log one operation a line ("edge 0 17 83 34 5 f", "text 5 0 83 17 24 \"Setup...\"").
    std::vector<std::string> LogLines() const;

private:
    long width_ = 0;
    long height_ = 0;
    ui::Font font_;
    std::vector<Operation> log_;
};

}  // namespace ui
