/*
 * Hands out commands one at a time from a stream or a line reader, counting each line read so that
 * errors can name it. Skipped lines are counted and echoed as well, which keeps the numbers equal
 * to those in the script.
 */
#include "app/CommandSource.h"

#include <fstream>
#include <iostream>

#include "app/LineReader.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Error.h"

namespace app {

CommandSource::CommandSource(std::istream& in, std::string name, bool interactive)
    : in_(in), name_(std::move(name)), interactive_(interactive) {}

std::unique_ptr<CommandSource> CommandSource::FromFile(const std::string& path) {
    auto file = std::make_unique<std::ifstream>(path);
    if (!*file) vb::Raise(vb::err::FileNotFound, "Script not found: " + vb::Utf8ToAnsi(path));
    auto source = std::make_unique<CommandSource>(*file, path, false);
    // The source already refers to the stream object; moving the pointer transfers ownership
    // without moving the stream, so that reference stays good.
    source->owned_ = std::move(file);
    return source;
}

std::optional<std::string> CommandSource::Next(const std::string& prompt, const std::string& interruptHint) {
    std::string line;
    while (true) {
        if (reader_) {
            auto typed = reader_->ReadLine(prompt, interruptHint);
            if (!typed) return std::nullopt;
            line = std::move(*typed);
        } else {
            if (interactive_) std::cout << prompt << std::flush;
            if (!std::getline(in_, line)) return std::nullopt;
        }
        ++line_;
        // A script with CR LF line ends leaves the CR on the line after `getline`.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (echo_) *echo_ << line << "\n";
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        return line;
    }
}

std::string CommandSource::Where() const { return vb::Utf8ToAnsi(name_) + ":" + std::to_string(line_); }

}  // namespace app
