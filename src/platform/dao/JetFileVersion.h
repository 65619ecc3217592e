#pragma once
// One version of a file: its path with its device, inode, size, time of modification and time of
// status change. What is learnt by reading a file that is only read holds for as long as its
// version stays the same; a file written since gives another version, and so does one replaced by
// a copy of the same size whose modification time was set back to the old one (cp -p, rsync -t,
// touch -r): setting the time moves the status change time on.
#include <optional>
#include <string>

namespace dao {

class JetFileVersion {
public:
    // The version of the file at `nativePath` now; nullopt when the file cannot be looked at.
    static std::optional<JetFileVersion> Of(const std::string& nativePath);

    const std::string& Key() const { return key_; }
    // Whether the file was last changed (written, replaced or its times set) long enough ago that a
    // change made now gives it another version: a file system keeps times of change to a tick, so
    // a file written twice within one tick, to the same size, shows one version for two contents.
    // Nothing learnt of a file that is not settled may be kept for a later look at it.
    bool Settled() const { return settled_; }

private:
    std::string key_;
    bool settled_ = false;
};

}  // namespace dao
