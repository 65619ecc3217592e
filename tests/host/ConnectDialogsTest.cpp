/*
 * Checks that the add-in object's public shortcuts create, wire, show and track tool dialogs, and
 * that a disconnection unloads them. The tests connect through the shared fixture, call shortcuts
 * on connect and read connect.OpenForms, the list in which shown dialogs are kept. One test swaps
 * the factory behind a dialog name, so a shortcut can be made to fail halfway.
 */
#include <gtest/gtest.h>

#include "host/ConnectFixture.h"
#include "host/ToolDialog.h"
#include "host/ToolDialogs.h"
#include "host/frmPlaceholder.h"

namespace {

using hosttest::ConnectTest;

// A dialog whose ShowMe fails after showing itself.
class frmFailing : public qv::ToolDialog {
public:
    frmFailing() : ToolDialog("frmCodeInsert") {}
    void ShowMe() override {
        // Showing first matters: the error then leaves a visible dialog behind, which only
        // tracking can close.
        Show();
        vb::Raise(5);
    }
};

class ConnectDialogsTest : public ConnectTest {
protected:
    // The registration outlives the test object, so it is taken back here, where a failed ASSERT
    // cannot skip it.
    ~ConnectDialogsTest() override { qv::ToolDialogs::Unregister("frmCodeInsert"); }
};

TEST_F(ConnectDialogsTest, ShortcutsShowNewDialogsGivenTheIdeAndTheAddin) {
    ConnectAndStart();
    connect.ShowCodeInsert();
    connect.ShowCodeInsert();
    connect.ShowQuickCode();
    connect.ControlCodeSetup();
    ASSERT_EQ(connect.OpenForms.size(), 4u);
    EXPECT_NE(connect.OpenForms[0], connect.OpenForms[1]);
    std::vector<std::string> names;
    for (const auto& form : connect.OpenForms) {
        auto* dialog = dynamic_cast<qv::frmPlaceholder*>(form.get());
        ASSERT_NE(dialog, nullptr);
        names.push_back(dialog->Name());
        EXPECT_EQ(dialog->VBInstance, &vbe);
        EXPECT_EQ(dialog->Connect, &connect);
        EXPECT_EQ(dialog->OwnerHWnd(), vbe.MainWindow().HWnd());
        EXPECT_EQ(dialog->ShowCount(), 1);
        EXPECT_TRUE(dialog->Visible());
        EXPECT_FALSE(dialog->ShownModally());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"frmCodeInsert", "frmCodeInsert", "frmQuickCode",
                                               "frmControlCode"}));
    connect.ControlWizard();  // does nothing
    EXPECT_EQ(connect.OpenForms.size(), 4u);

    // The copy shares ownership, so the dialogs can still be asked after the disconnection.
    auto kept = connect.OpenForms;
    connect.AddinInstance_OnDisconnection(0);
    for (const auto& form : kept) EXPECT_FALSE(form->Loaded());
}

TEST_F(ConnectDialogsTest, DialogWhoseShowMeFailsIsStillTrackedAndClosed) {
    qv::ToolDialogs::Register("frmCodeInsert", [] { return std::make_shared<frmFailing>(); });
    ConnectAndStart();
    connect.ShowCodeInsert();  // reports nothing
    ASSERT_EQ(connect.OpenForms.size(), 1u);
    auto form = connect.OpenForms[0];
    EXPECT_TRUE(form->Visible());
    connect.AddinInstance_OnDisconnection(0);
    EXPECT_FALSE(form->Loaded());
}

}  // namespace
