// Projects whose files are named beyond ASCII. VB6 writes the names in a .vbp, a .vbg and the
// companion lines of a .frm in the code page (`Module=modX; M\xf3dulos\C\xe1lculo.bas`); a
// checkout or an unzip on Linux names the files in UTF-8 (`Módulos/Cálculo.bas`). Each file is
// found under the name the file system uses, the entries stay byte for byte as VB6 wrote them,
// and what the program writes anew into a VB6 file names the file in the code page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/vb/CodePage.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"
#include "support/TempFolder.h"

using namespace vbide;

namespace {

namespace fs = std::filesystem;

std::string ModuleText(const std::string& name) { return "Attribute VB_Name = \"" + name + "\"\r\nOption Explicit\r\n"; }

std::string ClassText(const std::string& name) {
    return "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"" + name +
           "\"\r\nAttribute VB_GlobalNameSpace = False\r\nAttribute VB_Creatable = True\r\n"
           "Attribute VB_PredeclaredId = False\r\nAttribute VB_Exposed = False\r\nOption Explicit\r\n";
}

// A form whose Tag is a record of its companion, the line naming the companion `companion`.
std::string FormWithCompanion(const std::string& companion) {
    return "VERSION 5.00\r\nBegin VB.Form frmOrdenes \r\n   Caption         =   \"Orders\"\r\n"
           "   ClientHeight    =   3000\r\n   ClientWidth     =   4000\r\n"
           "   Tag             =   $\"" + companion + "\":0000\r\n"
           "End\r\nAttribute VB_Name = \"frmOrdenes\"\r\nAttribute VB_GlobalNameSpace = False\r\n"
           "Attribute VB_Creatable = False\r\nAttribute VB_PredeclaredId = True\r\nAttribute VB_Exposed = False\r\n"
           "Option Explicit\r\n";
}

const std::string kTagRecord = std::string("\x0a\x00\x00\x00", 4) + "line\r\nline";

// The names of the fixture's files in the code page (as VB6 writes them) and in UTF-8.
struct FolderNames {
    std::string folder, module, cls, form, companion;
};
const FolderNames kAnsi{"M\xf3" "dulos", "C\xe1lculo.bas", "Clase \xd1.cls", "\xd3rdenes.frm", "\xd3rdenes.frx"};
const FolderNames kUtf8{"Módulos", "Cálculo.bas", "Clase Ñ.cls", "Órdenes.frm", "Órdenes.frx"};

class ProjectFolderNamesTest : public testing::Test {
protected:
    // The project's files on disk under `onDisk`, its .vbp and form naming them as `inFiles` does.
    void Make(const FolderNames& onDisk, const FolderNames& inFiles) {
        fs::create_directories(folder.File(onDisk.folder));
        folder.Write(onDisk.folder + "/" + onDisk.module, ModuleText("modCalculo"));
        folder.Write(onDisk.cls, ClassText("clsCliente"));
        folder.Write(onDisk.form, FormWithCompanion(inFiles.companion));
        folder.Write(onDisk.companion, kTagRecord);
        vbp = "Type=Exe\r\nForm=" + inFiles.form + "\r\nModule=modCalculo; " + inFiles.folder + "\\" + inFiles.module +
              "\r\nClass=clsCliente; " + inFiles.cls + "\r\nStartup=\"frmOrdenes\"\r\nName=\"Nombres\"\r\n";
        folder.Write("Nombres.vbp", vbp);
    }

    std::shared_ptr<VBProject> Open() { return vbe.VBProjects().AddFromFile(folder.File("Nombres.vbp")); }

    // Every component loaded from the file named `onDisk`.
    void ExpectLoadedFrom(VBProject& project, const FolderNames& onDisk) {
        const std::vector<std::pair<const char*, std::string>> expected = {
            {"frmOrdenes", onDisk.form}, {"modCalculo", onDisk.folder + "/" + onDisk.module}, {"clsCliente", onDisk.cls}};
        for (const auto& [name, file] : expected) {
            auto component = project.VBComponents().Item(name);
            EXPECT_TRUE(component->IsLoaded()) << name << ": " << component->LoadError();
            EXPECT_EQ(fs::path(component->FileNames(1)), fs::path(folder.File(file)).lexically_normal()) << name;
        }
        auto form = std::dynamic_pointer_cast<VBForm>(project.VBComponents().Item("frmOrdenes")->Designer());
        EXPECT_EQ(form->FormControl()->Properties().Item("Tag").Value(), PropertyValue(std::string("line\r\nline")));
    }

    vb::ScopedMachineCodePage page{1252};
    qvtest::TempFolder folder;
    VBE vbe;
    std::string vbp;
};

}  // namespace

// The .vbp and the form as VB6 wrote them, the files named in UTF-8 (a checkout on Linux), and
// the reverse (a .vbp edited on Linux in UTF-8, the files unzipped with the code page's bytes):
// every component loads, and a save of changed code and a changed companion writes the files
// under their names on disk, the .vbp byte for byte as it was, the form's new line naming the
// companion in the code page, as VB6 reads it.
TEST_F(ProjectFolderNamesTest, EntriesInOneEncodingFindFilesNamedInTheOther) {
    struct Case {
        const char* what;
        const FolderNames& inFiles;
        const FolderNames& onDisk;
    };
    for (const Case& c : {Case{"entries in the code page", kAnsi, kUtf8}, Case{"entries in UTF-8", kUtf8, kAnsi}}) {
        SCOPED_TRACE(c.what);
        Make(c.onDisk, c.inFiles);
        auto project = Open();
        ExpectLoadedFrom(*project, c.onDisk);
        project->VBComponents().Item("modCalculo")->CodeModule()->InsertLines(3, "Public Total As Long");
        auto form = std::dynamic_pointer_cast<VBForm>(project->VBComponents().Item("frmOrdenes")->Designer());
        form->FormControl()->Properties().Item("Tag").SetValue(std::string("new\r\ntag"));
        project->Save();
        EXPECT_EQ(folder.Read("Nombres.vbp"), vbp);
        EXPECT_EQ(folder.Read(c.onDisk.folder + "/" + c.onDisk.module), ModuleText("modCalculo") + "Public Total As Long\r\n");
        const std::string frm = folder.Read(c.onDisk.form);
        EXPECT_NE(frm.find("   Tag             =   $\"" + kAnsi.companion + "\":"), std::string::npos) << frm;
        EXPECT_NE(folder.Read(c.onDisk.companion).find("new\r\ntag"), std::string::npos);
        for (const std::string& other : {c.inFiles.folder, c.inFiles.form, c.inFiles.companion, c.inFiles.cls})
            EXPECT_FALSE(fs::exists(folder.File(other))) << "a file was made under the other name: " << other;
        vbe.VBProjects().Remove(*project);
        fs::remove_all(folder.File(c.onDisk.folder));
        for (const std::string& file : {c.onDisk.form, c.onDisk.companion, c.onDisk.cls}) fs::remove(folder.File(file));
    }
}

// A group file that VB6 wrote names the project's folder in the code page; the folder is named in
// UTF-8 on disk. A file added to a project from a folder named in UTF-8 gets its entry in the
// code page.
TEST_F(ProjectFolderNamesTest, AGroupFindsItsProjectAndNewEntriesAreWrittenInTheCodePage) {
    fs::create_directories(folder.File("Proyección"));
    folder.Write("Proyección/Nombres.vbp", "Type=Exe\r\nModule=modCalculo; " + kAnsi.module + "\r\nName=\"Nombres\"\r\n");
    folder.Write("Proyección/" + kUtf8.module, ModuleText("modCalculo"));
    folder.Write("Grupo.vbg", "VBGROUP 5.0\r\nStartupProject=Proyecci\xf3n\\Nombres.vbp\r\n");
    auto project = vbe.VBProjects().AddFromFile(folder.File("Grupo.vbg"));
    ASSERT_EQ(vbe.VBProjects().Count(), 1);
    auto module = project->VBComponents().Item("modCalculo");
    EXPECT_TRUE(module->IsLoaded()) << module->LoadError();

    fs::create_directories(folder.File("Proyección/" + kUtf8.folder));
    folder.Write("Proyección/" + kUtf8.folder + "/" + kUtf8.cls, ClassText("clsCliente"));
    project->VBComponents().AddFile(folder.File("Proyección/" + kUtf8.folder + "/" + kUtf8.cls));
    project->Save();
    EXPECT_NE(folder.Read("Proyección/Nombres.vbp").find("\r\nClass=clsCliente; " + kAnsi.folder + "\\" + kAnsi.cls + "\r\n"),
              std::string::npos)
        << folder.Read("Proyección/Nombres.vbp");
}

// A project without a Name line takes its name from its file, and a file listed under both
// spellings is one file, loaded once: the name and the note are VB text, in the code page.
TEST_F(ProjectFolderNamesTest, ANameAndANoteTakenFromFileNamesAreInTheCodePage) {
    folder.Write(kUtf8.module, ModuleText("modCalculo"));
    folder.Write("Proyección.vbp", "Type=Exe\r\nModule=modCalculo; " + kAnsi.module + "\r\nModule=modCalculo; " +
                                       kUtf8.module + "\r\n");
    auto project = vbe.VBProjects().AddFromFile(folder.File("Proyección.vbp"));
    EXPECT_EQ(project->Name(), "Proyecci\xf3n");
    EXPECT_EQ(project->VBComponents().Count(), 1);
    ASSERT_EQ(project->LoadNotes().size(), 1u);
    EXPECT_EQ(project->LoadNotes()[0], "'" + vb::Utf8ToAnsi(folder.File(kUtf8.module)) + "' is listed more than once; it was loaded once");
}
