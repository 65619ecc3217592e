#pragma once
// The tool window in a test: its document on a shown window, the add-in object it reports to,
// an IDE with a project of three components, a manual clock, and the stand-in pages that record
// what the window tells them. The "TabSelected" setting and the run-from-source flag are put
// back afterwards.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "host/Connect.h"
#include "host/FindTab.h"
#include "host/Messages.h"
#include "host/ProceduresTab.h"
#include "host/PropertiesTab.h"
#include "host/QuickCodeTab.h"
#include "host/RecordingTab.h"
#include "host/SelectTab.h"
#include "host/WizardManagerTab.h"
#include "host/basMain.h"
#include "platform/registry/Settings.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Form.h"
#include "platform/ui/UiTestFixture.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"

namespace hosttest {

template <class Tab>
qv::RecordingTab<Tab>& Recorder(Tab& page) {
    return dynamic_cast<qv::RecordingTab<Tab>&>(page);
}

class ToolWindowTest : public uitest::UiTest {
protected:
    ToolWindowTest() {
        try {
            registry::DeleteSetting("Quorvanta");
        } catch (const vb::Error&) {  // nothing saved yet
        }
    }
    ~ToolWindowTest() override {
        qv::basMain::IDEDesignMode = designMode_;
        try {
            registry::DeleteSetting("Quorvanta");
        } catch (const vb::Error&) {
        }
    }

    // Creates the window's document (from source or not) and wires it as the add-in does.
    qv::Messages& Create(bool fromSource = false) {
        qv::basMain::IDEDesignMode = fromSource;
        doc = &window.Add<qv::Messages>("Messages");
        doc->Move(0, 0, 5325, 1395);
        doc->SetVBInstance(&vbe);
        doc->SetConnect(&connect);
        return *doc;
    }
    qv::Messages& CreateAndShow(bool fromSource = false) {
        Create(fromSource);
        window.Show();
        return *doc;
    }
    void Advance(long milliseconds) { ui::EventLoop::Instance().Advance(std::chrono::milliseconds(milliseconds)); }

    qv::RecordingTab<qv::WizardManagerTab>& wizard() { return Recorder(doc->ctlWizardManager1); }
    qv::RecordingTab<qv::ProceduresTab>& procedures() { return Recorder(doc->ctlProcedures); }
    qv::RecordingTab<qv::QuickCodeTab>& quickCode() { return Recorder(doc->ctlQuickCode1); }
    qv::RecordingTab<qv::PropertiesTab>& properties() { return Recorder(doc->ctlProperties1); }
    qv::RecordingTab<qv::SelectTab>& select() { return Recorder(doc->ctlSelect1); }
    qv::RecordingTab<qv::FindTab>& find() { return Recorder(doc->ctlFind1); }
    void ForgetCalls() {
        wizard().Calls.clear();
        procedures().Calls.clear();
        quickCode().Calls.clear();
        properties().Calls.clear();
        select().Calls.clear();
        find().Calls.clear();
    }

    // Every error report, as "procedure:number"; each is answered Continue.
    std::vector<std::string> reports;
    vb::ScopedErrorReporter reporter{[this](const vb::ErrorReport& report) {
        reports.push_back(report.procedure + ":" + std::to_string(report.number));
        return true;
    }};
    vbide::VBE vbe;
    qv::Connect connect;
    ui::Form window{"ToolWindow", "Quorvanta"};
    qv::Messages* doc = nullptr;

private:
    bool designMode_ = qv::basMain::IDEDesignMode;
};

}  // namespace hosttest
