#pragma once
// Where the prompt's lines come from at a terminal: one line a call, shown with its prompt;
// none at the end of the input.
#include <optional>
#include <string>

namespace app {

class LineReader {
public:
    virtual ~LineReader() = default;
    // The next line as typed (UTF-8), without its line ending. `interruptHint` is what Ctrl-C at
    // the empty line says leaves or gets out there.
    virtual std::optional<std::string> ReadLine(const std::string& prompt, const std::string& interruptHint) = 0;
};

}  // namespace app
