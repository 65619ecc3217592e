#pragma once
// Conditional compilation in a scope the completer balances: the branches of one
// `#If ... #ElseIf ... #Else ... #End If` are alternatives, only one of which is compiled, so only
// one of them is counted. That is the branch holding the line being typed when the group holds
// it, else the group's first branch. Directive lines themselves count for nothing. A group left
// open at the scope's end runs to the end.
#include <string>
#include <vector>

namespace qv {

class ConditionalBranches {
public:
    // `lines` are the scope's physical lines, the first numbered `firstLine`; `focusLine` is the
    // line being typed.
    ConditionalBranches(const std::vector<std::string>& lines, long firstLine, long focusLine);

    // Whether line `number` belongs to the code that is counted.
    bool Counts(long number) const;

private:
    struct Group {
        std::vector<long> starts;  // the #If line and every #ElseIf or #Else line
        long end = 0;              // the #End If line
    };
    void Exclude(const Group& group, long focusLine);

    long firstLine_;
    std::vector<bool> counts_;
};

}  // namespace qv
