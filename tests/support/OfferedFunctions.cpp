/*
 * Walks a chooser control tab by tab and records the option buttons it finds enabled. The table
 * from Groups drives the walk: a row names the tab to select, the group that must be enabled, and
 * the option array with its length. The tab is selected before its group is asked about, and
 * selections made on the chooser during the walk are not undone.
 */
#include "support/OfferedFunctions.h"

#include "datasource/ctlCodeFunction.h"
#include "host/ctlOption.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Tab.h"
#include "platform/ui/TabStrip.h"

namespace qvtest {

namespace {

struct FunctionGroup {
    const char* tab;
    const char* group;
    const char* options;
    int count;
};

std::vector<FunctionGroup> Groups(CodeWizard wizard) {
    const bool ado = wizard == CodeWizard::Ado;
    return {{"Add", "ctlOptionAddMethod", "optAdd", ado ? 3 : 2},
            {"Find", "ctlOptionFindFunction", "optFind", 4},
            {"Loop", "ctlOptionLoopFunction", "optLoop", 5},
            {"Recordset", "ctlOptionRecordset", "optRecordset", 3},
            {ado ? "Procedure" : "Query", "ctlOptionQuery", "optQuery", 3},
            {"UDT", "ctlOptionUDT", "optUDT", 4},
            {"Class", "ctlOptionProperties", "optProperties", 1}};
}

}  // namespace

std::vector<OfferedFunction> OfferedFunctions(qv::ctlCodeFunction& chooser, CodeWizard wizard,
                                              const std::string& object) {
    std::vector<OfferedFunction> offered;
    for (const FunctionGroup& g : Groups(wizard)) {
        chooser.tabFunction.Tabs().Item(g.tab).SetSelected(true);
        if (!chooser.Group(g.group).Enabled() || !chooser.FunctionSelectedValid()) continue;
        const bool find = std::string(g.tab) == "Find";
        // Outside the Find tab the list holds just -1, so the loop body runs once and the name
        // gets no method suffix.
        for (int method : find ? std::vector<int>{0, 1, 2} : std::vector<int>{-1}) {
            if (find && !chooser.Option("optFindMethod", method).Enabled()) continue;
            for (int i = 0; i < g.count; ++i) {
                if (!chooser.Option(g.options, i).Enabled()) continue;
                OfferedFunction function{object + ": " + g.tab + " " + std::to_string(i) +
                                             (find ? " by method " + std::to_string(method) : ""),
                                         g.tab, g.options, i, method, {}};
                if (method == 2) {
                    // The click comes before the read, so the key is taken from the list as it
                    // stands with method 2 chosen.
                    chooser.Option("optFindMethod", 2).Click();
                    function.key = chooser.lstField.List(0);
                }
                offered.push_back(function);
            }
        }
    }
    return offered;
}

}  // namespace qvtest
