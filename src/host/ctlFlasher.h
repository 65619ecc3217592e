#pragma once
// A blinking arrow (yellow, pointing down) that draws the user's eye to a control next to it.
// FlashStart(dFlashTime, dFlashDuration) sets the blink and duration intervals in milliseconds
// (rounded; 0 keeps the interval set before, initially 250 and 5000) and starts both timers: each
// blink tick toggles the arrow, the first one showing it; when the duration is over the arrow is
// hidden and both timers stop. An interval a timer cannot take (negative, above 65,535 ms) raises
// the timer's error to the caller. Nothing is persisted.
#include "platform/ui/UserControl.h"
#include "platform/vb/LateBound.h"

namespace ui {
class Image;
class Timer;
}  // namespace ui

namespace qv {

class ctlFlasher : public ui::UserControl, public vb::LateBound {
public:
    ctlFlasher();

    void FlashStart(double dFlashTime, double dFlashDuration);

    const vb::MemberTable& Members() const override { return members_; }

    ui::Image& picFlash;
    ui::Timer& tmrFlashTime;
    ui::Timer& tmrFlashDuration;

private:
    void FlashOver();
    vb::MemberTable DeclareMembers();

    vb::MemberTable members_;
};

}  // namespace qv
