#pragma once
// Test helper: the bytes of a file under tests/fixtures/.
#include <fstream>
#include <iterator>
#include <string>

namespace qvtest {

inline std::string ReadFixture(const std::string& relativePath) {
    std::ifstream in(std::string(QV_FIXTURES) + "/" + relativePath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace qvtest
