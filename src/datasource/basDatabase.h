#pragma once
// Three questions about a Jet database file, each answered by opening it through the default
// workspace and closing it at once: the open succeeds, or fails with the one error number the
// question is about. Any other error (a file that is no database, a missing file) is raised to
// the caller, who decides what it means; a probe never guesses an answer for it. Nothing in the
// file changes and no database stays open.
#include <string>

namespace qv::basDatabase {

// True when the file has a database password (opening it without one fails with 3031).
bool DatabaseIsSecure(const std::string& path);
// True when `password` opens the file; False when the open fails with 3031.
bool DatabasePasswordCorrect(const std::string& path, const std::string& password);
// True when the file is in use elsewhere (the open with `password` fails with 3045).
bool DatabaseLocked(const std::string& path, const std::string& password);

}  // namespace qv::basDatabase
