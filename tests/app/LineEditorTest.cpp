// The prompt's line editor: what Tab puts in place of a word, and a history file it cannot use.
#include "app/LineEditor.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

TEST(LineEditorTest, TabPutsTheOneCandidateOrTheLongerSharedStart) {
    struct Case {
        std::string word;
        std::vector<std::string> candidates;
        std::optional<std::string> replacement;  // none: the candidates are listed
    };
    for (const Case& c : std::vector<Case>{
             {"mod", {"modSample"}, "modSample "},
             {"Sam", {"Sample/"}, "Sample/"},  // a folder goes on without a blank
             {"c", {"clsCustomer", "clsCustomers"}, "clsCustomer"},
             {"C", {"clsA", "CLSB"}, "cls"},  // letter case aside, in the first one's letters
             {"cls", {"clsA", "clsB"}, std::nullopt},
             {"x", {}, std::nullopt},
         }) {
        EXPECT_EQ(app::LineEditor::Replacement(c.word, c.candidates), c.replacement) << c.word;
    }
}

TEST(LineEditorTest, AHistoryFileItCannotReadIsLeftAloneWithOneWarning) {
    qvtest::TempFolder temp;
    const std::string foreign = "a history of another program\nkept here\n";
    temp.Write("history", foreign);
    std::ostringstream warnings;
    {
        app::LineEditor editor([](const std::string&, size_t) { return app::LineEditor::Candidates{}; },
                               temp.File("history"), warnings);
    }
    EXPECT_NE(warnings.str().find("cannot be read; this run keeps no history."), std::string::npos) << warnings.str();
    EXPECT_EQ(warnings.str().find('\n'), warnings.str().size() - 1) << "one warning";
    EXPECT_EQ(temp.Read("history"), foreign);
}

}  // namespace
