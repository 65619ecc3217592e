/*
 * Blinks a picture with two timers: tmrFlashTime toggles its visibility, and tmrFlashDuration ends
 * the run through FlashOver. With the initial intervals of 250 and 5000 ms that makes about 20
 * toggles.
 */
#include "host/ctlFlasher.h"

#include "platform/ui/Image.h"
#include "platform/ui/Scale.h"
#include "platform/ui/Timer.h"
#include "platform/vb/Conversion.h"

namespace qv {

ctlFlasher::ctlFlasher()
    : UserControl("ctlFlasher"),
      picFlash(Add<ui::Image>("picFlash")),
      tmrFlashTime(Add<ui::Timer>("tmrFlashTime")),
      tmrFlashDuration(Add<ui::Timer>("tmrFlashDuration")),
      members_(DeclareMembers()) {
    // The pixel scale must be set before the picture is moved, because its 16 by 16 is meant in
    // pixels, while the default size is given in twips.
    SetScaleMode(ui::scale::Pixels);
    SetDefaultSize(16 * ui::TwipsPerPixel, 16 * ui::TwipsPerPixel);
    picFlash.Move(0, 0, 16, 16);
    picFlash.SetVisible(false);
    tmrFlashTime.SetEnabled(false);
    tmrFlashTime.SetInterval(250);
    tmrFlashDuration.SetEnabled(false);
    tmrFlashDuration.SetInterval(5000);
    tmrFlashTime.OnTimer.Connect([this] { picFlash.SetVisible(!picFlash.Visible()); });
    tmrFlashDuration.OnTimer.Connect([this] { FlashOver(); });
}

vb::MemberTable ctlFlasher::DeclareMembers() {
    vb::MemberTable table;
    table.Method("FlashStart", 2, 2, [this](std::vector<vb::Value>& args) {
        FlashStart(args[0].Number(), args[1].Number());
        return vb::Value();
    });
    return table;
}

// Both intervals are set before either timer is enabled, so a refused value leaves by its error
// without starting anything.
void ctlFlasher::FlashStart(double dFlashTime, double dFlashDuration) {
    if (dFlashTime != 0) tmrFlashTime.SetInterval(vb::CLng(dFlashTime));
    if (dFlashDuration != 0) tmrFlashDuration.SetInterval(vb::CLng(dFlashDuration));
    tmrFlashTime.SetEnabled(true);
    tmrFlashDuration.SetEnabled(true);
}

// The blink timer has to stop as well, or its next tick would show the arrow again.
void ctlFlasher::FlashOver() {
    picFlash.SetVisible(false);
    tmrFlashTime.SetEnabled(false);
    tmrFlashDuration.SetEnabled(false);
}

}  // namespace qv
