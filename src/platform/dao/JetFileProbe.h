#pragma once
// libmdb follows the pages of a Jet file as the file says: a damaged file (a zeroed page, a file
// cut short, a header or catalog pointing nowhere) can make it read through a null or wild
// pointer and end the whole program. So a file is first read from end to end in a child
// process; when the child dies, the file is damaged and is refused instead of read. The verdict
// is kept for each version of a file (JetFileVersion: its path, identity, size and times of
// change), so that a file is probed once a process however often it is opened; a file changed
// within the last moments is probed at each opening, as its version may not show its next change.
#include <functional>
#include <string>

namespace dao {

class JetFileProbe {
public:
    // Whether `readAll`, run in a child process, ends without the child dying, for the file at
    // `nativePath`. A file whose verdict is known is not probed again. An error `readAll` raises
    // counts as survived: reading the file here meets the same error, safely. When no child can
    // be started the file is taken as sound, as it was before it could be probed.
    static bool Survives(const std::string& nativePath, const std::function<void()>& readAll);
};

}  // namespace dao
