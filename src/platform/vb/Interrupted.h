#pragma once
// The person stopped the running command (Ctrl-C with no Stop button to press). It is no error of
// the procedure that runs: `CurrentError` lets it pass (it is thrown on), so no error trap takes
// it for an error of its statement, and it reaches the program's command loop, which ends the
// command there.
namespace vb {

struct Interrupted {};

}  // namespace vb
