#pragma once
// Test helpers: the VB error a call raises.
#include <functional>
#include <string>

#include "platform/vb/Error.h"

namespace qvtest {

// Its number, 0 when it raises none.
inline long ErrorNumberOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const vb::Error& e) {
        return e.Number();
    }
    return 0;
}

// Its description, `none` when it raises none.
inline std::string ErrorDescriptionOf(const std::function<void()>& call, const std::string& none = "") {
    try {
        call();
    } catch (const vb::Error& e) {
        return e.Description();
    }
    return none;
}

}  // namespace qvtest
