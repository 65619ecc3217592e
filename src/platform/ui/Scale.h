#pragma once
// The coordinate system of a form, picture box or user control: ScaleMode and, for a user-defined
// scale, ScaleLeft/ScaleTop/ScaleWidth/ScaleHeight. Everything is kept in twips (15 a pixel);
// a Scale turns twips into the container's units and back.
namespace ui {

namespace scale {
inline constexpr int User = 0;
inline constexpr int Twips = 1;
inline constexpr int Points = 2;
inline constexpr int Pixels = 3;
inline constexpr int Characters = 4;
inline constexpr int Inches = 5;
inline constexpr int Millimeters = 6;
inline constexpr int Centimeters = 7;
}  // namespace scale

inline constexpr double TwipsPerPixel = 15.0;

class Scale {
public:
    int Mode() const { return mode_; }
    // Raises 380 for a mode outside 0 to 7. Choosing a fixed mode resets the origin to 0,0.
    // Choosing 0 keeps the current scale as a user scale.
    void SetMode(int mode);

    // A user scale whose visible area, `innerWidth` x `innerHeight` twips, runs from (left, top)
    // over width x height units (VB's Scale method and the Scale* properties). A width or height
    // of 0 raises 380.
    void SetUser(double left, double top, double width, double height, double innerWidth,
                 double innerHeight);

    double ScaleLeft() const { return left_; }
    double ScaleTop() const { return top_; }
    double ScaleWidth(double innerWidthTwips) const { return innerWidthTwips / xTwips_; }
    double ScaleHeight(double innerHeightTwips) const { return innerHeightTwips / yTwips_; }

    // Positions and sizes between units and twips.
    double XToTwips(double x) const { return (x - left_) * xTwips_; }
    double YToTwips(double y) const { return (y - top_) * yTwips_; }
    double XFromTwips(double twips) const { return twips / xTwips_ + left_; }
    double YFromTwips(double twips) const { return twips / yTwips_ + top_; }
    double WidthToTwips(double w) const { return w * xTwips_; }
    double HeightToTwips(double h) const { return h * yTwips_; }
    double WidthFromTwips(double twips) const { return twips / xTwips_; }
    double HeightFromTwips(double twips) const { return twips / yTwips_; }

private:
    int mode_ = scale::Twips;
    double left_ = 0;
    double top_ = 0;
    double xTwips_ = 1;
    double yTwips_ = 1;
};

}  // namespace ui
