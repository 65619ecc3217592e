#pragma once
// Test helper: a small file system mounted at a new folder, holding the given empty folders, then
// made read-only; unmounted when the object goes. Mounting needs the right to mount (root, or a
// user namespace that grants it); where it is refused, Mounted() is false and the test that
// needs it is skipped.
#include <sys/mount.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qvtest {

class ReadOnlyMount {
public:
    explicit ReadOnlyMount(std::string folder, const std::vector<std::string>& folders = {})
        : folder_(std::move(folder)) {
        std::filesystem::create_directories(folder_);
        if (::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0) return;
        mounted_ = true;
        for (const std::string& inner : folders) std::filesystem::create_directories(folder_ + "/" + inner);
        readOnly_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                            "size=64k") == 0;
    }
    ~ReadOnlyMount() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    ReadOnlyMount(const ReadOnlyMount&) = delete;
    ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;

    bool Mounted() const { return mounted_ && readOnly_; }
    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
    bool mounted_ = false;
    bool readOnly_ = false;
};

}  // namespace qvtest
