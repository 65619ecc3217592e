#pragma once
// Windows paths as a Wine prefix's programs write them ("C:\Projects\Billing.vbp",
// "Z:\home\me\x.vbp") turned into the Linux path they stand for: the drive letter is looked up
// among the prefix's dosdevices links ("c:" -> ../drive_c, "z:" -> /), the rest is appended with
// "/" for "\", each component matched without regard to letter case when the exact name is
// missing ("C:\PROJECTS\SHOP.VBP" finds drive_c/Projects/shop.vbp). Text is ANSI.
#include <string>

namespace shell::WinePaths {

// True for "X:\..." or "X:/...".
bool HasDriveLetter(const std::string& path);

// The Linux path of `path` below `prefix`; "" when `path` has no drive letter, `prefix` is "" or
// the prefix has no link for the drive.
std::string ToLocal(const std::string& path, const std::string& prefix);

}  // namespace shell::WinePaths
