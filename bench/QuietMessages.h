#pragma once
// A tool window for the benchmarks that shows nothing: the tabs and the completer report to it,
// and a benchmark times only their own work.
#include <memory>
#include <string>

#include "host/IMessages.h"

namespace bench {

class QuietMessages : public qv::IMessages {
public:
    void SetVBInstance(vbide::VBE*) override {}
    void SetConnect(qv::Connect*) override {}
    void EventsSetup() override {}
    void EventsRelease() override {}
    void ComponentActivated(const std::shared_ptr<vbide::VBComponent>&) override {}
    void AddItem(const std::string&) override {}
    void ShowError(const std::string&) override {}
    void ShowInfo(const std::string&, double) override {}
    void StatusSetup(long) override {}
    void StatusShow(long) override {}
    void StatusStop() override {}
    void ValueIncrement(const std::string&, const std::string&) override {}
    void ValueSet(const std::string&, const std::string&) override {}
    void WizardStepShow(int) override {}
    void RefreshCodeInsert() override {}
    void RefreshQuickCode() override {}
};

}  // namespace bench
