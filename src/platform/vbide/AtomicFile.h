#pragma once
// Writing a file so that a failure never leaves it half-written: a save of one file
// (SaveTransaction), its bytes written beside it and then put in its place. An existing file
// keeps its permission bits, owner, group and names, and a symbolic link keeps pointing at the
// file (StagedFile). Raises error 75 (with the path and the reason) when the write fails or the
// file is read-only; the target is then as it was.
#include <filesystem>
#include <string>
#include <string_view>

namespace vbide {

class AtomicFile {
public:
    static void Write(const std::filesystem::path& path, std::string_view bytes);
    // Reads a whole file; error 53 when it does not exist, 75 when it cannot be read.
    static std::string Read(const std::filesystem::path& path);
    // Writes every byte to the open file `fd` (again after an interrupted write); false, with
    // errno set, when the system refuses.
    static bool WriteAll(int fd, std::string_view bytes);
    // Reads the open file `fd` from where it stands to its end into `bytes`; false, with errno
    // set, when the system refuses.
    static bool ReadAll(int fd, std::string& bytes);
    // Error 75, "Path/File access error: PATH (reason)".
    [[noreturn]] static void RaiseAccessError(const std::filesystem::path& path, const std::string& reason);
    // Error 75 for a file that could not be made beside `target` (system error `error`): where
    // the folder may not be written (permission, a read-only file system), the text names the
    // folder and the reason.
    [[noreturn]] static void RaiseCannotCreateBeside(const std::filesystem::path& target, int error);
};

}  // namespace vbide
