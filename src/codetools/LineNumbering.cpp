#include "codetools/LineNumbering.h"

#include <cctype>
#include <string_view>

#include "platform/vb/Conversion.h"
#include "platform/vb/Format.h"
#include "platform/vbide/CodeStatement.h"

namespace qv {

namespace {

constexpr size_t NewNumberWidth = 4;  // "0001"

std::string_view Trimmed(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The trimmed text starts with `keyword` as a whole word (any letter case).
bool StartsWithWord(std::string_view text, std::string_view keyword) {
    return text.size() >= keyword.size() && SameLetters(text.substr(0, keyword.size()), keyword) &&
           (text.size() == keyword.size() || !IsWordCharacter(text[keyword.size()]));
}

// The first word of a trimmed text: up to its first blank.
std::string_view FirstWordOf(std::string_view text) { return text.substr(0, text.find(' ')); }

// The trimmed statement with a leading line number taken off.
std::string_view Statement(std::string_view line) {
    std::string_view text = Trimmed(line);
    std::string_view word = FirstWordOf(text);
    if (!word.empty() && LineNumbering::LeadingNumberLength(word) > 0) text = Trimmed(text.substr(word.size()));
    return text;
}

bool IsComment(std::string_view text) { return text.starts_with('\'') || StartsWithWord(text, "Rem"); }

// A label ends the line's first word with ":" (not ":="): `ErrHandler:`, `ExitProc: Exit Sub`.
bool IsLabel(std::string_view text) {
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
    size_t end = 1;
    while (end < text.size() && IsWordCharacter(text[end])) ++end;
    return end < text.size() && text[end] == ':' && (end + 1 == text.size() || text[end + 1] != '=');
}

}  // namespace

LineNumbering::LineNumbering(std::vector<std::string> lines, size_t declaration)
    : lines_(std::move(lines)), declaration_(declaration), end_(declaration), continued_(lines_.size(), false) {
    for (size_t i = lines_.size(); i-- > declaration_ + 1;) {
        if (StartsWithWord(Statement(lines_[i]), "End")) {
            end_ = i;
            break;
        }
    }
    for (size_t i = 1; i < lines_.size(); ++i) continued_[i] = vbide::ContinuesOnNextLine(lines_[i - 1]);
    if (declaration_ < lines_.size()) continued_[declaration_] = false;
}

int LineNumbering::StringFirstChar(const std::string& sText) { return LeadingNumberLength(sText); }

int LineNumbering::LeadingNumberLength(std::string_view text) {
    int count = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') break;
        ++count;
    }
    return count;
}

std::string LineNumbering::NumberText(long n) { return vb::Format(n, "0000") + " "; }

bool LineNumbering::CountsAsNumbered(size_t index) const {
    if (Continued(index)) return false;
    std::string_view word = FirstWordOf(Trimmed(lines_[index]));
    return LeadingNumberLength(word) > 0 && vb::Val(word) != 0;
}

bool LineNumbering::BodyNumbered() const {
    for (size_t i = declaration_ + 1; i < end_; ++i)
        if (CountsAsNumbered(i)) return true;
    return false;
}

bool LineNumbering::TakesNumber(size_t index) const {
    if (Continued(index)) return false;
    std::string_view text = Trimmed(lines_[index]);
    return !text.empty() && !IsComment(text) && !text.starts_with('#') && !IsLabel(text);
}

size_t LineNumbering::FirstCaseAfter(size_t selectLine) const {
    for (size_t i = selectLine + 1; i < end_; ++i)
        if (!Continued(i) && StartsWithWord(Trimmed(lines_[i]), "Case")) return i;
    return end_;
}

void LineNumbering::Add() {
    long n = 1;
    for (size_t i = declaration_ + 1; i < end_; ++i) {
        const bool selectCase = !Continued(i) && StartsWithWord(Statement(lines_[i]), "Select") &&
                                StartsWithWord(Trimmed(Statement(lines_[i]).substr(6)), "Case");
        if (TakesNumber(i)) lines_[i].insert(0, NumberText(n++));
        // Nothing may stand between a Select Case and its first Case: the lines up to it stay.
        if (selectCase) i = FirstCaseAfter(i);
    }
}

void LineNumbering::StripNumber(std::string& line) {
    const size_t digits = static_cast<size_t>(StringFirstChar(line));
    if (digits >= NewNumberWidth) {
        line.erase(0, digits + (digits < line.size() && line[digits] == ' ' ? 1 : 0));
        return;
    }
    line.replace(0, digits, digits, ' ');
    if (line.starts_with("     ")) line.erase(0, 5);
}

void LineNumbering::Remove() {
    for (size_t i = declaration_; i <= end_ && i < lines_.size(); ++i)
        if (CountsAsNumbered(i)) StripNumber(lines_[i]);
}

}  // namespace qv
