#pragma once
// The ADO code wizard on a settings database, registry and clock of the test's own, with the real
// connection picker and object list over real databases (an SQLite file and a Jet file made from
// the sample schema), the data-link question answered by script, and (unless a test hosts the real
// ones) stand-ins for the function chooser and the field grid that answer what a test sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "codegen/CodeFunctionChoice.h"
#include "codegen/FieldChoice.h"
#include "adowizard/frmCodeWizardADO.h"
#include "app/IdeRegistration.h"
#include "datasource/DataSourceFixture.h"
#include "datasource/ctlADOConnection.h"
#include "datasource/ctlADORecordset.h"
#include "host/ctlBrowse.h"
#include "host/ctlErrorShow.h"
#include "platform/ui/Label.h"
#include "platform/ado/AdoTestSupport.h"
#include "platform/ui/ListItem.h"
#include "platform/ui/ListView.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProjects.h"

namespace qvtest {

// Answers as the chooser does for the function code `sub`.
class ChooserStandIn : public qv::CodeFunctionChoice {
public:
    bool valid = true;
    int sub = 1;
    std::string findMethod = "Find:";
    std::string variableType;
    int propertyDeclaration = 0;
    int loopType = 1;
    long loopTypeSet = -1;
    std::string proposedPrefix = "Add";
    int refreshes = 0;
    std::function<void()> onRefresh;

    bool FunctionSelectedValid() const override { return valid; }
    std::string FunctionMain() const override { return MainOf(sub); }
    int FunctionSub() const override { return sub; }
    std::string FindMethod() const override { return findMethod; }
    std::string VariableType() const override { return variableType; }
    int PropertyDeclaration() const override { return propertyDeclaration; }
    std::string ProcedureName(const std::string& sRecordset) const override {
        return proposedPrefix.empty() ? "" : proposedPrefix + sRecordset;
    }
    int LoopType() const override { return loopType; }
    void LoopTypeSet(long iLoopType) override { loopTypeSet = iLoopType; }
    void Refresh() override {
        ++refreshes;
        if (onRefresh) onRefresh();
    }

    static std::string MainOf(int code) {
        if (code >= 1 && code <= 3) return "Add";
        if (code >= 9 && code <= 12) return "Find";
        if (code >= 13 && code <= 20) return "Loop";
        if (code >= 21 && code <= 23) return "Recordset";
        if (code >= 24 && code <= 26) return "Procedure";
        if (code >= 27 && code <= 30) return "UDT";
        return code == 31 ? "Class" : "";
    }
};

class GridStandIn : public qv::FieldChoice {
public:
    long selected = 1;
    int refreshes = 0;
    bool classColumns = false;
    int declaration = -1;

    void Refresh() override { ++refreshes; }
    void Repaint() override {}
    void SetupColumns(bool bClass) override { classColumns = bClass; }
    void SetPropertyDeclaration(int d) override { declaration = d; }
    long SelectedCount() override { return selected; }
};

class WizardFixture : public NamingFixture {
protected:
    // With `standIns` false the wizard answers with the chooser and the grid it hosts.
    explicit WizardFixture(bool standIns = true) {
        sample = folder.File("Sample.db");
        adotest::CreateSampleSqlite(sample);
        if (standIns) {
            wizard.SetCodeFunction(chooser);
            wizard.SetFieldGrid(grid);
        }
        // The IDE has the sample project open (it has a Data Environment).
        app::IdeRegistration::DesignerClassesRegister();
        std::filesystem::copy(std::string(QV_SOURCE_DIR) + "/samples/Sample", folder.File("Sample"));
        vbe.VBProjects().AddFromFile(folder.File("Sample/Sample.vbp"));
        wizard.VBInstance = &vbe;
    }

    std::string SqliteString() const { return "Provider=Quorvanta.SQLite;Data Source=" + sample; }
    std::string JetString() {
        const std::string jet = folder.File("Sample.mdb");
        adotest::CreateSampleJet(jet);
        return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + jet;
    }

    // Opens the wizard and walks to page 3 on a new connection made through the data-link dialog,
    // with the object `object` chosen on page 2.
    void ToFunctionPage(const std::string& connectString, const std::string& object = "Order Lines") {
        wizard.ShowMe();
        wizard.cmdNavNext.Click();
        ASSERT_EQ(wizard.CurrentStep(), 1);
        prompts.ExpectDataLink(connectString);
        wizard.ctlADOConnection1.ctlButton1.Click();
        ASSERT_EQ(wizard.CurrentStep(), 2);
        ChooseObject(object);
        wizard.cmdNavNext.Click();
        ASSERT_EQ(wizard.CurrentStep(), 3);
    }
    void ChooseObject(const std::string& object) {
        for (const auto& item : wizard.ctlADORecordset1.lvwRecordset.ListItems())
            if (item->Text() == object) return wizard.ctlADORecordset1.lvwRecordset.ClickItem(*item);
        ADD_FAILURE() << "no object " << object;
    }
    // Leaves page 3 with function code `code` and walks Next until page 8; the pages shown.
    std::vector<int> NextPath(int code) {
        chooser.sub = code;
        std::vector<int> path{wizard.CurrentStep()};
        while (wizard.CurrentStep() != 8 && path.size() < 10) {
            wizard.cmdNavNext.Click();
            path.push_back(wizard.CurrentStep());
        }
        return path;
    }
    std::vector<int> BackPath() {
        std::vector<int> path{wizard.CurrentStep()};
        while (wizard.CurrentStep() != 3 && path.size() < 10) {
            wizard.cmdNavBack.Click();
            path.push_back(wizard.CurrentStep());
        }
        return path;
    }
    // The error reports so far, one a line, for a failure's message.
    std::string ReportsText() const {
        std::string text;
        for (const auto& r : reports)
            text += r.object + "." + r.procedure + " " + std::to_string(r.number) + " " + r.description + "\n";
        return text;
    }
    std::string StatusText() const { return wizard.ctlErrorShow1.lblError.Caption(); }

    vbide::VBE vbe;
    std::string sample;
    ChooserStandIn chooser;
    GridStandIn grid;
    qv::frmCodeWizardADO wizard;
};

}  // namespace qvtest
