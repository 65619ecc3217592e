#pragma once
// An IDE stand-in for the completer's tests: a project with one module shown in the active code
// pane, the add-in object with a tool window that records its log and counters, and the hidden
// hook window. `Type`, `Enter` and `Equals` act as a user typing in the code window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "codetools/frmSubclass.h"
#include "host/ConnectFixture.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Keys.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/HostActions.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"

namespace completertest {

// The tool window, with the counter "Keystrokes saved".
class CountingMessages : public hosttest::RecordingMessages {
public:
    void ValueIncrement(const std::string& description, const std::string& value) override {
        increments.push_back(description + "+" + value);
        if (description == "Keystrokes saved") keystrokesSaved += std::stol(value);
    }
    std::vector<std::string> increments;
    long keystrokesSaved = 0;
};

// What a user does in the focused code pane, through the IDE's host actions: the code window
// applies each key, then the keyboard hook reports it; keys the add-in sends arrive after that.
class CodeWindowUser {
public:
    explicit CodeWindowUser(vbide::VBE& vbe) : vbe_(vbe), host_(vbe) {}

    void Type(const std::string& text) { host_.TypeText(text); }
    void Enter() { host_.PressKey(ui::key::Return); }
    // "=" (or, with shift, "+") typed at the caret.
    void Equals(bool shift = false) { host_.PressKey(187, shift ? 1 : 0); }
    // The keyboard hook reports a key without the code window applying one.
    void Report(long keyCode) {
        vbe_.KeyboardHook().KeyApplied(keyCode, 0);
        ui::DoEvents();
    }

    std::pair<long, long> Caret() const {
        long line = 0, column = 0, endLine = 0, endColumn = 0;
        vbe_.ActiveCodePane()->GetSelection(line, column, endLine, endColumn);
        return {line, column};
    }
    void Place(long line, long column) { vbe_.ActiveCodePane()->SetSelection(line, column, line, column); }

private:
    vbide::VBE& vbe_;
    vbide::HostActions host_;
};

class CompleterTest : public uitest::UiTest {
protected:
    CompleterTest() {
        qv::basMain::IDEDesignMode = false;
        auto project = vbe.VBProjects().Add(vbide::ProjectType::StandardExe);
        component = project->VBComponents().Add(vbide::ComponentType::StdModule);
        connect.Messages = &messages;
        hook->VBInstance = &vbe;
        hook->Connect = &connect;
        hook->MenuHook();
    }

    // Puts `lines` into the module and the caret at the end of line `line` of the shown pane.
    void Code(const std::vector<std::string>& lines, long line) {
        auto module = component->CodeModule();
        if (module->CountOfLines() > 0) module->DeleteLines(1, module->CountOfLines());
        std::string text;
        for (const auto& l : lines) text += l + "\r\n";  // a final line break ends the last line
        module->InsertLines(1, text);
        module->CodePane()->Show();
        user.Place(line, static_cast<long>(module->Lines(line, 1).size()) + 1);
    }
    std::vector<std::string> ModuleLines() const {
        auto module = component->CodeModule();
        std::vector<std::string> lines;
        for (long l = 1; l <= module->CountOfLines(); ++l) lines.push_back(module->Lines(l, 1));
        return lines;
    }

    vbide::VBE vbe;
    std::shared_ptr<vbide::VBComponent> component;
    CountingMessages messages;
    qv::Connect connect;
    std::shared_ptr<qv::frmSubclass> hook = std::make_shared<qv::frmSubclass>();
    CodeWindowUser user{vbe};
    std::vector<vb::ErrorReport> reports;
    vb::ScopedErrorReporter reporter{[this](const vb::ErrorReport& report) {
        reports.push_back(report);
        return false;
    }};
};

}  // namespace completertest
