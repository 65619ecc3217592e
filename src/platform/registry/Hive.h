#pragma once
// The registry's content: for each root, the hive's own file (HiveFile) in front of the
// read-only keys of a Wine prefix (WineHive) when the location names one. The files are looked
// at again only when something changed in their folders since they were last looked at.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/registry/FolderWatch.h"
#include "platform/registry/HiveFile.h"
#include "platform/registry/HiveLocation.h"
#include "platform/registry/KeyView.h"
#include "platform/registry/Root.h"
#include "platform/registry/WineHive.h"

namespace registry {

class Hive {
public:
    explicit Hive(const HiveLocation& location);

    // Reads again what changed on disk for `root`; raises the parse error of its hive file.
    void Refresh(Root root);
    // The key at `path` below `root` as last read.
    KeyView Find(Root root, const std::vector<std::string>& path);
    HiveFile& Own(Root root) { return *own_[RootIndex(root)]; }
    // Changes whenever anything under `root` was read again or written.
    std::uint64_t Generation(Root root) const;

private:
    std::array<std::unique_ptr<HiveFile>, 3> own_;
    std::unique_ptr<WineHive> wine_;
    std::array<std::vector<const Key*>, 3> readOnly_;
    FolderWatch watch_;
    std::array<bool, 3> current_{};  // the root's files were looked at after the last change
};

}  // namespace registry
