#pragma once
// Where a module's Type and Enum blocks lie, read statement by statement in the module's order.
//
// A block runs from its opening statement (`Private Type Bounds`, `Public Enum Colour`) to its
// `End Type` or `End Enum`. Every statement between is a member of the block, whatever its first
// word: VB takes `sUB As Long`, `Function As Long` or `Property As Long` there as a member with
// that name, so a member line never declares a procedure, never opens a block and declares no
// module-level name. Blocks stand in the declarations section only: from the first procedure on,
// nothing opens one (code below a procedure's End line is no declaration; VB refuses it there).
//
// Every reader of a module's procedures and declarations follows blocks through this one class,
// so that they agree on which lines are members.
#include "platform/vbide/CodeStatement.h"

namespace vbide {

class TypeEnumBlocks {
public:
    // `afterProcedure`: the reading starts below a procedure's End line.
    explicit TypeEnumBlocks(bool afterProcedure = false) : afterProcedure_(afterProcedure) {}

    // Reads the module's next statement; true when it belongs to a block: its opening statement,
    // a member or its End statement. Inside a procedure only the statements that may end it need
    // to be read (the others change nothing here).
    bool Holds(const CodeStatement& statement);
    // Whether the statements read so far leave a procedure open.
    bool InProcedure() const { return inProcedure_; }

private:
    bool inBlock_ = false;
    bool inProcedure_ = false;
    bool afterProcedure_;
};

}  // namespace vbide
