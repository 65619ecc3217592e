#pragma once
// A component file's text as lines, each with the ending it had (CR LF, LF, CR, or none for a
// last line without one), so that a tool that rewrites some lines writes the others back as
// they were.
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct SourceLine {
    std::string text;
    std::string ending;
};

std::vector<SourceLine> SplitSourceLines(std::string_view bytes);

}  // namespace qv
