/*
 * Carries hidden attribute lines across an edit of the visible code. The constructor must run
 * before the lines are replaced: it strips the hidden text from a window of whole statements
 * around the edit and remembers each line with its member and position. PutBack runs afterwards,
 * splits the same stretch into statements anew and appends each remembered line to the last line
 * of the statement it belongs to.
 */
#include "platform/vbide/MemberAttributes.h"

#include <algorithm>

#include "platform/vbide/CodeStatement.h"
#include "platform/vbide/ComponentSource.h"

namespace vbide {

namespace {

std::string LogicalLine(const LineStore& lines, long start, long end) {
    std::string logical;
    for (long line = start; line <= end; ++line) {
        if (line > start) logical += ' ';
        logical += WithoutContinuation(lines[static_cast<size_t>(line - 1)].text);
    }
    return logical;
}

}  // namespace

long MemberAttributes::StatementStart(const LineStore& lines, long line) {
    while (line > 1 && ContinuesOnNextLine(lines[static_cast<size_t>(line - 2)].text)) --line;
    return line;
}

long MemberAttributes::StatementEnd(const LineStore& lines, long line) {
    const long count = static_cast<long>(lines.size());
    while (line < count && ContinuesOnNextLine(lines[static_cast<size_t>(line - 1)].text)) ++line;
    return line;
}

MemberAttributes::MemberAttributes(LineStore& lines, long first, long removed) : first_(first), removed_(removed) {
    const long count = static_cast<long>(lines.size());
    windowStart_ = StatementStart(lines, first);
    // An insertion starts with the end at first - 1, so the next step extends the window through
    // the statement at `first` and no further.
    windowEnd_ = removed > 0 ? StatementEnd(lines, first + removed - 1) : first - 1;
    if (windowEnd_ < count) windowEnd_ = StatementEnd(lines, windowEnd_ + 1);
    for (long line = windowStart_; line <= windowEnd_; ++line) {
        CodeLine& code = lines[static_cast<size_t>(line - 1)];
        if (code.Hidden().empty()) continue;
        for (const LineView& view : SplitLineViews(code.Hidden())) {
            std::string text(view.text);
            text += EolText(view.eol);
            hidden_.push_back({std::move(text), std::string(AttributeMember(view.text)), line});
        }
        // Cleared only after the loop, which reads this text while copying its lines into hidden_.
        code.SetHidden({});
    }
}

void MemberAttributes::PutBack(LineStore& lines, long inserted) const {
    if (hidden_.empty()) return;
    const long delta = inserted - removed_;
    const long start = windowStart_;
    // The window's end shifts with the edit, then runs on to the end of its statement, as the new
    // text may continue further down.
    long end = std::min(windowEnd_ + delta, static_cast<long>(lines.size()));
    if (end >= start) end = StatementEnd(lines, end);
    // The statements of the window, as first and last line.
    std::vector<std::pair<long, long>> statements;
    for (long line = start; line <= end; line = statements.back().second + 1)
        statements.emplace_back(line, StatementEnd(lines, line));
    std::vector<std::string> attached(statements.size());
    for (const Hidden& hidden : hidden_) {
        // Lines behind the edit shift by delta, the others are capped at the last inserted line.
        // With first 5, removed 3 and inserted 1, owner 9 becomes 7 and owner 6 becomes 5.
        long owner = hidden.owner >= first_ + removed_ ? hidden.owner + delta : std::min(hidden.owner, first_ + inserted - 1);
        for (size_t s = 0; s < statements.size(); ++s) {
            auto [from, to] = statements[s];
            // A line without a member goes to the first statement ending at or after its owner, or
            // else to the last one; a named line ignores position.
            bool belongs = hidden.member.empty()
                               ? owner <= to || s + 1 == statements.size()
                               : CodeStatement(LogicalLine(lines, from, to)).Declares(hidden.member);
            if (!belongs) continue;
            attached[s] += hidden.line;
            break;
        }
    }
    for (size_t s = 0; s < statements.size(); ++s)
        if (!attached[s].empty()) {
            CodeLine& owner = lines[static_cast<size_t>(statements[s].second - 1)];
            // Appended, because the inserted lines may carry hidden text already.
            owner.SetHidden(std::string(owner.Hidden()) + attached[s]);
        }
}

}  // namespace vbide
