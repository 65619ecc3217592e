/*
 * Turns drawing calls into entries of one log, kept in call order, and renders that log as text
 * lines. Resize changes only the size that later Clear entries carry; entries already logged keep
 * theirs. DrawText measures with the font set at that moment, so SetFont has to come first.
 */
#include "platform/ui/DrawSurface.h"

#include <cmath>
#include <cstdio>

#include "platform/ui/Scale.h"

namespace ui {

namespace {

long Pixels(double twips) { return std::lround(twips / TwipsPerPixel); }

std::string Hex(unsigned value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%x", value);
    return buffer;
}

std::string Corners(const Rect& rect) {
    return std::to_string(rect.left) + " " + std::to_string(rect.top) + " " + std::to_string(rect.right) +
           " " + std::to_string(rect.bottom);
}

}  // namespace

void DrawSurface::Resize(long width, long height) {
    width_ = width < 0 ? 0 : width;
    height_ = height < 0 ? 0 : height;
}

void DrawSurface::Clear(long color) {
    // The color travels in the flags field, which LogLines leaves out for a clear.
    log_.push_back(Operation{Kind::Clear, Rect{0, 0, width_, height_}, 0, static_cast<unsigned>(color), {}});
}

void DrawSurface::DrawEdge(const Rect& rect, unsigned edge, unsigned flags) {
    log_.push_back(Operation{Kind::Edge, rect, edge, flags, {}});
}

long DrawSurface::DrawText(const std::string& text, Rect& rect, unsigned format) {
    // The height comes from the font alone, so it is the same for every text, even an empty one.
    long height = Pixels(TextHeight(font_));
    // Measuring returns before the log is touched: with left at 5 and a text 40 pixels wide, right
    // becomes 45.
    if (format & draw::DT_CALCRECT) {
        rect.right = rect.left + Pixels(TextWidth(font_, text));
        rect.bottom = rect.top + height;
        return height;
    }
    log_.push_back(Operation{Kind::Text, rect, 0, format, text});
    return height;
}

void DrawSurface::Refresh() { log_.push_back(Operation{Kind::Refresh, {}, 0, 0, {}}); }

std::vector<std::string> DrawSurface::LogLines() const {
    std::vector<std::string> lines;
    for (const Operation& op : log_) {
        switch (op.kind) {
            case Kind::Clear: lines.push_back("clear " + Corners(op.rect)); break;
            case Kind::Edge: lines.push_back("edge " + Corners(op.rect) + " " + Hex(op.edge) + " " + Hex(op.flags)); break;
            case Kind::Text: lines.push_back("text " + Corners(op.rect) + " " + Hex(op.flags) + " \"" + op.text + "\""); break;
            case Kind::Refresh: lines.push_back("refresh"); break;
        }
    }
    return lines;
}

}  // namespace ui
