#pragma once
// Test helper: fails the test when anything reaches the error report while the object lives
// (for code that must keep its failures to itself).
#include <gtest/gtest.h>

#include "platform/vb/ErrorTrap.h"

namespace qvtest {

struct NoErrorReport {
    vb::ScopedErrorReporter scoped{[](const vb::ErrorReport& r) {
        ADD_FAILURE() << "unexpected report of error " << r.number << " in " << r.procedure;
        return false;
    }};
};

}  // namespace qvtest
