#pragma once
// VB's UpDown (spinner): RangeControl's Value stepped by Increment, with Wrap, and a buddy
// control whose text follows the value when SyncBuddy is on. A click first takes a value typed
// into the buddy (when it lies in the range), then raises UpClick or DownClick and steps (Change).
#include "platform/ui/RangeControl.h"

namespace ui {

class UpDown : public RangeControl {
public:
    UpDown() : RangeControl(0, 10) { SetDefaultSize(255, 495); }
    std::string TypeName() const override { return "UpDown"; }

    // Above 0; others raise 380.
    long Increment() const { return increment_; }
    void SetIncrement(long increment);
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    Control* BuddyControl() const { return buddy_; }
    void SetBuddyControl(Control* buddy) { buddy_ = buddy; }
    bool SyncBuddy() const { return syncBuddy_; }
    void SetSyncBuddy(bool sync) { syncBuddy_ = sync; }

    // User actions.
    void ClickUp();
    void ClickDown();

    Event<> OnUpClick;
    Event<> OnDownClick;

protected:
    void Sited() override;

private:
    void ReadBuddy();

    long increment_ = 1;
    bool wrap_ = false;
    Control* buddy_ = nullptr;
    bool syncBuddy_ = false;
};

}  // namespace ui
