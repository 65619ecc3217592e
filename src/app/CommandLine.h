#pragma once
// Splits a command line into words: blanks separate them, a word in double quotes may hold
// blanks, and "" inside quotes stands for one quote. An unterminated quote raises error 5.
#include <string>
#include <string_view>
#include <vector>

namespace app {

class CommandLine {
public:
    static std::vector<std::string> Split(std::string_view line);
};

}  // namespace app
