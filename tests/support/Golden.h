#pragma once
// Test helper: generated text held byte for byte to an expected file under tests/fixtures/.
// With QV_WRITE_GOLDEN set in the environment the file is written from the text instead (and the
// check fails, so that nothing passes unseen); the new file is read and reviewed before it is
// committed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/Fixture.h"

namespace qvtest {

inline testing::AssertionResult MatchesGolden(const std::string& text, const std::string& relativePath) {
    if (std::getenv("QV_WRITE_GOLDEN")) {
        std::ofstream out(std::string(QV_FIXTURES) + "/" + relativePath, std::ios::binary);
        out << text;
        return testing::AssertionFailure() << "wrote " << relativePath;
    }
    const std::string expected = ReadFixture(relativePath);
    if (expected == text) return testing::AssertionSuccess();
    return testing::AssertionFailure() << relativePath << " differs; generated:\n" << text;
}

}  // namespace qvtest
