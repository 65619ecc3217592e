/*
 * Drives the data link dialogue without a screen. Each test queues the answers a user would give,
 * calls DataLinks, and then has Verify confirm that the script was followed. An empty answer
 * stands for Cancel, a string for a confirmed link.
 */
#include "platform/ado/DataLinks.h"

#include <gtest/gtest.h>

#include "AdoTestSupport.h"
#include "platform/ui/ScriptedPrompts.h"

namespace {

class DataLinksPrompt : public testing::Test {
protected:
    void SetUp() override {
        adotest::CreateSampleSqlite(folder.File("a.db"));
        good = "Provider=Quorvanta.SQLite;Data Source=" + folder.File("a.db");
    }

    adotest::TempFolder folder;
    std::string good;
    // A failure reported by the script becomes a failure of the running test.
    ui::ScriptedPrompts prompts{[](const std::string& failure) { ADD_FAILURE() << failure; }};
    // Declared after prompts, which it refers to, so it is destroyed first.
    ui::ScopedPrompts installed{prompts};
};

TEST_F(DataLinksPrompt, CancellingANewLinkGivesNothing) {
    prompts.ExpectDataLink(std::nullopt);
    EXPECT_EQ(ado::DataLinks().PromptNew(), nullptr);
    EXPECT_TRUE(prompts.Verify());
}

TEST_F(DataLinksPrompt, AStringThatDoesNotOpenIsExplainedAndAskedAgain) {
    prompts.ExpectDataLink("Provider=Nowhere.Provider;Data Source=x")
        .ExpectMsgBox("Provider cannot be found", ui::msgbox::OK)
        .ExpectDataLink(good);
    auto connection = ado::DataLinks().PromptNew();
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->ConnectionString(), good);
    // The connection handed back carries the accepted string but is not open; opening it is left
    // to the caller.
    EXPECT_EQ(connection->State(), ado::adStateClosed);
    EXPECT_TRUE(prompts.Verify());
}

TEST_F(DataLinksPrompt, EditChangesTheStringOnlyWhenConfirmed) {
    auto connection = ado::Connection::Create();
    connection->SetConnectionString("Provider=Quorvanta.SQLite;Data Source=old.db");
    prompts.ExpectDataLink(std::nullopt).ExpectDataLink(good);
    ado::DataLinks links;
    EXPECT_FALSE(links.PromptEdit(*connection));
    EXPECT_EQ(connection->ConnectionString(), "Provider=Quorvanta.SQLite;Data Source=old.db");
    EXPECT_TRUE(links.PromptEdit(*connection));
    EXPECT_EQ(connection->ConnectionString(), good);
    EXPECT_TRUE(prompts.Verify());
}

}  // namespace
