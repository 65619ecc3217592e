#include "platform/registry/FolderWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace registry {

namespace {

// Every change to a name in the folder, and the folder itself going away.
constexpr std::uint32_t Changes = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                                  IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

}  // namespace

FolderWatch::~FolderWatch() {
    if (fd_ >= 0) ::close(fd_);
}

void FolderWatch::Add(const std::string& folder) { folders_.push_back({folder, -1}); }

bool FolderWatch::Start() {
    if (fd_ >= 0) return true;
    if (failed_) return false;
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    failed_ = fd_ < 0;
    return !failed_;
}

bool FolderWatch::Drain() {
    bool any = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        any = true;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // A folder gone or moved, or a change above a folder not there yet: watch it afresh.
            const bool lost = event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_Q_OVERFLOW);
            for (Folder& folder : folders_)
                if (folder.watch >= 0 && (folder.watch == event->wd || (event->mask & IN_Q_OVERFLOW)) &&
                    (lost || !folder.itself))
                    WatchAgain(folder);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return any;
}

// Drops the folder's watch (and that of any folder sharing it), to be made again.
void FolderWatch::WatchAgain(Folder& folder) {
    const int watch = folder.watch;
    ::inotify_rm_watch(fd_, watch);
    for (Folder& other : folders_)
        if (other.watch == watch) other.watch = -1;
}

bool FolderWatch::MaybeChanged() {
    if (!Start()) return true;
    bool changed = Drain();
    for (Folder& folder : folders_) {
        if (folder.watch >= 0) continue;
        // Not watched before (or no longer): nothing tells what happened meanwhile.
        changed = true;
        std::string path = folder.path;
        for (;;) {
            folder.watch = ::inotify_add_watch(fd_, path.c_str(), Changes);
            folder.itself = path == folder.path;
            if (folder.watch >= 0 || errno != ENOENT) break;
            const std::size_t slash = path.find_last_of('/');
            if (slash == std::string::npos || slash == 0) break;
            path.erase(slash);
        }
    }
    return changed;
}

}  // namespace registry
