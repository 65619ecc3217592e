#pragma once
// Writes a key tree as REGEDIT4 text (ANSI; the caller converts it to UTF-8 for the file), in
// the form RegFileReader reads back unchanged: the keys in listing order, each with its values in
// their order; a key without values is written only when it has no sub-keys (the others are
// implied by the keys below them). A string value is written as "text" when its data is the text
// and one terminating NUL and the text holds no NUL, CR or LF; any other string data is written
// as hex(1):/hex(2):/hex(7): bytes, so that nothing is lost.
#include <string>
#include <string_view>

#include "platform/registry/Key.h"

namespace registry {

class RegFileWriter {
public:
    // `rootName` is the name written at the front of every key path (HKEY_CURRENT_USER).
    static std::string Write(std::string_view rootName, const Key& root);

    // The line (or lines, for long hex data) of one value, without the final line break.
    static std::string ValueLine(const Value& value);

    // Whether a key or value name can be written to a hive file (no CR, LF or NUL).
    static bool Writable(std::string_view name);
};

}  // namespace registry
