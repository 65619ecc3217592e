// The quorvanta program run as a user runs it: on a copy of the sample project, with a script.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>
#include <vector>

#include "platform/dao/DBEngine.h"
#include "support/DaoRows.h"
#include "support/ScopedCurrentPath.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/VbChecker.h"

namespace {

struct ProgramRun {
    int status = -1;
    std::string output;
};

// A copy of the sample project with the library project and the sample databases beside it, an
// add-in folder of its own, and the program run on them.
class SampleCopy {
public:
    SampleCopy() {
        std::filesystem::copy(std::string(QV_SOURCE_DIR) + "/samples/Sample", project,
                              std::filesystem::copy_options::recursive);
        // The second sample project sits beside the first, as scripts/run.sh puts it for the tour.
        std::filesystem::copy(std::string(QV_SOURCE_DIR) + "/samples/Library", project + "/Library",
                              std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(home);
        // The sample databases beside the project, as scripts/run.sh makes them for the tour.
        SampleDatabase(project + "/Sample.mdb");
        SampleDatabase(project + "/Sample.db");
        // The add-in's folder holds its wizard-form templates, as an installed add-in's does.
        std::filesystem::copy(std::string(QV_SOURCE_DIR) + "/Templates", home + "/Templates");
        // The registered libraries of the sample registry, as scripts/run.sh puts them in the
        // run's hive (the test run's hive folder here).
        if (const char* hive = std::getenv("QUORVANTA_REGISTRY_DIR"))
            std::filesystem::copy(std::string(QV_SOURCE_DIR) + "/samples/registry", hive,
                                  std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

    static void SampleDatabase(const std::string& file) {
        ASSERT_EQ(std::system(("sqlite3 '" + file + "' < '" + std::string(QV_SOURCE_DIR) + "/samples/sample.sql'").c_str()), 0);
    }

    // Runs the program on `arguments` (paths of our own temporary folder only) with `script` as
    // its script file.
    ProgramRun Quorvanta(const std::string& arguments, const std::string& script) {
        temp.Write("script.qvs", script);
        return Run(arguments + " --script '" + temp.File("script.qvs") + "'");
    }

    // Runs the program on `arguments` alone, its standard input empty; standard error goes with
    // the output, or to the file `errors` when one is named.
    ProgramRun Run(const std::string& arguments, const std::string& errors = "") {
        std::string command = "QUORVANTA_HOME='" + home + "' '" + std::string(QV_PROGRAM) + "' " + arguments +
                              " </dev/null " + (errors.empty() ? "2>&1" : "2>'" + errors + "'");
        ProgramRun run;
        FILE* pipe = ::popen(command.c_str(), "r");
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
        int status = ::pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    std::string Vbp() const { return "'" + project + "/Sample.vbp'"; }

    // Each text of `expected` in the output, in that order, from `at` on.
    static void ExpectInOrder(const std::string& output, const std::vector<std::string>& expected, size_t at = 0) {
        for (const std::string& text : expected) {
            size_t found = output.find(text, at);
            EXPECT_NE(found, std::string::npos) << text << output;
            if (found != std::string::npos) at = found + text.size();
        }
    }

    qvtest::TempFolder temp;
    std::string project = temp.File("Sample");
    std::string home = temp.File("addin");
};

class ProgramTest : public ::testing::Test, protected SampleCopy {
protected:
    using SampleCopy::Run;
};

// A sample script that several tests read what it printed and saved: run once, on a sample copy of
// its own, by the first of them that runs (the hive fresh for that test, as for any test); what
// the run left in the hive is kept beside it for the tests that read it afterwards.
struct SampleScriptRun : SampleCopy {
    explicit SampleScriptRun(const std::string& name) {
        run = Quorvanta(Vbp(), qvtest::TempFolder::ReadFile(std::string(QV_SOURCE_DIR) + "/samples/" + name));
        std::filesystem::create_directories(hiveAfter);
        if (const char* hive = std::getenv("QUORVANTA_REGISTRY_DIR"))
            std::filesystem::copy(hive, hiveAfter, std::filesystem::copy_options::recursive);
    }

    // The hive as the run left it, back in the test run's hive folder.
    void RestoreHive() const {
        if (const char* hive = std::getenv("QUORVANTA_REGISTRY_DIR"))
            std::filesystem::copy(hiveAfter, hive,
                                  std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

    ProgramRun run;
    std::string hiveAfter = temp.File("hive-after");
};

// The tests of one sample script's run: `run`, `temp`, `project` and `home` are that run's.
template <const char* kScript>
class SampleScriptTest : public ::testing::Test {
protected:
    static void TearDownTestSuite() { shared_.reset(); }

    static SampleScriptRun& Shared() {
        if (!shared_) shared_ = std::make_unique<SampleScriptRun>(kScript);
        return *shared_;
    }

    SampleScriptRun& sample = Shared();
    const ProgramRun& run = sample.run;
    qvtest::TempFolder& temp = sample.temp;
    const std::string& project = sample.project;
    const std::string& home = sample.home;

private:
    static inline std::unique_ptr<SampleScriptRun> shared_;
};

constexpr char kTourScript[] = "tour.qvs";
constexpr char kAdoWizardScript[] = "adowizard.qvs";
// The tour as scripts/run.sh runs it, once for the tests of its steps.
using ProgramTourTest = SampleScriptTest<kTourScript>;
// The ADO wizard sample, once for the tests of what it shows and generates.
using ProgramAdoWizardSampleTest = SampleScriptTest<kAdoWizardScript>;

TEST_F(ProgramTest, ListsComponentsAndShowsCode) {
    ProgramRun run = Quorvanta(Vbp(), "components\ncode modSample\nquit\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("modSample\tModule\t"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("clsCustomer\tClass\t"), std::string::npos);
    EXPECT_NE(run.output.find("Public Function CustomerCount(ByVal x As Long) As Long"), std::string::npos);
}

TEST_F(ProgramTest, HelpAndVersionLeaveAtOnceAndAWrongOptionPointsAtHelp) {
    struct Case {
        std::string arguments;
        int status;
        std::string shown;
    };
    for (const Case& c : std::vector<Case>{
             {"--help", 0, "Usage: quorvanta [--script FILE | --script -] [--echo] [--] [PROJECT.vbp | GROUP.vbg]"},
             {"-h", 0, "  pane [PROJECT.]NAME LINE COL"},
             {"--version", 0, "Quorvanta " QV_VERSION "\n"},
             {"--frob", 2, "quorvanta: unknown option --frob (see quorvanta --help)\n"},
             {"--script", 2, "--script needs a file name or - (see quorvanta --help)"},
         }) {
        ProgramRun run = Run(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << ": " << run.output;
        EXPECT_NE(run.output.find(c.shown), std::string::npos) << c.arguments << ": " << run.output;
        EXPECT_EQ(run.output.find("quorvanta>"), std::string::npos) << c.arguments << ": no prompt";
    }
}

// A project whose file name begins with "-" is named after "--", as any program's arguments are.
TEST_F(ProgramTest, AProjectNamedWithADashIsOpenedAfterTheEndOfOptions) {
    std::filesystem::copy_file(project + "/Sample.vbp", project + "/-Sample.vbp");
    temp.Write("script.qvs", "components\nquit\n");
    qvtest::ScopedCurrentPath inProject(project);
    ProgramRun run = Run("--script '" + temp.File("script.qvs") + "' -- -Sample.vbp");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("modSample\tModule\t"), std::string::npos) << run.output;
}

// A group of the sample and Server.vbp, which lists the sample's modSample and clsCustomer too:
// every command that names a component reaches either project's copy as PROJECT.NAME; a shared
// name alone is refused, naming the copies.
TEST_F(ProgramTest, EachProjectsCopyOfASharedModuleIsNamedAsProjectDotComponent) {
    temp.Write("Sample/Group.vbg", "VBGROUP 5.0\r\nStartupProject=Sample.vbp\r\nProject=Server.vbp\r\n");
    const std::string group = "'" + project + "/Group.vbg'";
    ProgramRun run = Quorvanta(group, "pane Server.modSample 4 1\ntype \"' the server's\"\nkey Enter\nselection\n"
                                      "code Server.modSample\ncode Sample.modSample\nselect sample.CLSCUSTOMER\n"
                                      "select frmCustomer\nselection\nquit\n");
    EXPECT_EQ(run.status, 0) << run.output;
    ExpectInOrder(run.output, {"Code pane Server.modSample: line 5, column 1", "' the server's\n",
                               "' Shared helpers of the sample project.", "Designer frmCustomer:"});
    const size_t sampleCode = run.output.find("' the server's\n") + 1;
    EXPECT_EQ(run.output.find("' the server's", sampleCode), std::string::npos) << "the sample's copy is its own";
    struct Case {
        const char* command;
        std::string refusal;
    };
    for (const Case& c : std::vector<Case>{
             {"code modSample", "Several projects have a component \"modSample\": name one as Sample.modSample, Server.modSample."},
             {"pane clsCustomer 1 1", "Several projects have a component \"clsCustomer\": name one as Sample.clsCustomer, Server.clsCustomer."},
             {"select Client.modSample", "There is no project \"Client\"."},
             {"code Server.frmCustomer", "Project Server has no component \"frmCustomer\"."},
         }) {
        ProgramRun refused = Quorvanta(group, std::string(c.command) + "\nquit\n");
        EXPECT_EQ(refused.status, 1) << c.command;
        EXPECT_NE(refused.output.find(":1: " + c.refusal + "\n"), std::string::npos) << c.command << "\n" << refused.output;
    }
}

// `controls` names what it cannot select: a control the form lacks, the elements of a control
// array named without its index or with one it lacks, a name that is no name.
TEST_F(ProgramTest, ControlsNamesTheControlOrTheElementsItCannotSelect) {
    struct Case {
        const char* names;
        std::string refusal;
    };
    for (const Case& c : std::vector<Case>{
             {"NoSuchCtl", "There is no control \"NoSuchCtl\" on frmCustomer."},
             {"txtName txtLine", "txtLine is a control array: name one of txtLine(0), txtLine(1)."},
             {"txtLine(7)", "txtLine has no element 7; its elements are txtLine(0), txtLine(1)."},
             {"txtName(2)", "txtName is no control array: name it without an index."},
             {"txtLine(x)", "\"txtLine(x)\" names no control: write NAME or NAME(INDEX)."},
         }) {
        ProgramRun refused = Quorvanta(Vbp(), "select frmCustomer\ncontrols " + std::string(c.names) + "\nquit\n");
        EXPECT_EQ(refused.status, 1) << c.names;
        EXPECT_NE(refused.output.find(":2: " + c.refusal + "\n"), std::string::npos) << c.names << "\n" << refused.output;
    }
    ProgramRun run = Quorvanta(Vbp(), "select frmCustomer\ncontrols txtLine(1) txtName(0)\nselection\nquit\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Designer frmCustomer: txtLine(1) txtName\n"), std::string::npos) << run.output;
}

// Both copies of the shared module edited, the sample's saved first, the server's after: the
// server's save is refused as the conflict between the two projects it is, and the file keeps the
// sample's edit. Then a program outside changes the file: that is said as such.
TEST_F(ProgramTest, ASecondCopySavedAfterTheFirstIsAConflictBetweenTheProjects) {
    const std::string module = project + "/modSample.bas";
    const std::string edits = "open Server.vbp\npane Sample.modSample 4 1\ntype \"' the sample's\"\nkey Enter\nsave\n"
                              "pane Server.modSample 4 1\ntype \"' the server's\"\nkey Enter\n";
    ProgramRun run = Quorvanta(Vbp(), edits + "save\nquit\n");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(":9: The project Server was not saved: " + module +
                              " was also changed in project Sample, which saved it after project Server read it."
                              " Saved Sample.\n"),
              std::string::npos)
        << run.output;
    const std::string saved = temp.Read("Sample/modSample.bas");
    EXPECT_NE(saved.find("' the sample's"), std::string::npos);
    EXPECT_EQ(saved.find("' the server's"), std::string::npos);
}

// "&Notepad" in a script: there is no terminal to show the user's editor on, so it is not
// started (no process stays behind the run) and the error report says why.
TEST_F(ProgramTest, AScriptCannotShowTheUsersEditorAndSaysSo) {
    temp.Write("editor", "#!/bin/sh\ntouch '" + temp.File("editor-ran") + "'\n");
    std::filesystem::permissions(temp.File("editor"), std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    qvtest::ScopedEnv visual("VISUAL", nullptr);
    qvtest::ScopedEnv editor("EDITOR", temp.File("editor").c_str());
    ProgramRun run = Quorvanta(Vbp(), "menu \"Project Window Project\" &Notepad\ncancel\nquit\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Cannot start " + temp.File("editor") +
                              ": the editor ($VISUAL or $EDITOR) runs at a terminal, and this run has none"),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(std::filesystem::exists(temp.File("editor-ran")));
}

TEST_F(ProgramTest, LeavingWithoutSaveWritesNothing) {
    std::string before = temp.Read("Sample/modSample.bas");
    auto stamp = std::filesystem::last_write_time(project + "/modSample.bas");
    ProgramRun run = Quorvanta(Vbp(), "select modSample\npane modSample 3 1\nquit\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(temp.Read("Sample/modSample.bas"), before);
    EXPECT_EQ(std::filesystem::last_write_time(project + "/modSample.bas"), stamp);
}

// A project whose .vbp names a form file that is missing: the Find tab's control search reports
// the error, and leaving at that report lets the search end before the tool window goes; the run
// ends well and writes nothing.
TEST_F(ProgramTest, LeavingAtAnErrorReportOfARunningSearchLetsTheSearchEndFirst) {
    std::string vbp = temp.Read("Sample/Sample.vbp");
    vbp.insert(vbp.find("Form=frmOrders.frm"), "Form=frmGone.frm\r\n");
    temp.Write("Sample/Sample.vbp", vbp);
    const std::string search = "tab Find\nchoose tabMain Control\nchoose cmbIntrinsic VB.TextBox\nclick cmdFindControl(0)\n";
    for (const char* leave : {"quit!", "quit"}) {
        SCOPED_TRACE(leave);
        ProgramRun run = Quorvanta(Vbp(), search + leave + "\nwindow\n");
        EXPECT_EQ(run.status, 0) << run.output;
        ExpectInOrder(run.output, {"not loaded: frmGone", "Form frmError", "txtModule \"ctlFind\"",
                                   "Answer the report with"});
        EXPECT_EQ(run.output.find("ERROR: AddressSanitizer"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Form ToolWindow"), std::string::npos) << "nothing is read after the quit";
        EXPECT_EQ(temp.Read("Sample/Sample.vbp"), vbp);
    }
}

TEST_F(ProgramTest, TypedCodeIsCompletedSavedAndReadBackByANewRun) {
    ProgramRun edit = Quorvanta(Vbp(),
                                "pane modSample 11 21\nkey Enter\ntype \"If x > 0 Then\"\nkey Enter\n"
                                "save\nquit\n");
    ASSERT_EQ(edit.status, 0) << edit.output;
    std::string saved = temp.Read("Sample/modSample.bas");
    EXPECT_NE(saved.find("    MsgBox APP_TITLE\r\n    If x > 0 Then\r\n"), std::string::npos) << saved;
    EXPECT_EQ(temp.Read("Sample/clsCustomer.cls"),
              qvtest::TempFolder::ReadFile(std::string(QV_SOURCE_DIR) + "/samples/Sample/clsCustomer.cls"));

    ProgramRun reload = Quorvanta(Vbp(), "code modSample\nquit\n");
    EXPECT_EQ(reload.status, 0) << reload.output;
    EXPECT_NE(reload.output.find("    If x > 0 Then\n"), std::string::npos) << reload.output;
}

// A module whose file has no VB_Name line, as VB6 reads one: named by its .vbp entry, listed,
// found by the Find tab, completed in its code pane; the edit is saved without a name line.
TEST_F(ProgramTest, AModuleWithoutItsNameLineIsUsedUnderItsEntrysName) {
    std::string module = temp.Read("Sample/modSample.bas");
    module.erase(0, module.find("\r\n") + 2);
    temp.Write("Sample/modSample.bas", module);
    ProgramRun run = Quorvanta(Vbp(), "components\ntab Find\nset txtFind APP_TITLE\nclick cmdFind\nchoose tabMain Results\n"
                                      "grid grdResults\npane modSample 11 21\nkey Enter\ntype \"If x > 0 Then\"\nkey Enter\n"
                                      "save\nquit\n");
    EXPECT_EQ(run.status, 0) << run.output;
    ExpectInOrder(run.output, {"modSample\tModule\t", "modSample | Public Const APP_TITLE"});
    EXPECT_EQ(run.output.find("not loaded"), std::string::npos) << run.output;
    const std::string saved = temp.Read("Sample/modSample.bas");
    const std::string typed = "    MsgBox APP_TITLE\r\n    If x > 0 Then\r\n";
    EXPECT_EQ(saved.substr(0, saved.find(typed) + typed.size()),
              module.substr(0, module.find("    MsgBox APP_TITLE\r\n")) + typed);
    EXPECT_NE(saved.find("    end if\r\n"), std::string::npos) << "completed" << saved;
}

TEST_F(ProgramTest, TheDataSourcesSampleTriesTheUserControlsOnTheTestForm) {
    std::filesystem::copy_file(project + "/Sample.mdb", project + "/Secret.mdb");
    auto secret = dao::DBEngine().OpenDatabase(project + "/Secret.mdb");
    secret->NewPassword("", "s3cret");
    secret->Close();
    std::string script = qvtest::TempFolder::ReadFile(std::string(QV_SOURCE_DIR) + "/samples/datasources.qvs");
    ProgramRun run = Quorvanta(Vbp(), script);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string expected[] = {
        "event ctlOption1.Click\n",
        "ctlOption1.Value = 1\n",
        "event ctlBrowse1.Click\n[Open] Open database (All Files|*.*|Microsoft Access Databases|*.mdb): file name?\n",
        "event ctlBrowse1.FileSelected \"" + project + "/Sample.mdb\"\n",
        "event ctlGridLight1.ButtonClick \"Add line numbers\"\n",
        // The ADO picker: a new connection, Test from the menu, the test window, a Data Environment.
        "event ctlADOConnection1.NoConnections\n",
        "event ctlADOConnection1.ConnectionSelected \"Provider=Quorvanta.SQLite;Data Source=Sample.db\"\n",
        "event ctlADOConnection1.ConnectionTest \"Provider=Quorvanta.SQLite;",
        "Connection OK !",
        "event ctlADOConnection1.ConnectionSelected \"Provider=Quorvanta.SQLite;Data Source=Sample.db\"\n",
        "ctlADOConnection1.ConnectionSource = 1\n",
        // The DAO picker: a file without password, then the password asked until it fits.
        "event ctlDAOConnection1.NoDatabases\n",
        "event ctlDAOConnection1.DatabaseSelected \"" + project + "/Sample.mdb\"\n",
        "event ctlDAOConnection1.DatabaseError \"Incorrect password, try again.\" 0\n",
        "event ctlDAOConnection1.DatabaseSelected \"" + project + "/Secret.mdb\"\n",
        // The object lists: Customers marked, hidden, then shown with system objects; the commands.
        "[Menu] System: Record as System Object\n",
        "       * Customers\n         Orders\n         ActiveCustomers\n",  // the sample's view with the tables
        "* Commands\n",
        "ActiveCustomers\n",
        "[Menu] System: Record as Normal Object\n",  // the DAO list shows the mark
        // The DAO chooser on the list's Customers: Loop, Read into a String.
        "ctlDAOCodeFunction1.FunctionSub = 14\n",
        "ctlDAOCodeFunction1.ProcedureName = \"CustomersClipboard\"\n",
        // The DAO field grid: one row unselected, one property declared Friend.
        "    2: Name | String | Friend (Let, Get, Set) [selected]\n",
        "    3: City | String | Public (Let, Get, Set)\n",
        "ctlDAOField1.Fields = 3\n",
        // The ADO list's record has no fields yet: the chooser offers the query tab.
        "ctlADOCodeFunction1.FunctionMain = \"Procedure\"\n",
    };
    size_t at = 0;
    for (const std::string& line : expected) {
        size_t found = run.output.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << run.output;
        if (found != std::string::npos) at = found + line.size();
    }
    // The mark is in the settings database; the saved connection too.
    std::string settings = home + "/Quorvanta.mdb";
    if (!std::filesystem::exists(settings)) settings = temp.File("Quorvanta.mdb");
    auto db = dao::DBEngine().OpenDatabase(settings, false, true);
    auto marks = db->OpenRecordset("SELECT ObjectName FROM tblNamingSystem", dao::dbOpenSnapshot);
    std::vector<std::string> names;
    for (; !marks->Eof(); marks->MoveNext()) names.push_back(marks->Fields(0L).GetValue().Text());
    EXPECT_EQ(names, std::vector<std::string>{"Customers"});
    auto saved = db->OpenRecordset("SELECT Description FROM tblConnection", dao::dbOpenSnapshot);
    ASSERT_FALSE(saved->Eof());
    EXPECT_EQ(saved->Fields(0L).GetValue().Text(), "Sample");
    db->Close();
}

// The settings a run of the program left in the hive folder `hive`: the value of `key` in
// `section` of the add-in's settings, "" when there is none.
std::string StoredSetting(const std::string& hive, const std::string& section, const std::string& key) {
    if (!std::getenv("QUORVANTA_REGISTRY_DIR")) return "";
    const std::string text = qvtest::TempFolder::ReadFile(hive + "/HKEY_CURRENT_USER.reg");
    const std::string header = "[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Quorvanta\\" + section + "]";
    const std::size_t at = text.find(header);
    if (at == std::string::npos) return "";
    const std::size_t end = text.find("\n[", at + header.size());
    const std::size_t line = text.find("\"" + key + "\"=\"", at);
    if (line == std::string::npos || line > end) return "";
    const std::size_t value = line + key.size() + 4;
    return text.substr(value, text.find('"', value) - value);
}

TEST_F(ProgramAdoWizardSampleTest, TheAdoWizardSampleWalksThePagesAndSavesItsSettingsOnCancel) {
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string expected[] = {
        "Welcome to the ADO Code Wizard", "Select recordset", "Customers", "Select function",
        "ctlADOCodeFunction ctlCodeFunction1", "Connection options", "Select fields", "ctlADOField ctlADOField1", "CustomerID", "Active",
    };
    size_t at = 0;
    for (const std::string& line : expected) {
        size_t found = run.output.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << run.output;
        if (found != std::string::npos) at = found + line.size();
    }
    EXPECT_EQ(run.output.find("frmCodeWizardADO\t"), std::string::npos) << "closed by Cancel\n" << run.output;
    EXPECT_EQ(StoredSetting(sample.hiveAfter, "frmCodeWizardADO", "ShowIntroduction"), "No");
    EXPECT_EQ(StoredSetting(sample.hiveAfter, "Settings", "Connection"), "1");
    EXPECT_EQ(StoredSetting(sample.hiveAfter, "Settings", "ConnectionVar"), "gsConnection$");
    // The second run's CSV export, read back from the saved module.
    const std::string module = temp.Read("Sample/modCustomersCSV.bas");
    for (const char* line : {"Public Sub CustomersCSV()\r\n", "\t\tsCSV$ = sCSV$ & \"\"\"\" & Replace(\"\" & fldName, ",
                             "\tOpen App.Path & \"\\Customers.CSV\" For Output As #iFreeFile%\r\n"})
        EXPECT_NE(module.find(line), std::string::npos) << line << "\n" << module;
    qvtest::VbCheckOptions surroundings;
    surroundings.surroundings = {"gsConnection"};
    const std::string code = module.substr(module.find("\r\n") + 2);  // after the hidden Attribute line
    EXPECT_EQ(qvtest::CheckVb(code, surroundings), std::vector<std::string>{}) << module;
}

// The sample's generations: an INSERT on the clipboard, values between quotes with theirs
// doubled; a find by query wrapped with its error handler in modSample; a record count in a new
// module. The saved files hold the code, and the checker accepts it.
TEST_F(ProgramAdoWizardSampleTest, TheAdoWizardSampleGeneratesCodeIntoTheProject) {
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("\tsSQL = sSQL & \"'\" & Replace(sName, \"'\", \"''\") & \"'\" & \", \"\r\n"), std::string::npos)
        << run.output;
    EXPECT_NE(temp.Read("Sample/Sample.vbp").find("Module=basCustomers; basCustomers.bas\r\n"), std::string::npos);
    const qvtest::VbCheckOptions connection{true, {"gsConnection"}};
    const std::string sample = temp.Read("Sample/modSample.bas");
    const std::size_t find = sample.find("Public Sub FindCustomer(lCustomerID As Long");
    ASSERT_NE(find, std::string::npos) << sample;
    const std::string procedure = sample.substr(find, sample.find("End Sub\r\n", find) + 9 - find);
    EXPECT_NE(procedure.find("On Error Goto FindCustomerError\r\n"), std::string::npos) << procedure;
    EXPECT_EQ(qvtest::CheckVb(procedure, connection), std::vector<std::string>{});
    const std::string count = temp.Read("Sample/basCustomers.bas");
    const std::size_t function = count.find("Public Function CountCustomers() As Long\r\n");
    ASSERT_NE(function, std::string::npos) << count;
    EXPECT_EQ(qvtest::CheckVb(count.substr(function), connection), std::vector<std::string>{});
}

// Each code wizard counting records in a procedure placed in modSample, on a copy of the sample
// project, which references neither data-access library. The code declares the library's
// objects: placing it adds the newest version the machine registers (the sample registry) after
// the project's last reference or control library, and the tool window's message list says so.
// On a machine that registers neither library (no Wine prefix), the reference written is the one
// a VB6 machine writes for the standard version, and the message says it is not registered here.
// A project that already references the library, by its name or by a GUID it has on every
// machine, in a version this machine does not register or in an older one, keeps its project file
// as it was and gets no message.
TEST_F(ProgramTest, EachCodeWizardAddsTheReferenceItsCodeNeedsOnce) {
    const std::string wizardSteps[] = {
        "menu \"Quorvant&a\" \"DAO code...\"\ndialog frmCodeWizardDAO\nclick cmdNavNext\n"
        "click ctlDatabaseSelect1.cmdSelect\nanswer Sample.mdb\ndblclick ctlDAORecordset1.lvwRecordset Orders\n",
        "menu \"Quorvant&a\" \"ADO code...\"\ndialog frmCodeWizardADO\nclick cmdNavNext\n"
        "click ctlADOConnection1.ctlButton1\nanswer \"Provider=Quorvanta.SQLite;Data Source=Sample.db\"\n"
        "choose ctlADORecordset1.lvwRecordset Customers\nclick cmdNavNext\n",
    };
    const std::string countIntoSample =
        "choose ctlCodeFunction1.tabFunction Recordset\nclick ctlCodeFunction1.optRecordset(2)\n"
        "click cmdNavNext\nclick cmdNavNext\ncheck ctlOptionProcedure.chk 1\nclick cmdNavNext\n"
        "click cmdNavNext\nclick optCodeComplete(2)\nchoose cmbCodeDrop modSample\nclick cmdNavNext\n"
        "save\ndialog ToolWindow\nshow Messages.ctlMessages1.lstMessages\nquit\n";
    const std::string original = temp.Read("Sample/Sample.vbp");
    const std::string stdole = "#OLE Automation\r\n";
    const std::string controls = "Object={831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0; MSCOMCTL.OCX\r\n";
    ASSERT_NE(original.find(stdole), std::string::npos);
    ASSERT_NE(original.find(controls), std::string::npos);
    // `line` inserted into the sample's project file after `after`.
    auto with = [&](const std::string& after, const std::string& line) {
        std::string text = original;
        return text.insert(text.find(after) + after.size(), line);
    };
    // A machine without a Wine prefix registers no library: a hive of its own, empty.
    std::filesystem::create_directories(temp.File("bare-hive"));
    struct Case {
        const char* what;
        int wizard;  // 0 DAO, 1 ADO
        bool registered;  // the machine registers the sample registry's libraries
        std::string existing;  // a reference line the project starts with, after stdole's
        std::string added;     // the reference line expected after the control library
        std::string message;
    };
    const std::string dao36 =
        "Reference=*\\G{00025E01-0000-0000-C000-000000000046}#5.0#0#C:\\Program Files\\Common Files\\Microsoft "
        "Shared\\DAO\\dao360.dll#Microsoft DAO 3.6 Object Library\r\n";
    const std::string ado28 =
        "Reference=*\\G{2A75196C-D9EB-4129-B803-931327F72D5C}#2.8#0#C:\\Program Files\\Common Files\\System\\ado\\"
        "msado15.dll#Microsoft ActiveX Data Objects 2.8 Library\r\n";
    const std::string ado25 =
        "Reference=*\\G{00000205-0000-0010-8000-00AA006D2EA4}#2.5#0#C:\\Program Files\\Common Files\\System\\ado\\"
        "msado25.tlb#Microsoft ActiveX Data Objects 2.5 Library\r\n";
    const std::string ado20 =
        "Reference=*\\G{00000200-0000-0010-8000-00AA006D2EA4}#2.0#0#C:\\Program Files\\Common Files\\System\\ado\\"
        "msado20.tlb#Microsoft ActiveX Data Objects 2.0 Library\r\n";
    const std::string dao351 =
        "Reference=*\\G{00025E01-0000-0000-C000-000000000046}#4.0#0#C:\\Program Files\\Common Files\\Microsoft "
        "Shared\\DAO\\DAO350.DLL#Microsoft DAO 3.51 Object Library\r\n";
    for (const Case& c : std::vector<Case>{
             {"DAO into a project without it", 0, true, "", dao36, "Reference added to Sample: Microsoft DAO 3.6 Object Library"},
             {"ADO into a project without it", 1, true, "", ado28,
              "Reference added to Sample: Microsoft ActiveX Data Objects 2.8 Library"},
             {"DAO 3.51, not registered here", 0, true, dao351, "", ""},
             {"the older ADO 2.5", 1, true, ado25, "", ""},
             {"ADO 2.0, not registered here", 1, true, ado20, "", ""},
             {"DAO, on a machine without it", 0, false, "", dao36,
              "Reference added to Sample: Microsoft DAO 3.6 Object Library (C:\\Program Files\\Common "
              "Files\\Microsoft Shared\\DAO\\dao360.dll, not registered on this machine)"},
             {"ADO, on a machine without it", 1, false, "", ado28,
              "Reference added to Sample: Microsoft ActiveX Data Objects 2.8 Library (C:\\Program Files\\Common "
              "Files\\System\\ado\\msado15.dll, not registered on this machine)"},
             {"ADO 2.5 on a machine without it", 1, false, ado25, "", ""},
             {"DAO 3.51 on a machine without it", 0, false, dao351, "", ""},
         }) {
        SCOPED_TRACE(c.what);
        const std::string before = with(stdole, c.existing);
        temp.Write("Sample/Sample.vbp", before);
        temp.Write("Sample/modSample.bas", qvtest::TempFolder::ReadFile(std::string(QV_SOURCE_DIR) + "/samples/Sample/modSample.bas"));
        qvtest::ScopedEnv hive("QUORVANTA_REGISTRY_DIR", c.registered ? std::getenv("QUORVANTA_REGISTRY_DIR")
                                                                     : temp.File("bare-hive").c_str());
        ProgramRun run = Quorvanta(Vbp(), wizardSteps[c.wizard] + countIntoSample);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(temp.Read("Sample/modSample.bas").find(c.wizard == 0 ? "DAO.Recordset" : "ADODB.Recordset"),
                  std::string::npos);
        EXPECT_EQ(run.output.find("not registered\n"), std::string::npos) << run.output;
        const std::string vbp = temp.Read("Sample/Sample.vbp");
        if (c.added.empty()) {
            EXPECT_EQ(vbp, before);
            EXPECT_EQ(run.output.find("Reference added"), std::string::npos) << run.output;
            continue;
        }
        std::string expected = before;
        expected.insert(expected.find(controls) + controls.size(), c.added);
        EXPECT_EQ(vbp, expected);
        ExpectInOrder(run.output, {"ListBox lstMessages\n", "\n    " + c.message + "\n"});
    }
}

// The tour as scripts/run.sh runs it; its DAO code wizard step opens the wizard from the menu,
// picks the sample database and a table with the pickers on its pages, chooses a function, passes
// the field page with the table's fields, wraps the code in a procedure with an error handler and
// places it in a new module, which is saved with the project in a form the VB6 IDE accepts.
TEST_F(ProgramTourTest, TheTourRunsThroughTheDAOCodeWizardIntoANewModule) {
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string header = "Public Sub CustomersAdd(sName As String, sCity As String, bActive As Boolean)";
    const std::string expected[] = {
        "Form frmCodeWizardDAO \"DAO Code Wizard\"\n   PictureBox picIntroduction\n",
        "[Open] Open database (All Files|*.*|Microsoft Access Databases|*.mdb): file name?\n",
        "Form frmCodeWizardDAO \"DAO Code Wizard\"\n   PictureBox picHeader\n     PictureBox picTitleLogo\n"
        "     Label lblTitle(3) \"Select function\"\n",
        "   PictureBox picWizard(3)\n     ctlDAOCodeFunction ctlCodeFunction1\n",
        "   PictureBox picWizard(4)\n     ctlDAOField ctlDAOField1\n",
        "2: Name | String | sName [selected]\n",
        "Label lblTitle(5) \"Database options\"",
        "Label lblProcedure \"" + header + "\"",
        "Label lblTitle(7) \"Generated code\"",
        "       | " + header + "\n       | On Error Goto CustomersAddError\n",
        "     TextBox txtComponent \"basCustomers\"\n",
        ">    OptionButton optCodeComplete(3) (*) \"Create new module:\"\n",
        header + "\nOn Error Goto CustomersAddError\n",  // code basCustomers
        "Saved",
    };
    size_t at = 0;
    for (const std::string& line : expected) {
        size_t found = run.output.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << run.output;
        if (found != std::string::npos) at = found + line.size();
    }
    EXPECT_NE(temp.Read("Sample/Sample.vbp").find("Module=basCustomers; basCustomers.bas\r\n"), std::string::npos);
    const std::string saved = temp.Read("Sample/basCustomers.bas");
    EXPECT_EQ(saved.find("fldCustomerID"), std::string::npos) << "the AutoNumber key was left out\n" << saved;
    qvtest::VbCheckOptions options;
    options.surroundings = {"gsDatabase"};  // the project's own path variable
    EXPECT_EQ(qvtest::CheckVb(saved.substr(saved.find(header)), options), std::vector<std::string>{}) << saved;
}

// The DAO wizard sample: one run of the wizard for each of its tabs on the sample database, each
// result placed by the finish page in a new module or class of its own, but the Query tab's (on
// the saved select query): its statements go into a procedure typed into modSample. The project
// is saved; every file written is read back from disk and is code the VB6 IDE accepts.
TEST_F(ProgramTest, TheDaoWizardSampleGeneratesWithEachTabAndSavesTheModules) {
    std::string script = qvtest::TempFolder::ReadFile(std::string(QV_SOURCE_DIR) + "/samples/dao-wizard.qvs");
    ProgramRun run = Quorvanta(Vbp(), script);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string vbp = temp.Read("Sample/Sample.vbp");
    struct Written {
        const char* line;
        const char* file;
        const char* shows;
    };
    for (const Written& w : {Written{"Module=basCustomersAdd; basCustomersAdd.bas", "basCustomersAdd.bas",
                                     "sSQL = sSQL+\" [Customers] (\"\r\n"},
                             Written{"Module=basCustomersFind; basCustomersFind.bas", "basCustomersFind.bas",
                                     "rsCustomers.FindFirst \"[Name] = '\" & Replace(sName, \"'\", \"''\") & \"'\"\r\n"},
                             Written{"Module=basOrdersCount; basOrdersCount.bas", "basOrdersCount.bas",
                                     "Public Function OrdersCount() As Long\r\n"},
                             Written{"Module=modSample; modSample.bas", "modSample.bas",
                                     "\t.Name = \"ActiveCustomers\"\r\n"},
                             Written{"Module=basOrders; basOrders.bas", "basOrders.bas", "Public gcolOrders As Collection"},
                             Written{"Class=clsCustomers; clsCustomers.cls", "clsCustomers.cls",
                                     "Public Property Get City() As String\r\n"},
                             Written{"Module=basCustomersCSV; basCustomersCSV.bas", "basCustomersCSV.bas",
                                     "\tOpen App.Path & \"\\Customers.CSV\" For Output As #iFreeFile%\r\n"}}) {
        SCOPED_TRACE(w.file);
        EXPECT_NE(vbp.find(std::string(w.line) + "\r\n"), std::string::npos) << vbp;
        const std::string saved = temp.Read(std::string("Sample/") + w.file);
        EXPECT_NE(saved.find(w.shows), std::string::npos) << saved;
        const std::string code = saved.substr(saved.find('\n', saved.rfind("Attribute ")) + 1);
        qvtest::VbCheckOptions options;
        options.surroundings = {"gsDatabase"};  // the project's own path variable
        EXPECT_EQ(qvtest::CheckVb(code, options), std::vector<std::string>{}) << code;
    }
    // The query's statements stand inside the procedure typed for them.
    const std::string sample = temp.Read("Sample/modSample.bas");
    const std::size_t procedure = sample.find("Public Sub CreateActiveCustomers()\r\nDim sSQL As String\r\n");
    EXPECT_NE(procedure, std::string::npos) << sample;
    EXPECT_NE(sample.find("Set dbDatabase = Nothing\r\nEnd Sub\r\n", procedure), std::string::npos) << sample;
}

// The tour's string-to-code step: the clipboard's two lines, one with a quote and a tab, made into
// a string variable and inserted into modSample from the finish page.
TEST_F(ProgramTourTest, TheTourInsertsTheStringWizardsCodeIntoTheModule) {
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string expected[] = {
        "Form frmStringWizard \"String to code wizard\"\n",
        "Label lblTitle(2) \"Select function\"\n",
        "Label lblTitle(4) \"Generated code\"\n",
        "Dim sCode As String\n\nsCode = \"\"\nsCode = sCode & \"Say \"\"hi\"\"\tthere\" & vbCrLf\n"
        "sCode = sCode & \"line two\" & vbCrLf\n",
    };
    size_t at = 0;
    for (const std::string& line : expected) {
        size_t found = run.output.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << run.output;
        if (found != std::string::npos) at = found + line.size();
    }
}

// The tour's favorites steps on the sample registry's libraries: the common dialog control found
// with the find box, made a favorite and put in the project; a data-objects library made a
// favorite reference, the references grid filtered to the favorites; then the quick-add dialog
// adds that reference and "here." opens the Components and References dialog again. The saved
// project file holds both libraries.
TEST_F(ProgramTourTest, TheTourSetsUpFavoritesAndAddsThemToTheProject) {
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string expected[] = {
        "Form frmProjectFavorites \"Components and References\"\n",
        " seconds, 3 comps, 8 refs.\"\n",
        "grdReferences [Reference | Favorite {Selected} | Project]\n"
        "  * 1: Microsoft ActiveX Data Objects 2.8 Library | True | False\n",
        "Form frmProjectFavoritesAdd \"Favorite components & references\"\n",
        "Form frmProjectFavorites \"Components and References\"\n",
    };
    size_t at = 0;
    for (const std::string& line : expected) {
        size_t found = run.output.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << run.output;
        if (found != std::string::npos) at = found + line.size();
    }
    const std::string vbp = temp.Read("Sample/Sample.vbp");
    EXPECT_NE(vbp.find("Object={A1B2C3D4-0001-4A51-9C00-000000000001}#1.2#0; comdlg32.ocx\r\n"), std::string::npos) << vbp;
    EXPECT_NE(vbp.find("Reference=*\\G{2A75196C-D9EB-4129-B803-931327F72D5C}#2.8#0#"), std::string::npos) << vbp;
}

TEST_F(ProgramTest, UserControlCommandsRefuseWhatTheyDoNotKnow) {
    struct Case {
        std::string script;
        std::string message;
    } cases[] = {
        {"usercontrol ctlNowhere\n", "There is no user control of type \"ctlNowhere\"."},
        {"usercontrol ctlOption\nproperty ctlOption1 Colour\n", "Object doesn't support this property or method: Colour"},
        {"usercontrol ctlOption\ncall ctlOption1 Refresh 1\n", "Refresh takes 0 argument(s), not 1"},
        {"usercontrol ctlOption\nproperty ctlOption1 Value Many\n", "Type mismatch"},
        {"usercontrol ctlGridLight\npress ctlGridLight1 Nothing\n", "ctlGridLight1 has no button \"Nothing\"."},
        {"usercontrol ctlOption\nclick ctlOption1.nothing\n", "There is no control \"nothing\" in ctlOption1"},
        {"usercontrol ctlOption\nproperty ctlOption1 Caption @ctlOption1.Nothing\n",
         "Object doesn't support this property or method: Nothing"},
        {"usercontrol ctlBrowse\nproperty ctlBrowse1 BrowseAction 5\nclick ctlBrowse1\nanswer missing.mdb\n",
         "is not the name of an existing file"},
    };
    for (const auto& c : cases) {
        ProgramRun run = Quorvanta(Vbp(), c.script);
        EXPECT_EQ(run.status, 1) << c.script << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.script << run.output;
    }
}

TEST_F(ProgramTest, ObjectsPassFromOneMemberToAnotherAndTheClipboardKeepsText) {
    ProgramRun run = Quorvanta(Vbp(),
                               "usercontrol ctlOption ctlGridLight\n"
                               "property ctlOption1 Caption \"Add a record by\"\n"
                               "property ctlGridLight1 ButtonList @ctlOption1.Caption\n"
                               "property ctlGridLight1 ButtonList\n"
                               "call ctlOption1 OptionSelected \"old\"\n"
                               "clipboard \"Dim x As Long\"\nclipboard\nquit\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("ctlGridLight1.ButtonList = \"Add a record by\"\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ctlOption1.OptionSelected = 0\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\nDim x As Long\n"), std::string::npos) << run.output;
}

TEST_F(ProgramTest, RefusesBadInputNamingWhatAndWhere) {
    struct Case {
        std::string arguments;
        std::string script;
        int status;
        std::string message;
    } cases[] = {
        {"'" + temp.File("missing.vbp") + "'", "quit\n", 2, "quorvanta: "},
        {Vbp(), "components\nfrobnicate now\nquit\n", 1, "script.qvs:2: Unknown command \"frobnicate\""},
        {Vbp(), "code \"modSample\n", 1, "script.qvs:1: A quoted word has no closing quote."},
        {Vbp(), "code modNowhere\n", 1, "script.qvs:1: There is no component \"modNowhere\"."},
        {Vbp(), "pane modSample x 1\n", 1, "script.qvs:1: LINE must be a whole number"},
        {Vbp(), "pane modSample 99999999999999999999 1\n", 1, "script.qvs:1: LINE must be a whole number"},
        {Vbp(), "click cmdNowhere\n", 1, "script.qvs:1: "},
    };
    for (const auto& c : cases) {
        std::string before = temp.Read("Sample/Sample.vbp");
        ProgramRun run = Quorvanta(c.arguments, c.script);
        EXPECT_EQ(run.status, c.status) << c.script << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.script << run.output;
        EXPECT_EQ(temp.Read("Sample/Sample.vbp"), before);
    }
}

}  // namespace

TEST_F(ProgramTest, TheFormCopierCopiesAFormWithItsPicturesOnceAndRefusesASecondTime) {
    const std::string copy =
        "select frmCustomer\nmenu \"Project Window Form Folder\" \"&Copy...\"\ndialog frmFormCopy\nclick cmdCopy\n"
        "components\n";
    ProgramRun run = Quorvanta(Vbp(), copy + "menu \"Project Window Form Folder\" \"&Copy...\"\ndialog frmFormCopy\nclick cmdCopy\n"
                                             "dialog frmFormCopy\nsave\nquit\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("frmCustomerCopy\tForm\t"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("This file already exists"), std::string::npos) << run.output;
    EXPECT_EQ(temp.Read("Sample/frmCustomerCopy.frx"), temp.Read("Sample/frmCustomer.frx"));
    EXPECT_NE(temp.Read("Sample/frmCustomerCopy.frm").find("Picture         =   \"frmCustomerCopy.frx\":0000"),
              std::string::npos);
    EXPECT_NE(temp.Read("Sample/Sample.vbp").find("Form=frmCustomerCopy.frm"), std::string::npos);
}

TEST_F(ProgramTest, TheFormCopierCopiesTheDataReportWithItsCompanion) {
    ProgramRun run = Quorvanta(Vbp(), "select rptCustomers\nmenu \"Project Window Form Folder\" \"&Copy...\"\n"
                                      "dialog frmFormCopy\nclick cmdCopy\ncomponents\nsave\nquit\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("rptCustomersCopy\t"), std::string::npos) << run.output;
    EXPECT_EQ(temp.Read("Sample/rptCustomersCopy.dsx"), temp.Read("Sample/rptCustomers.dsx"));
    EXPECT_NE(temp.Read("Sample/rptCustomersCopy.Dsr").find("Sections        =   \"rptCustomersCopy.dsx\":0000"),
              std::string::npos);
    EXPECT_NE(temp.Read("Sample/Sample.vbp").find("Designer=rptCustomersCopy.Dsr"), std::string::npos);
}

// The tour's ADO code wizard step: a new connection to Sample.db, the Customers table, a class of
// its fields put into a new class module by Finish; the saved class file holds the code shown on
// the generated-code page, and the checker accepts it.
TEST_F(ProgramTourTest, TheTourMakesAClassOfTheCustomersTableWithTheADOCodeWizard) {
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string expected[] = {
        // The question names the providers this machine accepts.
        "[Data link] new connection string? (providers: Microsoft.Jet.OLEDB.3.51, Microsoft.Jet.OLEDB.4.0, MSDASQL, "
        "Quorvanta.SQLite)\n",
        "Label lblTitle(8) \"Generated code\"\n",
        "       | Private sName As String\n",
        "OptionButton optCodeComplete(3) (*) \"Create new class:\"\n",
        "  clsCustomers\tClass\t",
    };
    size_t at = 0;
    for (const std::string& line : expected) {
        size_t found = run.output.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << run.output;
        if (found != std::string::npos) at = found + line.size();
    }
    EXPECT_NE(temp.Read("Sample/Sample.vbp").find("Class=clsCustomers; clsCustomers.cls\r\n"), std::string::npos);
    const std::string saved = temp.Read("Sample/clsCustomers.cls");
    const std::string lastAttribute = "Attribute VB_Exposed = False\r\n";
    const std::size_t code = saved.find(lastAttribute);
    ASSERT_NE(code, std::string::npos) << saved;
    const std::string body = saved.substr(code + lastAttribute.size());
    EXPECT_TRUE(body.starts_with("'Declare private variables\r\nPrivate lCustomerID As Long\r\n")) << body;
    EXPECT_NE(body.find("Public Property Get Active() As Boolean\r\n\tActive = bActive\r\nEnd Property"),
              std::string::npos)
        << body;
    EXPECT_EQ(qvtest::CheckVb(body), std::vector<std::string>{});
}

namespace {

// The rows of `sql` in the program's settings database, each row's columns joined by "|".
std::vector<std::string> SettingsRows(const std::string& settings, const std::string& sql) {
    auto db = dao::DBEngine().OpenDatabase(settings, false, true);
    std::vector<std::string> rows = qvtest::DaoRows(*db, sql);
    db->Close();
    return rows;
}

// What the session prints to find one's way: a command's help, the dialog in front after a step,
// the script's own lines with --echo; and a failing line's message alone on standard error.
TEST_F(ProgramTest, TheSessionSaysWhereItIsAndWhatFailed) {
    struct Case {
        std::string options;
        std::string script;
        int status;
        std::vector<std::string> output;  // in this order
        std::string errors;
    };
    const Case cases[] = {
        {"", "help menu\n", 0,
         {"Usage: menu [CAPTION...]\n  list the menus, or click the entry at a caption path\n"
          "Example: menu \"Quorvant&a\" \"ADO code...\"\n"}, ""},
        {"", "help\nhelp frob\n", 1, {"  help [COMMAND]"}, "script.qvs:2: Unknown command \"frob\" (try help).\n"},
        {"", "menu \"Quorvant&a\" \"ADO code...\"\ndialog frmCodeWizardADO\nclick cmdNavNext\nclick cmdNavBack\nclick cmdCancel\n", 0,
         {"In front: ToolWindow \"Quorvanta\"\n",
          "In front: frmCodeWizardADO \"ADO Code Wizard\", introduction\n",
          "In front: frmCodeWizardADO \"ADO Code Wizard\", page 1 of 8: Select connection\n",
          "In front: frmCodeWizardADO \"ADO Code Wizard\", introduction\n",
          "In front: ToolWindow \"Quorvanta\"\n"}, ""},
        {"", "tab Find\nclick cmdNowhere\n", 1, {},
         "script.qvs:2: There is no control \"cmdNowhere\" in ctlFind1 of dialog ToolWindow.\n"},
        // A quote left open fails the script at its line, at the prompt and at a question alike.
        {"", "tab Find\nset \"txtFind abc\n", 1, {}, "script.qvs:2: A quoted word has no closing quote.\n"},
        {"", "menu \"Quorvant&a\" \"ADO code...\"\nclick cmdNavNext\nclick ctlADOConnection1.ctlButton1\n"
             "answer \"Provider=Quorvanta.SQLite\n", 1, {"[Data link] new connection string?"},
         "script.qvs:4: A quoted word has no closing quote.\n"},
        {"--echo", "# The project's components.\ncomponents\n\nquit\n", 0,
         {"# The project's components.\ncomponents\nSample\n", "\nquit\n"}, ""},
        // Showing the tool window leaves the control commands on the tab's page.
        {"", "tab Find\nwindow\nset txtFind APP_TITLE\nclick cmdFind\nchoose tabMain Results\ngrid grdResults\n", 0,
         {"modSample | Public Const APP_TITLE"}, ""},
        // `type` takes the rest of the line as it is typed.
        {"", "pane modSample 11 21\nkey Enter\ntype Dim   lCount As Long\ncode modSample\n", 0,
         {"    MsgBox APP_TITLE\n    Dim   lCount As Long\n"}, ""},
        // A wizard opened from a menu comes in front and takes the control commands, though a tab
        // of the tool window had them; a tab chosen again takes them back, and the dialog that
        // comes in front when the wizard closes takes them next.
        {"", "tab Find\nmenu \"Quorvant&a\" \"DAO code...\"\nclick cmdNavNext\ntab Find\nshow txtFind\n", 0,
         {"In front: frmCodeWizardDAO \"DAO Code Wizard\", introduction\n",
          "In front: frmCodeWizardDAO \"DAO Code Wizard\", page 1 of 7: Select database\n", "TextBox txtFind"}, ""},
        {"", "usercontrol ctlBrowse\nmenu \"Quorvant&a\" \"ADO code...\"\nclick cmdNavNext\nclick cmdCancel\nclick ctlBrowse1\n", 0,
         {"In front: frmCodeWizardADO \"ADO Code Wizard\", page 1 of 8: Select connection\n",
          "In front: frmTest \"Test form\"\n", "event ctlBrowse1.Click\n"}, ""},
    };
    for (const Case& c : cases) {
        temp.Write("script.qvs", c.script);
        ProgramRun run = Run(Vbp() + " " + c.options + " --script '" + temp.File("script.qvs") + "'", temp.File("errors"));
        const std::string errors = temp.Read("errors");
        EXPECT_EQ(run.status, c.status) << c.script << run.output << errors;
        ExpectInOrder(run.output, c.output);
        if (c.errors.empty()) {
            EXPECT_EQ(errors, "") << c.script;
        } else {
            EXPECT_NE(errors.find(c.errors), std::string::npos) << c.script << errors;
            EXPECT_EQ(run.output.find(c.errors), std::string::npos) << c.script << "the message is on standard error only";
        }
    }
}

}  // namespace

// A text a command takes last is the rest of the line as typed, as `type` takes it, so that it
// needs no quotes; one quoted word is taken without its quotes.
TEST_F(ProgramTest, ATextArgumentIsTheRestOfTheLine) {
    struct Case {
        std::string script;
        std::string shown;
    };
    const std::string tabs = "select frmOrders\ncontrols tabMain\nwait 600\ntab Controls\n";
    for (const Case& c : std::vector<Case>{
             {"tab Find\nset txtFind New   ADODB.Recordset\nshow txtFind\n", "TextBox txtFind \"New   ADODB.Recordset\"\n"},
             {"tab Find\nset txtFind \"Dim x\"\nshow txtFind\n", "TextBox txtFind \"Dim x\"\n"},
             {"tab Find\nset txtFind \"\"\nshow txtFind\n", "TextBox txtFind \"\"\n"},
             {tabs + "grid ctlTabManager1.grdTabs set Control New PictureBox\ngrid ctlTabManager1.grdTabs\n",
              "* 1: 1 | &Order | Order | picTab\n"},
             {tabs + "grid ctlTabManager1.grdTabs set Control \"New Frame\"\ngrid ctlTabManager1.grdTabs\n",
              "* 1: 1 | &Order | Order | fraTab\n"},
             {"tab Select\nchoose tabSelect Control\nchoose lstSelect By Type\nshow lstSelect\n", "* By Type"},
         }) {
        ProgramRun run = Quorvanta(Vbp(), c.script);
        EXPECT_EQ(run.status, 0) << c.script << run.output;
        EXPECT_NE(run.output.find(c.shown), std::string::npos) << c.script << run.output;
    }
}

// What the add-in notes in its tool window's log for the user while a command runs is printed at
// the prompt too (its log has no tab of its own); its debugging lines are not.
TEST_F(ProgramTest, TheAddinsNoticesArePrintedWhereTheCommandRan) {
    std::string vbp = temp.Read("Sample/Sample.vbp");
    vbp.insert(vbp.find("Object="), "Reference=*\\G{0ECD9B60-23AA-11D0-B351-00A0C9055D8E}#6.0#0#"
                                    "C:\\Program Files\\Stock Control\\StockGrid.ocx#Stock Grid\r\n");
    temp.Write("Sample/Sample.vbp", vbp);
    ProgramRun run = Quorvanta(Vbp(), "usercontrol ctlControlSelect\ncall ctlControlSelect1 Refresh\n"
                                      "menu \"Quorvant&a\" \"DAO code...\"\nclick cmdCancel\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::regex notice("\nMessage: Libraries not found: [^\n]*C:\\\\Program Files\\\\Stock Control\\\\StockGrid\\.ocx[^\n]*\n"
                            "ctlControlSelect1\\.Refresh\n");
    EXPECT_TRUE(std::regex_search(run.output, notice)) << run.output;
    EXPECT_EQ(run.output.find("LoadTime"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("evtComponents_"), std::string::npos) << run.output;
}

TEST_F(ProgramTourTest, TheTourRunsToItsEndAndLeavesTheNewConventionInUse) {
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("* 15: ADODB.Stream | stm |  (new)"), std::string::npos) << run.output;
    // The Find tab's code search, its first hit opened in its code pane.
    EXPECT_NE(run.output.find("  * 1: modSample | Public Const APP_TITLE As String = \"Customers\" | 4\n"),
              std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Code pane modSample: line 4, column 37 to line 4, column 45 \"Customer\"\n"),
              std::string::npos) << run.output;
    std::string settings = home + "/Quorvanta.mdb";
    if (!std::filesystem::exists(settings)) settings = temp.File("Quorvanta.mdb");
    EXPECT_EQ(SettingsRows(settings, "SELECT Title FROM tblNamingConvention WHERE [Default] = True"),
              std::vector<std::string>{"Tour convention"});
    std::string tour = SettingsRows(settings, "SELECT NamingConventionID FROM tblNamingConvention WHERE Title = 'Tour convention'").at(0);
    // The new convention's rules are the template's; the rule typed before belongs to the first.
    EXPECT_EQ(SettingsRows(settings, "SELECT ObjectGroup, ObjectType, Prefix, Suffix FROM tblNamingObject WHERE NamingConventionID = " +
                                         tour + " ORDER BY ObjectGroup, ObjectType"),
              SettingsRows(settings, "SELECT ObjectGroup, ObjectType, Prefix, Suffix FROM tblNamingDefault ORDER BY ObjectGroup, ObjectType"));
    EXPECT_EQ(SettingsRows(settings, "SELECT T.Title, O.ObjectGroup, O.Prefix FROM tblNamingObject AS O INNER JOIN tblNamingConvention AS T "
                                     "ON O.NamingConventionID = T.NamingConventionID WHERE O.ObjectType = 'ADODB.Stream'"),
              std::vector<std::string>{"Standard|Objects|stm"});
}

TEST_F(ProgramTest, TheCodeToolsSampleNavigatesDragsAndNumbersAProcedure) {
    const std::string before = temp.Read("Sample/modSample.bas");
    std::string script = qvtest::TempFolder::ReadFile(std::string(QV_SOURCE_DIR) + "/samples/codetools.qvs");
    ProgramRun run = Quorvanta(Vbp(), script);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string expected[] = {
        "ShowTitle",  // on the MRU page of the tool window
        "Dragging \"lCustomerCount = CustomerCount(x)\"\n",
        "    MsgBox APP_TITLE\n    lCustomerCount = CustomerCount(x)\nEnd Sub\n",
        "Public Sub ShowTitle()\n0001     MsgBox APP_TITLE\n0002     lCustomerCount = CustomerCount(x)\nEnd Sub\n",
        "Public Sub ShowTitle()\n    MsgBox APP_TITLE\n    lCustomerCount = CustomerCount(x)\nEnd Sub\n",
        "End Function\n'-----------------------------------------------------------\n' ShowTitle (modSample)\n"
        "' Written by ",  // the user's name from the setup dialog
        "The codepane for this object must be open...",
        // The string-to-code wizard's list-view code, copied to the clipboard.
        "dim clmX as columnheader\r\n",
        "\tset clmX=lvw.columnheaders.add(,,\"Id\",1440.00,lvwColumnLeft)\r\n"
        "\tset clmX=lvw.columnheaders.add(,,\"Name\",1440.00,lvwColumnLeft)\r\n"
        "\tset clmX=lvw.columnheaders.add(,,\"Price\",1200.00,lvwColumnRight)\r\n'List Items\r\n"
        "\tset itmX=lvw.ListItems.Add(,\"K12\",\"12\")\r\n\t\titmX.Subitems(1)=\"Bolt\"\r\n"
        "\t\titmX.Subitems(2)=\"0.10\"\r\n\tset itmX=lvw.ListItems.Add(,\"K13\",\"13\")\r\n",
        "Setup code insert",  // the setup dialog from "Setup..."
        "Add code insert",    // the add-title dialog
        "Public Sub ShowTitle()\n' Enter\n",
        "' Leave ShowTitle\nEnd Sub\n",
        "Deleted !",
        "Setup control code",
        "[Clear the name]",  // its button on the control code box
        "txtName.Text = vbNullString",
        // The Quick code tab's starting snippet for the txtLine array, dragged into the module:
        // one declaration for both members.
        "' Written by [USER - See setup] on ",
        "'Declare variables\nDim sLine As String\n\nsLine = txtLine(0).Text\nsLine = txtLine(1).Text\n'------",
        "Setup quick code",
        "txtLine(0).Refresh\ntxtLine(1).Refresh\n'Declare variables\n",
        // The Select tab's selections.
        "Designer frmCustomer: cmdOK\n",
        "Designer frmCustomer: optTrade optRetail\n",
        "Designer frmCustomer:\n",
        // The numbered popup of the project's user control, and its designer shown.
        "  Edit UserControl\n",
        "Designer ctlBadge:\n",
        // The wizard form's "Forms" menu, then its second step shown by the Wizard tab.
        "  Wizard\n    Introduction  (pressed)\n    Step 1\n    Step 2\n    Step 3\n    Finish\n",
        "* Step 2\n",
        // The Controls tab's previews of frmOrders's toolbar and image list.
        "ListView lvwToolbar [hidden]\n",
        "---\n    --+\n",
        "Print\n",
        "ListView lvwImageList [hidden]\n",
        "New\n",
        "Print\n",
        // The control selector in its list-view style, laid out anew by a new width: the common
        // controls of the project's library, their Control keys empty.
        "   ctlControlSelect ctlControlSelect1\n     ListView ListView1\n"
        "         ProgID | VersionIndependantProgID | Type | Description | Bitmap\n"
        "         MSComctlLib.ListViewCtrl |  |  |  | \n         MSComctlLib.TabStrip |  |  |  | \n",
    };
    size_t at = 0;
    for (const std::string& line : expected) {
        size_t found = run.output.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << run.output;
        if (found != std::string::npos) at = found + line.size();
    }
    EXPECT_EQ(temp.Read("Sample/modSample.bas"), before);  // the script does not save
}

// The tour's Select-tab step: frmCustomer's text boxes chosen by type, then the txtLine array.
TEST_F(ProgramTourTest, TheTourSelectsControlsOnTheSelectTab) {
    ASSERT_EQ(run.status, 0) << run.output;
    SampleCopy::ExpectInOrder(run.output, {"Designer frmCustomer: txtName txtLine(1) txtLine(0)\n",
                               "Designer frmCustomer: txtLine(1) txtLine(0)\n"});
}

// The Controls tab's part of the tour: the tab strip of frmOrders in the tab manager's grid, a new
// picture box and frame as the first two tabs' containers, the switching code of its Code page,
// and the label's caption typed in the caption editor; all saved.
TEST_F(ProgramTourTest, TheTourEditsTabsAndACaptionOnTheControlsTab) {
    ASSERT_EQ(run.status, 0) << run.output;
    SampleCopy::ExpectInOrder(run.output, {
        "       ctlTabManager ctlTabManager1\n         Grid grdTabs [Caption | Key | Control]\n",
        "1 | &Order | Order | \n",
        "3 | &Delivery | Delivery | \n",
        "* 1: 1 | &Order | Order | picTab\n",
        "2: 2 | &Lines | Lines | fraTab\n",
        "| \tSelect Case tabMain.SelectedItem.Index\n",
        "| \t\tCase 1: Set ctlTab = picTab\n",
        "| \t\tCase 2: Set ctlTab = fraTab\n",
        "TextBox txtCaptionEdit\n         | Full name:\n",
        "Saved",
    });
    EXPECT_NE(temp.Read("Sample/frmCustomer.frm").find("      Caption         =   \"Full name:\"\r\n"), std::string::npos);
    const std::string orders = temp.Read("Sample/frmOrders.frm");
    for (const char* saved : {"   Begin VB.PictureBox picTab \r\n", "   Begin VB.Frame fraTab \r\n", "=   \"picTab\"\r\n",
                              "=   \"fraTab\"\r\n"})
        EXPECT_NE(orders.find(saved), std::string::npos) << saved << orders;
}

// The tour's control-selector step: the Find tab's Control page lists the control classes of the
// project's libraries (the common controls, and the common dialog the tour put in the toolbox);
// the tab strip class chosen there is found on frmOrders and its hit opened on the designer.
TEST_F(ProgramTourTest, TheTourFindsTheTabStripChosenInTheControlSelector) {
    ASSERT_EQ(run.status, 0) << run.output;
    SampleCopy::ExpectInOrder(run.output, {
        "         ctlControlSelect ctlControlSelect1\n           ImageCombo ImageCombo1 \"MSComctlLib.TabStrip\"\n"
        "               MSComctlLib.ListViewCtrl\n             * MSComctlLib.TabStrip\n"
        "               MSComDlg.CommonDialog\n",
        "grdResults\n  * 1: frmOrders | tabMain\n",
        "Designer frmOrders: tabMain\n",
    });
}

// The Find tab's sample: a comment typed into a module is found and opened in its pane; the
// control search is refused before the project is saved and afterwards opens a control-array
// member alone on its designer.
TEST_F(ProgramTest, TheFindSampleFindsCodeAndControlsAndOpensTheirHits) {
    std::string script = qvtest::TempFolder::ReadFile(std::string(QV_SOURCE_DIR) + "/samples/find.qvs");
    ProgramRun run = Quorvanta(Vbp(), script);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectInOrder(run.output, {
        "  * 1: modSample | ' Customer notes: see clsCustomer. | 3\n",
        "    5: modSample | CustomerCount = x | 8\n",
        "Code pane modSample: line 3, column 3 to line 3, column 11 \"Customer\"\n",
        "Label lblError \"Project must be saved first...\"",
        "Saved\n",
        "grdResults\n  * 1: frmCustomer | txtLine(0)\n    2: frmCustomer | txtLine(1)\n"
        "    3: frmCustomer | txtName\n",
        "Designer frmCustomer: txtLine(1)\n",
    });
    EXPECT_NE(temp.Read("Sample/modSample.bas").find("' Customer notes: see clsCustomer.\r\n"), std::string::npos);
}

// A Greek project on a machine set to the Greek code page: the Find tab without Match Case finds
// the word in both letter cases and the terminal shows the Greek text.
TEST_F(ProgramTest, WithTheGreekCodePageFindFindsBothCasesAndShowsGreek) {
    std::filesystem::create_directories(temp.File("Greek"));
    temp.Write("Greek/Greek.vbp", "Type=Exe\r\nModule=modGreek; modGreek.bas\r\nName=\"Greek\"\r\n");
    const std::string module =
        "Attribute VB_Name = \"modGreek\"\r\nOption Explicit\r\n"
        "' \xD7\xF1\xFC\xED\xEF\xF2 \xE5\xEA\xF4\xDD\xEB\xE5\xF3\xE7\xF2\r\n"
        "Sub Work()\r\n    MsgBox \"\xF7\xF1\xFC\xED\xEF\xF2: \xF7\xF1\xDC\xED\xEF\xF2\"\r\nEnd Sub\r\n";
    temp.Write("Greek/modGreek.bas", module);
    qvtest::ScopedEnv greek("QUORVANTA_CODEPAGE", "1253");
    ProgramRun run = Quorvanta("'" + temp.File("Greek/Greek.vbp") + "'",
                               "tab Find\nset txtFind χρόνος\nclick cmdFind\nchoose tabMain Results\n"
                               "grid grdResults\nquit\n");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectInOrder(run.output, {"  * 1: modGreek | ' Χρόνος εκτέλεσης | 2\n",
                               "    2: modGreek | MsgBox \"χρόνος: χράνος\" | 4\n"});
    EXPECT_EQ(run.output.find("    3: modGreek"), std::string::npos) << run.output;
    EXPECT_EQ(temp.Read("Greek/modGreek.bas"), module);
}

// The tour as scripts/run.sh runs it, with the library project beside the sample: the find-code
// wizard reads the library, copies two procedures into a new module and, opened again, lists the
// library first among the add-in's projects and the sample among the IDE's recent files.
TEST_F(ProgramTourTest, TheTourFindsCodeInTheLibraryAndListsItNextTime) {
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string expected[] = {
        "[Open] Open Project",
        // Two procedures taken: each framed by line breaks.
        "\nPublic Function FormatMoney(ByVal curAmount As Currency) As String\n",
        "End Function\n\n\nPublic Function FormatReportDate(ByVal dtValue As Date) As String\n",
        "* Library | " + project + "/Library\n",
        "* Visual Basic\n",
        "Sample | " + project + "\n",
    };
    size_t at = run.output.find("Form frmCodeFindWizard");
    ASSERT_NE(at, std::string::npos) << run.output;
    for (const std::string& line : expected) {
        size_t found = run.output.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << run.output;
        if (found != std::string::npos) at = found + line.size();
    }
    // The new module is saved with the project.
    EXPECT_NE(temp.Read("Sample/Sample.vbp").find("Module=modFound; modFound.bas"), std::string::npos);
    EXPECT_NE(temp.Read("Sample/modFound.bas").find("Public Function FormatReportDate"), std::string::npos);
}

// The Wizard tab's part of the tour: the form created, its second step shown, saved.
TEST_F(ProgramTourTest, TheTourCreatesAWizardFormThatIsSavedAndReadBack) {
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("  frmWizardBlue\tForm\t" + project + "/frmWizardBlue.frm\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("* Step 2\n"), std::string::npos) << run.output;
    EXPECT_NE(temp.Read("Sample/Sample.vbp").find("Form=frmWizardBlue.frm\r\n"), std::string::npos);

    // Read back by a new run, the hive as the tour left it.
    sample.RestoreHive();
    ProgramRun reload = sample.Quorvanta(sample.Vbp(), "components\ncode frmWizardBlue\nquit\n");
    ASSERT_EQ(reload.status, 0) << reload.output;
    EXPECT_NE(reload.output.find("Private Const WIZARD_STEPS = 3\t'Number of steps in the wizard\n"), std::string::npos)
        << reload.output;
    const std::string saved = temp.Read("Sample/frmWizardBlue.frm");
    for (const char* line : {"Attribute VB_Ext_KEY = \"WizardSteps\" ,\"3\"\r\n",
                             "Attribute VB_Ext_KEY = \"WizardCurrentStep\" ,\"2\"\r\n",
                             "   Caption         =   \"Sample Wizard\"\r\n",
                             "         Caption         =   $\"frmWizardBlue.frx\":0000\r\n"})
        EXPECT_NE(saved.find(line), std::string::npos) << line;
    EXPECT_NE(temp.Read("Sample/frmWizardBlue.frx").find("To continue, click Next."), std::string::npos);

    // The help code the tour created, in a module the VB6 IDE accepts.
    EXPECT_NE(reload.output.find("Private Const msHelpPath$ = \"" + project + "/\"\n"), std::string::npos)
        << reload.output;
    EXPECT_NE(reload.output.find("Private Sub cmdHelpCreate_Click()\n"), std::string::npos);
    qvtest::VbCheckOptions options;
    static const std::regex control(R"(Begin VB\.\w+ (\w+))");
    for (std::sregex_iterator it(saved.begin(), saved.end(), control), end; it != end; ++it)
        options.surroundings.insert((*it)[1].str());
    const std::string code = saved.substr(saved.find("Option Explicit"));
    EXPECT_EQ(qvtest::CheckVb(code, options), std::vector<std::string>{});
    EXPECT_NE(saved.find("Begin VB.CommandButton cmdHelpCapture"), std::string::npos);
}
