#pragma once
// What the add-in object needs of the tool window's document object (`Connect.Messages`): it is
// given the IDE and the add-in object, subscribes to the IDE's events, shows short texts in its
// status strip, progress in its bar and lines in its log, and starts its tabs on a component.
// `EventsRelease` drops the subscriptions again at disconnection, so that connecting anew never
// doubles them.
// The tool window implements it.
#include <memory>
#include <string>

namespace vbide {
class VBE;
class VBComponent;
}  // namespace vbide

namespace qv {

class Connect;

class IMessages {
public:
    virtual ~IMessages() = default;

    virtual void SetVBInstance(vbide::VBE* vbInstance) = 0;
    virtual void SetConnect(qv::Connect* connect) = 0;
    virtual void EventsSetup() = 0;
    virtual void EventsRelease() = 0;
    virtual void ComponentActivated(const std::shared_ptr<vbide::VBComponent>& component) = 0;
    // The log line added first.
    virtual void AddItem(const std::string& sText) = 0;
    // A log line meant for the user rather than for debugging (a reference added, libraries not
    // found): the tool window passes it on to its host as well, since outside the design
    // environment the log has no tab to be read on.
    virtual void Notice(const std::string& sText) { AddItem(sText); }
    // The status strip: an error for 5 seconds, an information text for `dTime` seconds.
    virtual void ShowError(const std::string& sError) = 0;
    virtual void ShowInfo(const std::string& sInfo, double dTime) = 0;
    // The progress bar: shown with maximum `lMax`; its value; hidden.
    virtual void StatusSetup(long lMax) = 0;
    virtual void StatusShow(long lValue) = 0;
    virtual void StatusStop() = 0;
    // Adds `sValue` to the counter of the log whose tooltip is `sDescription` ("Keystrokes saved").
    virtual void ValueIncrement(const std::string& sDescription, const std::string& sValue) = 0;
    // Sets the caption of that counter ("Calls to MenuHook").
    virtual void ValueSet(const std::string& sDescription, const std::string& sValue) = 0;
    // Has the Wizard tab show a page of the wizard form being edited: -1 the introduction, -2 the
    // finish page, n step n.
    virtual void WizardStepShow(int iStep) = 0;
    // Reloads the snippet buttons of the Procedures tab's "Insert code" page, and of the Quick
    // code tab.
    virtual void RefreshCodeInsert() = 0;
    virtual void RefreshQuickCode() = 0;
};

}  // namespace qv
