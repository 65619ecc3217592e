/*
 * Lists the procedures of the active component, goes to the one clicked and turns a dragged one
 * into a call statement. ComponentActivated keeps the component, restores its visited entries from
 * mHistory and parses its code into lstMembers. Clicks in either list lead to MemberShow, which
 * asks the module again for the line, as the lists hold no positions. An entry's text and its item
 * data, the procedure kind, together identify a procedure. A drag relies on the order of mouse
 * events: a move sets mHoverIndex, the right button starts the drag, and the drag's start event
 * builds the text.
 */
#include "codetools/ctlProcedures.h"

#include <algorithm>
#include <set>
#include <utility>

#include "codegen/CodeLineFit.h"
#include "codegen/OneLineProcedure.h"
#include "codetools/CallStatement.h"
#include "host/Connect.h"
#include "host/IMessages.h"
#include "host/basStringFunctions.h"
#include "host/ctlGridLight.h"
#include "platform/ui/DataObject.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OleDrag.h"
#include "platform/ui/SortOrder.h"
#include "platform/ui/TabStrip.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Format.h"
#include "platform/vb/NotNothing.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/AnsiText.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/CodeStatement.h"
#include "platform/vbide/TypeEnumBlocks.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/References.h"
#include "platform/vbide/Reference.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"

namespace qv {

namespace bsf = basStringFunctions;

namespace {

// Item data of the declarations entry, apart from the procedure kinds 0 to 3. MemberShow
// recognises that entry by its text, not by this value.
constexpr int DeclarationsKind = -1;

// Ties the accessor word in a declaration to the number kept as item data. The numbers are cast to
// vbide::ProcKind for the module's lookups, so they must agree with that enumeration.
struct PropertySuffix {
    const char* accessor;
    int kind;
};
constexpr PropertySuffix PropertySuffixes[] = {{"Let", 1}, {"Set", 2}, {"Get", 3}};

// "Value" with "Get" gives "Value [PropertyGet]". KindOfEntry reads the end of this text and
// MemberName cuts it at the bracket, so the format can only change in all three together.
std::string PropertyEntry(const std::string& name, const std::string& accessor) {
    return name + " [Property" + accessor + "]";
}

// The kind an entry text carries in its property suffix; 0 for a Sub or Function.
int KindOfEntry(const std::string& text) {
    // Lets HistoryRestore recover the kind of a visited entry, since the history keeps only its
    // text.
    for (const PropertySuffix& suffix : PropertySuffixes)
        if (text.ends_with("[Property" + std::string(suffix.accessor) + "]")) return suffix.kind;
    return 0;
}

// The module's lines joined into logical lines (continuations joined by one blank), each with the
// module line where it starts.
std::vector<std::string> LogicalLines(const std::string& text) {
    // The result holds the joined text alone, so "Sub A(x, _" followed by "y)" is one element,
    // without a line number. An empty module text gives one empty line, which declares nothing.
    std::vector<std::string> lines;
    std::string pending;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        if (vbide::ContinuesOnNextLine(line)) {
            pending += vbide::WithoutContinuation(line);
            pending += ' ';
        } else {
            pending += line;
            lines.push_back(std::move(pending));
            // A moved-from string has no specified content, so it is cleared before the next line
            // is added to it.
            pending.clear();
        }
        start = end + 2;
    }
    return lines;
}

// The member-list entry a logical line declares, if any: Sub, Function and Property lines with
// their scope words and Static; Declare, Event, Type, Const and statements give none.
bool MemberEntry(std::string line, std::string& text, int& kind) {
    // Without the word, "Private Static Sub X" has its keywords in the same places as "Private Sub
    // X".
    line = bsf::StringReplace(std::string(vbide::TrimBlanks(line)), "Static ", "");
    std::string w1 = vb::Trim(bsf::FirstWord(line));
    std::string w2 = vb::Trim(bsf::WordN(line, 2));
    // A scope word moves the words along by one. For "Public Property Get Value() As Long", w1
    // becomes "Property" and w2 "Get"; the text before the parenthesis ends in "Value", and the
    // entry is "Value [PropertyGet]" of kind 3.
    if (w1 == "Private" || w1 == "Public" || w1 == "Friend") {
        w1 = w2;
        w2 = vb::Trim(bsf::WordN(line, 3));
    }
    // This also turns away "End Sub" and "Exit Function", whose first word is no declaration, and
    // "Private Declare Function", where "Declare" follows the scope word.
    if (w1 != "Sub" && w1 != "Function" && w1 != "Property") return false;
    std::string before = bsf::TextBefore(line, "(");
    std::string head;
    // The last word before the parenthesis is the name; if there is no text before one, the whole
    // line is taken.
    std::string name = vb::Trim(bsf::LastWord(before.empty() ? line : before, head));
    if (w1 != "Property") {
        text = name;
        kind = 0;
        return true;
    }
    for (const PropertySuffix& suffix : PropertySuffixes) {
        if (w2 != suffix.accessor) continue;
        text = PropertyEntry(name, w2);
        kind = suffix.kind;
        return true;
    }
    return false;
}

// A name without its type-suffix character, as the IDE looks procedures up.
std::string WithoutTypeSuffix(const std::string& name) {
    if (!name.empty() && std::string_view("%&!#@$").find(name.back()) != std::string_view::npos)
        return name.substr(0, name.size() - 1);
    return name;
}

}  // namespace

// The handlers capture this object, so it must stay at one address while its controls can raise
// events. The captions are added in the order of the page array in tabShow_Click. The closing call
// of that method leaves just the selected page visible before the first click.
ctlProcedures::ctlProcedures()
    : ProceduresTab("ctlProcedures"),
      lstMembers(Add<ui::ListBox>("lstMembers")),
      tabShow(Add<ui::TabStrip>("tabShow")),
      lstMRU(Add<ui::ListBox>("lstMRU")),
      ctlGridLight1(Add<ctlGridLight>("ctlGridLight1")),
      ctlGridLight2(Add<ctlGridLight>("ctlGridLight2")) {
    SetDefaultSize(4800, 2400);
    lstMembers.SetSorted(true);
    lstMRU.SetSorted(true);
    lstMRU.SetBackColor(ui::color::ButtonFace);
    for (const char* caption : {"MRU", "Insert code", "Line numbers"}) tabShow.Tabs().Add(0, "", std::string(caption));
    ctlGridLight1.SetBorderStyle(1);
    ctlGridLight2.SetBorderStyle(1);
    ctlGridLight2.SetButtonList("Add line numbers,Remove line numbers");
    lstMembers.OnClick.Connect([this] { lstMembers_Click(); });
    lstMembers.OnMouseMove.Connect([this](int button, int, double x, double y) { lstMembers_MouseMove(button, x, y); });
    lstMembers.OnMouseDown.Connect([this](int button, int, double, double) { lstMembers_MouseDown(button); });
    lstMembers.OnOLEStartDrag.Connect([this](ui::DataObject& data, long& effects) { lstMembers_OLEStartDrag(data, effects); });
    lstMRU.OnClick.Connect([this] { lstMRU_Click(); });
    tabShow.OnClick.Connect([this] { tabShow_Click(); });
    ctlGridLight1.OnButtonClick.Connect([this](std::string& sText) { ctlGridLight1_ButtonClick(sText); });
    ctlGridLight2.OnButtonClick.Connect([this](std::string& sText) { ctlGridLight2_ButtonClick(sText); });
    ctlGridLight1.SetButtonList("Setup...");
    tabShow_Click();
}

// Takes the list out of the drag registration while the control still exists; the base class's
// part is destroyed only after this body.
ctlProcedures::~ctlProcedures() { ui::OleDrag::Forget(lstMembers); }

IMessages& ctlProcedures::MessagesWindow() const { return vb::NotNothing(vb::NotNothing(Connect).Messages); }

std::string ctlProcedures::CallStatementCreate(const std::string& sDeclaration) {
    return CallStatement::Create(sDeclaration);
}

// ---- Project and component events ----

void ctlProcedures::ProjectActivated(std::shared_ptr<vbide::VBProject>) {
    vb::ErrorTrap trap("ctlProcedures", "ProjectActivated");
    // The history is keyed by component and entry names without the project, so a component of the
    // same name in the next project would otherwise show the old visits.
    trap([&] { mHistory = std::make_unique<std::map<std::string, std::string>>(); });
    trap([&] { lstMembers.Clear(); });
    trap([&] { lstMRU.Clear(); });
}

void ctlProcedures::ComponentActivated(std::shared_ptr<vbide::VBComponent> oVBComponent) {
    if (!oVBComponent) return;
    std::string name;
    vb::ErrorTrap ignoring("ctlProcedures", "ComponentActivated");
    // A component whose name cannot be read is treated like one without a name: the lists and the
    // current component stay as they were.
    ignoring.Ignore([&] { name = oVBComponent->Name(); });
    if (name.empty()) return;

    vb::ErrorTrap trap("ctlProcedures", "ComponentActivated");
    // Both must be set before the lists are filled: HistoryRestore selects visits by the name, and
    // MemberShow and the drag work on the component.
    mComponentName = name;
    mComponent = oVBComponent;
    trap([&] { lstMRU.Clear(); });
    trap([&] { lstMembers.Clear(); });
    // Added before the code is looked at, so that a component without a code module or without
    // lines still has this entry.
    trap([&] {
        lstMembers.AddItem(DeclarationsEntry);
        lstMembers.SetItemData(lstMembers.NewIndex(), DeclarationsKind);
    });
    trap([&] { HistoryRestore(); });
    std::shared_ptr<vbide::CodeModule> module;
    trap([&] { module = oVBComponent->CodeModule(); });
    if (trap.Cancelled() || !module) return;
    const double started = vb::Timer();
    long count = 0;
    trap([&] { count = module->CountOfLines(); });
    if (trap.Cancelled() || count == 0) return;
    trap([&] { MembersFill(*module); });
    trap([&] { MessagesWindow().AddItem(vb::Format(vb::Timer() - started, "0.00") + " seconds to get."); });
}

void ctlProcedures::HistoryRestore() {
    // The map does not exist until a project has been activated or an entry visited, and a
    // component may be activated before that.
    if (!mHistory) mHistory = std::make_unique<std::map<std::string, std::string>>();
    std::vector<Entry> visited;
    for (const auto& [key, component] : *mHistory) {
        if (component != mComponentName) continue;
        // Keys read "Form1:Value [PropertyGet]". Neither a component name nor an entry holds a
        // colon, so the cut gives back the entry, here with kind 3.
        std::string text = bsf::TextAfterLast(key, ":");
        visited.push_back({text, KindOfEntry(text)});
    }
    ListFill(lstMRU, std::move(visited));
}

// The module read in one call and parsed in memory; the entries sorted once and added in order,
// so each lands at the end of the sorted list. A procedure declared in two branches of an #If
// block is one procedure: it is listed once. The members of Type and Enum blocks are no
// procedures, whatever their names (`Function As Long`).
void ctlProcedures::MembersFill(const vbide::CodeModule& module) {
    std::vector<Entry> entries;
    std::set<std::pair<std::string, int>> listed;
    vbide::TypeEnumBlocks blocks;
    for (const std::string& line : LogicalLines(module.Lines(1, module.CountOfLines()))) {
        // Must be given the logical lines in module order, without gaps, since whether a line lies
        // in a block depends on the lines before it.
        if (blocks.Holds(vbide::CodeStatement(line))) continue;
        Entry entry;
        // The set is asked only for lines that declare a member. Names are compared in lower case,
        // as Basic does not regard case: "Load" and "load" in two branches count as one. The Get
        // and Let of a property differ in text and kind, so both are listed.
        if (MemberEntry(line, entry.text, entry.kind) && listed.emplace(vb::LCase(entry.text), entry.kind).second)
            entries.push_back(std::move(entry));
    }
    ListFill(lstMembers, std::move(entries));
}

void ctlProcedures::ListFill(ui::ListBox& list, std::vector<Entry> entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return ui::SortsBefore(a.text, b.text); });
    for (Entry& entry : entries) {
        // The list decides where an entry lands, so NewIndex has to be read straight after the
        // entry is added; a later addition would give the kind to another entry.
        list.AddItem(std::move(entry.text));
        list.SetItemData(list.NewIndex(), entry.kind);
    }
}

// ---- Navigation ----

std::string ctlProcedures::MemberName(const std::string& sEntry) {
    // "Value [PropertyGet]" gives "Value"; an entry without a bracket has no text before one and
    // is used whole.
    std::string before = bsf::TextBefore(sEntry, "[");
    return vb::Trim(before.empty() ? sEntry : before);
}

void ctlProcedures::MemberShow(const std::string& sEntry, int iKind, bool bRemember) {
    vb::ErrorTrap trap("ctlProcedures", "MemberShow");
    trap.Handle(vb::err::SubOrFunctionNotDefined, [](const vb::Error&) { return vb::ErrorTrap::Handled::Exit; });
    std::shared_ptr<vbide::CodeModule> module;
    long target = 1;
    trap([&] {
        module = vb::NotNothing(mComponent).CodeModule();
        if (!module) trap.Exit();  // a component without code: nothing to go to
    });
    if (sEntry != DeclarationsEntry)
        trap([&] {
            target = BodyStartLine(*module, WithoutTypeSuffix(MemberName(sEntry)), static_cast<vbide::ProcKind>(iKind));
        });
    if (trap.Cancelled()) return;
    std::shared_ptr<vbide::CodePane> pane;
    trap([&] { pane = module->CodePane(); });
    // Start and end are the same point, so the caret is placed and no text is selected.
    trap([&] { pane->SetSelection(target, 1, target, 1); });
    trap([&] {
        // These returns leave only this step; the pane is still shown and the visit still recorded
        // below.
        if (!bRemember) return;
        for (int i = 0; i < lstMRU.ListCount(); ++i)
            if (lstMRU.List(i) == sEntry) return;
        lstMRU.AddItem(sEntry);
        lstMRU.SetItemData(lstMRU.NewIndex(), iKind);
    });
    trap([&] { pane->Show(); });
    trap([&] {
        if (!mHistory) mHistory = std::make_unique<std::map<std::string, std::string>>();
        // The key has the form HistoryRestore takes apart. An entry visited before is left as it
        // is, so repeated visits add nothing.
        mHistory->try_emplace(mComponentName + ":" + sEntry, mComponentName);
    });
}

void ctlProcedures::lstMembers_Click() {
    // The right button selects an entry through code, and the click this raises must not move the
    // code pane.
    if (mIgnoreClick) return;
    vb::ErrorTrap trap("ctlProcedures", "lstMembers_Click");
    trap([&] {
        int index = lstMembers.ListIndex();
        if (index < 0) return;
        MemberShow(lstMembers.List(index), static_cast<int>(lstMembers.ItemData(index)), true);
    });
}

void ctlProcedures::lstMRU_Click() {
    vb::ErrorTrap trap("ctlProcedures", "lstMRU_Click");
    trap([&] {
        int index = lstMRU.ListIndex();
        if (index < 0) return;
        // The entry is already in this list, so it is not to be added again.
        MemberShow(lstMRU.List(index), static_cast<int>(lstMRU.ItemData(index)), false);
    });
}

// ---- The member drag ----

void ctlProcedures::lstMembers_MouseMove(int button, double, double y) {
    // The index follows the pointer only while no button is held, so it stays on the entry where
    // the drag began. A position outside the entries leaves the last valid index in place.
    if (button != 0) return;
    int index = lstMembers.ItemAt(y);
    if (index >= 0 && index < lstMembers.ListCount()) mHoverIndex = index;
}

void ctlProcedures::lstMembers_MouseDown(int button) {
    if (button != ui::mouse::Right) return;
    // The list may have been refilled with fewer entries since the pointer last moved, so the
    // index is checked again.
    if (mHoverIndex < 0 || mHoverIndex >= lstMembers.ListCount()) return;
    if (lstMembers.List(static_cast<int>(mHoverIndex)) == DeclarationsEntry) return;
    vb::ErrorTrap trap("ctlProcedures", "lstMembers_MouseDown");
    // The flag is set just around the selection. Errors in between are ignored, so the line that
    // clears it is reached and later clicks work again.
    mIgnoreClick = true;
    trap.Ignore([&] { lstMembers.SetListIndex(static_cast<int>(mHoverIndex)); });
    mIgnoreClick = false;
    trap.Ignore([&] { ui::OleDrag::Start(lstMembers); });
}

long ctlProcedures::BodyStartLine(const vbide::CodeModule& module, const std::string& name, vbide::ProcKind kind) {
    const OneLineProcedure::Declaration declaration = OneLineProcedure::Of(module, name, kind);
    // A procedure on one line has no line of body: its own line is the place.
    return declaration.endsProcedure ? declaration.first : declaration.last + 1;
}

// Whether a type names a component of the dragged member's project that is an object (a class, a
// form or another designer; a standard module is none) or a class that a library the project
// references registers.
CallStatement::TypeTest ctlProcedures::ProjectClassTest() const {
    // Without a project the result is an empty test. Otherwise the test holds a plain pointer to
    // the project, so it must be used while the project lives; the drag uses it at once and does
    // not keep it.
    vbide::VBProject* project = mComponent ? mComponent->Collection() : nullptr;
    if (!project) return {};
    return [project](const std::string& typeName) {
        // A component of the project comes before the libraries: if the name is that of a standard
        // module, the answer is no, even if a library has a class of that name.
        auto component = project->VBComponents().Find(typeName);
        if (component)
            return component->Type() != vbide::ComponentType::StdModule &&
                   component->Type() != vbide::ComponentType::ResFile &&
                   component->Type() != vbide::ComponentType::RelatedDocument;
        if (!project->VBE()) return false;
        for (const auto& reference : project->References()) {
            // Classes are looked up by the library's identifier, so references to other projects
            // and those without an identifier are passed over.
            if (reference->Type() != vbide::ReferenceKind::TypeLib || reference->Guid().empty()) continue;
            for (const std::string& name : project->VBE()->TypeLibs().ClassNames(reference->Guid()))
                if (vbide::EqualsNoCase(name, typeName)) return true;
        }
        return false;
    };
}

// The declaration's logical line: its first line and the lines it continues on.
std::string ctlProcedures::DeclarationOf(const std::string& sEntry, int iKind) const {
    auto module = vb::NotNothing(mComponent).CodeModule();
    long line = vb::NotNothing(module).ProcBodyLine(WithoutTypeSuffix(MemberName(sEntry)), static_cast<vbide::ProcKind>(iKind));
    std::string declaration = module->Lines(line, 1);
    // The test looks at the end of the text joined so far, which is the end of the line added
    // last. The bound on the line count stops the reading at the module's end. Each added line
    // loses its indentation and follows after one blank.
    while (vbide::ContinuesOnNextLine(declaration) && line < module->CountOfLines())
        declaration = std::string(vbide::WithoutContinuation(declaration)) + " " + vb::Trim(module->Lines(++line, 1));
    return declaration;
}

void ctlProcedures::lstMembers_OLEStartDrag(ui::DataObject& data, long& allowedEffects) {
    vb::ErrorTrap trap("ctlProcedures", "lstMembers_OLEStartDrag");
    std::string entry;
    int kind = 0;
    trap.Ignore([&] {
        entry = lstMembers.List(static_cast<int>(mHoverIndex));
        kind = static_cast<int>(lstMembers.ItemData(static_cast<int>(mHoverIndex)));
    });
    // A failed read, such as for an index outside the list, leaves the entry empty; no data is
    // then set, and the declarations entry has no call to offer either.
    if (entry.empty() || entry == DeclarationsEntry) return;
    std::string statement;
    // A procedure of many parameters declared over continuations gives a call longer than the IDE
    // takes on one line: it goes on over continuation lines as well.
    trap.Ignore([&] { statement = CodeLineFit::Fitted(CallStatement::Create(DeclarationOf(entry, kind), ProjectClassTest())); });
    data.SetData(statement);
    // Offers a copy only, since dropping a call must not take the member out of the list.
    allowedEffects = ui::dropeffect::Copy;
}

// ---- Layout and pages ----

void ctlProcedures::Resize() {
    vb::ErrorTrap trap("ctlProcedures", "Resize");
    const double width = ScaleWidth(), height = ScaleHeight();
    // Each half gives up 2 for the gap between them: at a width of 400 the list is 198 wide and
    // the tab strip starts at 202. The lower bound of 0 keeps a very small window from giving
    // negative sizes.
    trap.Ignore([&] { lstMembers.Move(lstMembers.Left(), lstMembers.Top(), std::max(0.0, width / 2 - 2), std::max(0.0, height - lstMembers.Top())); });
    trap.Ignore([&] { tabShow.Move(width / 2 + 2, tabShow.Top(), std::max(0.0, width / 2 - 2), std::max(0.0, height - tabShow.Top())); });
    // Has to come after the strip has its new size, because the page takes its place from the
    // strip's client area.
    tabShow_Click();
}

// Only lays the controls out again; the member list is not read afresh.
void ctlProcedures::Refresh() { Resize(); }

void ctlProcedures::tabShow_Click() {
    vb::ErrorTrap trap("ctlProcedures", "tabShow_Click");
    // In the order of the captions added by the constructor: the strip counts from 1, so "Insert
    // code", tab 2, is page 1 here.
    ui::Control* pages[] = {&lstMRU, &ctlGridLight1, &ctlGridLight2};
    int selected = 0;
    // If no tab is selected and the error is continued, the index stays 0 and the first page is
    // shown.
    trap([&] { selected = vb::NotNothing(tabShow.SelectedItem()).Index() - 1; });
    if (trap.Cancelled() || selected < 0 || selected > 2) return;
    ui::Control& page = *pages[selected];
    trap.Ignore([&] {
        page.Move(tabShow.ClientLeft() - 24, tabShow.ClientTop(), std::max(0.0, tabShow.ClientWidth()),
                  std::max(0.0, tabShow.ClientHeight() + 54));
    });
    trap([&] {
        // The chosen page is shown and brought to the front before the others are hidden, so there
        // is no moment without a page.
        page.SetVisible(true);
        page.ZOrder(0);
        for (ui::Control* other : pages)
            if (other != &page) other->SetVisible(false);
    });
}

}  // namespace qv
