#pragma once
// The referenced libraries that are not on this machine. Every project references system
// libraries (stdole2.tlb, the common controls ...) by their Windows paths; without a Wine prefix
// none of them exists here. A library the registry does not know and whose file does not exist
// is noted here and passed over; the tools that read libraries then add one line to the message
// list naming all of them, instead of one error report each. A file that exists but cannot be
// read as a library is no missing library: its failure is reported as before.
#include <string>
#include <vector>

namespace typelib {
class RegistryTypeLibCatalog;
}

namespace qv {

class IMessages;

class MissingLibraries {
public:
    // True (and `path` noted) when `path` is neither registered with `reader` nor a file here.
    bool Missing(const std::string& path, const typelib::RegistryTypeLibCatalog& reader);
    const std::vector<std::string>& Paths() const { return paths_; }
    // "Libraries not found: PATH, PATH ..."; "" when none is missing.
    std::string Line() const;
    // Adds the line to the message list when a library is missing.
    void Report(IMessages& messages) const;

private:
    std::vector<std::string> paths_;
};

}  // namespace qv
