// The add-in's error report at the session's prompt: printed each time one opens, with the
// answers it takes, and answered by `answer` and `cancel` as a message box is.
#include "app/SessionPrompts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/CommandSource.h"
#include "app/Session.h"
#include "platform/ui/Interaction.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace {

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST(SessionPromptsTest, EachErrorReportIsPrintedAndAnsweredByAnswerOrCancel) {
    qvtest::TempFolder temp;
    const std::string home = temp.File("addin");
    std::filesystem::create_directories(home);
    qvtest::ScopedEnv addinHome{"QUORVANTA_HOME", home.c_str()};
    std::istringstream input("answer Frob\nanswer Continue\ncancel\n");
    app::CommandSource source(input, "terminal", true);
    std::ostringstream out;
    app::Session session(source, out);
    session.Start("");

    EXPECT_TRUE(session.Addin().ErrorReport("modOrders", "OrdersRead", 12, 3021, "No current record."));
    EXPECT_FALSE(session.Addin().ErrorReport("modOrders", "OrdersWrite", 40, 3022, "The changes were not made."));
    const std::string text = out.str();
    EXPECT_EQ(Count(text, "Form frmError"), 2u) << "the second report is printed too: " << text;
    EXPECT_EQ(Count(text, "Answer the report with answer \"Email support\", answer Continue, answer Cancel or cancel.\n"), 2u)
        << text;
    EXPECT_NE(text.find("Error: Dialog frmError has no button \"Frob\" (its answers: Email support, Continue, Cancel)."),
              std::string::npos) << text;
    EXPECT_NE(text.find("OrdersWrite"), std::string::npos) << text;
}

// An answer with a quote left open, bare or after `answer`, is refused at the terminal and the
// question is asked again, whatever kind of question it is; so is such a command line at the
// prompt. In a script the same line fails the script, and the question is cancelled.
TEST(SessionPromptsTest, AnUnclosedQuoteIsRefusedAndTheQuestionAskedAgain) {
    qvtest::TempFolder temp;
    const std::string home = temp.File("addin");
    std::filesystem::create_directories(home);
    qvtest::ScopedEnv addinHome{"QUORVANTA_HOME", home.c_str()};
    const std::string refused = "A quoted word has no closing quote. Please answer again, or cancel.\n";
    {
        std::istringstream input(
            "set \"txtFind abc\n"
            "answer \"Yes\nYes\n"                                    // a message box
            "\"Orders\nanswer \"Order \"\"Details\nanswer \"Order Details\"\n"  // a text question
            "\"sa secret\nanswer \"\"\"sa\"\nanswer sa secret\n");        // the login question
        app::CommandSource source(input, "terminal", true);
        std::ostringstream out;
        app::Session session(source, out);
        session.Start("");
        EXPECT_TRUE(session.Step());
        EXPECT_EQ(ui::MsgBox("Save the changes?", ui::msgbox::YesNo), ui::msgbox::Yes);
        EXPECT_EQ(ui::InputBox("Table name?"), "Order Details");
        const auto login = ui::AskLogin("Orders.mdb", "sa");
        ASSERT_TRUE(login.has_value());
        EXPECT_EQ(login->userName, "sa");
        EXPECT_EQ(login->password, "secret");
        EXPECT_FALSE(session.Failed());
        const std::string text = out.str();
        EXPECT_NE(text.find("Error: A quoted word has no closing quote.\n"), std::string::npos) << text;
        EXPECT_EQ(Count(text, refused), 4u) << text;
        EXPECT_EQ(Count(text, "Save the changes?"), 2u) << text;
        EXPECT_EQ(Count(text, "Table name?"), 3u) << text;
        EXPECT_NE(text.find("Please answer a user name and a password, or cancel.\n"), std::string::npos) << text;
    }
    {
        std::istringstream input("answer \"Yes\nanswer Yes\n");
        app::CommandSource source(input, "tour.qvs", false);
        std::ostringstream out;
        app::Session session(source, out);
        session.Start("");
        EXPECT_EQ(ui::MsgBox("Save the changes?", ui::msgbox::YesNo), ui::msgbox::No);
        EXPECT_TRUE(session.Failed());
        EXPECT_NE(out.str().find("tour.qvs:1: A quoted word has no closing quote.\n"), std::string::npos) << out.str();
    }
}

}  // namespace
