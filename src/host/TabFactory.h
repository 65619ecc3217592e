#pragma once
// How the tool window gets the page of each tab. The subsystems that own the pages come later in
// the building order than the window, so each registers a factory for its tab interface when
// the program starts (RegisterTab<ProceduresTab, ctlProcedures>()); a tab whose factory was
// never registered gets a RecordingTab stand-in.
#include <functional>
#include <string>

#include "host/RecordingTab.h"
#include "platform/ui/ControlHost.h"

namespace qv {

template <class Tab>
using TabFactory = std::function<Tab&(ui::ControlHost& host, const std::string& name)>;

// The factory registered for `Tab`; empty when none was.
template <class Tab>
TabFactory<Tab>& RegisteredTabFactory() {
    static TabFactory<Tab> factory;
    return factory;
}

// Registers `Page` (a control implementing `Tab`, constructible without arguments) as the page
// of its tab.
template <class Tab, class Page>
void RegisterTab() {
    RegisteredTabFactory<Tab>() = [](ui::ControlHost& host, const std::string& name) -> Tab& {
        return host.Add<Page>(name);
    };
}

// Creates the page of `Tab` on `host` under `name`.
template <class Tab>
Tab& CreateTab(ui::ControlHost& host, const std::string& name) {
    if (const TabFactory<Tab>& factory = RegisteredTabFactory<Tab>()) return factory(host, name);
    return host.Add<RecordingTab<Tab>>(name);
}

}  // namespace qv
