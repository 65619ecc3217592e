#include "platform/vbide/CodeModule.h"

#include "platform/vb/Error.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/ComponentSource.h"
#include "platform/vbide/TextSearch.h"
#include "platform/vbide/VBComponent.h"

namespace vbide {

CodeModule::CodeModule(std::vector<CodeLine> lines, Eol eol, VBComponent* parent)
    : lines_(std::move(lines)), eol_(eol), parent_(parent) {}

CodeModule::~CodeModule() = default;

std::shared_ptr<CodeModule> CodeModule::FromText(std::string_view text) {
    std::vector<SourceLine> split = SplitSourceLines(text);
    Eol eol = DominantEol(split);
    std::vector<CodeLine> lines;
    lines.reserve(split.size());
    for (SourceLine& line : split) lines.push_back({std::move(line.text), line.eol, {}});
    return std::make_shared<CodeModule>(std::move(lines), eol);
}

std::string CodeModule::Name() const { return parent_ ? parent_->Name() : std::string(); }

const ProcedureIndex& CodeModule::Index() const {
    if (!index_) index_ = std::make_unique<ProcedureIndex>(lines_);
    return *index_;
}

void CodeModule::Modified() {
    index_.reset();
    members_.reset();
    changed_ = true;
}

bool CodeModule::IndexSurvives(long first, long removed) const {
    return index_ && index_->InsideBody(lines_, first, first + removed - 1);
}

void CodeModule::Edited(bool indexSurvives, long first, long removed, long inserted) {
    if (!indexSurvives || !ProcedureIndex::PlainLines(lines_, first, first + inserted - 1)) {
        Modified();
        return;
    }
    index_->Shift(first, inserted - removed);
    members_.reset();
    changed_ = true;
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

long CodeModule::InsertAt(size_t index, std::string_view text) {
    std::vector<std::string> added = SplitTextLines(text);
    std::vector<CodeLine> fresh;
    fresh.reserve(added.size());
    for (std::string& line : added) fresh.push_back({std::move(line), eol_, {}});
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), std::make_move_iterator(fresh.begin()),
                  std::make_move_iterator(fresh.end()));
    return static_cast<long>(fresh.size());
}

void CodeModule::InsertLines(long line, std::string_view text) {
    if (line < 1) vb::Raise(vb::err::SubscriptOutOfRange);
    long first = std::min(line, CountOfLines() + 1);
    bool survives = IndexSurvives(first, 0);
    Edited(survives, first, 0, InsertAt(static_cast<size_t>(first - 1), text));
}

void CodeModule::DeleteLines(long start, long count) {
    if (count < 0) vb::Raise(vb::err::InvalidProcedureCall);
    if (count == 0) return;
    CheckLine(start);
    CheckLine(start + count - 1);
    bool survives = IndexSurvives(start, count);
    auto first = lines_.begin() + (start - 1);
    lines_.erase(first, first + count);
    Edited(survives, start, count, 0);
}

void CodeModule::ReplaceLine(long line, std::string_view text) {
    CheckLine(line);
    bool survives = IndexSurvives(line, 1);
    std::vector<std::string> replacement = SplitTextLines(text);
    CodeLine& target = lines_[static_cast<size_t>(line - 1)];
    target.text = std::move(replacement.front());
    long inserted = 1;
    if (replacement.size() > 1) {
        size_t rest = text.find_first_of("\r\n");
        rest += text.compare(rest, 2, "\r\n") == 0 ? 2 : 1;
        inserted += InsertAt(static_cast<size_t>(line), text.substr(rest));
    }
    Edited(survives, line, 1, inserted);
}

void CodeModule::AddFromString(std::string_view text) {
    if (text.empty()) return;
    InsertAt(static_cast<size_t>(CountOfDeclarationLines()), text);
    Modified();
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
    const ProcedureExtent* procedure = Index().AtLine(line);
    kind = procedure ? procedure->kind : ProcKind::Proc;
    return procedure ? procedure->name : std::string();
}

const ProcedureExtent& CodeModule::Procedure(std::string_view name, ProcKind kind) const {
    const ProcedureExtent* procedure = Index().Find(name, kind);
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
