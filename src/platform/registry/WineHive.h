#pragma once
// A Wine prefix's registry, read-only: user.reg is HKEY_CURRENT_USER, system.reg is
// HKEY_LOCAL_MACHINE, and HKEY_CLASSES_ROOT is the user's Software\Classes in front of the
// machine's. The keys are seen as a 32-bit program sees them (the VB6 IDE is one): in a 64-bit
// prefix, what Wow6432Node holds stands in place of the keys it redirects.
// Each file is read when first needed and again when it changed; a file that is missing or
// cannot be read contributes no keys, and lines that do not parse are left out.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/registry/FileStamp.h"
#include "platform/registry/Key.h"
#include "platform/registry/Root.h"

namespace registry {

class WineHive {
public:
    explicit WineHive(std::string prefix);

    // The trees that show under `root`, the one that wins first; read or read again as needed.
    std::vector<const Key*> Layers(Root root);
    // Changes whenever a file was read again.
    std::uint64_t Generation() const { return generation_; }

    // Reads Wine registry text (ANSI) into a tree and turns it into the 32-bit view. The keys'
    // values are read from `text` when first used: `text` must last as long as the tree.
    static std::unique_ptr<Key> Parse(const std::string& fileName, std::string_view text, bool machine);

private:
    struct File {
        std::string path;
        bool machine = false;
        FileStamp stamp;
        bool loaded = false;
        std::string text;  // the file's content, which the tree's values are read from
        std::unique_ptr<Key> tree;
    };
    const Key* Tree(File& file);

    File user_;
    File system_;
    std::uint64_t generation_ = 0;
};

}  // namespace registry
