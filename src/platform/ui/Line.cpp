/*
 * Stores the ends of the line in twips and converts them through the container's scale on each
 * access, so a change of that scale alters the coordinates read but not the stored ends. Colour
 * and width are checked before they are stored.
 */
#include "platform/ui/Line.h"

#include "platform/ui/Errors.h"
#include "platform/ui/Scale.h"

namespace ui {

double Line::X1() const { return ContainerScale().XFromTwips(x1_); }
double Line::Y1() const { return ContainerScale().YFromTwips(y1_); }
double Line::X2() const { return ContainerScale().XFromTwips(x2_); }
double Line::Y2() const { return ContainerScale().YFromTwips(y2_); }
void Line::SetX1(double x) { x1_ = ContainerScale().XToTwips(x); }
void Line::SetY1(double y) { y1_ = ContainerScale().YToTwips(y); }
void Line::SetX2(double x) { x2_ = ContainerScale().XToTwips(x); }
void Line::SetY2(double y) { y2_ = ContainerScale().YToTwips(y); }

void Line::SetBorderColor(long color) {
    CheckColor(color);
    borderColor_ = color;
}

void Line::SetBorderWidth(int width) {
    CheckRange(width, 1, 8192);
    borderWidth_ = width;
}

}  // namespace ui
