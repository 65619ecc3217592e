#pragma once
// What the two code wizards' benchmark drivers share: a tab of the function chooser with the
// option array whose choice is the function code, the walk over every function the chooser
// offers, and an error reporter that counts the reports (printing the first five) instead of
// showing them.
#include <cstdio>

#include "datasource/ctlCodeFunction.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Tab.h"
#include "platform/ui/TabStrip.h"
#include "platform/vb/ErrorTrap.h"

namespace bench {

struct FunctionTab {
    const char* tab;
    const char* options;
    int count;
};

// Chooses on `chooser` each function of `tabs` it offers, one after the other, and calls
// `generate(tab, index)` with it chosen; `generate` leaves the wizard on the function page.
template <typename Tabs, typename Generate>
void EachOffered(qv::ctlCodeFunction& chooser, const Tabs& tabs, const Generate& generate) {
    for (const FunctionTab& t : tabs) {
        for (int i = 0; i < t.count; ++i) {
            chooser.tabFunction.Tabs().Item(t.tab).SetSelected(true);
            ui::OptionButton& option = chooser.Option(t.options, i);
            if (!option.Enabled() || !chooser.FunctionSelectedValid()) continue;
            option.Click();
            if (!chooser.FunctionSelectedValid() || !option.Value()) continue;
            generate(t, i);
        }
    }
}

inline vb::ErrorReporter CountingReporter(long& errors) {
    return [&errors](const vb::ErrorReport& report) {
        if (++errors <= 5)
            std::printf("  error %ld in %s.%s: %s\n", report.number, report.object.c_str(), report.procedure.c_str(),
                        report.description.c_str());
        return true;
    };
}

}  // namespace bench
