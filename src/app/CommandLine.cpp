#include "app/CommandLine.h"

#include "platform/vb/Error.h"

namespace app {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Reads a quoted word starting after its opening quote; `i` ends after the closing quote.
std::string QuotedWord(std::string_view line, size_t& i) {
    std::string word;
    while (i < line.size()) {
        char c = line[i++];
        if (c != '"') {
            word += c;
        } else if (i < line.size() && line[i] == '"') {
            word += '"';
            ++i;
        } else {
            return word;
        }
    }
    vb::Raise(vb::err::InvalidProcedureCall, "A quoted word has no closing quote.");
}

}  // namespace

std::vector<std::string> CommandLine::Split(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
        } else if (line[i] == '"') {
            ++i;
            words.push_back(QuotedWord(line, i));
        } else {
            size_t start = i;
            while (i < line.size() && !IsBlank(line[i])) ++i;
            words.emplace_back(line.substr(start, i - start));
        }
    }
    return words;
}

}  // namespace app
