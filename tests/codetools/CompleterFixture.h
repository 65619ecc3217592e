#pragma once
// An IDE stand-in for the completer's tests: a project with one module shown in the active code
// pane, the add-in object with a tool window that records its log and counters, and the hidden
// hook window. `Type`, `Enter` and `Equals` act as a user typing in the code window: the code
// window applies the key first (Enter splits the line and carries the indent of the line above
// onto the new one; "{tab}" moves the caret to the next multiple of 4 columns), then the keyboard
// hook reports keys 13 and 187 to the hook window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "codetools/frmSubclass.h"
#include "host/ConnectFixture.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"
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

// What a user does in the focused code pane, and how the code window applies it.
class CodeWindowUser {
public:
    explicit CodeWindowUser(vbide::VBE& vbe) : vbe_(vbe) {}

    // Raises the keyboard hook's key event on these windows.
    std::vector<qv::frmSubclass*> hooks;

    void Type(const std::string& text) {
        auto [line, column] = Caret();
        std::string current = Module().Lines(line, 1);
        Module().ReplaceLine(line, current.substr(0, static_cast<size_t>(column - 1)) + text +
                                       current.substr(static_cast<size_t>(column - 1)));
        Place(line, column + static_cast<long>(text.size()));
    }
    void Enter() {
        auto [line, column] = Caret();
        std::string current = Module().Lines(line, 1);
        std::string indent = current.substr(0, current.find_first_not_of(' ') == std::string::npos
                                                   ? current.size()
                                                   : current.find_first_not_of(' '));
        if (static_cast<size_t>(column - 1) < indent.size()) indent.resize(static_cast<size_t>(column - 1));
        Module().ReplaceLine(line, current.substr(0, static_cast<size_t>(column - 1)));
        Module().InsertLines(line + 1, indent + current.substr(static_cast<size_t>(column - 1)));
        Place(line + 1, static_cast<long>(indent.size()) + 1);
        Report(13);
    }
    // "=" (or, with shift, "+") typed at the caret.
    void Equals(bool shift = false) {
        Type(shift ? "+" : "=");
        Report(187);
    }
    // SendKeys into the code window: "{tab}" moves to the next multiple of 4 columns.
    void SendKeys(const std::string& keys) {
        for (size_t pos = 0; pos < keys.size();) {
            if (keys.compare(pos, 5, "{tab}") == 0) {
                long column = Caret().second;
                Type(std::string(static_cast<size_t>(4 - (column - 1) % 4), ' '));
                pos += 5;
            } else {
                Type(std::string(1, keys[pos++]));
            }
        }
    }
    void Report(long keyCode) {
        for (qv::frmSubclass* hook : hooks)
            if (hook->CodepaneEvents().installed) hook->whkCodepaneEvents_KeyPressed(keyCode);
    }

    std::pair<long, long> Caret() const {
        long line = 0, column = 0, endLine = 0, endColumn = 0;
        vbe_.ActiveCodePane()->GetSelection(line, column, endLine, endColumn);
        return {line, column};
    }
    void Place(long line, long column) { vbe_.ActiveCodePane()->SetSelection(line, column, line, column); }

private:
    vbide::CodeModule& Module() { return *vbe_.ActiveCodePane()->CodeModule(); }
    vbide::VBE& vbe_;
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
        hook->SetKeySender([this](const std::string& keys) { user.SendKeys(keys); });
        hook->MenuHook();
        user.hooks.push_back(hook.get());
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
