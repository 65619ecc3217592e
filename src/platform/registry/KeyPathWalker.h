#pragma once
// Creates the keys of the paths a registry file names, one after the other, below one root key.
// A file names its keys in order, each beside or below the one before, so the walk starts from
// the deepest key the path shares with the previous one instead of from the root: the keys
// above are neither split out nor looked up again.
#include <string_view>
#include <vector>

#include "platform/registry/Key.h"

namespace registry {

class KeyPathWalker {
public:
    explicit KeyPathWalker(Key& root) : root_(root) {}

    // The key at `path` (parts split at backslashes, empty parts dropped, as SplitKeyPath does)
    // below the root, created with the keys above it when missing.
    Key& Walk(std::string_view path);

private:
    Key& root_;
    std::vector<Key*> chain_;  // the keys of the previous path, the root's child first
};

}  // namespace registry
