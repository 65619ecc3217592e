#pragma once
// A stream buffer that runs a function before every write it passes on to another buffer: the
// terminal's output and error streams erase the progress line this way before anything of theirs
// lands on it. It keeps no buffer of its own, so nothing waits between the hook and the write.
#include <functional>
#include <streambuf>

namespace app {

class WriteHook : public std::streambuf {
public:
    WriteHook(std::streambuf& target, std::function<void()> before)
        : target_(target), before_(std::move(before)) {}

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    std::streambuf& target_;
    std::function<void()> before_;
};

}  // namespace app
