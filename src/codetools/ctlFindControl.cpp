// The Find tab's control search and the type lists of its "&Control" page.
#include "codetools/ctlFind.h"

#include <algorithm>

#include "host/Connect.h"
#include "host/IMessages.h"
#include "host/basStringFunctions.h"
#include "host/basWizard.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Grid.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Format.h"
#include "platform/vb/LateBound.h"
#include "platform/vb/NotNothing.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/AnsiText.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"

namespace qv {

namespace bsf = basStringFunctions;

namespace {

// The index of a Find button also names the source of its type: 1 is the component selector, 2 the
// list of user controls, and another value falls to the intrinsic list.
constexpr int ComponentSource = 1;
constexpr int UserControlSource = 2;

// The kinds of component whose file holds a form description.
bool HasFormFile(vbide::ComponentType type) {
    using vbide::ComponentType;
    // Components of other kinds are not opened by the control search, though they still count in
    // its progress.
    switch (type) {
        case ComponentType::MSForm: case ComponentType::VBForm: case ComponentType::VBMDIForm:
        case ComponentType::PropPage: case ComponentType::UserControl: case ComponentType::DocObject:
            return true;
        default:
            return false;
    }
}

// A line of a form file without the blanks (spaces and tabs) around it.
std::string Bare(std::string_view line) { return std::string(vbide::TrimBlanks(line)); }

// Expects a line already stripped by Bare, because nested controls are indented in the form files.
std::string FirstWordOf(const std::string& bare) { return vb::Trim(bsf::FirstWord(bare)); }

// The lines of a reduced text (each ends in CR LF).
std::vector<std::string_view> ReducedLines(const std::string& text) {
    // The views point into the text passed in, which must outlive them. A final CR LF adds no
    // empty line: "End" with its line break gives one line, not two.
    std::vector<std::string_view> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.emplace_back(text.data() + start, end - start);
        start = end + 2;
    }
    return lines;
}

// The array index that the lines after a "Begin" line give its control: the value of an
// "Index" line before the next "Begin" or "End"; -1 when there is none.
long ArrayIndex(const std::vector<std::string_view>& lines, size_t begin) {
    // For a line "Index = 2" the text after the last "=" is read as the number 2. The search ends
    // at the next "Begin", so that a container does not take the index of a control inside it. The
    // result -1 keeps "no index" apart from 0, which is a valid array index.
    for (size_t j = begin + 1; j < lines.size(); ++j) {
        const std::string line = Bare(lines[j]);
        const std::string word = FirstWordOf(line);
        if (word == "Index") return vb::CInt(vb::Val(bsf::TextAfterLast(line, "=")));
        if (word == "Begin" || word == "End") break;
    }
    return -1;
}

}  // namespace

const vb::LateBound& ctlFind::ControlSelect() const {
    auto* late = dynamic_cast<const vb::LateBound*>(&ctlControlSelect1);
    // Raises an error instead of returning null, so callers use the reference without a test and
    // their trap deals with the failure.
    if (!late) vb::Raise(438);
    return *late;
}

ui::Control& ctlFind::TypeSource(int index) const {
    if (index == ComponentSource) return ctlControlSelect1;
    return index == UserControlSource ? cmbUserControl : cmbIntrinsic;
}

// The focus goes to the type source (into the component selector, its list).
void ctlFind::TypeSourceFocus(int index) const { vb::NotNothing(TypeSource(index).FocusTarget()).SetFocus(); }

void ctlFind::cmdFindControl_Click(int index) {
    // Ignores the click while either search runs, since both share the result rows, the Stop flag
    // and the progress display.
    if (m_bRunning) return;
    vb::ErrorTrap trap(ObjectName, "cmdFindControl_Click");
    std::string type;
    trap([&] {
        if (index == ComponentSource)
            type = ControlSelect().Members().Get("SelectedProgID").Text();
        else
            type = index == UserControlSource ? cmbUserControl.Text() : cmbIntrinsic.Text();
    });
    if (!trap.Cancelled()) FindControl(type, index);
}

void ctlFind::FindControl(std::string sType, int index) {
    vb::ErrorTrap trap(ObjectName, "FindControl");
    std::shared_ptr<vbide::VBProject> project;
    // Starts as true, so that a failed test counts as unsaved and the search is refused. Past the
    // check below, the project is therefore known to be set.
    bool unsaved = true;
    trap([&] {
        project = vb::NotNothing(VBInstance).ActiveVBProject();
        unsaved = vb::NotNothing(project).IsDirty() || project->FileName().empty();
    });
    if (trap.Cancelled()) return;
    // The search reads the files on disk, so unsaved changes to a designer would be missing from
    // the hits or give outdated ones.
    if (unsaved) {
        trap([&] { MessagesWindow().ShowError("Project must be saved first..."); });
        return;
    }
    trap([&] { basWizard::StartTime = vb::Timer(); });
    if (sType.empty()) {
        trap([&] { MessagesWindow().ShowError("Nothing to find ?"); });
        trap([&] { TypeSourceFocus(index); });
        return;
    }
    // Done after the refusals above, so that a refused search leaves the column as the rows
    // already shown need it.
    trap([&] { grdResults.Column("Line").SetVisible(false); });
    // The list holds bare names while the form files name a user control with its project, so
    // "ucGauge" becomes "Project1.ucGauge". This must follow the test for an empty type, because
    // the prefix would make an empty type look filled.
    if (index == UserControlSource) trap([&] { sType = project->Name() + "." + sType; });

    ui::CommandButton& pressed = cmdFindControl(index);
    const RunningSearch running(*this, pressed, cmdStopControl, trap);
    // All three buttons of the page are disabled, not just the pressed one, since the search
    // yields and clicks can arrive while it runs.
    for (int button = 0; button < 3; ++button) trap([&] { cmdFindControl(button).SetEnabled(false); });
    trap([&] { StopTakesPlaceOf(cmdStopControl, pressed); });
    trap([&] { MessagesWindow().StatusSetup(project->VBComponents().Count()); });
    m_bStop = false;
    // Each search reads the form files as they are saved now.
    m_dicFiles.clear();
    long k = 1, n = 0;
    for (const auto& component : project->VBComponents()) {
        if (trap.Cancelled()) break;
        trap([&] {
            // FindInFile adds to n and stores the hits itself. If a step fails and is continued,
            // the loop goes on with the next component and keeps the hits found before.
            if (HasFormFile(component->Type())) FindInFile(component->FileNames(1), sType, n, component);
        });
        trap([&] {
            MessagesWindow().ShowInfo("Found " + std::to_string(n) + " matches, Searching '" + component->Name() + "'", 5);
        });
        trap([&] { MessagesWindow().StatusShow(k); });
        trap([&] { ui::DoEvents(); });
        // Tested right after the yield, where the Stop click can run, so the component just
        // searched is complete and its hits are included.
        if (m_bStop) break;
        ++k;
    }
    trap([&] { MessagesWindow().StatusStop(); });
    trap([&] { ResultsShow(n); });
    trap([&] { FindButtonsBack(pressed, cmdStopControl); });
    trap([&] {
        MessagesWindow().AddItem(vb::Format(vb::Timer() - basWizard::StartTime, "00.00") +
                                 " : to search through all components.");
    });
    trap([&] { TypeSourceFocus(index); });
}

void ctlFind::FindInFile(const std::string& sPath, const std::string& sType, long& n,
                         const std::shared_ptr<vbide::VBComponent>& component) {
    vb::ErrorTrap trap(ObjectName, "FindInFile");
    std::string reduced;
    // The reduced text is kept by path for the length of one search. A file whose reading failed
    // and was continued is kept as an empty text: it gives no hits and is not read again.
    trap([&] {
        auto cached = m_dicFiles.find(sPath);
        if (cached != m_dicFiles.end()) {
            reduced = cached->second;
        } else {
            reduced = LoadFile(sPath);
            m_dicFiles[sPath] = reduced;
        }
    });
    // A quick test on the whole text, which spares splitting files that do not hold the type. It
    // may pass on part of a longer name; the comparison of whole words below decides.
    if (trap.Cancelled() || reduced.find(sType) == std::string::npos) return;
    const std::vector<std::string_view> lines = ReducedLines(reduced);
    for (size_t i = 0; i < lines.size() && !trap.Cancelled(); ++i) {
        trap([&] {
            const std::string line = Bare(lines[i]);
            // The second word must equal the type exactly, with regard to case: "VB.Text" does not
            // match the line "Begin VB.TextBox txtName", although the quick test lets it through.
            if (FirstWordOf(line) != "Begin" || vb::Trim(bsf::WordN(line, 2)) != sType) return;
            std::string head;
            // The name is the last word of the line, which is why the line was stripped of
            // trailing blanks first.
            std::string name = bsf::LastWord(line, head);
            const long arrayIndex = ArrayIndex(lines, i);
            // Zero counts as an index: the first element of an array is listed as "cmdFind(0)", a
            // control outside an array by its bare name.
            if (arrayIndex >= 0) name += "(" + std::to_string(arrayIndex) + ")";
            ResultStore(++n, FindResult{name, 0, 0, 0, component});
        });
    }
}

std::string ctlFind::LoadFile(const std::string& sPath) {
    vb::ErrorTrap trap(ObjectName, "LoadFile");
    std::vector<std::string> lines;
    trap([&] { lines = basWizard::ReadLines(sPath); });
    std::string reduced;
    for (const std::string& line : lines) {
        const std::string word = FirstWordOf(Bare(line));
        // Code follows the attributes, and its "End If" and "End Sub" lines would otherwise be
        // kept as if they closed controls.
        if (word == "Attribute") break;
        // Compares whole words, so "BeginProperty" and "EndProperty" lines are dropped and do not
        // cut short the search for an index.
        if (word == "Begin" || word == "End" || word == "Index") reduced += line + "\r\n";
    }
    return reduced;
}

// ---- The type lists ----

void ctlFind::DataRefresh() {
    vb::ErrorTrap trap(ObjectName, "DataRefresh");
    trap([&] {
        // The selector gets its references to the host and the IDE before it is refreshed. If this
        // step fails and is continued, the two other lists are still loaded.
        const vb::MemberTable& members = ControlSelect().Members();
        members.Let("Connect", vb::Value::Reference(vb::NotNothing(Connect), "Connect"));
        members.Let("VBInstance", vb::Value::Reference(vb::NotNothing(VBInstance), "VBE"));
    });
    SelectorRefresh();
    trap([&] { LoadIntrinsicControls(); });
    trap([&] { LoadUserControls(); });
    trap([&] { m_bChanged = false; });
}

void ctlFind::SelectorRefresh() {
    // Sets the mark when a search is running and clears it otherwise, because the refresh then
    // happens right here and nothing is left waiting.
    m_bSelectorDue = m_bRunning;
    if (m_bSelectorDue) return;
    vb::ErrorTrap trap(ObjectName, "DataRefresh");
    trap([&] {
        std::vector<vb::Value> none;
        ControlSelect().Members().Call("Refresh", none);
    });
}

void ctlFind::LoadIntrinsicControls() {
    cmbIntrinsic.Clear();
    for (const std::string& type : IntrinsicTypes()) cmbIntrinsic.AddItem(type);
}

void ctlFind::LoadUserControls() {
    vb::ErrorTrap trap(ObjectName, "LoadUserControls");
    std::shared_ptr<vbide::VBProject> project;
    trap([&] { project = vb::NotNothing(VBInstance).ActiveVBProject(); });
    // Without a project the list stays as it is; it is cleared only once there is a project to
    // fill it from.
    if (!project) return;
    trap([&] { cmbUserControl.Clear(); });
    trap([&] {
        for (const auto& component : project->VBComponents())
            if (component->Type() == vbide::ComponentType::UserControl) cmbUserControl.AddItem(component->Name());
    });
}

}  // namespace qv
