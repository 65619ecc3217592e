/*
 * Collects library paths that neither the registry index nor the disk knows, so that one notice
 * can name them together.
 */
#include "projecttools/MissingLibraries.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "host/IMessages.h"
#include "host/basMain.h"
#include "platform/typelib/RegistryTypeLibCatalog.h"

namespace qv {

bool MissingLibraries::Missing(const std::string& path, const typelib::RegistryTypeLibCatalog& reader) {
    if (path.empty() || reader.Index().ByFile(path).first) return false;
    std::error_code error;
    // On an error exists() answers false, so a path that cannot be examined counts as missing.
    if (std::filesystem::exists(basMain::LocalPath(path), error)) return false;
    // A path met again still answers true but is listed once.
    if (std::find(paths_.begin(), paths_.end(), path) == paths_.end()) paths_.push_back(path);
    return true;
}

std::string MissingLibraries::Line() const {
    if (paths_.empty()) return "";
    std::string line = "Libraries not found: ";
    for (std::size_t i = 0; i < paths_.size(); ++i) line += (i == 0 ? "" : ", ") + paths_[i];
    return line;
}

void MissingLibraries::Report(IMessages& messages) const {
    if (!paths_.empty()) messages.Notice(Line());
}

}  // namespace qv
