#include "platform/vbide/ProcedureIndex.h"

#include <cstring>
#include <unordered_set>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/vbide/AnsiText.h"
#include "platform/vbide/CodeStatement.h"
#include "platform/vbide/TypeEnumBlocks.h"

namespace vbide {

namespace {

// Whether the text holds "end" in any letter case: a line without it ends no procedure, and
// most lines are passed over without being read as a statement. Every line of a procedure is
// asked when many lines change at once, so the common case reads 16 places at a time: the bytes
// at each place and the two after it are compared with "e", "n" and "d" (a byte with the bit 0x20
// set equals one of those letters exactly when it is that letter in either case).
bool MentionsEnd(std::string_view text) {
    const size_t size = text.size();
    if (size < 3) return false;
#if defined(__SSE2__)
    constexpr size_t Window = 16 + 2;  // the 16 places and the two bytes after the last one
    const __m128i caseBit = _mm_set1_epi8(0x20);
    auto letterAt = [&](const char* at, char letter) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return _mm_cmpeq_epi8(_mm_or_si128(bytes, caseBit), _mm_set1_epi8(letter));
    };
    auto endIn = [&](const char* at) {
        const __m128i found = _mm_and_si128(_mm_and_si128(letterAt(at, 'e'), letterAt(at + 1, 'n')), letterAt(at + 2, 'd'));
        return _mm_movemask_epi8(found) != 0;
    };
    if (size < Window) {  // read from a copy padded with zeros, which match no letter
        char padded[Window] = {};
        std::memcpy(padded, text.data(), size);
        return endIn(padded);
    }
    // The last window overlaps the one before it, so that no byte past the text is read.
    for (size_t at = 0;; at += 16) {
        if (at + Window > size) at = size - Window;
        if (endIn(text.data() + at)) return true;
        if (at + Window == size) return false;
    }
#else
    for (size_t i = 0; i + 2 < size; ++i)
        if ((text[i] | 0x20) == 'e' && (text[i + 1] | 0x20) == 'n' && (text[i + 2] | 0x20) == 'd') return true;
    return false;
#endif
}

}  // namespace

// One pass over statements, from a line outside every procedure.
struct ProcedureIndex::Scan {
    Scan(const LineStore& lines, long after, bool afterProcedure)
        : lines(lines), line(after + 1), lastCodeLine(after), afterProcedure(afterProcedure), blocks(afterProcedure) {}

    const LineStore& lines;
    long line;             // the next line to read
    long lastCodeLine;     // last line outside procedures that holds code
    bool afterProcedure;   // a procedure was seen: nothing more is declared, directives go with the next one
    TypeEnumBlocks blocks;  // whether a procedure or a Type or Enum block is open
    std::vector<Entry> found;
    std::vector<Member> declarations;
    std::unordered_set<std::string> declared;
    std::string logical;

    bool AtEnd() const { return line > static_cast<long>(lines.size()); }

    // Reads one statement; returns the line of the End statement it was, or 0.
    long Step() {
        const size_t count = lines.size();
        size_t i = static_cast<size_t>(line - 1);
        const long firstLine = line;
        // Inside a procedure only its End line counts: a statement of one line without "end" is
        // passed over unread.
        if (blocks.InProcedure() && !MentionsEnd(lines[i].text) && !ContinuesOnNextLine(lines[i].text)) {
            ++line;
            return 0;
        }
        logical.assign(WithoutContinuation(lines[i].text));
        while (ContinuesOnNextLine(lines[i].text) && i + 1 < count) {
            ++i;
            logical += ' ';
            logical += WithoutContinuation(lines[i].text);
        }
        const long lastLine = static_cast<long>(i) + 1;
        line = lastLine + 1;
        CodeStatement statement(logical);
        const bool inProcedure = blocks.InProcedure();
        // A member of a Type or Enum block is never a procedure, whatever its name (`sUB As Long`).
        const bool inBlock = blocks.Holds(statement);
        if (inProcedure) return blocks.InProcedure() ? 0 : Ended(lastLine);
        if (statement.IsBlank() || (afterProcedure && statement.IsDirective())) return 0;
        if (inBlock) {
            lastCodeLine = lastLine;
            return 0;
        }
        if (auto declaration = statement.Procedure()) {
            found.push_back({std::move(declaration->name), declaration->kind, declaration->scope, lastCodeLine + 1,
                             firstLine, 0, false});
            afterProcedure = true;
            // A procedure on one line: the line that opens it closes it.
            return blocks.InProcedure() ? 0 : Ended(lastLine);
        }
        lastCodeLine = lastLine;
        if (!afterProcedure) Declare(statement, firstLine);  // stray code between procedures declares nothing
        return 0;
    }

    // The procedure read last ends on the line.
    long Ended(long lastLine) {
        lastCodeLine = lastLine;
        found.back().endLine = lastLine;
        found.back().hasEnd = true;
        return lastLine;
    }

    void Declare(const CodeStatement& statement, long at) {
        for (DeclaredName& name : statement.Declarations()) {
            // The same name declared in both branches of an #If block is one member.
            std::string key = ToLowerAnsi(name.name) + '\x01' + static_cast<char>('0' + static_cast<int>(name.type));
            if (declared.insert(key).second) declarations.emplace_back(std::move(name.name), name.type, name.scope, at);
        }
    }
};

ProcedureIndex::ProcedureIndex(const LineStore& lines) : lineCount_(static_cast<long>(lines.size())) {
    Scan scan(lines, 0, false);
    while (!scan.AtEnd()) scan.Step();
    entries_ = std::move(scan.found);
    declarations_ = std::move(scan.declarations);
    pendingFrom_ = entries_.size();
}

long ProcedureIndex::CountOfDeclarationLines() const { return entries_.empty() ? lineCount_ : StartOf(0) - 1; }

ProcedureExtent ProcedureIndex::Extent(size_t i) const {
    const Entry& entry = entries_[i];
    const long start = StartOf(i);
    const long next = i + 1 < entries_.size() ? StartOf(i + 1) : lineCount_ + 1;
    return {entry.name, entry.kind, entry.scope, start, entry.bodyLine + Offset(i), next - start,
            entry.hasEnd ? entry.endLine + Offset(i) : 0};
}

std::optional<size_t> ProcedureIndex::IndexAt(long line) const {
    // The last procedure that starts at or above the line.
    size_t low = 0, high = entries_.size();
    while (low < high) {
        size_t middle = low + (high - low) / 2;
        if (StartOf(middle) <= line) low = middle + 1;
        else high = middle;
    }
    if (low == 0) return std::nullopt;
    const size_t i = low - 1;
    const long next = i + 1 < entries_.size() ? StartOf(i + 1) : lineCount_ + 1;
    if (line >= next) return std::nullopt;
    return i;
}

std::optional<ProcedureExtent> ProcedureIndex::AtLine(long line) const {
    auto i = IndexAt(line);
    if (!i) return std::nullopt;
    return Extent(*i);
}

std::string ProcedureIndex::Key(std::string_view name, ProcKind kind) {
    std::string key = ToLowerAnsi(name);
    key += '\x01';
    key += static_cast<char>('0' + static_cast<int>(kind));
    return key;
}

std::optional<ProcedureExtent> ProcedureIndex::Find(std::string_view name, ProcKind kind) const {
    if (byName_.empty())
        for (size_t i = 0; i < entries_.size(); ++i) byName_.try_emplace(Key(entries_[i].name, entries_[i].kind), i);
    auto it = byName_.find(Key(name, kind));
    if (it == byName_.end()) return std::nullopt;
    return Extent(it->second);
}

const std::vector<Member>& ProcedureIndex::MemberList() const {
    if (membersBuilt_) return members_;
    members_ = declarations_;
    std::unordered_set<std::string> seen;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        bool property = entry.kind != ProcKind::Proc;
        if (!seen.insert(ToLowerAnsi(entry.name) + (property ? "\x01p" : "\x01m")).second) continue;
        members_.emplace_back(entry.name, property ? MemberType::Property : MemberType::Method, entry.scope,
                              entry.bodyLine + Offset(i));
    }
    membersBuilt_ = true;
    return members_;
}

bool ProcedureIndex::PlainLine(std::string_view text) {
    return !ContinuesOnNextLine(text) && !(MentionsEnd(text) && CodeStatement(text).EndsProcedure());
}

bool ProcedureIndex::PlainLines(const LineStore& lines, long first, long last) {
    for (long line = first; line <= last; ++line)
        if (!PlainLine(lines[static_cast<size_t>(line - 1)].text)) return false;
    return true;
}

bool ProcedureIndex::InsideBody(const LineStore& lines, long first, long removed) const {
    return WithinBody(lines, first, removed) && PlainLines(lines, first, first + removed - 1);
}

bool ProcedureIndex::InsideBodyUnlessContinued(const LineStore& lines, long first, long removed,
                                               bool continued) const {
    return !continued && WithinBody(lines, first, removed);
}

bool ProcedureIndex::WithinBody(const LineStore& lines, long first, long removed) const {
    auto i = IndexAt(first);
    if (!i) return false;
    const long body = entries_[*i].bodyLine + Offset(*i);
    const long end = EndOf(*i);
    if (end == 0 || first <= body) return false;
    if (removed == 0 ? first > end : first + removed - 1 >= end) return false;
    return !ContinuesOnNextLine(lines[static_cast<size_t>(first - 2)].text);
}

void ProcedureIndex::Update(const LineStore& lines, long first, long removed, long inserted, bool insideBody) {
    Update(lines, first, removed, inserted, insideBody, insideBody && PlainLines(lines, first, first + inserted - 1));
}

void ProcedureIndex::Update(const LineStore& lines, long first, long removed, long inserted, bool insideBody,
                            bool insertedPlain) {
    const long delta = inserted - removed;
    membersBuilt_ = false;
    if (insideBody && insertedPlain) {
        const size_t holder = *IndexAt(first);
        Shift(holder + 1, delta);
        entries_[holder].endLine += delta;
        lineCount_ += delta;
        return;
    }
    // The last procedure that ends above the edit: everything up to its End line stays.
    size_t kept = 0;
    if (auto holder = IndexAt(first); holder || !entries_.empty()) {
        size_t i = holder ? *holder + 1 : (StartOf(0) > first ? 0 : entries_.size());
        while (i > 0 && !(entries_[i - 1].hasEnd && EndOf(i - 1) < first)) --i;
        kept = i;
    }
    Reread(lines, kept, kept > 0 ? EndOf(kept - 1) : 0, first + inserted - 1, delta);
}

void ProcedureIndex::Reread(const LineStore& lines, size_t kept, long after, long editEnd, long delta) {
    Scan scan(lines, after, kept > 0);
    size_t resume = entries_.size();
    while (!scan.AtEnd()) {
        const long end = scan.Step();
        if (end == 0 || end <= editEnd) continue;
        // Read with the old numbering: the old index had this End line too, so what follows is as it was.
        if (auto old = IndexAt(end - delta); old && entries_[*old].hasEnd && EndOf(*old) == end - delta) {
            resume = *old + 1;
            break;
        }
    }
    const size_t replaced = resume - kept;
    bool sameNames = replaced == scan.found.size();
    if (sameNames) {
        Shift(resume, 0);  // the replaced entries hold their line numbers as they are
        for (size_t k = 0; k < replaced; ++k) {
            Entry& entry = entries_[kept + k];
            sameNames = sameNames && entry.kind == scan.found[k].kind && entry.name == scan.found[k].name;
            entry = std::move(scan.found[k]);
        }
    } else {
        ApplyPending();
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept),
                       entries_.begin() + static_cast<std::ptrdiff_t>(resume));
        entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(kept),
                        std::make_move_iterator(scan.found.begin()), std::make_move_iterator(scan.found.end()));
        pendingFrom_ = entries_.size();
        resume = kept + scan.found.size();
    }
    Shift(resume, delta);
    if (!sameNames) byName_.clear();
    if (kept == 0) declarations_ = std::move(scan.declarations);
    lineCount_ += delta;
}

void ProcedureIndex::Shift(size_t from, long delta) {
    auto move = [](Entry& entry, long by) {
        entry.startLine += by;
        entry.bodyLine += by;
        entry.endLine += by;
    };
    // Entries between the old and the new start of the pending range take or give up its offset.
    if (from < pendingFrom_) {
        for (size_t i = from; i < pendingFrom_; ++i) move(entries_[i], -pendingBy_);
    } else {
        for (size_t i = pendingFrom_; i < from; ++i) move(entries_[i], pendingBy_);
    }
    pendingFrom_ = from;
    pendingBy_ += delta;
}

void ProcedureIndex::ApplyPending() {
    Shift(entries_.size(), 0);
    pendingBy_ = 0;
}

}  // namespace vbide
