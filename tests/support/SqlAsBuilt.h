#pragma once
// Test helper: the statement the generated string-building lines give back for a stored one:
// its line feeds gone, a carriage return at its end dropped, every other one read as a blank.
#include <string>

namespace qvtest {

inline std::string SqlAsBuilt(const std::string& stored) {
    std::string built;
    for (char ch : stored)
        if (ch != '\n') built += ch;
    if (built.ends_with('\r')) built.pop_back();
    for (char& ch : built)
        if (ch == '\r') ch = ' ';
    return built;
}

}  // namespace qvtest
