#pragma once
// The named steps of a save, at which a test can end the program as a power cut or kill -9
// would, or stop it while it holds what it holds there (to start a second program meanwhile):
//
//   QUORVANTA_KILL_AT=STEP    the program kills itself (SIGKILL) on reaching STEP
//   QUORVANTA_PAUSE_AT=STEP   the program stops itself (SIGSTOP) on reaching STEP; SIGCONT goes on
//
// STEP is `locked` (the folders of a save are locked, nothing is checked or written yet),
// `record:N` (before the N-th record of a save is made, in a save of several folders; the first
// is the deciding record), `written` (every new file is written beside its file, the record of the save is not yet
// marked committing), `committing` (it is), `replace:N` (before the N-th file this program
// replaces, counted over all its saves) or `replaced` (every file of a save is replaced, the
// record of the save not yet gone).
// Without these variables, a step costs one look at a flag.
#include <cstddef>
#include <string_view>

namespace vbide {

class SaveStep {
public:
    static void Reached(std::string_view step);
    // The step before a file is replaced: `replace:N` with this program's running count.
    static void Replacing();
    // The step before the `n`-th record of a save is made: `record:N`.
    static void Recording(std::size_t n);
};

}  // namespace vbide
