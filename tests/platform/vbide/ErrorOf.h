#pragma once
// The VB error number a call raises, 0 when it raises none.
#include <functional>

#include "platform/vb/Error.h"

namespace vbide::test {

inline long ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const vb::Error& error) {
        return error.Number();
    }
    return 0;
}

}  // namespace vbide::test
