#pragma once
// Test helper: the VB error number a call raises, 0 when it raises none.
#include <functional>

#include "platform/vb/Error.h"

namespace qvtest {

inline long ErrorNumberOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const vb::Error& e) {
        return e.Number();
    }
    return 0;
}

}  // namespace qvtest
