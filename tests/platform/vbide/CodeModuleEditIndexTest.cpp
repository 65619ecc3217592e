// Edits keep the procedure index right: after every edit the module answers ProcOfLine, the
// extents, the declaration count and the members as a module read afresh from the same text.
// Edits inside a procedure's body update the index in place; the others rebuild it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/vbide/CodeModule.h"
#include "platform/vbide/Members.h"

using vbide::CodeModule;

namespace {

// Everything the index answers, as text.
std::vector<std::string> Answers(const CodeModule& module) {
    std::vector<std::string> answers{"declarations " + std::to_string(module.CountOfDeclarationLines())};
    for (long line = 1; line <= module.CountOfLines(); ++line) {
        vbide::ProcKind kind;
        std::string name = module.ProcOfLine(line, kind);
        std::string answer = std::to_string(line) + " " + name;
        if (!name.empty()) {
            answer += " " + std::to_string(static_cast<int>(kind)) + " " +
                      std::to_string(module.ProcStartLine(name, kind)) + " " +
                      std::to_string(module.ProcBodyLine(name, kind)) + " " +
                      std::to_string(module.ProcCountLines(name, kind));
        }
        answers.push_back(answer);
    }
    auto members = module.Members();
    for (long i = 1; i <= members->Count(); ++i)
        answers.push_back("member " + members->Item(i).Name() + " " + std::to_string(members->Item(i).CodeLocation()));
    return answers;
}

// The first line after a procedure's declaration, continuation lines included.
long FirstBodyLine(const CodeModule& m, const char* name) {
    long line = m.ProcBodyLine(name, vbide::ProcKind::Proc);
    while (m.Lines(line, 1).ends_with(" _")) ++line;
    return line + 1;
}

// The same text read afresh: every line ended, so that an empty last line stays a line.
std::shared_ptr<CodeModule> ReadAfresh(const CodeModule& m) {
    return CodeModule::FromText(m.CountOfLines() == 0 ? "" : m.Lines(1, m.CountOfLines()) + "\r\n");
}

struct Edit {
    const char* name;
    std::function<void(CodeModule&)> apply;
};

const std::vector<Edit> kEdits = {
    {"insert in a body", [](CodeModule& m) { m.InsertLines(8, "    y = 2"); }},
    {"insert two lines", [](CodeModule& m) { m.InsertLines(9, "    a = 1\r\n    b = 2"); }},
    {"replace a body line", [](CodeModule& m) { m.ReplaceLine(7, "    x = 3"); }},
    {"replace by two lines", [](CodeModule& m) { m.ReplaceLine(7, "    x = 4\r\n    x = 5"); }},
    {"delete body lines", [](CodeModule& m) { m.DeleteLines(8, 2); }},
    {"insert ahead of End Sub", [](CodeModule& m) { m.InsertLines(m.ProcStartLine("A", vbide::ProcKind::Proc) + 9, "    z = 0"); }},
    {"insert right after the declaration", [](CodeModule& m) { m.InsertLines(7, "    Dim y As Long"); }},
    {"insert between continued lines", [](CodeModule& m) { m.InsertLines(6, "    ByVal w As Long, _"); }},
    {"insert a declaration inside a body", [](CodeModule& m) { m.InsertLines(9, "Sub D()"); }},
    {"insert a continued line", [](CodeModule& m) { m.InsertLines(9, "    x = _"); }},
    {"replace a line by End Sub", [](CodeModule& m) { m.ReplaceLine(10, "End Sub"); }},
    {"insert a blank between procedures", [](CodeModule& m) { m.InsertLines(m.ProcStartLine("B", vbide::ProcKind::Proc), ""); }},
    {"edit the declarations", [](CodeModule& m) { m.ReplaceLine(2, "Private mTotal As Long, mMore As Long"); }},
    {"insert in the last procedure", [](CodeModule& m) { m.InsertLines(m.CountOfLines(), "    C = 1"); }},
    {"delete an End line", [](CodeModule& m) {
         long start = m.ProcStartLine("B", vbide::ProcKind::Proc);
         m.DeleteLines(start + m.ProcCountLines("B", vbide::ProcKind::Proc) - 1);
     }},
    {"append", [](CodeModule& m) { m.InsertLines(m.CountOfLines() + 1, "Sub E()\r\nEnd Sub"); }},
    {"insert in the first body again", [](CodeModule& m) { m.InsertLines(8, "    q = 1"); }},
    {"type twice in one place", [](CodeModule& m) { m.InsertLines(8, "    r = 1"); m.DeleteLines(8); m.InsertLines(8, "    r = 2"); }},
    {"insert a directive between procedures", [](CodeModule& m) { m.InsertLines(m.ProcStartLine("B", vbide::ProcKind::Proc), "#Const Q = 1"); }},
    {"insert a directive in the declarations", [](CodeModule& m) { m.InsertLines(2, "#If Q Then\r\n#End If"); }},
    {"turn a declaration into code", [](CodeModule& m) { m.ReplaceLine(m.ProcBodyLine("B", vbide::ProcKind::Proc), "    x = 1"); }},
    {"turn code into a declaration", [](CodeModule& m) { m.ReplaceLine(FirstBodyLine(m, "A") + 1, "Sub F()"); }},
    {"split a procedure in two", [](CodeModule& m) {
         m.ReplaceLines(FirstBodyLine(m, "A"), 1, {"End Sub", "", "Sub G()"});
     }},
    {"join two procedures", [](CodeModule& m) {
         long end = m.ProcBodyLine("G", vbide::ProcKind::Proc);
         m.DeleteLines(end - 2, 3);
     }},
    {"edit the declarations after edits below", [](CodeModule& m) { m.InsertLines(1, "' top"); }},
    {"continue a line onto the next procedure", [](CodeModule& m) { m.ReplaceLine(m.ProcStartLine("C", vbide::ProcKind::Get) - 1, "End Function _"); }},
    {"delete everything but the first line", [](CodeModule& m) { m.DeleteLines(2, m.CountOfLines() - 1); }},
    {"add procedures to a module that has none", [](CodeModule& m) { m.AddFromString("Sub H()\r\nEnd Sub\r\n' x\r\nSub I()\r\nEnd Sub"); }},
};

TEST(CodeModuleEditIndex, EveryEditAnswersAsTheTextReadAfresh) {
    auto module = CodeModule::FromText(
        "Option Explicit\r\nPrivate mCount As Long\r\n\r\n' about A\r\n"
        "Public Sub A(ByVal x As _\r\n    Long)\r\n    x = 1\r\n    If x Then\r\n    End If\r\nEnd Sub\r\n\r\n"
        "Private Function B() As Long\r\n    B = 2\r\nEnd Function\r\n"
        "Property Get C() As Long\r\nEnd Property\r\n");
    for (const Edit& edit : kEdits) {
        Answers(*module);  // the index exists before the edit
        try {
            edit.apply(*module);
        } catch (const std::exception& e) {
            FAIL() << edit.name << ": " << e.what() << "\n" << module->Lines(1, module->CountOfLines());
        }
        auto fresh = ReadAfresh(*module);
        EXPECT_EQ(Answers(*module), Answers(*fresh)) << "after: " << edit.name;
    }
}

// Edits drawn at random from lines that start, end and continue procedures, directives, comments
// and declarations, at random places: after each, the index answers as a fresh read. The seed is
// fixed, so a failure repeats.
TEST(CodeModuleEditIndex, RandomEditsAnswerAsTheTextReadAfresh) {
    const std::vector<std::string> vocabulary = {
        "Sub S()", "End Sub", "Function F() As Long", "End Function", "Property Get P()", "End Property",
        "#If Q Then", "#End If", "' note", "", "    x = 1", "    y = _", "Private m As Long", "Dim a, b",
        "Type T", "End Type", "Rem remark", "Public Sub Q(ByVal a As Long, _", "    sUB As Long", "Enum E",
        "End Enum"};
    auto module = CodeModule::FromText("Option Explicit\r\nSub A()\r\n    x = 1\r\nEnd Sub\r\n");
    std::mt19937 random(17);
    auto pick = [&](size_t count) { return static_cast<long>(random() % count); };
    for (int step = 0; step < 600; ++step) {
        Answers(*module);
        const long count = module->CountOfLines();
        if (count == 0) module->InsertLines(1, "Option Explicit");
        if (count == 0) continue;
        const std::string text = vocabulary[static_cast<size_t>(pick(vocabulary.size()))];
        const long line = 1 + pick(static_cast<size_t>(count));
        switch (pick(count > 3 ? 4 : 1)) {
            case 0: module->InsertLines(line, text); break;
            case 1: module->ReplaceLine(line, text); break;
            case 2: module->DeleteLines(line, std::min(count - line + 1, 1 + pick(3))); break;
            default: module->ReplaceLines(line, std::min(count - line + 1, 1 + pick(2)), {text, text}); break;
        }
        auto fresh = ReadAfresh(*module);
        ASSERT_EQ(Answers(*module), Answers(*fresh)) << "step " << step;
    }
}

// ReplaceTexts at random places, with texts from the vocabulary and texts of other lines of the
// module read where they are (as the line numbering hands them back): each line gets the text
// asked for, whatever the lines it was read from became, and the index answers as a fresh read.
TEST(CodeModuleEditIndex, TextsReplacedInPlaceAnswerAsTheTextReadAfresh) {
    const std::vector<std::string> vocabulary = {"Sub S()", "End Sub", "    x = 1", "    y = _", "' note", "",
                                                 "#If Q Then", "Function F()", "End Function", "0001     x = 2"};
    auto module = CodeModule::FromText("Option Explicit\r\nSub A()\r\n    x = 1\r\n    y = 2\r\nEnd Sub\r\n"
                                       "Sub B()\r\n    z = 3\r\nEnd Sub\r\n");
    std::mt19937 random(29);
    auto pick = [&](size_t count) { return static_cast<size_t>(random() % count); };
    for (int step = 0; step < 400; ++step) {
        Answers(*module);
        const long count = module->CountOfLines();
        const std::vector<std::string_view> now = module->LineTexts(1, count);
        const long start = 1 + static_cast<long>(pick(static_cast<size_t>(count)));
        const size_t run = std::min(static_cast<size_t>(count - start + 1), 1 + pick(4));
        std::vector<std::string_view> texts;
        std::vector<std::string> expected;
        for (size_t i = 0; i < run; ++i) {
            texts.push_back(pick(2) ? std::string_view(vocabulary[pick(vocabulary.size())]) : now[pick(now.size())]);
            expected.emplace_back(texts.back());
        }
        module->ReplaceTexts(start, texts);
        ASSERT_EQ(module->CountOfLines(), count) << "step " << step;
        for (size_t i = 0; i < run; ++i)
            ASSERT_EQ(module->Lines(start + static_cast<long>(i), 1), expected[i]) << "step " << step;
        auto fresh = ReadAfresh(*module);
        ASSERT_EQ(Answers(*module), Answers(*fresh)) << "step " << step;
    }
}

// A line is looked at for "End" sixteen places at a time: an End line, or a text that only
// mentions "end", with the word at every place against those sixteen (in the first window, a
// later one and the last one, which overlaps the one before it) and in lines shorter than a
// window, is told apart alike when read and when given by an edit.
TEST(CodeModuleEditIndex, EndLinesAtEveryPlaceInALine) {
    const std::vector<std::string> texts = {"End Sub", "end sub", "eNd SUB", "x: End Sub", "' End Sub",
                                            "x = \"End Sub\"", "Send", "n", "en", "End", "E", "nd"};
    for (const std::string& text : texts) {
        for (size_t blanks = 0; blanks <= 40; ++blanks) {
            const std::string line = std::string(blanks, ' ') + text;
            auto read = CodeModule::FromText("Sub A()\r\n    x = 1\r\n" + line + "\r\n    y = 2\r\nEnd Sub\r\n");
            auto edited = CodeModule::FromText("Sub A()\r\n    x = 1\r\n    z = 0\r\n    y = 2\r\nEnd Sub\r\n");
            Answers(*edited);  // the index exists before the edit
            const std::string_view replacement = line;
            edited->ReplaceTexts(3, std::span(&replacement, 1));
            EXPECT_EQ(Answers(*edited), Answers(*read)) << "line \"" << line << "\"";
            EXPECT_EQ(Answers(*read), Answers(*ReadAfresh(*read))) << "line \"" << line << "\"";
        }
    }
    // An End line in any place ends its procedure: the next one is found after it.
    for (size_t blanks = 0; blanks <= 17; ++blanks) {
        auto module = CodeModule::FromText("Sub A()\r\n    x = 1\r\n" + std::string(blanks, ' ') +
                                           "End Sub\r\n\r\nSub B()\r\nEnd Sub\r\n");
        vbide::ProcKind kind;
        EXPECT_EQ(module->ProcOfLine(3, kind), "A") << blanks << " blanks";
        EXPECT_EQ(module->ProcOfLine(6, kind), "B") << blanks << " blanks";
        EXPECT_EQ(module->ProcBodyLine("B", vbide::ProcKind::Proc), 5) << blanks << " blanks";
    }
}

}  // namespace
