#pragma once
// Test helper: the statement the generated string-building lines give back for a stored one:
// a line break (CR LF, CR or LF) ending it dropped, every other one read as a blank.
#include <string>

namespace qvtest {

inline std::string SqlAsBuilt(const std::string& stored) {
    std::string built;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n') continue;
        built += stored[i] == '\n' ? '\r' : stored[i];
    }
    if (built.ends_with('\r')) built.pop_back();
    for (char& ch : built)
        if (ch == '\r') ch = ' ';
    return built;
}

}  // namespace qvtest
