// The reading half of the find-code wizard: the project file, the component names, the
// declaration lines, the filter and the procedure texts.
#include <limits>

#include "host/basMain.h"
#include "host/basStringFunctions.h"
#include "host/basWizard.h"
#include "platform/ui/EventLoop.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/CodeStatement.h"
#include "platform/vbide/ProjectPath.h"
#include "platform/vbide/TypeEnumBlocks.h"
#include "projecttools/findcode/frmCodeFindWizard.h"

namespace qv {

namespace {


using basStringFunctions::TextAfter;
using basStringFunctions::TextBefore;

// A file named in the project file: relative to the project's folder as the IDE resolves it, an
// absolute path ("C:\", "\\server", "/") as it stands.
std::string CodeFilePath(const std::string& folder, const std::string& entry) {
    if (entry.starts_with("/") || vbide::ProjectPath::IsWindowsAbsolute(entry)) return entry;
    return vbide::ProjectPath::Resolve(folder, entry).string();
}

// The last word of the first line whose first `length` characters, upper-cased, are `head`.
std::string BeginLineName(const std::string& path, const char* head, std::size_t length) {
    // The line is not trimmed, so an indented Begin does not match. Lines shorter than `length`
    // give a shorter head and do not match either.
    for (const std::string& line : basWizard::ReadLines(path)) {
        if (vb::UCase(line.substr(0, length)) != head) continue;
        std::string rest;
        // LastWord also hands back the remainder of the line, which is not needed here.
        return basStringFunctions::LastWord(line, rest);
    }
    return "";
}

}  // namespace

std::string frmCodeFindWizard::CountsMessage(long functions, long procedures, long properties) {
    return " " + std::to_string(functions) + " functions, " + std::to_string(procedures) + " procedures, " +
           std::to_string(properties) + " properties.";
}

// "Private Static Function Total()" first loses "Static ", then its first word is Private, so the
// second one, Function, is returned. "End Sub" and "Public Declare Function" give "", because End
// and Declare are not among the keywords. The comparison respects letter case.
std::string frmCodeFindWizard::DeclarationKeyword(const std::string& line) {
    const std::string words = line.find("Static ") == std::string::npos ? line : vb::Replace(line, "Static ", "");
    std::string keyword = vb::Trim(basStringFunctions::FirstWord(words));
    if (keyword == "Private" || keyword == "Public" || keyword == "Friend")
        keyword = vb::Trim(basStringFunctions::WordN(words, 2));
    return keyword == "Function" || keyword == "Sub" || keyword == "Property" ? keyword : "";
}

std::string frmCodeFindWizard::VBDesignerName(const std::string& path) {
    // A file that cannot be read leaves the name empty. ProjectLineRead still accepts the line, so
    // the component is listed without a name.
    vb::ErrorTrap trap(ObjectName, "VBDesignerName");
    std::string name;
    trap([&] { name = BeginLineName(path, "BEGIN {", 7); });
    return name;
}

std::string frmCodeFindWizard::VBUserDocumentName(const std::string& path) {
    vb::ErrorTrap trap(ObjectName, "VBUserDocumentName");
    std::string name;
    trap([&] { name = BeginLineName(path, "BEGIN", 5); });
    return name;
}

bool frmCodeFindWizard::ProjectLineRead(const std::string& folder, const std::string& line, std::string& name,
                                        std::string& path) {
    const std::string key = TextBefore(line, "=");
    const std::string value = TextAfter(line, "=");
    if (key == "Form" || key == "UserControl") {
        path = CodeFilePath(folder, value);
        // These lines carry no component name, so it has to be read from the file itself, which is
        // why the path is worked out first.
        name = key == "Form" ? basWizard::FormFileFormName(path) : basWizard::UserControlFileName(path);
    } else if (key == "Module" || key == "Class") {
        // "Module=basMath; src\basMath.bas" gives the name "basMath" and, after trimming the blank
        // behind the semicolon, the file "src\basMath.bas".
        path = CodeFilePath(folder, vb::Trim(TextAfter(value, ";")));
        name = TextBefore(value, ";");
    } else if (key == "Designer" || key == "UserDocument") {
        path = CodeFilePath(folder, vb::Trim(value));
        name = key == "Designer" ? VBDesignerName(path) : VBUserDocumentName(path);
    } else {
        return false;
    }
    return true;
}

void frmCodeFindWizard::ProjectComponentsRefresh() {
    if (m_sProject.empty()) return;
    vb::ErrorTrap trap(ObjectName, "ProjectComponentsRefresh");
    std::string folder;
    trap([&] { folder = basWizard::PathParent(m_sProject); });
    trap([&] {
        // The combo box and m_asFilePath are emptied together, because the item data of each file
        // entry is an index into that vector.
        cmbFile.Clear();
        cmbFile.AddItem(AllFiles);
        m_asFilePath.clear();
    });
    std::vector<std::string> lines;
    trap([&] { lines = basWizard::ReadLines(m_sProject); });
    for (const std::string& line : lines) {
        if (trap.Cancelled()) return;
        trap([&] {
            std::string name, path;
            if (!ProjectLineRead(folder, line, name, path)) return;
            cmbFile.AddItem(name);
            // The size is read before the path is appended, so it is the index the path is about
            // to get: 0 for the first file, 1 for the next. NewIndex finds the entry even if the
            // list is sorted and did not put it at the end.
            cmbFile.SetItemData(cmbFile.NewIndex(), static_cast<long>(m_asFilePath.size()));
            m_asFilePath.push_back(path);
        });
    }
    // " ALL" is selected only after the loop, when the entries and their paths are complete.
    trap([&] { basWizard::ListSelectText(cmbFile, AllFiles); });
}

// Adds to `counts` in the order Function, Sub, Property and does not reset it, so ReadFile can
// total several files. An error while reading goes up to the caller's trap.
void frmCodeFindWizard::FileRead(int fileIndex, long counts[3]) {
    // An index the project file did not give names no file.
    if (fileIndex < 0 || fileIndex >= static_cast<int>(m_asFilePath.size())) return;
    // The members of Type and Enum blocks are no procedures, whatever their names.
    vbide::TypeEnumBlocks blocks;
    for (const std::string& line : basWizard::ReadLines(m_asFilePath[static_cast<std::size_t>(fileIndex)])) {
        // Every line has to pass through Holds in file order, since the block tracker must see
        // where a Type or Enum begins and ends. Otherwise a member such as "Property As Long"
        // would be counted as a declaration.
        if (blocks.Holds(vbide::CodeStatement(line))) continue;
        const std::string keyword = DeclarationKeyword(line);
        if (keyword.empty()) continue;
        ++counts[keyword == "Function" ? 0 : keyword == "Sub" ? 1 : 2];
        // The two vectors run in parallel: the same position holds a declaration and the index of
        // its file. Both must grow together.
        m_asProcedure.push_back(line);
        m_aiProcedureFile.push_back(fileIndex);
    }
}

void frmCodeFindWizard::ReadFile(bool iAll) {
    vb::ErrorTrap trap(ObjectName, "ReadFile");
    long counts[3] = {0, 0, 0};
    m_asProcedure.clear();
    m_aiProcedureFile.clear();
    // Built anew at each call, so the hint shows the running totals while the files are read.
    auto message = [&] { return CountsMessage(counts[0], counts[1], counts[2]); };
    if (!iAll) {
        trap([&] { FileRead(static_cast<int>(cmbFile.ItemData(cmbFile.ListIndex())), counts); });
    } else {
        for (int entry = 0; entry < cmbFile.ListCount() && !trap.Cancelled(); ++entry) {
            // This entry stands for all files and has no file of its own.
            if (cmbFile.List(entry) == AllFiles) continue;
            trap([&] { FileRead(static_cast<int>(cmbFile.ItemData(entry)), counts); });
            trap([&] { lblFile.ShowError(message(), ctlErrorShow::InformationIcon, 5); });
            trap([&] { ui::DoEvents(); });
        }
    }
    m_iProcedureCount = static_cast<long>(m_asProcedure.size());
    trap([&] { lblFile.ShowError(message(), ctlErrorShow::InformationIcon, 5); });
    trap([&] { FunctionsRefresh(); });
}

void frmCodeFindWizard::FunctionsRefresh() {
    vb::ErrorTrap trap(ObjectName, "FunctionsRefresh");
    // A filter started from inside this one's event processing replaces it.
    const unsigned long run = ++filterRuns_;
    std::string find;
    trap([&] { find = vb::UCase(txtFind.Text()); });
    trap([&] {
        // The list is hidden while it is filled, so that it is not redrawn for each added line.
        lstCode.Clear();
        lstCode.SetVisible(false);
    });
    for (long entry = 0; entry < m_iProcedureCount && !trap.Cancelled(); ++entry) {
        const std::string& line = m_asProcedure[static_cast<std::size_t>(entry)];
        trap([&] {
            // An empty filter lets every declaration through. Otherwise both sides are
            // upper-cased, so "get" finds "Public Property Get Name()".
            if (!find.empty() && vb::UCase(line).find(find) == std::string::npos) return;
            lstCode.AddItem(vb::Trim(line));
            // The file index travels with the item, because after filtering the list positions no
            // longer match those in m_asProcedure.
            lstCode.SetItemData(lstCode.NewIndex(), m_aiProcedureFile[static_cast<std::size_t>(entry)]);
        });
        trap([&] { ui::DoEvents(); });
        // Checked right after the events, before the vectors are touched again. If a newer run has
        // started in the meantime, the list belongs to it, and this run leaves without adding to
        // it or changing its visibility.
        if (filterRuns_ != run) return;
    }
    trap([&] { lstCode.SetVisible(true); });
}

int frmCodeFindWizard::ListItemsSelected(const ui::ListBox& list) {
    int selected = 0;
    for (int item = 0; item < list.ListCount(); ++item)
        if (list.Selected(item)) ++selected;
    return selected;
}

// The trimmed declaration shown in the list serves as the search text in its file. The item data
// tells apart equal declarations from different files.
std::string frmCodeFindWizard::ProcedureText(int item) {
    const long fileIndex = lstCode.ItemData(item);
    // A declaration whose file index names no file yields no text.
    if (fileIndex < 0 || fileIndex >= static_cast<long>(m_asFilePath.size())) return "";
    return basWizard::FileProcedureText(m_asFilePath[static_cast<std::size_t>(fileIndex)], lstCode.List(item));
}

void frmCodeFindWizard::CodeGet() {
    vb::ErrorTrap trap(ObjectName, "CodeGet");
    std::string code = optAdd.Value() == ui::checkvalue::Checked ? txtCode.Text() : "";
    const int selected = ListItemsSelected(lstCode);
    // With nothing selected the text box keeps its content, so clearing the selection does not
    // discard the code found.
    if (selected == 0) return;
    for (int item = 0; item < lstCode.ListCount() && !trap.Cancelled(); ++item) {
        if (!lstCode.Selected(item)) continue;
        // With several items each text gets a line break before and after it, which keeps
        // neighbouring procedures apart.
        trap([&] {
            // One item: its text alone (the selected item, which after a Ctrl+click that
            // deselected another need not be the focused one).
            code += selected == 1 ? ProcedureText(item) : "\r\n" + ProcedureText(item) + "\r\n";
        });
    }
    // The text is built aside and set once, so a cancelled run leaves the previous code in place
    // instead of a partial result.
    if (!trap.Cancelled()) txtCode.SetText(code);
}

bool frmCodeFindWizard::SetTBTabStops(ui::TextBox& TB, const std::vector<double>& TabStops) {
    std::vector<long> stops;
    for (double stop : TabStops) {
        // All stops are checked before the box is touched, so one value out of range leaves its
        // tab stops unchanged.
        if (stop < std::numeric_limits<int>::min() || stop > std::numeric_limits<int>::max()) return false;
        stops.push_back(static_cast<long>(stop));
    }
    TB.SetTabStops(stops);
    return true;
}

}  // namespace qv
