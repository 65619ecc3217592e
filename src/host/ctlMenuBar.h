#pragma once
// The flat menu bar: the flat buttons side by side in one row as high as the control (its inner
// height, taken anew at each layout), no scroll bar. The layout measures each caption and draws
// it: the first text starts at ButtonMargin (default 6), each next one at the previous text's
// right plus twice the margin; a caption's button spans from its text's left less the margin to
// its right plus the margin, so neighbouring spans touch. The hit test takes the first span that
// holds x, both ends included; y is not looked at.
//
// Persisted, in this order, a default not written: "ButtonList" (""), "ButtonBorderStyle" (0),
// "BorderStyle" (0), "ButtonMargin" (6); read as "ButtonList", "ButtonBorderStyle",
// "ButtonMargin", "BorderStyle".
#include <cmath>
#include <utility>
#include <vector>

#include "host/FlatButtonList.h"

namespace qv {

class ctlMenuBar : public FlatButtonList {
public:
    ctlMenuBar();

    double ButtonMargin() const { return margin_; }
    void SetButtonMargin(double margin);
    // Each caption's button span: left and right, in pixels.
    const std::vector<std::pair<double, double>>& Spans() const { return spans_; }

    std::optional<Point> ButtonPoint(const std::string& caption) override;

protected:
    int HitRow(double x, double y) const override;
    int CaptionIndex(int row) const override { return row; }
    ui::Rect RowRect(int row) const override;
    long TextInset() const override { return std::lround(margin_); }
    void DrawAll() override { ButtonsLayout(); }
    void ReadProperties(const ui::PropertyBag& bag) override;
    void WriteProperties(ui::PropertyBag& bag) const override;

private:
    void ButtonsLayout();

    double margin_ = 6;
    std::vector<std::pair<double, double>> spans_;
};

}  // namespace qv
