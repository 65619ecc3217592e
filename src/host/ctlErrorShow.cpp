/*
 * Shows a picture and a text for a limited time, driven by one timer. ShowError copies the chosen
 * picture from a hidden pair into the visible image and starts the timer. Its tick and HideError
 * both end in DelayOver, which hides the strip and tells the listeners.
 */
#include "host/ctlErrorShow.h"

#include <algorithm>
#include <cmath>

#include "host/StatusPictures.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Timer.h"

namespace qv {

namespace {
constexpr double LabelLeft = 330;
constexpr double LabelHeight = 255;
constexpr long LongestInterval = 65535;

// The element only stores its picture for ShowError to copy, so it stays hidden.
ui::Image& AddPicture(ui::ControlHost& host, int index, ui::Picture picture) {
    ui::Image& image = host.AddElement<ui::Image>("imgErrors", index);
    image.SetVisible(false);
    image.SetPicture(std::move(picture));
    return image;
}
}  // namespace

ctlErrorShow::ctlErrorShow()
    : UserControl("ctlErrorShow"),
      lblError(Add<ui::Label>("lblError")),
      imgError(Add<ui::Image>("imgError")),
      tmrError(Add<ui::Timer>("tmrError")) {
    SetDefaultSize(6420, 345);

    lblError.SetBackStyle(0);
    lblError.Font().bold = true;
    lblError.Move(LabelLeft, 30, 6090, LabelHeight);
    lblError.SetCaption("Error");
    lblError.SetVisible(false);

    imgError.Move(0, 7, 240, 240);
    imgError.SetVisible(false);
    AddPicture(*this, ErrorIcon, StatusPictures::Error());
    AddPicture(*this, InformationIcon, StatusPictures::Information());

    tmrError.SetEnabled(false);
    tmrError.OnTimer.Connect([this] { DelayOver(); });
}

ui::Image& ctlErrorShow::imgErrors(int index) const { return Get<ui::Image>("imgErrors", index); }

long ctlErrorShow::DelayInterval(double dDelay) {
    double milliseconds = std::round(dDelay * 1000);
    // The test is written as a negated range so that a NaN, which fails every comparison, is
    // refused too. For example, 2.5 seconds gives 2500, while 65.536 gives 65536 and raises.
    if (!(milliseconds >= 0 && milliseconds <= LongestInterval)) ui::Raise(ui::err::InvalidPropertyValue);
    return static_cast<long>(milliseconds);
}

void ctlErrorShow::ShowError(const std::string& sError, int iIcon, double dDelay) {
    const ui::Image& picture = imgErrors(iIcon);
    long interval = DelayInterval(dDelay);

    imgError.SetPicture(picture.Picture());
    lblError.SetCaption(sError);
    imgError.SetVisible(true);
    lblError.SetVisible(true);

    // Switching the timer off before on makes the new message count its full time instead of the
    // rest of the earlier one. An interval of 0 never ticks, so such a message stays.
    tmrError.SetEnabled(false);
    tmrError.SetInterval(interval);
    tmrError.SetEnabled(true);
}

void ctlErrorShow::HideError() { DelayOver(); }

// Stopping the timer makes each message's delay end once instead of repeating. The event comes
// last, so a handler finds the strip hidden and can show another message from there. HideError
// raises it even when nothing was showing.
void ctlErrorShow::DelayOver() {
    tmrError.SetEnabled(false);
    lblError.SetVisible(false);
    imgError.SetVisible(false);
    OnDelayOver();
}

void ctlErrorShow::Resize() {
    lblError.SetWidth(std::max(0.0, ScaleWidth() - LabelLeft));
    if (Height() != LabelHeight) SetHeight(LabelHeight);
}

}  // namespace qv
