#pragma once
// Line assembly for generated Visual Basic code. Generated code always ends its lines with CR LF
// and indents with tabs; blocks are appended as they are, each line carrying its own line end.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class CodeLines {
public:
    static constexpr std::string_view CrLf = "\r\n";

    // `tabs` tab characters, the parts one after the other, CR LF.
    static std::string Line(int tabs, std::initializer_list<std::string_view> parts);
    static std::string Line(std::initializer_list<std::string_view> parts) { return Line(0, parts); }
    static std::string EmptyLine() { return std::string(CrLf); }
    // The items joined, `separator` after every item but the last.
    static std::string List(const std::vector<std::string>& items, std::string_view separator);
    // `text` as a Visual Basic string expression: between double quotes, each double quote
    // doubled; a character no source line can hold (CR, LF, any control character but TAB) joined
    // on as a term of its own (vbCr, vbLf, vbNullChar, Chr$(n)).
    static std::string StringLiteral(std::string_view text);
    // `text` with each line break (CR LF, CR or LF) made one blank, for a comment line that must
    // not end early (a description with line breaks).
    static std::string OneLine(std::string text);
    // `text` without the CR LF pairs it begins and ends with, however many.
    static std::string TrimLineBreaks(std::string text);
};

}  // namespace qv
