// Tab completion at the prompt, over the sample project opened by a real session.
#include "app/CommandCompleter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandSource.h"
#include "app/Session.h"
#include "platform/ui/Prompts.h"
#include "platform/vbide/HostActions.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProjects.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace {

class CommandCompleterTest : public ::testing::Test {
protected:
    CommandCompleterTest() {
        std::filesystem::copy(std::string(QV_SOURCE_DIR) + "/samples/Sample", temp.File("Sample"),
                              std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(home);
    }
    // Opening a project makes its folder current, as the IDE does; the folder goes with the test.
    ~CommandCompleterTest() override {
        std::error_code ignored;
        std::filesystem::current_path(startFolder, ignored);
    }

    std::vector<std::string> Candidates(const std::string& line) {
        return app::CommandCompleter(session).Complete(line, line.size()).candidates;
    }

    const std::filesystem::path startFolder = std::filesystem::current_path();
    qvtest::TempFolder temp;
    std::string home = temp.File("addin");
    qvtest::ScopedEnv addinHome{"QUORVANTA_HOME", home.c_str()};
    std::istringstream input{"dialog ToolWindow\n"};
    app::CommandSource source{input, "test", false};
    std::ostringstream out;
    app::Session session{source, out};
};

TEST_F(CommandCompleterTest, CompletesWhatEachWordOfACommandTakes) {
    session.Start(temp.File("Sample/Sample.vbp"));
    ASSERT_TRUE(session.Step()) << out.str();  // the tool window becomes the current dialog
    vbide::HostActions(session.IDE()).SelectComponent("frmCustomer");  // its designer's controls
    struct Case {
        std::string line;
        size_t start;
        std::vector<std::string> candidates;
    };
    const std::string folder = temp.Path() + "/";
    for (const Case& c : std::vector<Case>{
             {"comp", 0, {"components"}},
             {"  DIALOGS", 2, {"dialogs"}},
             {"code modS", 5, {"modSample"}},
             {"select clsC", 7, {"clsCustomer"}},
             {"menu Quorv", 5, {"Quorvant&a"}},
             {"menu \"Quorvant&a\" \"ADO", 18, {"\"ADO code...\""}},
             {"menu Quorvanta nam", 15, {"\"Naming conventions...\""}},
             {"menu Quorvanta Window x", 23, {}},
             {"tab &Proc", 4, {"&Procedures"}},
             {"tab sel", 4, {"&Select"}},
             {"dialog Tool", 7, {"ToolWindow"}},
             {"click Messages.ctlErr", 6, {"Messages.ctlErrorShow1"}},
             {"click Messages.ctlErrorShow1.lbl", 6, {"Messages.ctlErrorShow1.lblError"}},
             {"click Nothing.x", 6, {}},
             {"property Messages.ctlErrorShow1.lblE", 9, {"Messages.ctlErrorShow1.lblError"}},
             {"press Messages.ctlErrorShow1 x", 29, {}},
             {"open " + folder + "Sam", 5, {folder + "Sample/"}},
             {"open " + folder + "Sample/Sa", 5, {folder + "Sample/Sample.vbp"}},
             {"save x", 5, {}},
             {"frob x", 5, {}},
             {"grid Messages.ctlErr", 5, {"Messages.ctlErrorShow1"}},
             {"grid grdX ro", 10, {"row"}},
             {"grid grdX row 2 x", 16, {}},
             {"drag Messages.ctlErr", 5, {"Messages.ctlErrorShow1"}},
             {"drop modS", 5, {"modSample"}},
             {"key En", 4, {"Enter", "End"}},
             {"key Messages.ctlErr", 4, {"Messages.ctlErrorShow1"}},
             {"key Messages Esc", 13, {"Escape"}},
             {"controls txtN", 9, {"txtName"}},
             {"controls txtName lblN", 17, {"lblName"}},
         }) {
        app::Completion completion = app::CommandCompleter(session).Complete(c.line, c.line.size());
        EXPECT_EQ(completion.candidates, c.candidates) << c.line;
        if (!c.candidates.empty()) {
            EXPECT_EQ(completion.start, c.start) << c.line;
        }
    }
}

// While a file dialog waits, its answer completes to any file or folder, typed bare or after
// `answer`; the commands that answer complete too.
TEST_F(CommandCompleterTest, AFileDialogsAnswerCompletesToFileNames) {
    session.Start(temp.File("Sample/Sample.vbp"));
    const std::string folder = temp.Path() + "/Sample/";
    ui::FileDialogQuestion question;
    session.SetFileQuestion(&question);
    EXPECT_EQ(Candidates(folder + "frmCustomer."), (std::vector<std::string>{folder + "frmCustomer.frm", folder + "frmCustomer.frx"}));
    EXPECT_EQ(Candidates("answer " + folder + "modS"), std::vector<std::string>{folder + "modSample.bas"});
    EXPECT_EQ(Candidates("ans"), std::vector<std::string>{"answer"});
    session.SetFileQuestion(nullptr);
    EXPECT_EQ(Candidates("answer " + folder + "modS"), std::vector<std::string>{});
}

// A folder with a blank is written quoted with its quote left open, so that the next Tab goes on
// inside it; a file closes the quote.
TEST_F(CommandCompleterTest, AFoldersQuoteStaysOpen) {
    session.Start(temp.File("Sample/Sample.vbp"));
    std::filesystem::create_directories(temp.File("Stock Control"));
    temp.Write("Stock Control/Stock.vbp", "Type=Exe\r\n");
    const std::string folder = temp.Path() + "/Stock Control/";
    EXPECT_EQ(Candidates("open " + temp.Path() + "/Sto"), std::vector<std::string>{"\"" + folder});
    EXPECT_EQ(Candidates("open \"" + folder + "St"), std::vector<std::string>{"\"" + folder + "Stock.vbp\""});
}

TEST_F(CommandCompleterTest, TheCursorEndsTheWordAndBlanksAreQuoted) {
    session.Start(temp.File("Sample/Sample.vbp"));
    const std::string line = "code modS trailing";
    EXPECT_EQ(app::CommandCompleter(session).Complete(line, 9).candidates, std::vector<std::string>{"modSample"});
    EXPECT_EQ(app::CommandCompleter::Quoted("Say \"hi\""), "\"Say \"\"hi\"\"\"");
    EXPECT_EQ(app::CommandCompleter::Quoted(""), "\"\"");
}

// With Server.vbp open beside the sample, sharing its modSample and clsCustomer: a component
// only one project holds completes by its name, and every component as PROJECT.NAME; the name
// of a shared component completes to the PROJECT.NAME of each copy.
TEST_F(CommandCompleterTest, InAGroupEachProjectsComponentsCompleteAsProjectDotName) {
    session.Start(temp.File("Sample/Sample.vbp"));
    session.IDE().VBProjects().AddFromFile(temp.File("Sample/Server.vbp"));
    EXPECT_EQ(Candidates("code Serv"), (std::vector<std::string>{"Server.modSample", "Server.clsCustomer"}));
    EXPECT_EQ(Candidates("pane sample.mod"), std::vector<std::string>{"Sample.modSample"});
    EXPECT_EQ(Candidates("select frmC"), std::vector<std::string>{"frmCustomer"});
    EXPECT_EQ(Candidates("drop modS"), (std::vector<std::string>{"Sample.modSample", "Server.modSample"}));
    EXPECT_EQ(Candidates("code clscust"), (std::vector<std::string>{"Sample.clsCustomer", "Server.clsCustomer"}));
    EXPECT_EQ(Candidates("code Server.clsCust"), std::vector<std::string>{"Server.clsCustomer"});
}

TEST_F(CommandCompleterTest, AProjectThatFailedToLoadOffersNothing) {
    temp.Write("Broken/Broken.vbp", "Type=Exe\r\nForm=Missing.frm\r\nModule=basGone; Gone.bas\r\n");
    try {
        session.Start(temp.File("Broken/Broken.vbp"));
    } catch (...) {  // whether it loads in part or not at all, completion must not fail
    }
    EXPECT_NO_THROW(Candidates("code "));
    EXPECT_NO_THROW(Candidates("click "));
    EXPECT_NO_THROW(Candidates("tab "));
    EXPECT_NO_THROW(Candidates("menu x y "));
}

}  // namespace
