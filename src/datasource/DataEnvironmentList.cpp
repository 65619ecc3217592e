/*
 * Finds the Data Environment designers of the active project and lists the connections written in
 * their files. DataEnvLoad goes through the project's components, DataEnvCheck tests a designer's
 * class in the registry, and DataEnvRead goes through the lines of an accepted file, adding an
 * item at each name line and letting RecordAdd attach the record at the source line that follows.
 * The item's Tag is the state the methods share: it holds a record, an empty record pointer or
 * nothing, and greying and selection both go by it.
 */
#include "datasource/DataEnvironmentList.h"

#include <any>

#include "datasource/ProviderIcon.h"
#include "datasource/ctlADOConnection.h"
#include "host/basStringFunctions.h"
#include "host/basWizard.h"
#include "host/cReadEasyReg.h"
#include "platform/ui/ListView.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/DesignerClasses.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"

namespace qv {

namespace {

constexpr const char* kSourceName = "ConnectionSource";

using ConnectionRecord = std::shared_ptr<clsConnection>;

std::string WithoutQuotes(std::string text) {
    std::erase(text, '"');
    return text;
}

// The connection name of a "ConnectionName = ..." line; none for any other line.
std::optional<std::string> ConnectionNameOf(const std::string& line) {
    std::string word = vb::Trim(basStringFunctions::FirstWord(line));
    // The sign may be attached to the word, so a first word of "ConnectionName=" matches too.
    std::erase(word, '=');
    if (word != "ConnectionName") return std::nullopt;
    return WithoutQuotes(vb::Trim(basStringFunctions::TextAfterLast(line, "=")));
}

// The connect string of a "ConnectionSource = ..." line.
std::string ConnectStringOf(const std::string& line) {
    // The cut is made at the keyword, not at the last "=", because a connect string has equals
    // signs of its own: ConnectionSource = "Provider=MSDASQL.1;DSN=Shop" gives
    // Provider=MSDASQL.1;DSN=Shop.
    std::string text = vb::Trim(basStringFunctions::TextAfterLast(line, kSourceName));
    if (!text.empty() && text.front() == '=') text = vb::Trim(text.substr(1));
    return WithoutQuotes(text);
}

}  // namespace

DataEnvironmentList::DataEnvironmentList(ui::ListView& list) : list_(list) {}

void DataEnvironmentList::DataEnvLoad(vbide::VBE* vbe) {
    vb::ErrorTrap trap(ctlADOConnection::ObjectName, "DataEnvLoad");
    trap([&] { list_.ListItems().Clear(); });
    std::shared_ptr<vbide::VBProject> project;
    trap([&] {
        // Raised inside the trap so that a missing IDE is reported like any other error; project
        // then stays null and the method ends below.
        if (!vbe) vb::Raise(vb::err::ObjectVariableNotSet);
        project = vbe->ActiveVBProject();
        if (!project) vb::Raise(vb::err::ObjectVariableNotSet);
    });
    if (!project) return;
    for (const auto& component : project->VBComponents()) {
        if (trap.Cancelled()) return;
        if (component->Type() != vbide::ComponentType::ActiveXDesigner) continue;
        std::string file;
        trap([&] { file = component->FileNames(1); });
        // The name is also empty when reading it failed, so such a component is passed over.
        if (file.empty()) continue;
        if (DataEnvCheck(file)) trap([&] { DataEnvRead(component->Name(), file); });
    }
}

bool DataEnvironmentList::DataEnvCheck(const std::string& path) {
    vb::ErrorTrap trap(ctlADOConnection::ObjectName, "DataEnvCheck");
    std::vector<std::string> lines;
    bool isDataEnvironment = false;
    trap([&] { lines = basWizard::ReadLines(path); });
    for (const std::string& raw : lines) {
        std::string line = vb::Trim(raw);
        if (line.substr(0, 7) != "Begin {") continue;
        trap([&] {
            // TextBetween drops the braces, and the registry key needs them, so they are put back.
            std::string classId = "{" + basStringFunctions::TextBetween(line, "{", "}", 0) + "}";
            cReadEasyReg reader;
            reader.OpenRegistry(registry::HKEY_CLASSES_ROOT, "CLSID\\" + classId);
            isDataEnvironment = reader.GetValue("") == vbide::DataEnvironmentClassName;
        });
        // Only the first "Begin {" line decides. The break stands outside the trap, so a failed
        // registry lookup also ends the search, with the answer still false.
        break;
    }
    return isDataEnvironment && !trap.Cancelled();
}

void DataEnvironmentList::DataEnvRead(const std::string& designer, const std::string& path) {
    vb::ErrorTrap trap(ctlADOConnection::ObjectName, "DataEnvRead");
    std::vector<std::string> lines;
    if (!trap.Ignore([&] { lines = basWizard::ReadLines(path); })) return;
    // The item of the latest ConnectionName line. While it is null, source lines are passed over,
    // since they have no connection to belong to.
    ui::ListItem* current = nullptr;
    std::string connectionName;
    for (const std::string& raw : lines) {
        std::string line = vb::Trim(raw);
        trap.Ignore([&] {
            if (auto name = ConnectionNameOf(line)) {
                connectionName = *name;
                current = &list_.ListItems().Add(0, "", designer + "." + connectionName);
            }
        });
        // 16 is the length of "ConnectionSource"; the two must change together or no line will
        // match.
        if (line.substr(0, 16) == kSourceName && current)
            trap.Ignore([&] { RecordAdd(current, designer, connectionName, line, path); });
    }
    NoRecordItemsGrey();
}

void DataEnvironmentList::RecordAdd(ui::ListItem* current, const std::string& designer,
                                    const std::string& name, const std::string& line,
                                    const std::string& path) {
    std::string connectString = ConnectStringOf(line);
    std::string provider = basStringFunctions::TextBetween(connectString, "Provider=", ";", 0);
    // Set before the test for an empty connect string, so that items without a record get an icon
    // as well.
    current->SetSmallIcon(ProviderIcon(provider));
    if (connectString.empty()) {
        // An empty pointer of the record type is not the same as no Tag: RecordOf returns null for
        // this one but raises an error for an item that never got a Tag.
        current->SetTagObject(ConnectionRecord());
        return;
    }
    auto record = std::make_shared<clsConnection>();
    record->ConnectionName = name;
    record->DataEnv = designer;
    record->ConnectString = connectString;
    record->Filename = path;
    current->SetTagObject(record);
}

void DataEnvironmentList::NoRecordItemsGrey() {
    for (const auto& item : list_.ListItems()) {
        // The cast gives null when the Tag holds no record pointer, and the pointer it finds may
        // itself be empty; both cases are drawn grey.
        const ConnectionRecord* record = std::any_cast<ConnectionRecord>(&item->TagObject());
        if (!record || !*record) item->SetForeColor(NoRecordColor);
    }
}

std::shared_ptr<clsConnection> DataEnvironmentList::RecordOf(const ui::ListItem& item) {
    const ConnectionRecord* record = std::any_cast<ConnectionRecord>(&item.TagObject());
    if (!record) vb::Raise(vb::err::ObjectRequired);
    return *record;
}

std::shared_ptr<clsConnection> DataEnvironmentList::DataEnvSelected() const {
    const ui::ListItem* item = list_.SelectedItem();
    if (!item) return nullptr;
    // Unlike RecordOf, this answers null for a Tag that was never set, so a grey item can be
    // selected without an error.
    const ConnectionRecord* record = std::any_cast<ConnectionRecord>(&item->TagObject());
    return record ? *record : nullptr;
}

}  // namespace qv
