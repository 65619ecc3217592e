/*
 * Passes a reported window message to the subscribers, each handler getting its own copy of the
 * window handle.
 */
#include "platform/vbide/MessageHook.h"

namespace vbide {

void MessageHook::Report(long hWnd, long message, long wParam, long lParam) {
    subscribers_.Raise([&](const Handler& handler) {
        long window = hWnd;
        handler(window, message, wParam, lParam);
    });
}

}  // namespace vbide
