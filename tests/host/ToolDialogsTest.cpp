/*
 * Checks that ToolDialogs makes forms by name: the registered factory's form, or else a
 * placeholder bearing that name, with New giving a fresh instance per call and Shared giving one
 * that is kept until the name is registered again.
 */
#include "host/ToolDialogs.h"

#include <gtest/gtest.h>

#include "host/ToolDialog.h"
#include "host/frmPlaceholder.h"
#include "platform/ui/UiTestFixture.h"

namespace {

class frmSample : public qv::ToolDialog {
public:
    frmSample() : ToolDialog("frmSample") {}
    void ShowMe() override { Show(); }
};

class ToolDialogsTest : public uitest::UiTest {
protected:
    // Registrations outlive a single test, so both names are taken out again; otherwise the
    // factory registered here could reach later tests.
    ~ToolDialogsTest() override {
        qv::ToolDialogs::Unregister("frmSample");
        qv::ToolDialogs::Unregister("frmNothingYet");
    }
};

TEST_F(ToolDialogsTest, UnregisteredFormsComeAsPlaceholdersOfThatName) {
    auto form = qv::ToolDialogs::New("frmNothingYet");
    auto* placeholder = dynamic_cast<qv::frmPlaceholder*>(form.get());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(form->Name(), "frmNothingYet");
    placeholder->ShowMe();
    EXPECT_TRUE(placeholder->Visible());
    EXPECT_FALSE(placeholder->ShownModally());
    EXPECT_NE(qv::ToolDialogs::New("frmNothingYet"), form);
    form->Unload();
}

TEST_F(ToolDialogsTest, RegisteredFactoryMakesNewInstancesAndOneSharedInstance) {
    qv::ToolDialogs::Register("frmSample", [] { return std::make_shared<frmSample>(); });
    auto first = qv::ToolDialogs::New("frmSample");
    EXPECT_NE(dynamic_cast<frmSample*>(first.get()), nullptr);
    EXPECT_NE(qv::ToolDialogs::New("frmSample"), first);
    auto shared = qv::ToolDialogs::Shared("frmSample");
    EXPECT_EQ(qv::ToolDialogs::Shared("frmSample"), shared);
    // Registering anew replaces the shared instance too.
    qv::ToolDialogs::Register("frmSample", [] { return std::make_shared<frmSample>(); });
    // The old shared form is still held here, so the new one cannot have the same address by
    // chance.
    EXPECT_NE(qv::ToolDialogs::Shared("frmSample"), shared);
}

}  // namespace
