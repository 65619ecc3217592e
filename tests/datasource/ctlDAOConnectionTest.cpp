// The DAO database picker on real files: databases made through the DAO stand-in (one with a
// password, one held exclusively), the Jet samples, a copy with a lock file beside it, a text
// file named .mdb, and Access's recent files in a registry hive of the test's own.
#include "datasource/ctlDAOConnection.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "datasource/DataSourceFixture.h"
#include "datasource/frmLogin.h"
#include "host/ToolDialogs.h"
#include "host/ctlBrowse.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/JetPasswordHeader.h"
#include "platform/ui/Form.h"
#include "platform/vb/CodePage.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

std::string Database(const qvtest::TempFolder& folder, const std::string& name, const std::string& password = {}) {
    auto db = dao::DBEngine().CreateDatabase(folder.File(name));
    db->Execute("CREATE TABLE Customers (Name TEXT(50))");
    if (!password.empty()) db->NewPassword("", password);
    db->Close();
    return folder.File(name);
}

class ctlDAOConnectionTest : public qvtest::DataSourceFixture {
protected:
    ctlDAOConnectionTest() {
        picker.Refresh();  // as the host does: the browse button then asks for Access databases
        picker.OnDatabaseError.Connect([this](const std::string& text, long) { events.push_back("Error " + text); });
        picker.OnDatabaseSelected.Connect([this](const std::string& path) { events.push_back("Selected " + path); });
        picker.OnNoDatabases.Connect([this] { events.push_back("NoDatabases"); });
    }
    ~ctlDAOConnectionTest() override { ToolDialogs::Unregister(frmLogin::FormName); }

    // Browses to `path`; `logins` are the password dialog's answers, in the order asked.
    void Browse(const std::string& path, const std::vector<std::optional<std::string>>& logins = {}) {
        prompts.ExpectFileDialog("Open database", ui::FileDialogAnswer{path, 2});
        for (const auto& password : logins) Login(password);
        picker.cmdSelect.Click();
    }
    void Login(const std::optional<std::string>& password) {
        prompts.ExpectModal("frmLogin", [password](ui::Form& form) {
            auto& login = static_cast<frmLogin&>(form);
            if (!password) return form.SendKey(27);
            login.txtPassword.SetText(*password);
            login.cmdOK.Click();
        });
    }

    ui::Form form{"frmHost"};
    ctlDAOConnection& picker = form.Add<ctlDAOConnection>("ctlDAOConnection1");
    Strings events;
};

TEST_F(ctlDAOConnectionTest, TheChecksOfAChosenFile) {
    std::string plain = Database(folder, "Plain.mdb");
    picker.Refresh();
    EXPECT_EQ(events, (Strings{"NoDatabases"}));
    events.clear();
    prompts.ExpectFileDialog("Open database", std::nullopt);
    picker.cmdSelect.Click();  // cancelled: an empty path, nothing raised
    EXPECT_TRUE(events.empty());
    Browse(folder.File("Missing.mdb"));
    Browse(plain);
    EXPECT_EQ(events, (Strings{"Error File not found !", "Selected " + plain}));
    EXPECT_EQ(picker.DBUsername, "");
    EXPECT_EQ(picker.DBPassword, "");
    EXPECT_GT(picker.ProjectID(), 0);
    EXPECT_TRUE(prompts.Verify());
}

TEST_F(ctlDAOConnectionTest, ThePasswordIsAskedUntilItFitsOrTheUserCancels) {
    std::string secret = Database(folder, "Secret.mdb", "s3cret");
    // An empty password is asked again without a message; a wrong one after the message.
    Browse(secret, {"", "wrong", "s3cret"});
    EXPECT_EQ(events, (Strings{"Error Incorrect password, try again.", "Selected " + secret}));
    EXPECT_EQ(picker.DBPassword, "s3cret");
    events.clear();
    Browse(secret, {std::nullopt});  // Cancel ends the check silently
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(prompts.Verify());
}

// Real Access files protected by passwords of any character: the password is asked (the file is
// no damaged one), a near miss is refused with the message, and the password typed in the
// machine's code page opens the file. Jet 3 keeps the bytes typed, Jet 4 the characters.
TEST_F(ctlDAOConnectionTest, ARealAccessFileAsksForItsPasswordWhateverItsCharacters) {
    if (!fs::exists(daotest::SharedJet("small-jet4.mdb"))) GTEST_SKIP() << "no sample data at " << QV_SHARED_DATA;
    struct Case {
        const char* sample;
        int page;
        std::string typed;
        std::u16string kept;  // Jet 4
        std::string nearMiss;
    } cases[] = {
        {"small-jet3.mdb", 1252, "\x08\x0D\x1B\x1B\x08\x01\x1F\x09\x0A\x02\x10\x07", {}, "\x08\x0D\x1B"},
        {"small-jet4.mdb", 1252, "\x08\x0D\x1B\x1B\x08\x01\x1F\x09\x0A\x02\x10\x07",
         u"\x08\x0D\x1B\x1B\x08\x01\x1F\x09\x0A\x02\x10\x07", "\x08\x0D\x1B"},
        {"small-jet4.mdb", 1252, "\x86\x87\x9C\x8B\x97\x9A\x91\x94", u"†‡œ‹—š‘”", "????????"},
        {"small-jet4.mdb", 1251, "\xEF\xE0\xF0\xEE\xEB\xFC", u"пароль", "??????"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sample) + " " + std::to_string(n));
        vb::ScopedMachineCodePage machine(c.page);
        const std::string path = daotest::CopyOfShared(c.sample, folder.File("Protected" + std::to_string(++n) + ".mdb"));
        if (c.kept.empty())
            daotest::SetJet3Password(path, c.typed);
        else
            daotest::SetJet4Password(path, c.kept);
        events.clear();
        Browse(path, {c.nearMiss, c.typed});
        EXPECT_EQ(events, (Strings{"Error Incorrect password, try again.", "Selected " + path}));
        EXPECT_EQ(picker.DBPassword, c.typed);
    }
    EXPECT_TRUE(prompts.Verify());
}

TEST_F(ctlDAOConnectionTest, InUseAndNoDatabaseEndTheCheckWithoutRecording) {
    const std::string busy = Database(folder, "Busy.mdb");
    auto holder = dao::DBEngine().OpenDatabase(busy, true);  // held exclusively by another user
    folder.Write("Notes.mdb", "These are notes.\n");
    Browse(busy);
    Browse(folder.File("Notes.mdb"));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "Error Database in use !");
    EXPECT_EQ(events[1].rfind("Error ", 0), 0u);
    picker.Refresh();
    EXPECT_EQ(picker.lstDatabase.ListCount(), 0);
    holder->Close();
}

// A Jet file with a lock file beside it (left by a crash, or copied with it) is no database in
// use: it is chosen and recorded, and the lock file is left as it was.
TEST_F(ctlDAOConnectionTest, AJetFileWithALockFileBesideItIsChosen) {
    std::string northwind = std::string(QV_SHARED_DATA) + "/jet/northwind.mdb";
    if (!fs::exists(northwind)) GTEST_SKIP() << "no sample data at " << QV_SHARED_DATA;
    const std::string copy = folder.File("Shipped.mdb");
    fs::copy_file(northwind, copy);
    folder.Write("Shipped.ldb", "left by a crash");
    Browse(copy);
    EXPECT_EQ(events, (Strings{"Selected " + copy}));
    picker.Refresh();
    EXPECT_EQ(picker.lstDatabase.ListCount(), 1);
    EXPECT_EQ(daotest::ReadAll(folder.File("Shipped.ldb")), "left by a crash");
}

TEST_F(ctlDAOConnectionTest, AChoiceMadeBeforeKeepsItsRowAndProjectIDFollowsTheRecordedRow) {
    std::string first = Database(folder, "First.mdb");
    std::string second = Database(folder, "Second.mdb");
    Browse(first);
    long firstID = picker.ProjectID();
    clock.Advance(std::chrono::seconds(1));
    Browse(second);
    long secondID = picker.ProjectID();
    EXPECT_NE(firstID, secondID);
    picker.Refresh();
    ASSERT_EQ(picker.lstDatabase.ListCount(), 2);
    EXPECT_EQ(picker.lstDatabase.List(0), second);  // latest first
    picker.lstDatabase.DoubleClickItem(1);
    EXPECT_EQ(picker.ProjectID(), firstID);
    Browse(second);  // browsing: the number of the file browsed to, not of the item before
    EXPECT_EQ(picker.ProjectID(), secondID);
    picker.Refresh();
    EXPECT_EQ(picker.lstDatabase.ListCount(), 2);  // no new row
}

TEST_F(ctlDAOConnectionTest, TheMenuOnlyOnTheOwnTabAndTheAccessTabs) {
    std::string first = Database(folder, "First.mdb");
    Browse(first);
    picker.Refresh();
    picker.lstDatabase.ClickItem(0);
    prompts.ExpectPopupMenu("Database", "&Delete");
    picker.lstDatabase.MouseDown(2, 0, 10, 10);
    EXPECT_EQ(picker.lstDatabase.ListCount(), 0);
    picker.Refresh();
    EXPECT_EQ(picker.lstDatabase.ListCount(), 0);

    RegistryString(registry::HKEY_CURRENT_USER, "Software\\Microsoft\\Office\\8.0\\Access\\Settings", "MRU1",
                   folder.File("Gone.mdb"));
    picker.tabMRU.SetSelectedItem(&picker.tabMRU.Tabs().Item(2));
    ASSERT_EQ(picker.lstDatabase.ListCount(), 1);
    picker.lstDatabase.ClickItem(0);
    picker.lstDatabase.MouseDown(2, 0, 10, 10);  // no menu on an Access tab
    events.clear();
    picker.lstDatabase.DoubleClickItem(0);
    EXPECT_EQ(events, (Strings{"Error File not found !"}));
    EXPECT_EQ(picker.ProjectID(), 0);
    EXPECT_TRUE(prompts.Verify());
}

TEST_F(ctlDAOConnectionTest, TheTooltipShowsOnlyATextThatDoesNotFit) {
    picker.lstDatabase.AddItem("a.mdb");
    picker.lstDatabase.AddItem(std::string(200, 'x') + ".mdb");
    picker.lstDatabase.MouseMove(0, 0, 10, 10);
    EXPECT_EQ(picker.lstDatabase.ToolTipText(), "");
    picker.lstDatabase.MouseMove(0, 0, 10, 200);
    EXPECT_EQ(picker.lstDatabase.ToolTipText(), std::string(200, 'x') + ".mdb");
    picker.lstDatabase.MouseMove(0, 0, 10, 5000);  // below the last item
    EXPECT_EQ(picker.lstDatabase.ToolTipText(), "");
}

TEST_F(ctlDAOConnectionTest, ACaptionOtherThanSelectMovesThePathBoxDown) {
    EXPECT_EQ(picker.txtDatabase.Top(), 0);
    picker.SetCaption("Database:");
    EXPECT_EQ(picker.txtDatabase.Top(), 240);
    EXPECT_EQ(picker.txtDatabase.Left(), 0);
    EXPECT_EQ(picker.cmdSelect.Top(), 240);
}

}  // namespace
}  // namespace qv
