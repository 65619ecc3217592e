// The quorvanta program on a copy of the sample project in a folder named beyond ASCII, its .vbp
// and forms naming the files as VB6 writes them (in the code page) while the files are named in
// UTF-8 on disk, as a checkout on Linux names them: the project is opened from the command line
// and from the prompt, its paths are shown as they are, and a save writes the files under their
// names on disk, leaving the .vbp as VB6 wrote it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct NamedFolderRun {
    int status = -1;
    std::string output;
};

std::string FirstReplaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class ProgramFolderNamesTest : public ::testing::Test {
protected:
    ProgramFolderNamesTest() : project(temp.File("Proyección Ñ")) {
        fs::copy(std::string(QV_SOURCE_DIR) + "/samples/Sample", project, fs::copy_options::recursive);
        fs::create_directories(project + "/Módulos");
        fs::rename(project + "/modSample.bas", project + "/Módulos/Cálculo.bas");
        fs::rename(project + "/frmOrders.frx", project + "/Órdenes.frx");
        fs::remove(project + "/frmOrders.frm");
        std::string form = temp.ReadFile(std::string(QV_SOURCE_DIR) + "/samples/Sample/frmOrders.frm");
        for (size_t at; (at = form.find("\"frmOrders.frx\"")) != std::string::npos;)
            form.replace(at, 15, "\"\xd3rdenes.frx\"");
        temp.Write("Proyección Ñ/Órdenes.frm", form);
        vbp = temp.ReadFile(project + "/Sample.vbp");
        vbp = FirstReplaced(vbp, "Module=modSample; modSample.bas", "Module=modSample; M\xf3" "dulos\\C\xe1lculo.bas");
        vbp = FirstReplaced(vbp, "Form=frmOrders.frm", "Form=\xd3rdenes.frm");
        temp.Write("Proyección Ñ/Sample.vbp", vbp);
        fs::create_directories(temp.File("home"));
        fs::copy(std::string(QV_SOURCE_DIR) + "/Templates", temp.File("home/Templates"), fs::copy_options::recursive);
    }

    // The program started in our temporary folder on `arguments`, with `script` as its script.
    NamedFolderRun Quorvanta(const std::string& arguments, const std::string& script) {
        temp.Write("script.qvs", script);
        const std::string command = "cd '" + temp.Path() + "' && QUORVANTA_HOME='" + temp.File("home") + "' '" +
                                    std::string(QV_PROGRAM) + "' " + arguments + " --script script.qvs </dev/null 2>&1";
        NamedFolderRun run;
        FILE* pipe = ::popen(command.c_str(), "r");
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
        const int status = ::pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    // Every component loaded, and listed with its file as the file system names it.
    void ExpectOpenedAndListed(const NamedFolderRun& run) {
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("Opened Sample (7 components)\n"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("not loaded"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("\xc3\x83"), std::string::npos) << "a path converted twice\n" << run.output;
        for (const std::string& line : {"  modSample\tModule\t" + project + "/Módulos/Cálculo.bas\n",
                                        "  frmOrders\tForm\t" + project + "/Órdenes.frm\n",
                                        "  frmCustomer\tForm\t" + project + "/frmCustomer.frm\n"})
            EXPECT_NE(run.output.find(line), std::string::npos) << line << run.output;
    }

    qvtest::TempFolder temp;
    std::string project;
    std::string vbp;
};

}  // namespace

// The project named on the command line, absolute and relative to the current folder.
TEST_F(ProgramFolderNamesTest, TheProjectNamedOnTheCommandLineOpens) {
    for (const std::string& path : {project + "/Sample.vbp", std::string("Proyección Ñ/Sample.vbp")}) {
        SCOPED_TRACE(path);
        ExpectOpenedAndListed(Quorvanta("'" + path + "'", "components\nquit\n"));
    }
}

// `open` at the prompt, the name quoted and the folder relative; a project that is missing is
// named as typed in the error.
TEST_F(ProgramFolderNamesTest, TheProjectNamedAtThePromptOpens) {
    ExpectOpenedAndListed(Quorvanta("", "open \"Proyección Ñ/Sample.vbp\"\ncomponents\nquit\n"));
    const NamedFolderRun missing = Quorvanta("", "open \"Proyección Ñ/Otro.vbp\"\n");
    EXPECT_EQ(missing.status, 1) << missing.output;
    EXPECT_NE(missing.output.find("Proyección Ñ/Otro.vbp"), std::string::npos) << missing.output;
}

// Code typed into a module and a form is VB text, written in the code page; the files are
// written under their names on disk, and the .vbp and the form's companion lines stay as VB6
// wrote them.
TEST_F(ProgramFolderNamesTest, ASaveWritesTheFilesUnderTheirNamesOnDisk) {
    const std::string companion = temp.ReadFile(project + "/Órdenes.frx");
    const NamedFolderRun run = Quorvanta("'" + project + "/Sample.vbp'",
                                     "pane modSample 3 1\ntype \"' Cálculo año\"\nkey Enter\n"
                                     "pane frmOrders 1 1\ntype \"' Órdenes\"\nkey Enter\nsave\nquit\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Saved\n"), std::string::npos) << run.output;
    EXPECT_NE(temp.ReadFile(project + "/Módulos/Cálculo.bas").find("' C\xe1lculo a\xf1o\r\n"), std::string::npos);
    const std::string form = temp.ReadFile(project + "/Órdenes.frm");
    EXPECT_NE(form.find("' \xd3rdenes\r\n"), std::string::npos) << form;
    EXPECT_NE(form.find("Picture         =   \"\xd3rdenes.frx\":0000\r\n"), std::string::npos) << form;
    EXPECT_EQ(temp.ReadFile(project + "/Sample.vbp"), vbp);
    EXPECT_EQ(temp.ReadFile(project + "/Órdenes.frx"), companion);
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(project)) names.push_back(entry.path().filename().string());
    for (const std::string& name : names) EXPECT_EQ(name.find('\xd3'), std::string::npos) << "made: " << name;
    EXPECT_FALSE(fs::exists(project + "/M\xf3" "dulos")) << "a folder made under the code page's name";
}
