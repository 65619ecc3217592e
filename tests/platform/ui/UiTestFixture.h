#pragma once
// A clean UI world for one test: a manual clock, an empty event loop, and scripted prompts that
// fail the test on an unexpected question or an expected one never asked.
#include <gtest/gtest.h>

#include "platform/ui/EventLoop.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/vb/Clock.h"

namespace uitest {

class UiTest : public ::testing::Test {
protected:
    UiTest() { ui::EventLoop::Instance().DropPending(); }
    ~UiTest() override {
        ui::EventLoop::Instance().DropPending();
        vb::SetClock(previousClock_);
    }

    vb::ManualClock clock;
    ui::ScriptedPrompts prompts{[](const std::string& failure) { ADD_FAILURE() << failure; }};

private:
    vb::Clock* previousClock_ = vb::SetClock(&clock);
    ui::ScopedPrompts usePrompts_{prompts};
};

}  // namespace uitest
