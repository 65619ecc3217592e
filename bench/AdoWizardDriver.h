#pragma once
// The ADO code wizard driven as a user drives it, for the benchmarks: opened on a connection made
// through the data-link dialog, an object chosen on page 2 and left with Next, every function the
// chooser offers generated to the code page. Error reports are counted instead of shown.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "BenchClock.h"
#include "WizardDriverParts.h"
#include "adowizard/frmCodeWizardADO.h"
#include "datasource/ctlADOConnection.h"
#include "datasource/ctlADORecordset.h"
#include "datasource/ctlCodeFunction.h"
#include "host/Connect.h"
#include "host/ctlBrowse.h"
#include "host/ctlOption.h"
#include "platform/registry/Settings.h"
#include "platform/ui/ListItem.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/Tab.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProjects.h"

namespace bench {

// The Class tab's three declarations are one function.
const FunctionTab kTabs[] = {{"Add", "optAdd", 3},          {"Find", "optFind", 4}, {"Loop", "optLoop", 5},
                             {"Recordset", "optRecordset", 3}, {"Procedure", "optQuery", 3}, {"UDT", "optUDT", 4},
                             {"Class", "optProperties", 1}};

struct AdoFigures {
    std::string table;
    double read = 0;
    double generation = 0;
    double dump = 0;
    int functions = 0;
    int failed = 0;
    long characters = 0;
    // Each function's milliseconds, by tab and option ("Find 2").
    std::vector<std::pair<std::string, double>> each;
};

// The wizard on one database, opened on a new connection made through the data-link dialog, its
// error reports counted instead of shown.
class AdoWizard {
public:
    AdoWizard(const std::string& connectString, long& errors)
        : reporter_(CountingReporter(errors)) {
        registry::SaveSetting(qv::Connect::AddinTitle, "frmCodeWizardADO", "ShowIntroduction", "No");
        // The IDE has a project open, as it always has while the wizard is used.
        vbe_.VBProjects().Add(vbide::ProjectType::StandardExe);
        wizard_.VBInstance = &vbe_;
        wizard_.ShowMe();
        prompts_.ExpectDataLink(connectString);
        wizard_.ctlADOConnection1.ctlButton1.Click();
    }
    ~AdoWizard() { wizard_.Unload(); }

    bool Open() const { return wizard_.CurrentStep() == 2; }

    // The names the page-2 list shows on its "Tables" tab.
    std::vector<std::string> Tables() { return Listed(2); }
    // The names the page-2 list shows on its tab `tab` (1 "ALL", 2 "Tables", 3 "Views", 4
    // "Procedures"), which stays selected.
    std::vector<std::string> Listed(int tab) {
        auto& tabs = wizard_.ctlADORecordset1.tabRecordset;
        tabs.Tabs().Item(tab).SetSelected(true);
        std::vector<std::string> names;
        for (const auto& item : wizard_.ctlADORecordset1.lvwRecordset.ListItems()) names.push_back(item->Text());
        return names;
    }
    // The page-2 list read again from the connection and each of its tabs shown; milliseconds.
    double ListRefresh() {
        const auto start = Clock::now();
        wizard_.ctlADORecordset1.Refresh();
        for (int tab = 1; tab <= 4; ++tab) wizard_.ctlADORecordset1.tabRecordset.Tabs().Item(tab).SetSelected(true);
        return Milliseconds(start);
    }

    // Leaves page 2 with `table` chosen; the milliseconds of the schema read, -1 when page 3 was
    // not reached.
    double Read(const std::string& table) {
        BackTo(2);
        for (const auto& item : wizard_.ctlADORecordset1.lvwRecordset.ListItems()) {
            if (item->Text() != table) continue;
            wizard_.ctlADORecordset1.lvwRecordset.ClickItem(*item);
            const auto start = Clock::now();
            wizard_.cmdNavNext.Click();
            const double ms = Milliseconds(start);
            return wizard_.CurrentStep() == 3 ? ms : -1;
        }
        return -1;
    }

    // Every function the chooser offers for the table read, one generation each.
    void GenerateAll(AdoFigures& figures) {
        EachOffered(wizard_.ctlCodeFunction1, kTabs, [&](const FunctionTab& t, int i) {
            const auto start = Clock::now();
            const bool shown = ToCode();
            const double ms = Milliseconds(start);
            figures.generation += ms;
            figures.each.emplace_back(std::string(t.tab) + " " + std::to_string(i), ms);
            ++figures.functions;
            if (shown) figures.characters += static_cast<long>(wizard_.txtCode.Text().size());
            else ++figures.failed;
            BackTo(3);
        });
    }

private:
    // Next from page 3 with every page's defaults until the code shows on page 8.
    bool ToCode() {
        for (int i = 0; i < qv::frmCodeWizardADO::PageCount && wizard_.CurrentStep() != 8; ++i) {
            const int before = wizard_.CurrentStep();
            wizard_.cmdNavNext.Click();
            if (wizard_.CurrentStep() == before) return false;
        }
        return wizard_.CurrentStep() == 8;
    }
    void BackTo(int page) {
        for (int i = 0; i < qv::frmCodeWizardADO::PageCount && wizard_.CurrentStep() > page; ++i)
            wizard_.cmdNavBack.Click();
    }

    ui::ScriptedPrompts prompts_{[](const std::string& failure) { std::printf("  unexpected: %s\n", failure.c_str()); }};
    ui::ScopedPrompts scopedPrompts_{prompts_};
    vb::ScopedErrorReporter reporter_;
    vbide::VBE vbe_;
    qv::frmCodeWizardADO wizard_;
};

}  // namespace bench
