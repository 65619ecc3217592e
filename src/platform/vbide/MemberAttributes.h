#pragma once
// The hidden attribute lines of the members declared around an edit (`Attribute
// Con.VB_VarHelpID = -1`, `Attribute Value.VB_UserMemId = 0`). Such a line belongs to the member
// it names and sits right after that member's declaration, after its last continuation line. An
// edit takes them off the statements it touches, and puts each one back after the statement that
// declares its member once the edit is done; one whose declaration is gone goes with it. A hidden
// line that names no member stays with the statement it followed.
#include <string>
#include <vector>

#include "platform/vbide/LineStore.h"

namespace vbide {

class MemberAttributes {
public:
    // Takes the hidden lines off the statements that hold lines `first` to `first + removed - 1`
    // (the statement at `first` for an insertion) and the statement after them, which an edit
    // can make continue.
    MemberAttributes(LineStore& lines, long first, long removed);
    // After those lines were replaced by `inserted` lines: puts the hidden lines back.
    void PutBack(LineStore& lines, long inserted) const;

private:
    struct Hidden {
        std::string line;  // with its ending
        std::string member;
        long owner;        // the line it followed
    };

    static long StatementStart(const LineStore& lines, long line);
    static long StatementEnd(const LineStore& lines, long line);

    long first_;
    long removed_;
    long windowStart_ = 0;
    long windowEnd_ = 0;
    std::vector<Hidden> hidden_;
};

}  // namespace vbide
