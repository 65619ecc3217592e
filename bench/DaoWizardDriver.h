#pragma once
// The DAO code wizard driven as a user drives it, for the benchmarks: a database chosen in the
// picker, an object of the list chosen (the double-click leaves the object page), the field grid
// and the choices of the later pages for the object read last.
#include <memory>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "daowizard/DaoGenerators.h"
#include "daowizard/frmCodeWizardDAO.h"
#include "datasource/ctlDAOConnection.h"
#include "datasource/ctlDAORecordset.h"
#include "datasource/ctlField.h"
#include "host/Connect.h"
#include "host/ctlBrowse.h"
#include "naming/clsRecordset.h"
#include "platform/registry/Settings.h"
#include "platform/ui/ListItem.h"
#include "platform/ui/ListView.h"
#include "platform/vbide/VBE.h"

namespace bench {

class DaoWizard {
public:
    DaoWizard(const std::string& database) : database_(database) {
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

    // Leaves the object page with `name` chosen (the double-click moves on); milliseconds.
    double Choose(const std::string& name) {
        auto& list = wizard_->ctlDAORecordset1.lvwRecordset;
        auto& items = list.ListItems();
        for (int i = 1; i <= items.Count(); ++i) {
            if (items.Item(i).Text() != name) continue;
            const auto start = Clock::now();
            list.DoubleClickItem(items.Item(i));
            const double ms = Milliseconds(start);
            while (wizard_->CurrentStep() > 2) wizard_->cmdNavBack_Click();
            return ms;
        }
        return 0;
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

private:
    std::string database_;
    qv::Connect connect_;
    vbide::VBE vbe_;
    std::shared_ptr<qv::frmCodeWizardDAO> wizard_;
    std::shared_ptr<qv::clsRecordset> recordset_;
};

}  // namespace bench
