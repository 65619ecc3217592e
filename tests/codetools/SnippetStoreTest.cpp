// The snippet store on a real settings database made by the schema step.
#include <gtest/gtest.h>

#include <filesystem>

#include "codetools/SnippetStore.h"
#include "codetools/SnippetTables.h"
#include "datasource/DataSourceFixture.h"
#include "host/basMain.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Error.h"

namespace {

// The stores and Execute all work on the one file at DatabasePath, so a change made by plain SQL
// shows in what the stores read next. The path is read while the fixture object is built, after
// the base class constructor and before any SetUp, so it has to be in place by then.
class SnippetStoreTest : public qvtest::DataSourceFixture {
protected:
    void Execute(const std::string& sql) {
        auto db = qv::SnippetTables::OpenSettingsDatabase(qv::basMain::DatabasePath);
        db->Execute(sql);
        db->Close();
    }
    qv::SnippetStore codeInsert{qv::snippetkind::CodeInsert, qv::basMain::DatabasePath};
    qv::SnippetStore quickCode{qv::snippetkind::QuickCode, qv::basMain::DatabasePath};
    qv::SnippetStore controlCode{qv::snippetkind::ControlCode, qv::basMain::DatabasePath};
};

TEST_F(SnippetStoreTest, ANewDatabaseHoldsTheStartingRows) {
    EXPECT_EQ(codeInsert.Titles(), std::vector<std::string>{qv::SnippetTables::HeaderCommentTitle});
    EXPECT_EQ(quickCode.Titles().size(), 1u);
    // This lookup and the next spell the control class differently in case, and both have to find
    // it.
    EXPECT_EQ(controlCode.TitlesOf("vb.textbox").size(), 1u);
    EXPECT_EQ(qv::SnippetStore::DefaultsOf(qv::basMain::DatabasePath, "VB.TextBox").defaultProperty, "Text");
}

TEST_F(SnippetStoreTest, TitlesWithQuotesAreListedFoundAndDeleted) {
    Execute("DELETE FROM tblCodeInsert");
    EXPECT_TRUE(codeInsert.Titles().empty());
    for (const std::string title : {"Bob's header", "The \"main\" loop", "x' OR '1'='1"}) codeInsert.Add(title);
    // This order is that of adding as well as alphabetical, so the test does not tell which of the
    // two Titles keeps.
    EXPECT_EQ(codeInsert.Titles(), (std::vector<std::string>{"Bob's header", "The \"main\" loop", "x' OR '1'='1"}));
    EXPECT_TRUE(codeInsert.Read("The \"main\" loop").has_value());
    // Pasted unescaped between single quotes, this title would turn the condition into Title = 'x'
    // OR '1'='1', which matches each row. The two expectations that follow would then fail, as the
    // other titles would be gone too.
    EXPECT_TRUE(codeInsert.Delete("x' OR '1'='1"));
    EXPECT_TRUE(codeInsert.Delete("Bob's header"));
    EXPECT_EQ(codeInsert.Titles(), std::vector<std::string>{"The \"main\" loop"});
    EXPECT_FALSE(codeInsert.Delete("Bob's header"));  // gone already: nothing deleted
}

TEST_F(SnippetStoreTest, TitlesDifferingInCaseAreOneTitle) {
    quickCode.Add("Log");
    try {
        quickCode.Add("log");
        ADD_FAILURE() << "a second title in another case was added";
    } catch (const vb::Error& error) {
        // The refusal must carry this number; an exception other than vb::Error is not caught here
        // and fails the test as well.
        EXPECT_EQ(error.Number(), 3022);
    }
    EXPECT_TRUE(quickCode.Read("LOG").has_value());
    EXPECT_TRUE(quickCode.Delete("lOg"));
    EXPECT_FALSE(quickCode.Read("Log").has_value());
}

TEST_F(SnippetStoreTest, ANewRowReadsAsEmptyTextsAndFalse) {
    controlCode.Add("Fresh");
    auto snippet = controlCode.Read("Fresh");
    ASSERT_TRUE(snippet.has_value());
    EXPECT_EQ(snippet->Text("Code"), "");
    EXPECT_EQ(snippet->Text("ProgID"), "");
    EXPECT_FALSE(snippet->Flag("DeclareVariables"));
    codeInsert.Add("Fresh");
    auto insert = codeInsert.Read("Fresh");
    ASSERT_TRUE(insert.has_value());
    EXPECT_EQ(insert->Text("PositionDeclarations"), "");
    // The row is read afresh after this update, because the snippet read above dates from before
    // it.
    Execute("UPDATE tblControlCode SET DeclareVariables = 1 WHERE Title = 'Fresh'");
    EXPECT_TRUE(controlCode.Read("Fresh")->Flag("DeclareVariables"));  // 1 reads as True, as -1 does
}

TEST_F(SnippetStoreTest, DefaultsOfAControlClass) {
    // This row has an empty property and a Null type, and both must give the same fallbacks, Value
    // and Variant, as My.Missing, which has no row at all.
    Execute("INSERT INTO tblControlDefaultProperty (ProgID, DefaultProperty, VariableType) VALUES ('My.Grid', '', Null)");
    Execute("INSERT INTO tblControlDefaultProperty (ProgID, DefaultProperty, VariableType) VALUES ('My.Twice', 'First', 'Long')");
    // A second row for one ProgID is allowed in the table, and the row inserted first must win:
    // my.twice gives First and Long, whatever the case it is asked in.
    Execute("INSERT INTO tblControlDefaultProperty (ProgID, DefaultProperty, VariableType) VALUES ('My.Twice', 'Second', 'String')");
    const struct {
        const char* progId;
        const char* property;
        const char* type;
    } cases[] = {{"My.Grid", "Value", "Variant"}, {"My.Missing", "Value", "Variant"}, {"my.twice", "First", "Long"}};
    for (const auto& c : cases) {
        qv::ControlDefaults defaults = qv::SnippetStore::DefaultsOf(qv::basMain::DatabasePath, c.progId);
        EXPECT_EQ(defaults.defaultProperty, c.property) << c.progId;
        EXPECT_EQ(defaults.variableType, c.type) << c.progId;
    }
}

TEST_F(SnippetStoreTest, ADatabaseThatCannotBeOpenedRaises) {
    // A directory takes the database's name, so the path exists but cannot be opened as a file.
    std::filesystem::create_directory(folder.File("NotADatabase.mdb"));
    // Building the store stands outside the EXPECT_THROW checks, so it must not raise by itself;
    // the error is due when Titles or Add is called.
    qv::SnippetStore broken{qv::snippetkind::CodeInsert, folder.File("NotADatabase.mdb")};
    EXPECT_THROW(broken.Titles(), vb::Error);
    EXPECT_THROW(broken.Add("x"), vb::Error);
}

}  // namespace
