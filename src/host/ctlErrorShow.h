#pragma once
// The one-line status strip: a picture and a bold text shown for a while, then hidden again. The
// tool window places one along its bottom edge, and tool dialogs place it on themselves.
//
// ShowError(text, picture, seconds) shows the text with picture 0 (error) or 1 (information) for
// that many seconds (0: until the next message or HideError); a new message replaces the shown one
// and its time starts anew. When the time is over, or on HideError, the strip hides its text and
// picture and raises DelayOver.
#include <string>

#include "platform/ui/Event.h"
#include "platform/ui/UserControl.h"

namespace ui {
class Image;
class Label;
class Timer;
}  // namespace ui

namespace qv {

class ctlErrorShow : public ui::UserControl {
public:
    static constexpr int ErrorIcon = 0;
    static constexpr int InformationIcon = 1;

    ctlErrorShow();

    // A picture index other than 0 or 1 raises 340, and a time below 0 or above 65.535 seconds
    // (the timer's range) raises 380, both before anything changes.
    void ShowError(const std::string& sError, int iIcon, double dDelay);
    void HideError();

    // The time of a message in whole milliseconds; raises 380 when the timer cannot hold it.
    static long DelayInterval(double dDelay);

    ui::Event<> OnDelayOver;

    ui::Label& lblError;
    ui::Image& imgError;
    ui::Timer& tmrError;
    // imgErrors(0) and imgErrors(1): the two pictures, never shown.
    ui::Image& imgErrors(int index) const;

protected:
    void Resize() override;

private:
    void DelayOver();
};

}  // namespace qv
