#include "platform/vbide/TypeEnumBlocks.h"

namespace vbide {

bool TypeEnumBlocks::Holds(const CodeStatement& statement) {
    if (inProcedure_) {
        inProcedure_ = !statement.EndsProcedure();
        return false;
    }
    if (inBlock_) {
        inBlock_ = !statement.ClosesTypeOrEnum();
        return true;
    }
    if (!afterProcedure_ && statement.OpensTypeOrEnum()) {
        inBlock_ = true;
        return true;
    }
    // A procedure on one line closes itself on the line that opens it.
    if (!statement.Procedure()) return false;
    afterProcedure_ = true;
    inProcedure_ = !statement.EndsProcedure();
    return false;
}

}  // namespace vbide
