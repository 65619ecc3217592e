/*
 * Starts with every line counted and then crosses lines out. The constructor walks the scope once,
 * keeping open groups on a stack so that nested directives pair with the innermost #If. When a
 * group closes, Exclude clears its losing branches. Flags only ever go from true to false, so an
 * inner group cannot bring back lines its outer group drops.
 */
#include "codetools/ConditionalBranches.h"

#include "codetools/CompleterLine.h"

namespace qv {

namespace {

enum class Directive { None, If, Else, EndIf };

Directive DirectiveOf(const std::string& physicalLine) {
    CompleterLine line(physicalLine);
    if (line.FirstWordIs("#If")) return Directive::If;
    if (line.FirstWordIs("#ElseIf") || line.FirstWordIs("#Else")) return Directive::Else;
    if (line.StatementIs("#End If") || line.FirstWordIs("#EndIf")) return Directive::EndIf;
    return Directive::None;
}

}  // namespace

ConditionalBranches::ConditionalBranches(const std::vector<std::string>& lines, long firstLine, long focusLine)
    : firstLine_(firstLine), counts_(lines.size(), true) {
    const long lastLine = firstLine + static_cast<long>(lines.size()) - 1;
    std::vector<Group> open;
    for (long number = firstLine; number <= lastLine; ++number) {
        Directive directive = DirectiveOf(lines[static_cast<size_t>(number - firstLine)]);
        if (directive == Directive::None) continue;
        counts_[static_cast<size_t>(number - firstLine)] = false;
        if (directive == Directive::If) {
            // The #If line itself is start 0, so a group always has at least one branch.
            open.push_back(Group{{number}, 0});
        } else if (!open.empty() && directive == Directive::Else) {
            open.back().starts.push_back(number);
        } else if (!open.empty()) {
            open.back().end = number;
            Exclude(open.back(), focusLine);
            open.pop_back();
        }
    }
    while (!open.empty()) {
        // One past the last line: the final branch then reaches the scope's last line, and Exclude
        // stays within counts_.
        open.back().end = lastLine + 1;
        Exclude(open.back(), focusLine);
        open.pop_back();
    }
}

// Marks every branch of the group but the counted one as not counted.
void ConditionalBranches::Exclude(const Group& group, long focusLine) {
    size_t chosen = 0;
    for (size_t branch = 0; branch < group.starts.size(); ++branch)
        if (group.starts[branch] < focusLine && focusLine < group.end) chosen = branch;
    for (size_t branch = 0; branch < group.starts.size(); ++branch) {
        if (branch == chosen) continue;
        long end = branch + 1 < group.starts.size() ? group.starts[branch + 1] : group.end;
        for (long number = group.starts[branch] + 1; number < end; ++number)
            counts_[static_cast<size_t>(number - firstLine_)] = false;
    }
}

bool ConditionalBranches::Counts(long number) const {
    long index = number - firstLine_;
    // Lines outside the scope count.
    return index < 0 || index >= static_cast<long>(counts_.size()) || counts_[static_cast<size_t>(index)];
}

}  // namespace qv
