#pragma once
// The flat button list: one button per caption, stacked from the top, each ButtonHeight pixels
// high (default 17; a value below 1 is taken as 1). Row r shows the caption at scroll position + r.
// When the buttons do not fit ((captions) x ButtonHeight above the inner height) the flat scroll
// bar FlatScrollBar1 shows at the right; its value is the scroll position, its maximum the caption
// count less the whole rows that fit (never below 0), so the last caption can be scrolled into
// view. A shorter caption list keeps the scroll position and the hot row within the captions.
//
// The hit test takes y and ButtonHeight rounded to whole pixels and divides them as whole numbers;
// x is not looked at. Persisted, in this order, a default not written: "ButtonList" (""),
// "ButtonBorderStyle" (0), "ButtonHeight" (17), "BorderStyle" (0).
#include "host/FlatButtonList.h"

namespace ui {
class FlatScrollBar;
}

namespace qv {

class ctlGridLight : public FlatButtonList {
public:
    static constexpr long ScrollBarWidth = 17;

    ctlGridLight();

    double ButtonHeight() const { return buttonHeight_; }
    void SetButtonHeight(double height);
    // The index of the caption in the top row.
    long ScrollPosition() const;
    // Whole rows that fit in the inner height.
    long RowsThatFit() const;

    std::optional<Point> ButtonPoint(const std::string& caption) override;

    ui::FlatScrollBar& FlatScrollBar1;

protected:
    int HitRow(double x, double y) const override;
    int CaptionIndex(int row) const override;
    ui::Rect RowRect(int row) const override;
    long TextInset() const override { return 5; }
    void DrawAll() override { ButtonsDraw(); }
    void ReadProperties(const ui::PropertyBag& bag) override;
    void WriteProperties(ui::PropertyBag& bag) const override;

private:
    void ButtonsDraw();
    void PlaceScrollBar(bool shown);
    long HeightPixels() const;

    double buttonHeight_ = 17;
};

}  // namespace qv
