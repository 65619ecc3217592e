/*
 * Remembers for a file the bytes last recorded and the project that wrote them, and names that
 * project only while the stamp still matches the disk.
 */
#include "platform/vbide/WrittenFiles.h"

#include <system_error>

namespace vbide {

namespace fs = std::filesystem;

std::string WrittenFiles::Key(const fs::path& file) {
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(fs::absolute(file), ec);
    // On an error the key is the path tidied as text, with links left unresolved.
    return ec ? file.lexically_normal().string() : canonical.string();
}

void WrittenFiles::Record(const fs::path& file, std::string_view bytes, const std::string& project) {
    const std::string key = Key(file);
    stamps_.Record(key, bytes);
    writers_[key] = project;
}

std::optional<std::string> WrittenFiles::WriterOf(const fs::path& file) const {
    const std::string key = Key(file);
    auto writer = writers_.find(key);
    if (writer == writers_.end() || stamps_.ChangedOnDisk(key)) return std::nullopt;
    return writer->second;
}

}  // namespace vbide
