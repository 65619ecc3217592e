// The hook window through the add-in's connection: installed by the start-up, removed by the
// disconnection, so that connecting again completes a block once.
#include "codetools/CodeToolsForms.h"
#include "codetools/CompleterFixture.h"
#include "host/ToolDialogs.h"

namespace completertest {
namespace {

// Starts and disconnects the add-in with a factory in place that keeps each hook window it hands
// out, then reads the hook settings from the kept windows. The constructor also adds a project
// with a small Sub, where a typed block If shows how many hooks answer the Enter. ConnectAndStart
// must run before created is read, because the windows are made during the start-up.
class HookLifecycleTest : public hosttest::ConnectTest {
protected:
    HookLifecycleTest() {
        qv::ToolDialogs::Register("frmSubclass", [this] {
            auto window = std::make_shared<qv::frmSubclass>();
            created.push_back(window);
            return window;
        });
        auto project = vbe.VBProjects().Add(vbide::ProjectType::StandardExe);
        module = project->VBComponents().Add(vbide::ComponentType::StdModule)->CodeModule();
        module->InsertLines(1, "Sub Work()\r\n    \r\nEnd Sub");
    }
    ~HookLifecycleTest() override { qv::CodeToolsForms::Unregister(); }

    // Types a block If on line 2 and presses Enter.
    void TypeIfAndEnter() {
        module->CodePane()->Show();
        user.Place(2, 5);
        user.Type("If x Then");
        user.Enter();
    }
    // Compares whole lines, four blanks and lower case included, so a block end at another indent
    // or in capitals is not counted.
    long EndIfLines() const {
        long count = 0;
        for (long line = 1; line <= module->CountOfLines(); ++line)
            count += module->Lines(line, 1) == "    end if" ? 1 : 0;
        return count;
    }

    std::shared_ptr<vbide::CodeModule> module;
    CodeWindowUser user{vbe};
    // Shares ownership, so a window can still be examined after the disconnection.
    std::vector<std::shared_ptr<qv::frmSubclass>> created;
};

TEST_F(HookLifecycleTest, ConnectDisconnectConnectCompletesOnce) {
    ConnectAndStart();
    ASSERT_EQ(created.size(), 1u);
    EXPECT_TRUE(created[0]->CodepaneEvents().installed);
    EXPECT_TRUE(created[0]->Loaded());
    connect.AddinInstance_OnDisconnection(0);
    EXPECT_FALSE(created[0]->CodepaneEvents().installed);
    EXPECT_FALSE(created[0]->MenuEvents().installed);
    EXPECT_FALSE(created[0]->Loaded());

    // The second start makes a second window while the first stays in created, unhooked. A hook
    // left over from the first connection would answer the same Enter and could add a second "end
    // if".
    ConnectAndStart();
    ASSERT_EQ(created.size(), 2u);
    TypeIfAndEnter();
    EXPECT_EQ(EndIfLines(), 1);
    EXPECT_EQ(module->Lines(3, 1), "        ");
}

TEST_F(HookLifecycleTest, StartupInstallsTheHooksOnTheIdeThread) {
    ConnectAndStart();
    ASSERT_EQ(created.size(), 1u);
    const auto& hook = *created[0];
    EXPECT_EQ(hook.MenuEvents().scope, 8);
    EXPECT_TRUE(hook.MenuEvents().enabled);
    EXPECT_NE(hook.MenuEvents().thread, 0);
    EXPECT_EQ(hook.CodepaneEvents().scope, 4);
    EXPECT_FALSE(hook.CodepaneEvents().enabled);
    EXPECT_EQ(hook.CodepaneEvents().thread, hook.MenuEvents().thread);
    auto& window = *created[0];
    EXPECT_EQ(window.GetWindowClassName(window.ToolbarHwnd()), "MsoCommandBarPopup");
    EXPECT_EQ(window.WindowOwnerGet(window.ToolbarHwnd()), window.WindowOwnerGet(vbe.MainWindow().HWnd()));
    EXPECT_EQ(hook.VBInstance, &vbe);
    EXPECT_EQ(hook.Connect, &connect);
    EXPECT_FALSE(hook.Visible());
    EXPECT_NE(std::find(messages.items.begin(), messages.items.end(), "Thread param used"),
              messages.items.end());
}

// With the variable set for the length of the test, the scopes differ from the test above, 6
// instead of 8 and 2 instead of 4, and the menu hook gets thread 0 instead of a real one.
TEST_F(HookLifecycleTest, FromSourceTheWholeSystemIsHooked) {
    qvtest::ScopedEnv source{"QUORVANTA_FROM_SOURCE", "1"};
    ConnectAndStart();
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]->MenuEvents().scope, 6);
    EXPECT_EQ(created[0]->MenuEvents().thread, 0);
    EXPECT_EQ(created[0]->CodepaneEvents().scope, 2);
    EXPECT_NE(std::find(messages.items.begin(), messages.items.end(), "Entire System hooked"),
              messages.items.end());
}

// Uses no fixture, so it has to undo its own registration; a name left registered could be seen by
// a later test in the same process.
TEST(CodeToolsForms, RegisterMakesTheHookWindowKnown) {
    qv::CodeToolsForms::Register();
    EXPECT_NE(std::dynamic_pointer_cast<qv::frmSubclass>(qv::ToolDialogs::New("frmSubclass")), nullptr);
    qv::CodeToolsForms::Unregister();
    EXPECT_FALSE(qv::ToolDialogs::Registered("frmSubclass"));
}

}  // namespace
}  // namespace completertest
