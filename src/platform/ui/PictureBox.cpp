/*
 * Starts the box with BorderStyle 1 and a frame of 2 * 15 = 30 twips a side.
 */
#include "platform/ui/PictureBox.h"

namespace ui {

PictureBox::PictureBox() : ScaledControl(1, 2 * TwipsPerPixel) { SetDefaultSize(1215, 1215); }

}  // namespace ui
