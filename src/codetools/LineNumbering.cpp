#include "codetools/LineNumbering.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/vb/Conversion.h"
#include "platform/vbide/CodeStatement.h"
#include "platform/vbide/TextBlock.h"

namespace qv {

namespace {

constexpr size_t NewNumberWidth = 4;  // "0001"

// The text without its leading blanks. Every test below reads a line from its start and stops
// at a blank, so blanks at the end never change a result.
std::string_view WithoutLeadingBlanks(std::string_view text) {
    size_t first = 0;
    while (first < text.size() && text[first] == ' ') ++first;
    return text.substr(first);
}

// Letters and digits are those of ASCII, as in the C locale the program runs in.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordCharacter(char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }

// `keyword` is in letters only: a byte matches a letter of it in either case.
bool SameLetters(std::string_view text, std::string_view keyword) {
    if (text.size() != keyword.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if ((text[i] | 0x20) != (keyword[i] | 0x20)) return false;
    return true;
}

// The text starts with `keyword` as a whole word (any letter case).
bool StartsWithWord(std::string_view text, std::string_view keyword) {
    return text.size() >= keyword.size() && SameLetters(text.substr(0, keyword.size()), keyword) &&
           (text.size() == keyword.size() || !IsWordCharacter(text[keyword.size()]));
}

// The first word of a text without leading blanks: up to its first blank.
std::string_view FirstWordOf(std::string_view text) {
    size_t end = 0;
    while (end < text.size() && text[end] != ' ') ++end;
    return text.substr(0, end);
}

// The statement of a text without leading blanks, a leading line number taken off.
std::string_view StatementOf(std::string_view text) {
    if (text.empty() || !(IsDigit(text[0]) || text[0] == '.')) return text;  // most lines: no number
    std::string_view word = FirstWordOf(text);
    if (!word.empty() && LineNumbering::LeadingNumberLength(word) > 0) text = WithoutLeadingBlanks(text.substr(word.size()));
    return text;
}

bool StartsSelectCase(std::string_view statement) {
    return StartsWithWord(statement, "Select") && StartsWithWord(WithoutLeadingBlanks(statement.substr(6)), "Case");
}

bool IsComment(std::string_view text) { return text.starts_with('\'') || StartsWithWord(text, "Rem"); }

// A label ends the line's first word with ":" (not ":="): `ErrHandler:`, `ExitProc: Exit Sub`.
bool IsLabel(std::string_view text) {
    if (text.empty() || !IsLetter(text[0])) return false;
    size_t end = 1;
    while (end < text.size() && IsWordCharacter(text[end])) ++end;
    return end < text.size() && text[end] == ':' && (end + 1 == text.size() || text[end + 1] != '=');
}

// Whether a line (without leading blanks, not a continuation) gets a number.
bool TakesNumber(std::string_view text) {
    return !text.empty() && !IsComment(text) && !text.starts_with('#') && !IsLabel(text);
}

// Val(word) is not 0, for a word that starts with a digit or ".". Zeros, then digits from 1 to 9
// followed by nothing that could go on with a fraction, an exponent or (after a skipped blank)
// more of the number give a value of 1 or more; the rest is left to Val.
bool NumberIsNotZero(std::string_view word) {
    size_t first = 0;  // leading zeros change neither the value nor what may follow the digits
    while (first + 1 < word.size() && word[first] == '0') ++first;
    if (word[first] >= '1' && word[first] <= '9') {
        size_t end = first + 1;
        while (end < word.size() && word[end] >= '0' && word[end] <= '9') ++end;
        if (end == word.size() || std::string_view(".eEdD\t\r\n").find(word[end]) == std::string_view::npos)
            return true;
    }
    return vb::Val(word) != 0;
}

// Makes a number's text ("0009 ") the next number's ("0010 "; "9999 " gives "10000 "): the last
// digit steps and a 9 carries into the digit before it. Numbering a procedure steps once a line.
void StepNumberText(std::string& number) {
    for (size_t digit = number.size() - 1; digit-- > 0;) {
        if (number[digit] != '9') {
            ++number[digit];
            return;
        }
        number[digit] = '0';
    }
    number.insert(number.begin(), '1');
}

}  // namespace

LineNumbering::LineNumbering(std::vector<std::string_view> lines, size_t declaration)
    : lines_(std::move(lines)), declaration_(declaration), end_(declaration) {
    for (size_t i = lines_.size(); i-- > declaration_ + 1;) {
        if (StartsWithWord(StatementOf(WithoutLeadingBlanks(lines_[i])), "End")) {
            end_ = i;
            break;
        }
    }
}

int LineNumbering::StringFirstChar(const std::string& sText) { return LeadingNumberLength(sText); }

int LineNumbering::LeadingNumberLength(std::string_view text) {
    int count = 0;
    for (char c : text) {
        if (!IsDigit(c) && c != '.') break;
        ++count;
    }
    return count;
}

std::string LineNumbering::NumberText(long n) {
    std::string digits = std::to_string(n);
    if (digits.size() < NewNumberWidth) digits.insert(0, NewNumberWidth - digits.size(), '0');
    return digits + ' ';
}

bool LineNumbering::ContinuesBelow(size_t index) const {
    return index < lines_.size() && vbide::ContinuesOnNextLine(lines_[index]);
}

bool LineNumbering::CountsAsNumbered(size_t index, bool continued) const {
    if (continued) return false;
    std::string_view text = WithoutLeadingBlanks(lines_[index]);
    // Most lines start with a letter: their first word is not read to its end.
    if (text.empty() || !(IsDigit(text[0]) || text[0] == '.')) return false;
    return NumberIsNotZero(FirstWordOf(text));
}

bool LineNumbering::BodyNumbered() const {
    bool continued = ContinuesBelow(declaration_);
    for (size_t i = declaration_ + 1; i < end_; ++i) {
        if (CountsAsNumbered(i, continued)) return true;
        continued = ContinuesBelow(i);
    }
    return false;
}

size_t LineNumbering::FirstCaseAfter(size_t selectLine, bool continued) const {
    for (size_t i = selectLine + 1; i < end_; ++i) {
        if (!continued && StartsWithWord(WithoutLeadingBlanks(lines_[i]), "Case")) return i;
        continued = ContinuesBelow(i);
    }
    return end_;
}

std::string& LineNumbering::NewBlock(size_t size) {
    return *blocks_.emplace_back(vbide::NewTextBlock(size));
}

void LineNumbering::Add() {
    // Room for every body line and the widest number: the block never grows, so its characters
    // never move and a line can point at them as soon as they are written.
    const size_t numberSize = std::max(NewNumberWidth, std::to_string(end_ - declaration_).size()) + 1;
    size_t size = 0;
    for (size_t i = declaration_ + 1; i < end_; ++i) size += lines_[i].size() + numberSize;
    std::string& block = NewBlock(size);
    std::string number = NumberText(0);
    bool continuesBelow = ContinuesBelow(declaration_);
    for (size_t i = declaration_ + 1; i < end_; ++i) {
        // Read before the line gets its number: continuation is a property of the text as it was.
        const bool continued = continuesBelow;
        continuesBelow = ContinuesBelow(i);
        if (continued) continue;
        std::string_view text = WithoutLeadingBlanks(lines_[i]);
        if (TakesNumber(text)) {
            StepNumberText(number);
            const size_t start = block.size();
            block += number;
            block += lines_[i];
            lines_[i] = std::string_view(block).substr(start);
        }
        // Nothing may stand between a Select Case and its first Case: the lines up to it stay.
        if (StartsSelectCase(StatementOf(text))) {
            i = FirstCaseAfter(i, continuesBelow);
            continuesBelow = ContinuesBelow(i);
        }
    }
}

// A number of four or more digits goes with its one blank. Shorter ones become blanks, and then
// five leading blanks go: as the number's blanks come first, that leaves a part of the line too.
void LineNumbering::Unnumber(size_t index) {
    std::string_view line = lines_[index];
    const size_t digits = static_cast<size_t>(LeadingNumberLength(line));
    if (digits >= NewNumberWidth) {
        lines_[index] = line.substr(digits + (digits < line.size() && line[digits] == ' ' ? 1 : 0));
        return;
    }
    std::string_view rest = line.substr(digits);
    const size_t blanksNeeded = 5 - digits;
    if (rest.size() >= blanksNeeded && rest.find_first_not_of(' ') >= blanksNeeded) {
        lines_[index] = rest.substr(blanksNeeded);
        return;
    }
    if (digits == 0) return;
    std::string& block = *blocks_.back();
    const size_t offset = block.size();
    block.append(digits, ' ');
    block += rest;
    newTexts_.push_back({index, offset, block.size() - offset});
}

void LineNumbering::Remove() {
    NewBlock(0);
    bool continued = false;  // the declaration starts a statement
    for (size_t i = declaration_; i <= end_ && i < lines_.size(); ++i) {
        const bool continuesBelow = ContinuesBelow(i);
        if (CountsAsNumbered(i, continued)) Unnumber(i);
        continued = continuesBelow;
    }
    PointAtNewTexts();
}

void LineNumbering::PointAtNewTexts() {
    const std::string_view block = *blocks_.back();
    for (const NewText& text : newTexts_) lines_[text.index] = block.substr(text.offset, text.size);
    newTexts_.clear();
}

}  // namespace qv
