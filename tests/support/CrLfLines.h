#pragma once
// Test helper: expected generated text written as its lines, each followed by CR LF.
#include <initializer_list>
#include <string>

namespace qvtest {

inline std::string CrLfLines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace qvtest
