// Two projects of one IDE listing the same module, as a client and a server of a group share
// theirs: each holds a copy of its own. A copy saved over what the other project saved since it
// was read is a conflict between the two projects, named as one; a change by another program is
// still named as that.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/ScriptedPrompts.h"
#include "platform/vb/Error.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Client/Client.vbp and Server/Server.vbp both list Shared/basShared.bas; the server reaches it
// through a link to the shared folder, another spelling of the same file.
class SharedFileSaveTest : public ::testing::Test {
protected:
    SharedFileSaveTest() {
        fs::create_directories(temp.File("Shared"));
        fs::create_directories(temp.File("Client"));
        fs::create_directories(temp.File("Server"));
        fs::create_directory_symlink(temp.File("Shared"), temp.File("Server/Common"));
        temp.Write("Shared/basShared.bas",
                   "Attribute VB_Name = \"basShared\"\r\nOption Explicit\r\n\r\nPublic Sub Ping()\r\nEnd Sub\r\n");
        temp.Write("Client/Client.vbp", "Type=Exe\r\nModule=basShared; ..\\Shared\\basShared.bas\r\nName=\"Client\"\r\n");
        temp.Write("Server/Server.vbp", "Type=OleDll\r\nModule=basShared; Common\\basShared.bas\r\nName=\"Server\"\r\n");
        client = vbe.VBProjects().AddFromFile(temp.File("Client/Client.vbp"));
        server = vbe.VBProjects().AddFromFile(temp.File("Server/Server.vbp"));
    }

    static void Edit(vbide::VBProject& project, const std::string& note) {
        project.VBComponents().Item("basShared")->CodeModule()->InsertLines(3, note);
    }
    // The save's error description, "" when it saved.
    static std::string SaveOf(vbide::VBProject& project) {
        try {
            project.Save();
            return "";
        } catch (const vb::Error& error) {
            EXPECT_EQ(error.Number(), vb::err::PathFileAccessError);
            return error.Description();
        }
    }
    std::string Shared() const { return temp.Read("Shared/basShared.bas"); }

    qvtest::TempFolder temp;
    ui::ScriptedPrompts prompts{[](const std::string& failure) { ADD_FAILURE() << failure; }};
    ui::ScopedPrompts scoped{prompts};
    vbide::VBE vbe;
    std::shared_ptr<vbide::VBProject> client, server;
};

// Both copies edited, before or after the first one was saved: the second save is refused as a
// conflict with the project that saved first, and the file keeps that project's edit.
TEST_F(SharedFileSaveTest, TheSecondCopySavedIsAConflictWithTheFirstProject) {
    for (const bool editedBeforeTheFirstSave : {true, false}) {
        SCOPED_TRACE(editedBeforeTheFirstSave ? "edited before" : "edited after");
        if (!editedBeforeTheFirstSave) {
            // Both opened afresh: each reads the file before the client's save.
            vbe.VBProjects().Remove(*client);
            vbe.VBProjects().Remove(*server);
            temp.Write("Shared/basShared.bas", "Attribute VB_Name = \"basShared\"\r\nOption Explicit\r\n");
            client = vbe.VBProjects().AddFromFile(temp.File("Client/Client.vbp"));
            server = vbe.VBProjects().AddFromFile(temp.File("Server/Server.vbp"));
        }
        Edit(*client, "' the client's");
        if (editedBeforeTheFirstSave) Edit(*server, "' the server's");
        ASSERT_EQ(SaveOf(*client), "");
        if (!editedBeforeTheFirstSave) Edit(*server, "' the server's");
        const std::string saved = Shared();
        EXPECT_EQ(SaveOf(*server), fs::path(temp.File("Server/Common/basShared.bas")).lexically_normal().string() +
                                       " was also changed in project Client, which saved it after project Server read it.");
        EXPECT_EQ(Shared(), saved);
        EXPECT_NE(saved.find("' the client's"), std::string::npos);
        EXPECT_TRUE(server->IsDirty()) << "the server's edit stays to be saved";
    }
}

// Where the IDE asks (a terminal), the question names the other project; Yes writes this copy,
// which is then the one the first project finds saved by the other.
TEST_F(SharedFileSaveTest, AskedTheUserMayReplaceTheOtherProjectsSave) {
    vbe.SetAsksBeforeOverwriting(true);
    Edit(*client, "' the client's");
    Edit(*server, "' the server's");
    ASSERT_EQ(SaveOf(*client), "");
    prompts.ExpectMsgBox("was also changed in project Client, which saved it after project Server read it. Overwrite it?",
                         ui::msgbox::Yes);
    EXPECT_EQ(SaveOf(*server), "");
    EXPECT_TRUE(prompts.Verify());
    EXPECT_NE(Shared().find("' the server's"), std::string::npos);
    Edit(*client, "' the client's again");
    prompts.ExpectMsgBox("was also changed in project Server, which saved it after project Client read it. Overwrite it?",
                         ui::msgbox::No);
    EXPECT_NE(SaveOf(*client).find("was also changed in project Server"), std::string::npos);
    EXPECT_TRUE(prompts.Verify());
}

// A program outside changed the file after the client's save: that is said as before, not put on
// the client.
TEST_F(SharedFileSaveTest, AnotherProgramsChangeAfterAProjectsSaveIsNamedAsSuch) {
    Edit(*client, "' the client's");
    ASSERT_EQ(SaveOf(*client), "");
    temp.Write("Shared/basShared.bas", Shared() + "' an editor's\r\n");
    Edit(*server, "' the server's");
    EXPECT_NE(SaveOf(*server).find("basShared.bas was changed by another program since it was opened."), std::string::npos);
    Edit(*client, "' the client's again");
    EXPECT_NE(SaveOf(*client).find("basShared.bas was changed by another program since it was opened."), std::string::npos);
}

}  // namespace
