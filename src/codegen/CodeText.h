#pragma once
// Generated text appended piece by piece, in the order written. The blocks a generator calls put
// lines into the code sections while they run (the close lines of the objects they open), so
// they must run in the order their texts stand: "a() + b()" leaves that order to the compiler,
// "CodeText(text) << a() << b()" runs a() first.
#include <string>
#include <string_view>

namespace qv {

class CodeText {
public:
    explicit CodeText(std::string& text) : text_(text) {}
    CodeText& operator<<(std::string_view piece) {
        text_ += piece;
        return *this;
    }

private:
    std::string& text_;
};

}  // namespace qv
