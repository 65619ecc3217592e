#include "codetools/BlockTables.h"

#include <array>

#include "codetools/CompleterLine.h"
#include "platform/vb/Strings.h"

namespace qv {

namespace {

constexpr std::array<BlockOpener, 8> kOpeners{{
    {"If", true, ClosedTest::Balance, "IF", "end if", "{tab}", 1},
    {"While", false, ClosedTest::Balance, "WHILE", "wend", "{tab}", 1},
    {"Do", false, ClosedTest::Balance, "DO", "loop", "{tab}", 1},
    {"Select", false, ClosedTest::Balance, "SELECT", "\tcase else\r\n{indent}end select",
     "{tab}case ", 6},
    {"With", false, ClosedTest::Balance, "WITH", "End With", "{tab}", 1},
    {"For", false, ClosedTest::ForNext, "", "Next {var}", "{tab}", 1},
    {"Enum", false, ClosedTest::Balance, "ENUM", "End {word}", "{tab}", 1},
    {"Type", false, ClosedTest::Balance, "TYPE", "End {word}", "{tab}", 1},
}};

constexpr std::array<BlockKind, 7> kKinds{{
    {"IF", "If", true, "End If", CloserMatch::Statement},
    {"WHILE", "While", false, "Wend", CloserMatch::FirstWord},
    {"DO", "Do", false, "Loop", CloserMatch::FirstWord},
    {"SELECT", "Select", false, "End Select", CloserMatch::Statement},
    {"WITH", "With", false, "End With", CloserMatch::Statement},
    {"TYPE", "Type", false, "End Type", CloserMatch::Statement},
    {"ENUM", "Enum", false, "End Enum", CloserMatch::Statement},
}};

}  // namespace

std::span<const BlockOpener> BlockTables::Openers() { return kOpeners; }
std::span<const BlockKind> BlockTables::Kinds() { return kKinds; }

const BlockOpener* BlockTables::OpenerFor(const CompleterLine& line) {
    for (const BlockOpener& opener : kOpeners)
        if (line.FirstWordIs(opener.firstWord)) return &opener;
    return nullptr;
}

const BlockKind* BlockTables::Kind(std::string_view kind) {
    for (const BlockKind& row : kKinds)
        if (kind == row.kind) return &row;
    return nullptr;
}

bool BlockTables::IsOpener(const BlockKind& kind, const CompleterLine& line) {
    return line.FirstWordIs(kind.opener) && (!kind.openerNeedsBlockIf || line.IsBlockIf());
}

bool BlockTables::IsCloser(const BlockKind& kind, const CompleterLine& line) {
    return kind.closerMatch == CloserMatch::Statement ? line.StatementIs(kind.closer)
                                                      : line.FirstWordIs(kind.closer);
}

std::string BlockTables::ClosingText(const BlockOpener& opener, const std::string& indent,
                                     const std::string& word, const std::string& variable) {
    std::string text = vb::Replace(opener.text, "{indent}", indent);
    text = vb::Replace(text, "{word}", word);
    return vb::Replace(text, "{var}", variable);
}

}  // namespace qv
