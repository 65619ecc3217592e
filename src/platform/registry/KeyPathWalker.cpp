/*
 * Resolves a key path part by part, reusing the pointers in chain_ while the names match, so those
 * keys must stay alive between calls.
 */
#include "platform/registry/KeyPathWalker.h"

namespace registry {

Key& KeyPathWalker::Walk(std::string_view path) {
    std::size_t depth = 0;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) {
            const std::string_view part = path.substr(start, end - start);
            if (depth < chain_.size() && SameName(chain_[depth]->Name(), part)) {
                ++depth;
            } else {
                // From the first differing part on, the old chain is useless: after A\B\C, the
                // path A\D keeps A, drops B and C and adds D.
                chain_.resize(depth);
                Key& parent = depth == 0 ? root_ : *chain_.back();
                chain_.push_back(&parent.CreateSubKey(part));
                ++depth;
            }
        }
        start = end + 1;
    }
    chain_.resize(depth);
    return depth == 0 ? root_ : *chain_.back();
}

}  // namespace registry
