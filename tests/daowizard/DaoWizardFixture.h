#pragma once
// The DAO code wizard on a database made by the test, in a registry hive and a project of the
// test's own: the dialog as the add-in's menu command opens it, with stand-ins for the chooser
// and the field grid of steps 3 and 4 or the ones it hosts, and a database holding an object of
// every kind the schema reading and the generators meet.
#include "daowizard/frmCodeWizardDAO.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "codegen/CodeFunctionChoice.h"
#include "codegen/FieldChoice.h"
#include "daowizard/QueryCache.h"
#include "datasource/DataSourceFixture.h"
#include "datasource/ctlCodeFunction.h"
#include "datasource/ctlDAOConnection.h"
#include "datasource/ctlDAORecordset.h"
#include "datasource/ctlField.h"
#include "datasource/frmLogin.h"
#include "host/Connect.h"
#include "host/ConnectFixture.h"
#include "host/basWizard.h"
#include "host/ctlBrowse.h"
#include "host/ctlErrorShow.h"
#include "host/ctlFlasher.h"
#include "host/ctlOption.h"
#include "naming/clsRecordset.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SettingsDatabase.h"
#include "platform/registry/Settings.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Tab.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Timer.h"
#include "platform/ui/Clipboard.h"
#include "platform/vb/DateTime.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"

namespace qv {
namespace {

using Strings = std::vector<std::string>;

class StandInChooser : public CodeFunctionChoice {
public:
    bool FunctionSelectedValid() const override { return valid; }
    std::string FunctionMain() const override { return main; }
    int FunctionSub() const override { return code; }
    std::string FindMethod() const override { return findMethod; }
    std::string VariableType() const override { return variableType; }
    int PropertyDeclaration() const override { return 2; }
    std::string ProcedureName(const std::string& sRecordset) const override {
        return word.empty() ? "" : sRecordset + word;
    }
    int LoopType() const override { return loopType; }
    void LoopTypeSet(long iLoopType) override { loopTypesSet.push_back(iLoopType); }
    void Refresh() override { ++refreshes; }

    bool valid = true;
    std::string main = "Add";
    int code = 1;
    std::string findMethod = "Seek:PrimaryKey";
    std::string variableType;
    std::string word = "Add";
    int loopType = 1;
    std::vector<long> loopTypesSet;
    int refreshes = 0;
};

class StandInGrid : public FieldChoice {
public:
    void Refresh() override { calls.push_back("Refresh"); }
    void Repaint() override { calls.push_back("Repaint"); }
    void SetupColumns(bool bClass) override { calls.push_back(bClass ? "Columns class" : "Columns"); }
    void SetPropertyDeclaration(int declaration) override {
        calls.push_back("Declaration " + std::to_string(declaration));
    }
    long SelectedCount() override { return 2; }
    Strings calls;
};

class frmCodeWizardDAOTest : public qvtest::NamingFixture {
protected:
    frmCodeWizardDAOTest() {
        connect.Messages = &messages;
        database = folder.File("Shop.mdb");
        auto db = dao::DBEngine().CreateDatabase(database);
        db->Execute("CREATE TABLE Customers (CustomerID LONG, Name TEXT(50))");
        db->Execute("CREATE TABLE Orders (OrderID LONG)");
        db->Close();
        // The IDE has a project of the test's own open: a module with one procedure.
        std::filesystem::create_directories(folder.File("Work"));
        folder.Write("Work/Work.vbp", "Type=Exe\r\nModule=modWork; modWork.bas\r\nName=\"Work\"\r\n");
        folder.Write("Work/modWork.bas",
                     "Attribute VB_Name = \"modWork\"\r\nOption Explicit\r\n\r\nPublic Sub CustomersLoad()\r\nEnd Sub\r\n");
        project = vbe.VBProjects().AddFromFile(folder.File("Work/Work.vbp"));
    }
    ~frmCodeWizardDAOTest() override { Close(); }

    void Setting(const char* section, const char* key, const char* value) {
        registry::SaveSetting(Connect::AddinTitle, section, key, value);
    }
    std::string Saved(const char* section, const char* key) {
        return registry::GetSetting(Connect::AddinTitle, section, key, "(none)");
    }

    // Closes the dialog open (which saves its choices).
    void Close() {
        if (wizard) wizard->Unload();
        wizard.reset();
    }
    // A new dialog as the add-in's menu command opens it.
    void Open() {
        Close();
        wizard = std::make_shared<frmCodeWizardDAO>();
        wizard->Load();
        wizard->Connect = &connect;
        wizard->VBInstance = &vbe;
        if (standIns) {
            wizard->SetCodeFunction(chooser);
            wizard->SetFieldGrid(grid);
        }
        wizard->ShowMe();
    }
    // Opens on step 1, browses to the test's database (which moves on to step 2) and picks a
    // table by double-click (which moves on to step 3).
    void OpenOnStep3(const std::string& table = "Customers") {
        OpenOnStep1();
        prompts.ExpectFileDialog("Open database", ui::FileDialogAnswer{database, 2});
        wizard->ctlDatabaseSelect1.cmdSelect.Click();
        ASSERT_EQ(wizard->CurrentStep(), 2);
        auto& items = wizard->ctlDAORecordset1.lvwRecordset.ListItems();
        for (int i = 1; i <= items.Count(); ++i)
            if (items.Item(i).Text() == table) wizard->ctlDAORecordset1.lvwRecordset.DoubleClickItem(items.Item(i));
        ASSERT_EQ(wizard->CurrentStep(), 3);
    }
    void OpenOnStep1() {
        Close();
        Setting("frmCodeWizardDAO", "ShowIntroduction", "No");
        Open();
    }
    void Choose(const std::string& main, int code, const std::string& word = "Add") {
        chooser.main = main;
        chooser.code = code;
        chooser.word = word;
    }
    std::vector<int> WalkForward() {
        std::vector<int> steps{wizard->CurrentStep()};
        while (wizard->CurrentStep() != frmCodeWizardDAO::FinishPage) {
            wizard->cmdNavNext_Click();
            steps.push_back(wizard->CurrentStep());
        }
        return steps;
    }
    std::vector<int> WalkBack(int to) {
        std::vector<int> steps{wizard->CurrentStep()};
        while (wizard->CurrentStep() != to) {
            wizard->cmdNavBack_Click();
            steps.push_back(wizard->CurrentStep());
        }
        return steps;
    }
    // The pages at Left 0 and visible; -1 and -2 for the introduction and the finish page.
    std::vector<int> ShownPages() const {
        std::vector<int> shown;
        if (wizard->picIntroduction.Visible() && wizard->picIntroduction.Left() == 0) shown.push_back(-1);
        for (int i = 1; i <= frmCodeWizardDAO::StepCount; ++i)
            if (wizard->picWizard(i).Visible() && wizard->picWizard(i).Left() == 0) shown.push_back(i);
        if (wizard->picFinish.Visible() && wizard->picFinish.Left() == 0) shown.push_back(-2);
        return shown;
    }
    std::string Status() const { return wizard->ctlErrorShow1.lblError.Caption(); }

    hosttest::RecordingMessages messages;
    qv::Connect connect;
    // False: the wizard answers with the chooser and the grid it hosts.
    bool standIns = true;
    vbide::VBE vbe;
    std::shared_ptr<vbide::VBProject> project;
    StandInChooser chooser;
    StandInGrid grid;
    std::string database;
    std::shared_ptr<frmCodeWizardDAO> wizard;
};

// The wizard with the function chooser and the field grid it hosts on steps 3 and 4.
class frmCodeWizardDAOHostedTest : public frmCodeWizardDAOTest {
protected:
    frmCodeWizardDAOHostedTest() { standIns = false; }

    // Chooses a function as the user does: its tab, then its option.
    void ChooseOn(const char* tab, const char* array, int index) {
        wizard->ctlCodeFunction1.tabFunction.Tabs().Item(tab).SetSelected(true);
        wizard->ctlCodeFunction1.Option(array, index).Click();
    }
    ui::Grid& Rows() { return wizard->ctlDAOField1.grdFields; }
};

// What the wizard reads of the chosen object between steps 2 and 3, on a database of the test's
// own: a table with a two-field index, a table without one, a linked table and queries of every
// kind, one with two parameters and one whose name has an apostrophe.
class frmCodeWizardDAOSchemaTest : public frmCodeWizardDAOHostedTest {
protected:
    frmCodeWizardDAOSchemaTest() {
        stock = StockDatabase("Stock.mdb");
        clock.Set(vb::Clock::TimePoint{} + std::chrono::hours(24 * 365 * 50));
    }
    std::string StockDatabase(const std::string& name) {
        const std::string path = folder.File(name);
        auto db = dao::DBEngine().CreateDatabase(path);
        db->Execute("CREATE TABLE Products (ProductID LONG, Name TEXT(50), Price CURRENCY, Added DATETIME, "
                    "Active BIT, Notes MEMO)");
        db->Execute("CREATE INDEX ByNameAndPrice ON Products (Name, Price)");
        db->Execute("CREATE INDEX PrimaryKey ON Products (ProductID)");
        db->Execute("CREATE TABLE [Order Details] (Quantity LONG)");
        db->AppendTableDef(*db->CreateTableDef("Linked", 0, "Products", ";DATABASE=" + path));
        db->CreateQueryDef("qSelect", "SELECT * FROM Products");
        db->CreateQueryDef("qUnion", "SELECT Name FROM Products UNION SELECT Name FROM Products");
        db->CreateQueryDef("qPriced", "PARAMETERS pMin Currency, pName Text; SELECT * FROM Products "
                                      "WHERE Price > pMin AND Name = pName");
        db->CreateQueryDef("qClear", "DELETE FROM Products WHERE ProductID = 0");
        db->CreateQueryDef("Bob's Query", "SELECT Name FROM Products");
        db->Close();
        return path;
    }
    // On step 3 with the object `name` of `database` chosen on the list of tables and queries.
    void Choose(const std::string& database, const std::string& name) {
        OpenOnStep1();
        prompts.ExpectFileDialog("Open database", ui::FileDialogAnswer{database, 2});
        wizard->ctlDatabaseSelect1.cmdSelect.Click();
        ASSERT_EQ(wizard->CurrentStep(), 2);
        ChooseAgain(name);
    }
    // Back on step 2, the object `name` chosen (again).
    void ChooseAgain(const std::string& name) {
        while (wizard->CurrentStep() > 2) wizard->cmdNavBack_Click();
        auto& objects = wizard->ctlDAORecordset1;
        objects.tabRecordset.SetSelectedItem(&objects.tabRecordset.Tabs().Item(1));  // "Both"
        auto& items = objects.lvwRecordset.ListItems();
        for (int i = 1; i <= items.Count(); ++i)
            if (items.Item(i).Text() == name) objects.lvwRecordset.DoubleClickItem(items.Item(i));
        ASSERT_EQ(wizard->CurrentStep(), 3) << name;
    }
    clsRecordset& Chosen() { return *wizard->ctlDAORecordset1.Recordset(); }
    // The cache's rows: database row, name and Updatable.
    Strings CacheRows() {
        Strings rows;
        QueryCache::Register();
        auto db = dao::SettingsDatabase::Open(qv::basMain::DatabasePath);
        auto rs = db->OpenRecordset("SELECT * FROM tblRecordset ORDER BY RecordsetID", dao::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            rows.push_back(rs->Fields("DatabaseID").GetValue().Text() + " " + rs->Fields("RecordsetName").GetValue().Text() +
                           " " + (rs->Fields("Updatable").GetValue().AsBoolean() ? "updatable" : "read-only"));
        db->Close();
        return rows;
    }
    // Stores another answer in the cache's rows, to see whether the wizard takes it from there.
    void CacheUpdatableSet(bool updatable) {
        auto db = dao::DBEngine().OpenDatabase(qv::basMain::DatabasePath);
        db->Execute(std::string("UPDATE tblRecordset SET Updatable = ") + (updatable ? "True" : "False"));
        db->Close();
    }
    std::vector<std::string> Listed(const ui::ComboBox& list) {
        std::vector<std::string> items;
        for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
        return items;
    }

    std::string stock;
};

}  // namespace
}  // namespace qv
