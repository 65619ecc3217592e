// The add-in's list of chosen projects in the settings database.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/basMain.h"
#include "projecttools/findcode/ProjectTable.h"
#include "support/TempFolder.h"

namespace {

class ProjectTableTest : public ::testing::Test {
protected:
    ProjectTableTest() {
        previous_ = qv::basMain::DatabasePath;
        qv::basMain::DatabasePath = folder.File("Quorvanta.mdb");
    }
    ~ProjectTableTest() override { qv::basMain::DatabasePath = previous_; }

    // What choosing a project records.
    static void Use(const std::string& path) {
        if (!qv::ProjectTable::ProjectExists(path)) qv::ProjectTable::ProjectAdd(path);
        qv::ProjectTable::ProjectUsed(path);
    }

    qvtest::TempFolder folder;

private:
    std::string previous_;
};

}  // namespace

TEST_F(ProjectTableTest, PathsMatchAsTheirSystemComparesThem) {
    EXPECT_TRUE(qv::ProjectTable::Newest().empty());
    for (const char* path : {"/home/me/Billing.vbp", "/home/me/billing.vbp", "C:\\Work\\Bob's.vbp",
                             "c:\\work\\BOB'S.VBP", "/home/me/Billing.vbp"})
        Use(path);
    // Two Linux spellings are two files; a Windows path in other case is the same one.
    std::vector<std::string> stored = qv::ProjectTable::Newest();
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, (std::vector<std::string>{"/home/me/Billing.vbp", "/home/me/billing.vbp", "C:\\Work\\Bob's.vbp"}));
    qv::ProjectTable::ProjectRemove("c:\\work\\bob's.vbp");
    EXPECT_FALSE(qv::ProjectTable::ProjectExists("C:\\Work\\Bob's.vbp"));
    EXPECT_TRUE(qv::ProjectTable::ProjectExists("/home/me/billing.vbp"));
    qv::ProjectTable::ProjectRemove("/home/me/none.vbp");  // nothing to delete
    EXPECT_EQ(qv::ProjectTable::Newest().size(), 2u);
}
