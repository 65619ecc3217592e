// The connection-test window on real connections (SQLite, the PostgreSQL server through ODBC with
// a wrong password) and the password dialog, shown modally as the DAO picker shows it.
#include <gtest/gtest.h>

#include "datasource/DataSourceFixture.h"
#include "datasource/frmConnectionTest.h"
#include "datasource/frmLogin.h"
#include "host/ToolDialogs.h"
#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/shell/Environment.h"
#include "platform/ui/Keys.h"
#include "platform/vb/Strings.h"

namespace qv {
namespace {

// ErrorList writes this line before each error block and once more at the end, so two errors give
// three rules and an empty error list gives exactly one. The \r\n is part of the constant and
// therefore counts in kRule.size().
const std::string kRule = "-------------------------------------\r\n";

class ConnectionWindowsTest : public qvtest::DataSourceFixture {
protected:
    // Both windows are reached through Shared(), so the test does not own them. They are
    // unregistered by form name before the base fixture puts back the registry, the clock and the
    // database path.
    ~ConnectionWindowsTest() override {
        ToolDialogs::Unregister(frmConnectionTest::FormName);
        ToolDialogs::Unregister(frmLogin::FormName);
    }
};

TEST_F(ConnectionWindowsTest, AStringThatOpensSaysSoAndLeavesTheCaption) {
    std::string path = folder.File("Sample.db");
    adotest::CreateSampleSqlite(path);
    frmConnectionTest& window = frmConnectionTest::Shared();
    window.ConnectionTest("Provider=Quorvanta.SQLite;Data Source=" + path);
    EXPECT_TRUE(window.Visible());
    EXPECT_EQ(window.txtResult.Text(), "Connection OK !");
    EXPECT_EQ(window.Caption(), "Test ADO Connection");
}

TEST_F(ConnectionWindowsTest, TheErrorListHasOneBlockPerErrorObject) {
    // The connection is created but not opened, and its errors are added by hand, so the layout is
    // checked without any provider.
    auto connection = ado::Connection::Create();
    EXPECT_EQ(frmConnectionTest::ErrorList(*connection), kRule);
    // The block prints number, native number, description and source under their labels. The
    // number comes out as a signed decimal, minus sign included, and the empty last field leaves
    // no line behind.
    connection->Errors().Add({-2147467259, 7, "First", "Provider", ""});
    connection->Errors().Add({3709, 0, "Second", "ADODB.Connection", ""});
    EXPECT_EQ(frmConnectionTest::ErrorList(*connection),
              kRule + "Error:\t\t1\r\nNumber #:\t-2147467259\r\nNative #:\t7\r\n"
                      "Description:\tFirst\r\nSource:\t\tProvider\r\n\r\n" +
              kRule + "Error:\t\t2\r\nNumber #:\t3709\r\nNative #:\t0\r\n"
                      "Description:\tSecond\r\nSource:\t\tADODB.Connection\r\n\r\n" + kRule);
}

TEST_F(ConnectionWindowsTest, AFailedTestWithoutErrorObjectsShowsTheErrorThatEndedIt) {
    frmConnectionTest& window = frmConnectionTest::Shared();
    window.ConnectionTest("Provider=No.Such.Provider;Data Source=x");
    EXPECT_EQ(window.Caption(), "ADO Connection Error(s)");
    const std::string& text = window.txtResult.Text();
    // rfind with start position 0 can match only at index 0, so this means "starts with". The
    // error number after the tab is left open.
    EXPECT_EQ(text.rfind(kRule + "Error:\t\t1\r\nNumber #:\t", 0), 0u) << text;
    EXPECT_NE(text.find("Native #:\t"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - kRule.size()), kRule);
    // The caret stands behind the last character, so SelStart equals the length of the text.
    EXPECT_EQ(window.txtResult.SelStart(), static_cast<long>(text.size()));
}

TEST_F(ConnectionWindowsTest, AWrongPostgresPasswordListsTheDriversErrors) {
    std::string why;
    if (!adotest::PostgresAvailable(why)) GTEST_SKIP() << why;
    // Only the password is swapped in an otherwise working string, so the server is reached and it
    // is the login that fails.
    std::string connect = vb::Replace(adotest::PostgresConnectionString("postgres"),
                                      "PWD=quorvanta-test", "PWD=wrong");
    frmConnectionTest& window = frmConnectionTest::Shared();
    window.ConnectionTest(connect);
    EXPECT_EQ(window.Caption(), "ADO Connection Error(s)");
    EXPECT_NE(window.txtResult.Text().find("password authentication failed"), std::string::npos)
        << window.txtResult.Text();
    // A second test in the open window replaces the text.
    std::string path = folder.File("Sample.db");
    adotest::CreateSampleSqlite(path);
    window.ConnectionTest("Provider=Quorvanta.SQLite;Data Source=" + path);
    // The whole text is compared, so a leftover of the earlier error list would fail here.
    EXPECT_EQ(window.txtResult.Text(), "Connection OK !");
}

TEST_F(ConnectionWindowsTest, ConnectionErrorsShowsTheListModally) {
    auto connection = ado::Connection::Create();
    connection->Errors().Add({3709, 0, "Closed", "ADODB.Connection", ""});
    // The expectation has to be queued before ConnectionErrors runs, because that call shows the
    // window modally and the lambda acts as the user meanwhile. The caption here has no "(s)",
    // unlike the one a failed ConnectionTest sets.
    prompts.ExpectModal("frmConnectionTest", [](ui::Form& form) {
        auto& window = static_cast<frmConnectionTest&>(form);
        EXPECT_EQ(window.Caption(), "ADO Connection Error");
        EXPECT_NE(window.txtResult.Text().find("Description:\tClosed\r\n"), std::string::npos);
        form.CloseBox();
    });
    frmConnectionTest::Shared().ConnectionErrors(*connection);
    EXPECT_TRUE(prompts.Verify());
}

TEST_F(ConnectionWindowsTest, TheLoginKeepsItsTextsAndCancelLeavesOKFalse) {
    frmLogin& login = frmLogin::Shared();
    prompts.ExpectModal("frmLogin", [](ui::Form& form) {
        auto& dialog = static_cast<frmLogin&>(form);
        EXPECT_EQ(dialog.txtUserName.Text(), shell::UserName());
        // A std::string can carry an embedded NUL, which a comparison with an equally affected
        // name would not reveal, hence the separate search.
        EXPECT_EQ(dialog.txtUserName.Text().find('\0'), std::string::npos);
        EXPECT_EQ(dialog.txtPassword.Text(), "");
        EXPECT_EQ(dialog.txtPassword.PasswordChar(), "*");
        dialog.txtUserName.SetText("admin");
        dialog.txtPassword.SetText("s3cret");
        form.SendKey(ui::key::Return);  // OK is the default button
    });
    login.Show(ui::showmode::Modal);
    EXPECT_TRUE(login.OK);
    // The same login object is shown again with OK still true from the first round, so Cancel has
    // to set it back to false while both texts stay.
    prompts.ExpectModal("frmLogin", [](ui::Form& form) {
        auto& dialog = static_cast<frmLogin&>(form);
        EXPECT_EQ(dialog.txtUserName.Text(), "admin");  // kept from the first showing
        EXPECT_EQ(dialog.txtPassword.Text(), "s3cret");
        form.SendKey(ui::key::Escape);  // Cancel
    });
    login.Show(ui::showmode::Modal);
    EXPECT_FALSE(login.OK);
    EXPECT_TRUE(prompts.Verify());
}

}  // namespace
}  // namespace qv
