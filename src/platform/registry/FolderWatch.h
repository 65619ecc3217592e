#pragma once
// Tells whether anything in a few folders may have changed since it was last asked, so that the
// files there need not be looked at on every registry call. The kernel reports every change to a
// name in a watched folder (a write, a file renamed over another, a deletion) before the call
// that made it returns, so a change made before the question is always seen. Where a folder
// cannot be watched (it does not exist yet, or the system allows no more watches) the answer is
// always "maybe", and the caller looks at the files as it would without a watch. A folder that
// does not exist yet is waited for in the nearest folder above it that does.
#include <string>
#include <vector>

namespace registry {

class FolderWatch {
public:
    FolderWatch() = default;
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Adds a folder to watch.
    void Add(const std::string& folder);
    // Whether something may have changed in the folders since the last call; true the first time.
    bool MaybeChanged();

private:
    struct Folder {
        std::string path;
        int watch = -1;        // -1 while the folder is not watched
        bool itself = false;   // the watch is on the folder, not on one above it
    };

    bool Start();
    void WatchAgain(Folder& folder);
    // Reads the reports waiting; true when there was any, or a watch ended.
    bool Drain();

    int fd_ = -1;
    bool failed_ = false;  // no watching in this process: always "maybe"
    std::vector<Folder> folders_;
};

}  // namespace registry
