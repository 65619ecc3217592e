// The add-in's error report at the session's prompt: printed each time one opens, with the
// answers it takes, and answered by `answer` and `cancel` as a message box is.
#include "app/SessionPrompts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/CommandSource.h"
#include "app/Session.h"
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

}  // namespace
