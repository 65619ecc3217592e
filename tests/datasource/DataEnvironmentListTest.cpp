// The Data Environment connections of a real project opened in the IDE model: designer files of
// our own, told apart by the class key the IDE registers.
#include "datasource/DataEnvironmentList.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/IdeRegistration.h"
#include "datasource/DataSourceFixture.h"
#include "platform/ui/ListView.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Each test has its own copy of the sample project in a VBE model. DataEnvLoad walks the project
// and fills list, and Items turns the rows into strings, so text, icon, colour and attached record
// are compared together.
class DataEnvironmentListTest : public qvtest::DataSourceFixture {
protected:
    DataEnvironmentListTest() {
        // The class keys go into the test's own registry, which the base fixture has already made
        // current. DataEnvCheck looks a designer's key up there, so this has to come before any
        // load.
        app::IdeRegistration::DesignerClassesRegister();
        // Working on a copy lets tests remove components or add files without touching the
        // fixture. Without a recursive option, copy takes the files of the directory but not
        // nested subdirectories.
        fs::copy(std::string(QV_FIXTURES) + "/datasource/DataEnv", folder.File("DataEnv"));
        project = vbe.VBProjects().AddFromFile(folder.File("DataEnv/DataEnv.vbp"));
    }

    // "text icon colour record" of every item; the record as "DataEnv|ConnectionName|string".
    Strings Items() const {
        Strings items;
        for (const auto& item : list.ListItems()) {
            std::string record = "(no tag)";
            // Three states are told apart: no tag at all, a tag whose record is null ("Nothing"),
            // and a tag with a record.
            if (item->TagObject().has_value()) {
                auto connection = DataEnvironmentList::RecordOf(*item);
                record = connection ? connection->DataEnv + "|" + connection->ConnectionName + "|" +
                                          connection->ConnectString
                                    : "Nothing";
            }
            bool grey = item->ForeColor() == DataEnvironmentList::NoRecordColor;
            items.push_back(item->Text() + " " + item->SmallIcon() + (grey ? " grey " : " ") + record);
        }
        return items;
    }

    vbide::VBE vbe;
    std::shared_ptr<vbide::VBProject> project;
    // The list is declared before environments, so it exists when environments is built on it and
    // is destroyed after it.
    ui::ListView list;
    DataEnvironmentList environments{list};
};

TEST_F(DataEnvironmentListTest, EveryConnectionOfTheDataEnvironmentsInProjectAndFileOrder) {
    environments.DataEnvLoad(&vbe);
    // Stores.Empty has a source without content: it gets the general icon, grey text and a null
    // record. Stores.NoSource has no source: it gets no icon, hence the two spaces, and no tag.
    EXPECT_EQ(Items(), (Strings{
        "Stores.Connection1 Access2000 Stores|Connection1|Provider=Microsoft.Jet.OLEDB.4.0;"
        "Data Source=C:\\Data\\Stores.mdb;Persist Security Info=False",
        "Stores.Empty Connection grey Nothing",
        "Stores.NoSource  grey (no tag)",
        "Stores.ProviderLast Connection Stores|ProviderLast|Data Source=pubs;Provider=SQLOLEDB",
        "Sales.Connection1 ODBC Sales|Connection1|Provider=MSDASQL.1;DSN=Sales"}));
    auto record = DataEnvironmentList::RecordOf(list.ListItems().Item(5));
    EXPECT_EQ(record->Filename, project->VBComponents().Item("Sales")->FileNames(1));
    EXPECT_TRUE(reports.empty());
}

TEST_F(DataEnvironmentListTest, TheSelectedRecordOrNothing) {
    environments.DataEnvLoad(&vbe);
    EXPECT_EQ(environments.DataEnvSelected(), nullptr);  // no selection
    struct Case { int item; const char* connection; };
    // Row 2 carries a null record and row 3 no tag. Both come back as nullptr, which the
    // comparison below turns into an empty name.
    for (const Case& c : {Case{1, "Connection1"}, Case{2, ""}, Case{3, ""}, Case{4, "ProviderLast"}}) {
        list.SetSelectedItem(&list.ListItems().Item(c.item));
        auto record = environments.DataEnvSelected();
        EXPECT_EQ(record ? record->ConnectionName : "", c.connection) << c.item;
    }
}

TEST_F(DataEnvironmentListTest, ADesignerIsADataEnvironmentOnlyByItsRegisteredClass) {
    EXPECT_TRUE(environments.DataEnvCheck(folder.File("DataEnv/Stores.dsr")));
    EXPECT_FALSE(environments.DataEnvCheck(folder.File("DataEnv/Report1.dsr")));
    EXPECT_FALSE(environments.DataEnvCheck(folder.File("DataEnv/modMain.bas")));  // no Begin line
    // Another kind of designer registered under its own class name contributes nothing either.
    RegistryString(registry::HKEY_CLASSES_ROOT,
                   "CLSID\\{2D7A3A51-6B0F-4E38-9C2F-0A1B2C3D4E5F}", "", "Data Report");
    EXPECT_FALSE(environments.DataEnvCheck(folder.File("DataEnv/Report1.dsr")));
    // The right class name in lower case is still refused, so the name is compared by exact case.
    RegistryString(registry::HKEY_CLASSES_ROOT,
                   "CLSID\\{2D7A3A51-6B0F-4E38-9C2F-0A1B2C3D4E5F}", "", "data environment");
    EXPECT_FALSE(environments.DataEnvCheck(folder.File("DataEnv/Report1.dsr")));
    EXPECT_TRUE(reports.empty());

    // A file that cannot be opened yields false and also one report, with 53, Visual Basic's "File
    // not found".
    EXPECT_FALSE(environments.DataEnvCheck(folder.File("DataEnv/Missing.dsr")));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].object, "ctlADOConnection");
    EXPECT_EQ(reports[0].procedure, "DataEnvCheck");
    EXPECT_EQ(reports[0].number, 53);
}

TEST_F(DataEnvironmentListTest, AProjectWithoutDataEnvironmentsGivesAnEmptyListSilently) {
    project->VBComponents().Remove(*project->VBComponents().Item("Stores"));
    project->VBComponents().Remove(*project->VBComponents().Item("Sales"));
    // The leftover row shows that a load empties the list even when there is nothing to put in.
    list.ListItems().Add(0, "", "left over");
    environments.DataEnvLoad(&vbe);
    EXPECT_EQ(list.ListItems().Count(), 0);
    EXPECT_TRUE(reports.empty());
}

TEST_F(DataEnvironmentListTest, AReloadShowsOnlyTheDesignersThereNow) {
    environments.DataEnvLoad(&vbe);
    project->VBComponents().Remove(*project->VBComponents().Item("Stores"));
    environments.DataEnvLoad(&vbe);
    EXPECT_EQ(Items(), (Strings{"Sales.Connection1 ODBC Sales|Connection1|Provider=MSDASQL.1;DSN=Sales"}));
}

TEST_F(DataEnvironmentListTest, LinesOfEverySpellingAndAFileThatCannotBeRead) {
    // The glued ConnectionName line adds no row. Connection A ends with the later source, "Data
    // Source=t", and its spaces around "=" do no harm. From B="x" the name becomes x, and the
    // tripled quotes around the last source are all stripped.
    folder.Write("Odd.dsr",
                 "Begin {C0E45035-5775-11D0-B388-00A0C9055D8E} Odd\r\n"
                 "ConnectionName=\"Glued\"\r\n"            // a first word with "=": not recognised
                 "   ConnectionName = \"A\"\r\n"
                 "ConnectionSource=\"Provider=SQLOLEDB.1;Data Source=s\"\r\n"
                 "ConnectionSource   =   \"Provider=SQLOLEDB;Data Source=t\"\r\n"  // replaces it
                 "ConnectionName = B=\"x\"\r\n"            // the name after the last "="
                 "ConnectionSource = \"\"\"Provider=MSDASQL.1;\"\"\"\r\n"
                 "End\r\n");
    environments.DataEnvRead("Odd", folder.File("Odd.dsr"));
    EXPECT_EQ(Items(), (Strings{"Odd.A SQLServer Odd|A|Provider=SQLOLEDB;Data Source=t",
                                "Odd.x ODBC Odd|x|Provider=MSDASQL.1;"}));
    // DataEnvRead passes over a missing file without a report, unlike DataEnvCheck. It also adds
    // to the list without clearing it, so the two rows from Odd.dsr remain.
    environments.DataEnvRead("Gone", folder.File("Gone.dsr"));
    EXPECT_EQ(list.ListItems().Count(), 2);
    EXPECT_TRUE(reports.empty());
}

TEST_F(DataEnvironmentListTest, NoIdeOrNoActiveProjectIsReported) {
    // A null IDE and an IDE without a project each produce one report instead of a crash. The
    // second carries 91, Visual Basic's number for an object variable that is not set.
    environments.DataEnvLoad(nullptr);
    vbide::VBE empty;
    environments.DataEnvLoad(&empty);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].procedure, "DataEnvLoad");
    EXPECT_EQ(reports[1].number, 91);
}

}  // namespace
}  // namespace qv
