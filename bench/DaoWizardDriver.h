#pragma once
// The DAO code wizard driven as a user drives it, for the benchmarks: a database chosen in the
// picker, an object of the list chosen (the double-click leaves the object page), the field grid
// and the choices of the later pages for the object read last; and every function the chooser
// offers for an object generated as the user gets it (Next from the function page with every
// page's defaults to the code page). Error reports are counted instead of shown.
#include <memory>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "WizardDriverParts.h"
#include "daowizard/DaoGenerators.h"
#include "daowizard/frmCodeWizardDAO.h"
#include "datasource/ctlCodeFunction.h"
#include "datasource/ctlDAOConnection.h"
#include "datasource/ctlDAORecordset.h"
#include "datasource/ctlField.h"
#include "host/Connect.h"
#include "host/ctlBrowse.h"
#include "naming/clsRecordset.h"
#include "platform/registry/Settings.h"
#include "platform/ui/ListItem.h"
#include "platform/ui/ListView.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Tab.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vbide/VBE.h"

namespace bench {

// The DAO chooser's tabs (two add methods; the fifth tab is "Query").
const FunctionTab kDaoTabs[] = {{"Add", "optAdd", 2},          {"Find", "optFind", 4}, {"Loop", "optLoop", 5},
                                {"Recordset", "optRecordset", 3}, {"Query", "optQuery", 3}, {"UDT", "optUDT", 4},
                                {"Class", "optProperties", 1}};

// One function generated: its tab and option index, its milliseconds, whether the code showed.
struct DaoFunctionTime {
    std::string tab;
    int index = 0;
    double ms = 0;
    bool shown = false;
    long characters = 0;
};

class DaoWizard {
public:
    DaoWizard(const std::string& database)
        : database_(database), reporter_(CountingReporter(errors_)) {
        registry::SaveSetting(qv::Connect::AddinTitle, "frmCodeWizardDAO", "ShowIntroduction", "No");
        wizard_ = std::make_shared<qv::frmCodeWizardDAO>();
        wizard_->Load();
        wizard_->Connect = &connect_;
        wizard_->VBInstance = &vbe_;
        wizard_->ShowMe();
        std::string path = database;
        wizard_->ctlDatabaseSelect1.cmdSelect.OnFileSelected(path);
    }
    ~DaoWizard() { wizard_->Unload(); }

    // The tables and saved queries, as the list's "Both" tab shows them.
    std::vector<std::string> Objects() const {
        auto& tabs = wizard_->ctlDAORecordset1.tabRecordset;
        tabs.SetSelectedItem(&tabs.Tabs().Item(1));
        std::vector<std::string> names;
        auto& items = wizard_->ctlDAORecordset1.lvwRecordset.ListItems();
        for (int i = 1; i <= items.Count(); ++i) names.push_back(items.Item(i).Text());
        return names;
    }

    // Leaves the object page with `name` chosen (the double-click moves on); milliseconds. The
    // wizard goes back to the object page after, unless `back` is false.
    double Choose(const std::string& name, bool back = true) {
        auto& list = wizard_->ctlDAORecordset1.lvwRecordset;
        auto& items = list.ListItems();
        for (int i = 1; i <= items.Count(); ++i) {
            if (items.Item(i).Text() != name) continue;
            const auto start = Clock::now();
            list.DoubleClickItem(items.Item(i));
            const double ms = Milliseconds(start);
            while (back && wizard_->CurrentStep() > 2) wizard_->cmdNavBack_Click();
            return ms;
        }
        return 0;
    }

    // The page-2 list read again from the file and its tabs shown; milliseconds.
    double ListRefresh() {
        const auto start = Clock::now();
        wizard_->ctlDAORecordset1.Refresh();
        auto& tabs = wizard_->ctlDAORecordset1.tabRecordset;
        for (int tab = 1; tab <= tabs.Tabs().Count(); ++tab) tabs.SetSelectedItem(&tabs.Tabs().Item(tab));
        const double ms = Milliseconds(start);
        tabs.SetSelectedItem(&tabs.Tabs().Item(1));
        return ms;
    }

    // The field grid filled for the object chosen, as entering the field page fills it.
    void FieldsRead() { wizard_->ctlDAOField1.Refresh(); }

    // The choices of the pages for the object read last: every field, opened from the path.
    qv::DaoGeneratorChoices Choices(int code) {
        qv::DaoGeneratorChoices choices;
        recordset_ = wizard_->ctlDAORecordset1.Recordset();
        choices.blocks.databasePath = database_;
        choices.blocks.recordset = recordset_.get();
        if (auto all = wizard_->ctlDAOField1.Fields(false))
            for (const auto& field : *all) choices.blocks.allFields.push_back(field);
        choices.blocks.selectedFields = choices.blocks.allFields;
        if (!choices.blocks.allFields.empty()) choices.findMethod = "FindFirst:" + choices.blocks.allFields[0]->sName();
        choices.loopType = 1;
        if (code == 14) {
            choices.source = "String";
            choices.format = "CSV";
        }
        choices.dimensionAs = "Private Array";
        choices.options.dialect = qv::CodeDialect::DAO;
        choices.options.procedure = true;
        choices.options.header = "Public Sub Generated()";
        choices.options.name = "Generated";
        return choices;
    }

    bool IsQuery() const { return recordset_ && recordset_->iType() == 1; }

    // Leaves the object page with `name` chosen, then every function the chooser offers for it,
    // each from the function page to the code page; the wizard is back on the object page after.
    std::vector<DaoFunctionTime> GenerateAll(const std::string& name) {
        std::vector<DaoFunctionTime> times;
        Choose(name, false);
        if (wizard_->CurrentStep() != 3) return times;
        EachOffered(wizard_->ctlCodeFunction1, kDaoTabs, [&](const FunctionTab& t, int i) {
            DaoFunctionTime time{t.tab, i};
            const auto start = Clock::now();
            time.shown = ToCode();
            time.ms = Milliseconds(start);
            if (time.shown) time.characters = static_cast<long>(wizard_->txtCode.Text().size());
            times.push_back(time);
            while (wizard_->CurrentStep() > 3) wizard_->cmdNavBack_Click();
        });
        while (wizard_->CurrentStep() > 2) wizard_->cmdNavBack_Click();
        return times;
    }

    long Errors() const { return errors_; }

private:
    // Next from the function page with every page's defaults until the code shows.
    bool ToCode() {
        for (int i = 0; i < qv::frmCodeWizardDAO::StepCount && wizard_->CurrentStep() != 7; ++i) {
            const int before = wizard_->CurrentStep();
            wizard_->cmdNavNext_Click();
            if (wizard_->CurrentStep() == before) return false;
        }
        return wizard_->CurrentStep() == 7;
    }

    std::string database_;
    long errors_ = 0;
    vb::ScopedErrorReporter reporter_;
    qv::Connect connect_;
    vbide::VBE vbe_;
    std::shared_ptr<qv::frmCodeWizardDAO> wizard_;
    std::shared_ptr<qv::clsRecordset> recordset_;
};

}  // namespace bench
