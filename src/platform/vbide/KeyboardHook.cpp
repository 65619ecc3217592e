/*
 * Hands an applied key to the subscriptions whose list of codes holds it.
 */
#include "platform/vbide/KeyboardHook.h"

#include <algorithm>

namespace vbide {

long KeyboardHook::Subscribe(std::vector<long> keyCodes, Handler handler) {
    return subscribers_.Add({std::move(keyCodes), std::move(handler)});
}

void KeyboardHook::KeyApplied(long keyCode, long shift) {
    subscribers_.Raise([&](const Subscription& s) {
        if (std::find(s.keyCodes.begin(), s.keyCodes.end(), keyCode) == s.keyCodes.end()) return;
        // A fresh copy for each handler, so a code changed through the reference does not reach
        // the next subscriber.
        long code = keyCode;
        s.handler(code, shift);
    });
}

}  // namespace vbide
