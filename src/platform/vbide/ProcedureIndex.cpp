#include "platform/vbide/ProcedureIndex.h"

#include <algorithm>

#include "platform/vbide/AnsiText.h"
#include "platform/vbide/CodeStatement.h"

namespace vbide {

ProcedureIndex::ProcedureIndex(const std::vector<CodeLine>& lines) {
    const size_t count = lines.size();
    long lastCodeLine = 0;  // last line outside procedures that holds code
    bool inProcedure = false;
    bool inTypeOrEnum = false;
    std::string logical;
    std::unordered_set<std::string> declared;
    for (size_t i = 0; i < count; ++i) {
        const long firstLine = static_cast<long>(i) + 1;
        logical.assign(WithoutContinuation(lines[i].text));
        while (ContinuesOnNextLine(lines[i].text) && i + 1 < count) {
            ++i;
            logical += ' ';
            logical += WithoutContinuation(lines[i].text);
        }
        const long lastLine = static_cast<long>(i) + 1;
        CodeStatement statement(logical);
        if (inProcedure) {
            if (statement.EndsProcedure()) {
                inProcedure = false;
                lastCodeLine = lastLine;
                procedures_.back().endLine = lastLine;
            }
            continue;
        }
        if (statement.IsBlank()) continue;
        if (auto declaration = statement.Procedure()) {
            procedures_.push_back({std::move(declaration->name), declaration->kind, declaration->scope,
                                   lastCodeLine + 1, firstLine, 0});
            inProcedure = true;
            continue;
        }
        lastCodeLine = lastLine;
        if (!procedures_.empty()) continue;  // stray code between procedures declares nothing
        if (inTypeOrEnum) {
            inTypeOrEnum = !statement.ClosesTypeOrEnum();
        } else if (statement.OpensTypeOrEnum()) {
            inTypeOrEnum = true;
        } else {
            AddDeclarations(statement, firstLine, declared);
        }
    }
    const long total = static_cast<long>(count);
    for (size_t k = 0; k < procedures_.size(); ++k) {
        long end = k + 1 < procedures_.size() ? procedures_[k + 1].startLine - 1 : total;
        procedures_[k].countLines = end - procedures_[k].startLine + 1;
        byName_.try_emplace(Key(procedures_[k].name, procedures_[k].kind), k);
    }
    declarationLines_ = procedures_.empty() ? total : procedures_.front().startLine - 1;
    AddProcedureMembers();
}

void ProcedureIndex::AddDeclarations(const CodeStatement& statement, long line,
                                     std::unordered_set<std::string>& seen) {
    for (DeclaredName& name : statement.Declarations()) {
        // The same name declared in both branches of an #If block is one member.
        std::string key = ToLowerAnsi(name.name) + '\x01' + static_cast<char>('0' + static_cast<int>(name.type));
        if (seen.insert(key).second) members_.emplace_back(std::move(name.name), name.type, name.scope, line);
    }
}

void ProcedureIndex::AddProcedureMembers() {
    std::unordered_set<std::string> seen;
    for (const ProcedureExtent& procedure : procedures_) {
        bool property = procedure.kind != ProcKind::Proc;
        std::string key = ToLowerAnsi(procedure.name) + (property ? "\x01p" : "\x01m");
        if (!seen.insert(key).second) continue;
        members_.emplace_back(procedure.name, property ? MemberType::Property : MemberType::Method,
                              procedure.scope, procedure.bodyLine);
    }
}

bool ProcedureIndex::InsideBody(const std::vector<CodeLine>& lines, long first, long last) const {
    const ProcedureExtent* procedure = AtLine(first);
    if (!procedure || first <= procedure->bodyLine || procedure->endLine == 0) return false;
    if (last < first ? first > procedure->endLine : last >= procedure->endLine) return false;
    return !ContinuesOnNextLine(lines[static_cast<size_t>(first - 2)].text) && PlainLines(lines, first, last);
}

bool ProcedureIndex::PlainLines(const std::vector<CodeLine>& lines, long first, long last) {
    for (long line = first; line <= last; ++line) {
        std::string_view text = lines[static_cast<size_t>(line - 1)].text;
        if (ContinuesOnNextLine(text) || CodeStatement(text).EndsProcedure()) return false;
    }
    return true;
}

void ProcedureIndex::Shift(long first, long delta) {
    if (delta == 0) return;
    for (ProcedureExtent& procedure : procedures_) {
        if (procedure.startLine > first) {
            procedure.startLine += delta;
            procedure.bodyLine += delta;
        } else if (procedure.startLine + procedure.countLines <= first) {
            continue;
        } else {
            procedure.countLines += delta;
        }
        if (procedure.endLine != 0) procedure.endLine += delta;
    }
    for (Member& member : members_) {
        if (member.CodeLocation() > first)
            member = Member(member.Name(), member.Type(), member.Scope(), member.CodeLocation() + delta);
    }
}

std::string ProcedureIndex::Key(std::string_view name, ProcKind kind) {
    std::string key = ToLowerAnsi(name);
    key += '\x01';
    key += static_cast<char>('0' + static_cast<int>(kind));
    return key;
}

const ProcedureExtent* ProcedureIndex::Find(std::string_view name, ProcKind kind) const {
    auto it = byName_.find(Key(name, kind));
    return it == byName_.end() ? nullptr : &procedures_[it->second];
}

const ProcedureExtent* ProcedureIndex::AtLine(long line) const {
    auto after = std::upper_bound(procedures_.begin(), procedures_.end(), line,
                                  [](long l, const ProcedureExtent& p) { return l < p.startLine; });
    if (after == procedures_.begin()) return nullptr;
    const ProcedureExtent& procedure = *(after - 1);
    return line < procedure.startLine + procedure.countLines ? &procedure : nullptr;
}

}  // namespace vbide
