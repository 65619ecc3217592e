#pragma once
// The IDE's window-message hook: subscribers hear of the window messages the host reports. The
// host reports a command-bar popup once each time it is displayed, after the popup window's
// text names the bar and before its entries are shown, so entries added then appear.
#include <functional>

#include "platform/vbide/HookSubscribers.h"

namespace vbide {

namespace window_message {
inline constexpr long InitMenuPopup = 0x117;
}  // namespace window_message

class MessageHook {
public:
    // WndMessage(hWnd, message, wParam, lParam): the window handle by reference, as passed.
    using Handler = std::function<void(long& hWnd, long message, long wParam, long lParam)>;

    long Subscribe(Handler handler) { return subscribers_.Add(std::move(handler)); }
    void Unsubscribe(long id) { subscribers_.Remove(id); }

    void Report(long hWnd, long message, long wParam = 0, long lParam = 0);

private:
    HookSubscribers<Handler> subscribers_;
};

}  // namespace vbide
