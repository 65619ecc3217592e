/*
 * Turns the text of a command into words and interprets single words as numbers or captions.
 * Splitting is one pass with a shared index: the quoted-word reader takes over after an opening
 * quote and leaves the index behind the closing one.
 */
#include "app/CommandLine.h"

#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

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
            // A doubled quote yields one quote and reading goes on: "a""b" in quotes gives a"b.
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
            // The closing quote ends the word even without a blank after it, so "ab"cd gives ab
            // and cd. Empty quotes give an empty word, which is kept.
            words.push_back(QuotedWord(line, i));
        } else {
            size_t start = i;
            while (i < line.size() && !IsBlank(line[i])) ++i;
            words.emplace_back(line.substr(start, i - start));
        }
    }
    return words;
}

std::optional<long> CommandLine::Number(std::string_view word) {
    // Nine digits reach at most 999999999, which fits a 32-bit long, so `stol` below cannot
    // overflow. A sign is refused too.
    if (word.empty() || word.size() > 9 || word.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return std::stol(std::string(word));
}

long CommandLine::WholeNumber(std::string_view word, std::string_view what) {
    if (auto number = Number(word)) return *number;
    vb::Raise(vb::err::InvalidProcedureCall,
              std::string(what) + " must be a whole number, not \"" + std::string(word) + "\".");
}

bool CommandLine::SameCaption(std::string_view caption, std::string_view wanted) {
    auto plain = [](std::string_view text) { return vb::Replace(text, "&", ""); };
    return vb::StrComp(caption, wanted, vb::CompareMethod::Text) == 0 ||
           vb::StrComp(plain(caption), plain(wanted), vb::CompareMethod::Text) == 0;
}

}  // namespace app
