#pragma once
// The IDE's keyboard hook: a subscriber names the key codes it wants and hears of each such key
// after the focused window has handled it (Enter has split the line, "=" stands in it). Keys
// sent with SendKeys pass the hook as well.
#include <functional>
#include <vector>

#include "platform/vbide/HookSubscribers.h"

namespace vbide {

class KeyboardHook {
public:
    // KeyPressed(keyCode, shift): the virtual-key code (by reference, as the hook passes it)
    // and the shift state (1 Shift, 2 Ctrl, 4 Alt).
    using Handler = std::function<void(long& keyCode, long shift)>;

    long Subscribe(std::vector<long> keyCodes, Handler handler);
    void Unsubscribe(long id) { subscribers_.Remove(id); }

    // For the host, once the key has been applied.
    void KeyApplied(long keyCode, long shift);

private:
    struct Subscription {
        std::vector<long> keyCodes;
        Handler handler;
    };
    HookSubscribers<Subscription> subscribers_;
};

}  // namespace vbide
