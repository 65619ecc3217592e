#pragma once
// Splits a command line into words: blanks separate them, a word in double quotes may hold
// blanks, and "" inside quotes stands for one quote. An unterminated quote raises error 5.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class CommandLine {
public:
    static std::vector<std::string> Split(std::string_view line);
    // A word of digits read as a whole number (at most 9 digits); none for anything else.
    static std::optional<long> Number(std::string_view word);
    // `Number`, or error 5 naming `what` ("LINE must be a whole number ...").
    static long WholeNumber(std::string_view word, std::string_view what);
    // Whether a menu or tab caption is the one a command names: any letter case, and the
    // access-key "&" may be left out.
    static bool SameCaption(std::string_view caption, std::string_view wanted);
};

}  // namespace app
