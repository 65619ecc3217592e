/*
 * Keeps a module's code as a store of lines and answers questions about its text and procedures.
 * Reads go through Store, which splits the bytes on first use, and procedure questions go through
 * Index, which builds on that store. Edits run through Splice, or through ReplaceTexts when the
 * line count stays the same. Both ask the index about the old lines first, then change the store,
 * update the index, drop the cached member list and mark the module changed.
 */
#include "platform/vbide/CodeModule.h"

#include "platform/vb/Error.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/CodeStatement.h"
#include "platform/vbide/ComponentSource.h"
#include "platform/vbide/MemberAttributes.h"
#include "platform/vbide/TextBlock.h"
#include "platform/vbide/TextSearch.h"
#include "platform/vbide/VBComponent.h"

namespace vbide {

CodeModule::CodeModule(std::shared_ptr<const std::string> bytes, std::vector<CodeLine> lines, Eol eol,
                       VBComponent* parent)
    : bytes_(std::move(bytes)), lines_(std::move(lines)), eol_(eol), parent_(parent) {}

// Only the offset is kept here; the first call that needs lines makes Store split the bytes.
CodeModule::CodeModule(std::shared_ptr<const std::string> bytes, size_t codeStart, Eol eol, VBComponent* parent)
    : bytes_(std::move(bytes)), unsplit_(codeStart), eol_(eol), parent_(parent) {}

LineStore& CodeModule::Store() const {
    if (unsplit_ != AlreadySplit) {
        lines_ = LineStore(ComponentSource::SplitCode(std::string_view(*bytes_).substr(unsplit_)));
        // Set after the split, so later calls return the same store with its edits; splitting
        // again would bring back the original text.
        unsplit_ = AlreadySplit;
    }
    return lines_;
}

CodeModule::~CodeModule() = default;

std::shared_ptr<CodeModule> CodeModule::FromText(std::string_view text) {
    auto bytes = std::make_shared<const std::string>(text);
    // Split from the module's own copy, not from the argument, because the line texts are views
    // that must stay valid as long as the module holds the bytes.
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
    // Once built, the index is not rebuilt here, so each edit has to update it or later answers
    // would describe old lines.
    if (!index_) index_ = std::make_unique<ProcedureIndex>(Store());
    return *index_;
}

void CodeModule::CheckLine(long line) const {
    if (line < 1 || line > CountOfLines()) vb::Raise(vb::err::SubscriptOutOfRange);
}

long CodeModule::CountOfDeclarationLines() const { return Index().CountOfDeclarationLines(); }

std::string CodeModule::Lines(long start, long count) const {
    if (count < 0) vb::Raise(vb::err::InvalidProcedureCall);
    // A count of 0 returns before the line check, so it is accepted with any start, even in an
    // empty module.
    if (count == 0) return {};
    CheckLine(start);
    // With 10 lines, start 8 and count 5, the last line is min(10, 12) = 10 and three lines are
    // returned.
    long last = std::min(CountOfLines(), start + count - 1);
    const LineStore& store = Store();
    std::string text;
    for (long line = start; line <= last; ++line) {
        if (line > start) text += "\r\n";
        text += store[static_cast<size_t>(line - 1)].text;
    }
    return text;
}

std::vector<std::string_view> CodeModule::LineTexts(long start, long count) const {
    if (count < 0) vb::Raise(vb::err::InvalidProcedureCall);
    if (count == 0) return {};
    CheckLine(start);
    const long last = std::min(CountOfLines(), start + count - 1);
    const LineStore& store = Store();
    std::vector<std::string_view> texts;
    texts.reserve(static_cast<size_t>(last - start + 1));
    for (long line = start; line <= last; ++line) texts.push_back(store[static_cast<size_t>(line - 1)].text);
    return texts;
}

// The order matters: the index's answer, the open-end test and the member attributes are all taken
// from the old lines, so they must come before Replace. PutBack and the index update then work on
// the new ones. Callers check the range beforehand, as nothing here does.
void CodeModule::Splice(long first, long removed, std::vector<std::string> texts) {
    const long inserted = static_cast<long>(texts.size());
    const bool insideBody = index_ && index_->InsideBody(Store(), first, removed);
    const bool reachesEnd = removed > 0 && first + removed - 1 == CountOfLines();
    const bool openEnd = reachesEnd && Store()[Store().size() - 1].eol == Eol::None;
    MemberAttributes attributes(Store(), first, removed);
    // The new lines share one block of text: inserting many lines, and later letting go of them,
    // costs one allocation and not one a line.
    size_t size = 0;
    for (const std::string& text : texts) size += text.size();
    auto block = NewTextBlock(size);
    // The block is filled completely before any line takes a view of it, so no later append can
    // move the text under a view.
    for (const std::string& text : texts) block->append(text);
    std::vector<CodeLine> fresh;
    fresh.reserve(texts.size());
    size_t offset = 0;
    for (long i = 0; i < inserted; ++i) {
        // A line that takes the place of one keeps its ending; the last line of a file that had
        // none still has none.
        Eol eol = i < removed ? Store()[static_cast<size_t>(first - 1 + i)].eol : eol_;
        // When a last line without an ending becomes two lines, the first gets the module's
        // ending, since it now needs a break, and the second gets none.
        if (openEnd && i + 1 == inserted) eol = Eol::None;
        else if (eol == Eol::None) eol = eol_;
        const size_t length = texts[static_cast<size_t>(i)].size();
        CodeLine& line = fresh.emplace_back();
        line.eol = eol;
        line.ShareText(block, std::string_view(*block).substr(offset, length));
        offset += length;
    }
    Store().Replace(static_cast<size_t>(first - 1), static_cast<size_t>(removed), std::move(fresh));
    attributes.PutBack(Store(), inserted);
    if (index_) index_->Update(Store(), first, removed, inserted, insideBody);
    // The member list was made from the index before this edit; the next call to Members builds a
    // new one.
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
    // Both ends are checked before anything changes, so a range past the end raises an error and
    // deletes nothing, where Lines would stop at the last line.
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

namespace {

// True only when the whole view lies in the block's bytes; a null block holds nothing.
bool Within(std::string_view text, const std::shared_ptr<const std::string>& block) {
    return block && text.data() >= block->data() && text.data() + text.size() <= block->data() + block->size();
}

// What ReplaceTexts does with a line.
enum class TextChange : unsigned char { None, InBlock, InOwnBlock, Copied };

}  // namespace

// Works in two passes: the first sorts the lines into unchanged, kept in place or copied, and the
// second assigns the texts. Index and Update see only the run from the first to the last changed
// line: if texts 2 and 5 (from 0) differ, that is 4 lines starting at start + 2.
void CodeModule::ReplaceTexts(long start, std::span<const std::string_view> texts,
                              std::shared_ptr<const std::string> block) {
    const size_t count = texts.size();
    if (count == 0) return;
    CheckLine(start);
    CheckLine(start + static_cast<long>(count) - 1);
    const size_t base = static_cast<size_t>(start - 1);
    LineStore& store = Store();
    // One pass decides each line's change and what the procedure index asks of the run from the
    // first to the last changed line: whether a line of it went on on the next line before, and
    // whether every line of it is plain after.
    std::vector<TextChange> changes(count, TextChange::None);
    size_t first = count, last = 0, copied = 0;  // bytes of the texts copied
    bool copying = false;
    bool continuedBefore = false, plainAfter = true;  // up to the last changed line seen
    bool runContinued = false;  // an unchanged line since then goes on on the next line
    for (size_t i = 0; i < count; ++i) {
        const CodeLine& line = store[base + i];
        std::string_view next = texts[i];
        // The same address and length prove equality without reading the bytes, which is the case
        // for texts passed back as LineTexts gave them.
        const bool same = (line.text.data() == next.data() && line.text.size() == next.size()) || line.text == next;
        const bool continued = ContinuesOnNextLine(line.text);
        if (same) {
            // Held apart until another change follows; unchanged lines after the last change are
            // outside the run and must not affect it.
            runContinued = runContinued || continued;
            continue;
        }
        if (first == count) {
            first = i;
            runContinued = false;  // the unchanged lines before the first change are not in the run
        }
        // An unchanged line between two changed ones is the same before and after: inside a body
        // it is plain unless it goes on (see ProcedureIndex::InsideBodyUnlessContinued).
        continuedBefore = continuedBefore || runContinued || continued;
        plainAfter = plainAfter && !runContinued && ProcedureIndex::PlainLine(next);
        runContinued = false;
        last = i;
        if (Within(next, block)) {
            changes[i] = TextChange::InBlock;
        } else if (Within(next, line.ownText)) {
            changes[i] = TextChange::InOwnBlock;
        } else {
            changes[i] = TextChange::Copied;
            copying = true;
            copied += next.size();
        }
    }
    // No text differs, so the index, the member list and the changed mark all stay as they are.
    if (first == count) return;
    // The copies are made before any line changes: the texts may point into the lines replaced.
    std::shared_ptr<const std::string> copies;
    if (copying) {
        auto text = NewTextBlock(copied);
        // Appends in line order, the order in which the second pass takes the copies out again.
        for (size_t i = first; i <= last; ++i)
            if (changes[i] == TextChange::Copied) text->append(texts[i]);
        copies = std::move(text);
    }
    const long changedFrom = start + static_cast<long>(first), changed = static_cast<long>(last - first + 1);
    const bool insideBody = index_ && index_->InsideBodyUnlessContinued(Store(), changedFrom, changed, continuedBefore);
    // A block a changed line lets go of holds no later text: a text in another line's block was
    // copied above, and one in the line's own block keeps that block alive through the line.
    size_t offset = 0;
    for (size_t i = first; i <= last; ++i) {
        CodeLine& line = store[base + i];
        std::string_view next = texts[i];
        switch (changes[i]) {
            case TextChange::None: break;
            // The line already holds this block, so moving its view is enough.
            case TextChange::InOwnBlock: line.text = next; break;
            case TextChange::InBlock:
            case TextChange::Copied:
                if (changes[i] == TextChange::InBlock) {
                    line.ShareText(block, next);
                } else {
                    // The offset moves on for copied lines only: copies of 5 and 3 bytes are found
                    // at offsets 0 and 5.
                    line.ShareText(copies, std::string_view(*copies).substr(offset, next.size()));
                    offset += next.size();
                }
                break;
        }
    }
    // The run's length is passed as both the removed and the inserted count, because the number of
    // lines does not change.
    if (index_) index_->Update(Store(), changedFrom, changed, changed, insideBody, plainAfter);
    members_.reset();
    changed_ = true;
}

void CodeModule::AddFromString(std::string_view text) {
    if (text.empty()) return;
    Splice(CountOfDeclarationLines() + 1, 0, SplitTextLines(text));
}

// The four positions are both input and output. They are written only on a match, so a failed
// search leaves the caller's values alone. Each line is searched by itself, so a match starts and
// ends on the same line.
bool CodeModule::Find(std::string_view target, long& startLine, long& startColumn, long& endLine,
                      long& endColumn, bool wholeWord, bool matchCase, bool patternSearch) const {
    const long count = CountOfLines();
    long first = std::max(startLine, 1L);
    long last = endLine < 1 || endLine > count ? count : endLine;
    TextSearch search(target, wholeWord, matchCase, patternSearch);
    const LineStore& store = Store();
    for (long line = first; line <= last; ++line) {
        std::string_view text = store[static_cast<size_t>(line - 1)].text;
        // The start column limits the first line only; column 5 becomes offset 4, and later lines
        // are searched from offset 0.
        size_t from = line == first && startColumn > 1 ? static_cast<size_t>(startColumn - 1) : 0;
        size_t to = line == last && endColumn >= 1 ? static_cast<size_t>(endColumn) : text.size();
        if (auto match = search.FindIn(text, from, to)) {
            startLine = endLine = line;
            // Offsets count from 0 and columns from 1: a match from 4 to 7 is reported as columns
            // 5 and 8.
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
    // Outside every procedure the kind is still set to Proc, so a caller has to look at the empty
    // name to tell the cases apart.
    kind = procedure ? procedure->kind : ProcKind::Proc;
    return procedure ? procedure->name : std::string();
}

ProcedureExtent CodeModule::Procedure(std::string_view name, ProcKind kind) const {
    auto procedure = Index().Find(name, kind);
    // Raising here lets the three callers below read the extent without testing for a missing
    // procedure.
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
    // Callers share one list until an edit drops it; a caller still holding the old pointer keeps
    // the old list.
    if (!members_) members_ = std::make_shared<const vbide::Members>(Index().MemberList());
    return members_;
}

std::shared_ptr<CodePane> CodeModule::CodePane() {
    // The module owns the pane, so the pane gets only a weak pointer; a shared one would form a
    // cycle that keeps both alive. The module must itself be held by a shared_ptr for this pointer
    // to lock.
    if (!pane_) pane_ = std::make_shared<vbide::CodePane>(weak_from_this());
    return pane_;
}

void CodeModule::Write(LineWriter& writer) const { WriteCodeLines(writer, Store()); }

}  // namespace vbide
