#include "platform/vbide/CodeModule.h"

#include "platform/vb/Error.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/ComponentSource.h"
#include "platform/vbide/MemberAttributes.h"
#include "platform/vbide/TextSearch.h"
#include "platform/vbide/VBComponent.h"

namespace vbide {

CodeModule::CodeModule(std::shared_ptr<const std::string> bytes, std::vector<CodeLine> lines, Eol eol,
                       VBComponent* parent)
    : bytes_(std::move(bytes)), lines_(std::move(lines)), eol_(eol), parent_(parent) {}

CodeModule::~CodeModule() = default;

std::shared_ptr<CodeModule> CodeModule::FromText(std::string_view text) {
    auto bytes = std::make_shared<const std::string>(text);
    std::vector<LineView> split = SplitLineViews(*bytes);
    std::vector<CodeLine> lines(split.size());
    for (size_t i = 0; i < split.size(); ++i) {
        lines[i].text = split[i].text;
        lines[i].eol = split[i].eol;
    }
    return std::make_shared<CodeModule>(bytes, std::move(lines), DominantEol(split));
}

std::string CodeModule::Name() const { return parent_ ? parent_->Name() : std::string(); }

const ProcedureIndex& CodeModule::Index() const {
    if (!index_) index_ = std::make_unique<ProcedureIndex>(lines_);
    return *index_;
}

void CodeModule::CheckLine(long line) const {
    if (line < 1 || line > CountOfLines()) vb::Raise(vb::err::SubscriptOutOfRange);
}

long CodeModule::CountOfDeclarationLines() const { return Index().CountOfDeclarationLines(); }

std::string CodeModule::Lines(long start, long count) const {
    if (count < 0) vb::Raise(vb::err::InvalidProcedureCall);
    if (count == 0) return {};
    CheckLine(start);
    long last = std::min(CountOfLines(), start + count - 1);
    std::string text;
    for (long line = start; line <= last; ++line) {
        if (line > start) text += "\r\n";
        text += lines_[static_cast<size_t>(line - 1)].text;
    }
    return text;
}

void CodeModule::Splice(long first, long removed, std::vector<std::string> texts) {
    const long inserted = static_cast<long>(texts.size());
    const bool insideBody = index_ && index_->InsideBody(lines_, first, removed);
    const bool reachesEnd = removed > 0 && first + removed - 1 == CountOfLines();
    const bool openEnd = reachesEnd && lines_[lines_.size() - 1].eol == Eol::None;
    MemberAttributes attributes(lines_, first, removed);
    std::vector<CodeLine> fresh;
    fresh.reserve(texts.size());
    for (long i = 0; i < inserted; ++i) {
        // A line that takes the place of one keeps its ending; the last line of a file that had
        // none still has none.
        Eol eol = i < removed ? lines_[static_cast<size_t>(first - 1 + i)].eol : eol_;
        if (openEnd && i + 1 == inserted) eol = Eol::None;
        else if (eol == Eol::None) eol = eol_;
        fresh.push_back(CodeLine::Owned(std::move(texts[static_cast<size_t>(i)]), eol));
    }
    lines_.Replace(static_cast<size_t>(first - 1), static_cast<size_t>(removed), std::move(fresh));
    attributes.PutBack(lines_, inserted);
    if (index_) index_->Update(lines_, first, removed, inserted, insideBody);
    members_.reset();
    changed_ = true;
}

void CodeModule::InsertLines(long line, std::string_view text) {
    if (line < 1) vb::Raise(vb::err::SubscriptOutOfRange);
    Splice(std::min(line, CountOfLines() + 1), 0, SplitTextLines(text));
}

void CodeModule::DeleteLines(long start, long count) {
    if (count < 0) vb::Raise(vb::err::InvalidProcedureCall);
    if (count == 0) return;
    CheckLine(start);
    CheckLine(start + count - 1);
    Splice(start, count, {});
}

void CodeModule::ReplaceLine(long line, std::string_view text) {
    CheckLine(line);
    Splice(line, 1, SplitTextLines(text));
}

void CodeModule::ReplaceLines(long start, long count, std::vector<std::string> lines) {
    if (count < 1) vb::Raise(vb::err::InvalidProcedureCall);
    CheckLine(start);
    CheckLine(start + count - 1);
    Splice(start, count, std::move(lines));
}

void CodeModule::ReplaceTexts(long start, std::vector<std::string> texts) {
    const long count = static_cast<long>(texts.size());
    if (count == 0) return;
    CheckLine(start);
    CheckLine(start + count - 1);
    auto differs = [&](long i) { return lines_[static_cast<size_t>(start - 1 + i)].text != texts[static_cast<size_t>(i)]; };
    long first = 0, last = count - 1;
    while (first < count && !differs(first)) ++first;
    if (first == count) return;
    while (!differs(last)) --last;
    const long line = start + first, changed = last - first + 1;
    const bool insideBody = index_ && index_->InsideBody(lines_, line, changed);
    for (long i = first; i <= last; ++i)
        if (differs(i)) lines_[static_cast<size_t>(start - 1 + i)].SetText(std::move(texts[static_cast<size_t>(i)]));
    if (index_) index_->Update(lines_, line, changed, changed, insideBody);
    members_.reset();
    changed_ = true;
}

void CodeModule::AddFromString(std::string_view text) {
    if (text.empty()) return;
    Splice(CountOfDeclarationLines() + 1, 0, SplitTextLines(text));
}

bool CodeModule::Find(std::string_view target, long& startLine, long& startColumn, long& endLine,
                      long& endColumn, bool wholeWord, bool matchCase, bool patternSearch) const {
    const long count = CountOfLines();
    long first = std::max(startLine, 1L);
    long last = endLine < 1 || endLine > count ? count : endLine;
    TextSearch search(target, wholeWord, matchCase, patternSearch);
    for (long line = first; line <= last; ++line) {
        std::string_view text = lines_[static_cast<size_t>(line - 1)].text;
        size_t from = line == first && startColumn > 1 ? static_cast<size_t>(startColumn - 1) : 0;
        size_t to = line == last && endColumn >= 1 ? static_cast<size_t>(endColumn) : text.size();
        if (auto match = search.FindIn(text, from, to)) {
            startLine = endLine = line;
            startColumn = static_cast<long>(match->begin) + 1;
            endColumn = static_cast<long>(match->end) + 1;
            return true;
        }
    }
    return false;
}

std::string CodeModule::ProcOfLine(long line, ProcKind& kind) const {
    CheckLine(line);
    auto procedure = Index().AtLine(line);
    kind = procedure ? procedure->kind : ProcKind::Proc;
    return procedure ? procedure->name : std::string();
}

ProcedureExtent CodeModule::Procedure(std::string_view name, ProcKind kind) const {
    auto procedure = Index().Find(name, kind);
    if (!procedure) vb::Raise(vb::err::SubOrFunctionNotDefined);
    return *procedure;
}

long CodeModule::ProcStartLine(std::string_view name, ProcKind kind) const {
    return Procedure(name, kind).startLine;
}

long CodeModule::ProcBodyLine(std::string_view name, ProcKind kind) const {
    return Procedure(name, kind).bodyLine;
}

long CodeModule::ProcCountLines(std::string_view name, ProcKind kind) const {
    return Procedure(name, kind).countLines;
}

std::shared_ptr<const Members> CodeModule::Members() const {
    if (!members_) members_ = std::make_shared<const vbide::Members>(Index().MemberList());
    return members_;
}

std::shared_ptr<CodePane> CodeModule::CodePane() {
    if (!pane_) pane_ = std::make_shared<vbide::CodePane>(weak_from_this());
    return pane_;
}

void CodeModule::Write(LineWriter& writer) const { WriteCodeLines(writer, lines_); }

}  // namespace vbide
