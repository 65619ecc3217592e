#pragma once
// The Procedures tab in a test: a project of our own written to a temporary folder and opened by
// the IDE stand-in, the tab's control on a shown form, handed the IDE and an add-in object whose
// tool window records what it is told, and the settings database's default naming convention in
// use (the call statements name their result variables with it).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "codetools/ctlProcedures.h"
#include "host/ctlGridLight.h"
#include "datasource/DataSourceFixture.h"
#include "host/Connect.h"
#include "host/ConnectFixture.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OleDrag.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/HostActions.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"
#include "platform/typelib/RegistryTypeLibCatalog.h"
#include "support/InstalledRegistry.h"

namespace procedurestest {

class ProceduresTest : public qvtest::NamingFixture {
protected:
    ProceduresTest() {
        connect.Messages = &messages;
        tab.VBInstance = &vbe;
        tab.Connect = &connect;
        window.Show();
    }

    // Writes the project: each file name ("modA.bas") with its content; the .vbp lists them.
    void Project(const std::map<std::string, std::string>& files, const std::string& extraVbp = "") {
        std::string vbp = "Type=Exe\r\n";
        for (const auto& [file, content] : files) {
            std::string name = file.substr(0, file.find('.'));
            std::string kind = file.ends_with(".cls") ? "Class=" + name + "; " : "Module=" + name + "; ";
            vbp += kind + file + "\r\n";
            project.Write(file, content);
        }
        vbp += extraVbp + "Name=\"Fixture\"\r\n";
        project.Write("Fixture.RES", "");
        project.Write("Fixture.vbp", vbp);
        vbProject = vbe.VBProjects().AddFromFile(project.File("Fixture.vbp"));
    }
    std::shared_ptr<vbide::VBComponent> Component(const std::string& name) {
        return vbProject->VBComponents().Item(name);
    }
    std::shared_ptr<vbide::CodeModule> Module(const std::string& name) { return Component(name)->CodeModule(); }
    void Activate(const std::string& name) { tab.ComponentActivated(Component(name)); }

    std::vector<std::string> Entries(const ui::ListBox& list) const {
        std::vector<std::string> entries;
        for (int i = 0; i < list.ListCount(); ++i)
            entries.push_back(list.List(i) + " " + std::to_string(list.ItemData(i)));
        return entries;
    }
    void ClickMember(const std::string& text) { ClickIn(tab.lstMembers, text); }
    void ClickMRU(const std::string& text) { ClickIn(tab.lstMRU, text); }
    // A press on a button of the "Line numbers" page, as the user's mouse gives it.
    void Press(const std::string& caption) {
        auto point = tab.ctlGridLight2.ButtonPoint(caption);
        ASSERT_TRUE(point.has_value()) << caption;
        tab.ctlGridLight2.MouseDown(ui::mouse::Left, 0, point->x, point->y);
        tab.ctlGridLight2.MouseUp(ui::mouse::Left, 0, point->x, point->y);
    }
    // The member `entry` dragged with the right button from the tab and dropped at the start of
    // line `line` of `component`'s code pane, a line of its own.
    void DragMember(const std::string& entry, const std::string& component, long line) {
        int index = -1;
        for (int i = 0; i < tab.lstMembers.ListCount(); ++i)
            if (tab.lstMembers.List(i) == entry) index = i;
        ASSERT_GE(index, 0) << entry;
        const double y = (index + 0.5) * ui::ListBox::ItemHeight;
        tab.lstMembers.MouseMove(0, 0, 100, y);
        tab.lstMembers.MouseDown(ui::mouse::Right, 0, 100, y);
        ASSERT_NE(ui::OleDrag::Pending(), nullptr);
        ui::OleDrag::Pending()->DropOutside([&](const ui::DataObject& data, long) {
            vbide::HostActions(vbe).DropText(component, line, 1, data.GetData() + "\r\n");
            return ui::dropeffect::Copy;
        });
    }
    std::pair<long, long> Caret(const std::string& component) {
        long line = 0, column = 0, endLine = 0, endColumn = 0;
        Module(component)->CodePane()->GetSelection(line, column, endLine, endColumn);
        return {line, column};
    }

    qvtest::TempFolder project;
    qvtest::InstalledRegistry hive;
    vbide::VBE vbe;
    std::shared_ptr<vbide::VBProject> vbProject;
    hosttest::RecordingMessages messages;
    qv::Connect connect;
    ui::Form window{"frmTool"};
    qv::ctlProcedures& tab = window.Add<qv::ctlProcedures>("ctlProcedures1");

private:
    void ClickIn(ui::ListBox& list, const std::string& text) {
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.List(i) == text) return list.ClickItem(i);
        ADD_FAILURE() << "no entry " << text;
    }
};

}  // namespace procedurestest
