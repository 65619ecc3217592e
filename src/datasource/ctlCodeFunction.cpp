/*
 * Builds the seven option tabs from a table, in an ADO or a DAO form, and translates what the user
 * selected into codes, names and words for the host. The constructor creates pages, then groups,
 * then connects the handlers, so the first selections run no handler. CodeFunctionSetup then
 * enables what a given recordset allows, and the answer methods read the controls anew on each
 * call, with no stored copy of the choice. Several answers depend on option order or caption text,
 * so changing either in the table changes the answers too.
 */
#include "datasource/ctlCodeFunction.h"

#include <array>
#include <vector>

#include "host/basStringFunctions.h"
#include "host/ctlOption.h"
#include "naming/basNaming.h"
#include "platform/ui/Color.h"
#include "platform/ui/Tab.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Strings.h"

namespace qv {

namespace {

// One page for each tab, in the same order: page 0 belongs to the first tab. The page numbers in
// GroupSpecs run from 0 to 6 accordingly.
constexpr int FunctionPageCount = 7;
// Lets the user select several fields in lstField, which FindMethod joins into one list.
constexpr int ExtendedSelection = 2;
// The order is part of the LoopType answer, which is the list position plus 2: "Do While" gives 2
// and "Loop Until" gives 5, while 1 is kept for While...Wend.
constexpr const char* DoLoopForms[] = {"Do While <expr>", "Do Until <expr>", "Loop While <expr>",
                                       "Loop Until <expr>"};

// Positions are relative to the group, because the group is the option's container.
struct OptionPlace {
    const char* caption;
    double left, top, width;
};

// One option group as designed: its page, caption, option array, options, the option selected
// at creation and its place on the page.
struct GroupSpec {
    // The key by which Group finds the control; the handlers and TabRows use the same text.
    const char* name;
    int page;
    const char* caption;
    // The name shared by the group's option buttons. Together with an index from 0 it identifies
    // one button.
    const char* array;
    std::vector<OptionPlace> options;
    // Must be a valid index into options: GroupsSetUp selects that button without a check.
    int selected;
    double left, top, width, height;
};

// Options one under the other at the group's left margin.
std::vector<OptionPlace> Column(std::initializer_list<const char*> captions, double width) {
    // The first option sits at 240 and each next one 240 lower, so four captions land at 240, 480,
    // 720 and 960.
    std::vector<OptionPlace> places;
    double top = 240;
    for (const char* caption : captions) {
        places.push_back({caption, 480, top, width});
        top += 240;
    }
    return places;
}

// The dialects differ mainly on the Add page. ADO has a third add method, so its group is 240
// taller (1095 against 855) and the groups below start 240 lower, at 1200 and 2520 instead of 960
// and 2280.
std::vector<GroupSpec> GroupSpecs(CodeDialect dialect) {
    const bool ado = dialect == CodeDialect::ADO;
    // INSERT is option 2 in ADO and option 1 in DAO. The code lists in TabRows and the insert
    // index in CodeFunctionSetup rely on these positions.
    std::vector<OptionPlace> addMethods =
        ado ? std::vector<OptionPlace>{{"Using Recordset.AddNew", 480, 240, 3135},
                                       {"Using Recordset.AddNew FieldList, Values", 480, 480, 3615},
                                       {"Executing SQL query [INSERT]", 480, 720, 3135}}
            : std::vector<OptionPlace>{{"Using Recordset.AddNew", 480, 240, 3135},
                                       {"Executing SQL query [INSERT]", 480, 488, 3135}};
    std::vector<OptionPlace> scopes = {{"Local", 480, 240, 1215},
                                       {"Module", ado ? 1800.0 : 1680.0, 240, 1215},
                                       {"Global", ado ? 3120.0 : 3000.0, 240, 1215}};
    // The order of options is the order of their indexes, not of their places: under "Dimension
    // as", index 3, "Public Array", stands to the right of index 0. A doubled "&&" shows as one
    // ampersand. The fourth option of ctlOptionLoopScope stays hidden until LoopScopeSetup offers
    // formats, which need four choices.
    return {
        {"ctlOptionAddMethod", 0, "Add a record by", "optAdd", addMethods, 0, 480, 120, 4815, ado ? 1095.0 : 855.0},
        {"ctlOptionAddValues", 0, "Take the values from", "optAddSource",
         Column({"Variables", "UDT variable", "Class object", "Controls"}, 3135), 0, 480, ado ? 1200.0 : 960.0, 4815, 1335},
        {"ctlOptionAddScope", 0, "Scope", "optAddOption", scopes, 0, 480, ado ? 2520.0 : 2280.0, 4815, ado ? 615.0 : 855.0},
        {"ctlOptionFindMethod", 1, "Method", "optFindMethod",
         {{"Seek", 480, 240, 1095}, {ado ? "Find" : "FindFirst", 480, 480, 1095}, {"Query", 480, 728, 1095}}, 1,
         480, 120, 4815, 1095},
        {"ctlOptionFindLoop", 1, "Loop", "optFindLoop",
         {{"While...Wend", 480, 240, 1455}, {"Do...Loop", 1920, 240, 1095}}, 0, 480, 1210, 4815, 615},
        {"ctlOptionFindFunction", 1, "Function", "optFind",
         {{"Read", 480, 240, 1455}, {"Edit if found, add if not", 480, 480, 2400}, {"Edit && Update", 480, 720, 1455},
          {"Delete", 480, 960, 1455}},
         0, 480, 1800, 2415, 1215},
        {"ctlOptionFindTarget", 1, "Into", "optFindTarget",
         Column({"Variables", "UDT variable", "Class object", "Controls"}, 1455), 0, 3000, 1800, 2295, ado ? 1215.0 : 1335.0},
        {"ctlOptionLoopMethod", 2, "Loop type", "optLoopMethod",
         {{"While...Wend", 480, 240, 1455}, {"Do...Loop", 1920, 240, 1095}}, 0, 480, 120, 4815, 615},
        {"ctlOptionLoopFunction", 2, "Function", "optLoop",
         {{"Just loop", 480, 240, 1575}, {"Read", 480, 480, 1815}, {"Read, Edit && Update", 480, 720, 1815},
          {"Edit && Update", 480, 960, 1815}, {"Delete", 480, 1200, 1815}},
         0, 480, 720, 2295, 1455},
        {"ctlOptionLoopTarget", 2, "Into", "optLoopTarget",
         Column({"Variables", "UDT variables", "Class objects", "String"}, 1455), 0, 3000, 720, 2295, 1335},
        {"ctlOptionLoop", 2, "Single, array or collection", "optLoopArray", Column({"Single", "Array", "Collection"}, 1695),
         0, 480, 2280, 2295, 1095},
        {"ctlOptionLoopScope", 2, "Scope", "optLoopOption", Column({"Local", "Module", "Global", "Global"}, 1695), 0, 3000,
         2040, 2295, 1335},
        {"ctlOptionRecordset", 3, "Return", "optRecordset", Column({"First record", "Last record", "Record count"}, 3135), 0,
         480, 120, 4815, 1095},
        {"ctlOptionRecordsetOption", 3, "As", "optRecordsetOption",
         {{"Variables", 480, 240, 3135}, {"UDT variable", 480, 488, 3135}, {"Class object", 480, 744, 3135}}, 0, 480, 1320,
         4815, 1095},
        {"ctlOptionQuery", 4, "Function", "optQuery",
         Column({"Execute as SQL string", "Execute by query name", "Create query"}, 3135), 0, 480, 120, 4815, 1815},
        {"ctlOptionUDT", 5, "User defined type", "optUDT",
         Column({"Declare", "Declare [fixed length]", "Define, dimension", "Define, dimension [fixed length]"}, 3135), 0,
         480, 120, 4815, 1335},
        {"ctlOptionUDTOptions", 5, "Define as", "optUDTScope", {{"Private", 480, 240, 1695}, {"Public", 480, 480, 1695}}, 0,
         480, 1440, 4815, 855},
        {"ctlOptionUDTDimension", 5, "Dimension as", "optUDTDimension",
         {{"Private Array", 480, 240, 1695}, {"Private Collection", 480, 488, 1695}, {"Public Collection", 2400, 488, 1695},
          {"Public Array", 2400, 240, 1695}},
         2, 480, 2280, 4815, 975},
        {"ctlOptionProperties", 6, "Create properties as", "optProperties",
         Column({"Public (Let, Get, Set)", "Friend (Let, Get, Set)", "Public variables"}, 3135), 0, 480, 120, 4815, 1335},
    };
}

// The captions the Resize handler applies (the other three are fixed at design).
constexpr std::array<std::pair<const char*, const char*>, 16> ResizeCaptions = {{
    {"ctlOptionAddMethod", "Add a record by"}, {"ctlOptionAddValues", "Take the values from"},
    {"ctlOptionAddScope", "Scope"}, {"ctlOptionFindMethod", "Method"}, {"ctlOptionFindFunction", "Function"},
    {"ctlOptionFindTarget", "Into"}, {"ctlOptionLoopFunction", "Function"}, {"ctlOptionLoopScope", "Scope"},
    {"ctlOptionLoopTarget", "Into"}, {"ctlOptionLoop", "Single, array or collection"},
    {"ctlOptionRecordset", "Return"}, {"ctlOptionRecordsetOption", "As"}, {"ctlOptionQuery", "Function"},
    {"ctlOptionUDT", "User defined type"}, {"ctlOptionUDTOptions", "Define as"},
    {"ctlOptionUDTDimension", "Dimension as"},
}};

// An entry of a list by index; "" past its end.
template <class List>
std::string At(const List& list, int index) {
    // The negative test comes first because the cast to size_t would turn -1 into a huge number.
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : "";
}

// What each tab answers, by the Index its main group answers: the function code (ADO and DAO),
// the verb of procedure names and the progress word; and the groups of which one enabled makes
// the tab valid. An Index past a list answers code 0 and no word.
struct TabRow {
    const char* tab;  // "Procedure" stands for the dialect's fifth tab ("Query" in DAO)
    // The group whose selected index picks the entry from the code, verb and word lists below.
    const char* mainGroup;
    // One code for each option of the main group, in option order; the same holds for daoCodes.
    std::vector<int> adoCodes;
    std::vector<int> daoCodes;
    // An empty list means the tab has no procedure name, as for UDT and Class.
    std::vector<std::string> verbs;
    std::vector<std::string> words;
    std::vector<const char*> validWhenEnabled;
};

// The same function has the same code in both dialects even where its position differs. In the Add
// row, INSERT is index 2 in ADO and index 1 in DAO, and both lists hold 2 there; the ADO form with
// a field list has 3. A new option needs an entry at the matching position of each list that is
// not empty.
const std::vector<TabRow>& TabRows() {
    static const std::vector<TabRow> rows = {
        {"Add", "ctlOptionAddMethod", {1, 3, 2}, {1, 2}, {"Add", "Add", "Add"}, {"Adding", "Adding", "Adding"},
         {"ctlOptionAddValues", "ctlOptionAddMethod"}},
        {"Find", "ctlOptionFindFunction", {9, 10, 11, 12}, {9, 10, 11, 12}, {"Find", "Update", "Edit", "Delete"},
         {"Finding", "Updating", "Editing", "Deleting"}, {"ctlOptionFindMethod", "ctlOptionFindFunction"}},
        {"Loop", "ctlOptionLoopFunction", {13, 14, 18, 19, 20}, {13, 14, 18, 19, 20},
         {"Loop", "Load", "LoopEdit", "LoopEdit", "LoopDelete"}, {"Looping", "Loading", "Editing", "Editing", "Deleting"},
         {"ctlOptionLoopFunction"}},
        {"Recordset", "ctlOptionRecordset", {21, 22, 23}, {21, 22, 23}, {"First", "Last", "Count"},
         {"Returning", "Returning", "Returning"}, {"ctlOptionRecordset"}},
        {"Procedure", "ctlOptionQuery", {24, 25, 26}, {24, 25, 26}, {"Execute", "Execute", "Create"},
         {"Executing", "Executing", "Creating"}, {"ctlOptionQuery"}},
        {"UDT", "ctlOptionUDT", {27, 28, 29, 30}, {27, 28, 29, 30}, {}, {}, {"ctlOptionUDTOptions", "ctlOptionUDT"}},
        // A class has one function whatever the declaration chosen.
        {"Class", "ctlOptionProperties", {31, 31, 31}, {31, 31, 31}, {}, {}, {"ctlOptionProperties"}},
    };
    return rows;
}

// The first word of a caption, trimmed ("HTML [Table]" gives "HTML").
std::string FirstWordTrimmed(const std::string& caption) { return vb::Trim(basStringFunctions::FirstWord(caption)); }

}  // namespace

// dialect_ is set before the body runs, because the tab captions and the groups depend on it. The
// pages must exist before GroupsSetUp makes them containers, and the options before
// HandlersConnect looks them up.
ctlCodeFunction::ctlCodeFunction(CodeDialect dialect)
    : UserControl(dialect == CodeDialect::ADO ? "ctlADOCodeFunction" : "ctlDAOCodeFunction"),
      tabFunction(Add<ui::TabStrip>("tabFunction")),
      lblFindMethod(Add<ui::Label>("lblFindMethod")),
      cmbIndex(Add<ui::ComboBox>("cmbIndex")),
      cmbField(Add<ui::ComboBox>("cmbField")),
      lstField(Add<ui::ListBox>("lstField")),
      cmbFindDoLoop(Add<ui::ComboBox>("cmbFindDoLoop")),
      cmbDoLoop(Add<ui::ComboBox>("cmbDoLoop")),
      dialect_(dialect),
      members_(DeclareMembers()) {
    ControlsSetUp();
    GroupsSetUp();
    HandlersConnect();
    Resize();
}

// Used as key and caption of the fifth tab, and by RowOf to find its row.
const char* ctlCodeFunction::QueryTab() const { return dialect_ == CodeDialect::ADO ? "Procedure" : "Query"; }

// ---- Controls ----

void ctlCodeFunction::ControlsSetUp() {
    SetDefaultSize(5970, 3930);
    // Each tab's key equals its caption, so the text FunctionMain answers also works as a key in
    // the Tabs collection.
    for (const char* caption : {"Add", "Find", "Loop", "Recordset", QueryTab(), "UDT", "Class"})
        tabFunction.Tabs().Add(0, caption, caption);
    // Pages start hidden; PageShow brings up the one of the selected tab.
    for (int page = 0; page < FunctionPageCount; ++page) {
        ui::PictureBox& box = AddElement<ui::PictureBox>("picTab", page);
        box.SetBorderStyle(0);
        box.SetVisible(false);
    }
}

void ctlCodeFunction::GroupsSetUp() {
    for (const GroupSpec& spec : GroupSpecs(dialect_)) {
        ctlOption& group = Add<ctlOption>(spec.name);
        group.SetContainer(&picTab(spec.page));
        group.Move(spec.left, spec.top, spec.width, spec.height);
        group.SetCaption(spec.caption);
        for (size_t i = 0; i < spec.options.size(); ++i) {
            const OptionPlace& place = spec.options[i];
            auto& option = AddElement<ui::OptionButton>(spec.array, static_cast<int>(i));
            option.SetContainer(&group);
            option.SetCaption(place.caption);
            option.Move(place.left, place.top, place.width, 255);
        }
        // Selected only after the loop, when each button of the group exists.
        Option(spec.array, spec.selected).SetValue(true);
    }

    // The combo boxes and the list share one area of the group, and one of them is visible at a
    // time. The field combo is visible at first because option 1, "Find" or "FindFirst", is the
    // one selected at creation.
    ctlOption& findMethod = Group("ctlOptionFindMethod");
    for (ui::Control* inside : std::initializer_list<ui::Control*>{&lblFindMethod, &cmbIndex, &cmbField, &lstField})
        inside->SetContainer(&findMethod);
    lblFindMethod.SetCaption("Field:");
    lblFindMethod.SetAlignment(ui::alignment::RightJustify);
    lblFindMethod.Move(2040, 480, 615, 255);
    for (ui::ComboBox* combo : {&cmbIndex, &cmbField, &cmbFindDoLoop, &cmbDoLoop})
        combo->SetStyle(ui::combostyle::DropDownList);
    cmbIndex.Move(2760, 210, 1935, 315);
    cmbIndex.SetVisible(false);
    cmbField.Move(2760, 450, 1935, 315);
    lstField.SetMultiSelect(ExtendedSelection);
    lstField.Move(2760, 240, 1935, 705);
    lstField.SetVisible(false);
    // In ADO, Seek stays off until SetupIndexes reports usable indexes.
    if (dialect_ == CodeDialect::ADO) EnableOption("optFindMethod", 0, false);

    ctlOption& findLoop = Group("ctlOptionFindLoop");
    // The check box makes looping optional on the Find tab; LoopType answers 0 while it is not
    // ticked.
    findLoop.SetCheckBox(true);
    cmbFindDoLoop.SetContainer(&findLoop);
    cmbFindDoLoop.Move(3000, 210, 1815, 315);
    cmbDoLoop.SetContainer(&Group("ctlOptionLoopMethod"));
    cmbDoLoop.Move(3000, 210, 1815, 315);
    for (ui::ComboBox* combo : {&cmbFindDoLoop, &cmbDoLoop}) {
        for (const char* form : DoLoopForms) combo->AddItem(form);
        // While...Wend is selected at creation and has no forms to choose from, so both combos
        // begin disabled.
        ControlEnable(*combo, false);
    }

    // These groups describe where a loop puts what it reads. They start disabled because "Just
    // loop" is selected; optLoop_Click enables them for "Read".
    for (const char* group : {"ctlOptionLoopTarget", "ctlOptionLoop", "ctlOptionLoopScope"}) EnableGroup(group, false);
    Option("optLoopOption", 3).SetVisible(false);
    for (int i = 0; i < 4; ++i) EnableOption("optUDTDimension", i, false);
}

// Gives each option button a handler that receives its index. The counts must match the option
// lists in GroupSpecs: with a smaller count the last options would have no handler.
void ctlCodeFunction::HandlersConnect() {
    struct Handler {
        const char* array;
        int count;
        void (ctlCodeFunction::*handler)(int);
    };
    // The table is a temporary that is gone after the loop, so each closure copies its row h and
    // index i; references would dangle at the first click.
    for (const Handler& h : std::initializer_list<Handler>{
             {"optAddSource", 4, &ctlCodeFunction::optAddSource_Click},
             {"optFind", 4, &ctlCodeFunction::optFind_Click},
             {"optFindLoop", 2, &ctlCodeFunction::optFindLoop_Click},
             {"optFindMethod", 3, &ctlCodeFunction::optFindMethod_Click},
             {"optLoop", 5, &ctlCodeFunction::optLoop_Click},
             {"optLoopMethod", 2, &ctlCodeFunction::optLoopMethod_Click},
             {"optLoopTarget", 4, &ctlCodeFunction::optLoopTarget_Click},
             {"optRecordset", 3, &ctlCodeFunction::optRecordset_Click},
             {"optUDT", 4, &ctlCodeFunction::optUDT_Click}})
        for (int i = 0; i < h.count; ++i)
            Option(h.array, i).OnClick.Connect([this, h, i] { (this->*h.handler)(i); });
    Group("ctlOptionFindLoop").OnClick.Connect([this] { ctlOptionFindLoop_Click(); });
    tabFunction.OnClick.Connect([this] { PageShow(); });
}

// A const method that returns a changeable control, so the const answer methods can use it as
// well.
ctlOption& ctlCodeFunction::Group(const std::string& name) const { return Get<ctlOption>(name); }

ui::OptionButton& ctlCodeFunction::Option(const std::string& array, int index) const {
    return Get<ui::OptionButton>(array, index);
}

ui::PictureBox& ctlCodeFunction::picTab(int index) const { return Get<ui::PictureBox>("picTab", index); }

// OptionSelected gives index and caption in one call; this keeps the index and SelectedCaption
// keeps the caption.
int ctlCodeFunction::Selected(const std::string& group) const {
    std::string caption;
    return Group(group).OptionSelected(caption);
}

std::string ctlCodeFunction::SelectedCaption(const std::string& group) const {
    std::string caption;
    Group(group).OptionSelected(caption);
    return caption;
}

bool ctlCodeFunction::IsSelected(const std::string& array, int index) const { return Option(array, index).Value(); }

void ctlCodeFunction::Select(const std::string& array, int index) { Option(array, index).SetValue(true); }

void ctlCodeFunction::EnableOption(const std::string& array, int index, bool enabled) {
    Option(array, index).SetEnabled(enabled);
}

void ctlCodeFunction::EnableGroup(const std::string& group, bool enabled) { Group(group).SetEnabled(enabled); }

// The background follows the state, so a disabled control takes on the grey of the form around it.
void ctlCodeFunction::ControlEnable(ui::Control& control, bool enabled) {
    control.SetBackColor(enabled ? ui::color::WindowBackground : ui::color::ButtonFace);
    control.SetEnabled(enabled);
}

// ---- Answers ----

std::string ctlCodeFunction::FunctionMain() const {
    // With no tab selected the answer is empty. RowOf then finds no row, and the answers built on
    // it become 0, false or empty.
    const ui::Tab* tab = tabFunction.SelectedItem();
    return tab ? tab->Caption() : "";
}

namespace {

// The fifth row is stored as "Procedure" but compared with the dialect's own caption, so in DAO it
// is found under "Query".
const TabRow* RowOf(const std::string& caption, const char* queryTab) {
    for (const TabRow& row : TabRows())
        if (caption == (std::string(row.tab) == "Procedure" ? queryTab : row.tab)) return &row;
    return nullptr;
}

}  // namespace

// With "Read, Edit && Update" selected on the Loop tab the index is 2, and the third code, 18, is
// the answer. An index outside the list gives 0.
int ctlCodeFunction::FunctionSub() const {
    const TabRow* row = RowOf(FunctionMain(), QueryTab());
    if (!row) return 0;
    const std::vector<int>& codes = dialect_ == CodeDialect::ADO ? row->adoCodes : row->daoCodes;
    int index = Selected(row->mainGroup);
    return index >= 0 && static_cast<size_t>(index) < codes.size() ? codes[static_cast<size_t>(index)] : 0;
}

// One enabled group of the row is enough. On the Find tab, for example, either the method or the
// function group makes it valid.
bool ctlCodeFunction::FunctionSelectedValid() const {
    const TabRow* row = RowOf(FunctionMain(), QueryTab());
    if (!row) return false;
    for (const char* group : row->validWhenEnabled)
        if (Group(group).Enabled()) return true;
    return false;
}

// Answers the progress word, not the verb used in procedure names: with "Delete" selected on the
// Find tab it is "Deleting".
std::string ctlCodeFunction::Verb() const {
    const TabRow* row = RowOf(FunctionMain(), QueryTab());
    return row ? At(row->words, Selected(row->mainGroup)) : "";
}

// For "Customers" with an Add option selected, DAO gives "CustomersAdd"; ADO gives "AddCustomers"
// unless the naming rules put the object first. Reading a loop into an HTML string gives
// "CustomersHTML" in both dialects.
std::string ctlCodeFunction::ProcedureName(const std::string& sRecordset) const {
    const TabRow* row = RowOf(FunctionMain(), QueryTab());
    if (!row) return "";
    int index = Selected(row->mainGroup);
    // Reading a loop into a string is named by its format, always after the object.
    if (FunctionMain() == "Loop" && index == 1 && Selected("ctlOptionLoopTarget") == 3)
        return sRecordset + FirstWordTrimmed(SelectedCaption("ctlOptionLoopScope"));
    std::string verb = At(row->verbs, index);
    if (verb.empty()) return "";
    // The naming setting counts for ADO only; DAO names put the object first regardless.
    bool objectFirst = dialect_ == CodeDialect::DAO || basNaming::CurrentNaming().ObjectVerb;
    return objectFirst ? sRecordset + verb : verb + sRecordset;
}

// The lists follow the option order and give short words in place of the captions, so "UDT
// variable" is answered as "UDT". Only the last word differs between them: index 3 is "Controls"
// on Add and Find, but "String" on Loop.
std::string ctlCodeFunction::Source() const {
    static const std::vector<std::string> values = {"Variables", "UDT", "Class", "Controls"};
    static const std::vector<std::string> loopTargets = {"Variables", "UDT", "Class", "String"};
    std::string tab = FunctionMain();
    if (tab == "Add") return At(values, Selected("ctlOptionAddValues"));
    if (tab == "Find") return At(values, Selected("ctlOptionFindTarget"));
    if (tab == "Loop") return At(loopTargets, Selected("ctlOptionLoopTarget"));
    return "";
}

// Answers the method, a colon and what it searches by, such as "Find:ID" or "Query:ID,Name". The
// branches test the captions given in GroupSpecs, so renaming an option there means changing it
// here too.
std::string ctlCodeFunction::FindMethod() const {
    std::string method = SelectedCaption("ctlOptionFindMethod");
    if (method == "Find" || method == "FindFirst") return method + ":" + cmbField.Text();
    if (method == "Seek") return method + ":" + cmbIndex.Text();
    if (method == "Query") {
        std::string fields;
        for (int i = 0; i < lstField.ListCount(); ++i)
            if (lstField.Selected(i)) fields += lstField.List(i) + ",";
        // Drops the last comma. The test is needed because pop_back on an empty string is
        // undefined; with no field selected the answer is "Query:".
        if (!fields.empty()) fields.pop_back();
        return method + ":" + fields;
    }
    return method;
}

// 0 means no loop, 1 While...Wend, and 2 to 5 the entries of DoLoopForms. An unselected combo has
// index -1 and would come out as 1, which is why Refresh selects the first entry.
int ctlCodeFunction::LoopType() const {
    std::string tab = FunctionMain();
    if (tab == "Loop") return Selected("ctlOptionLoopMethod") == 0 ? 1 : cmbDoLoop.ListIndex() + 2;
    if (tab != "Find") return 0;
    if (Group("ctlOptionFindLoop").Value() == 0) return 0;
    // Option 0 is Seek, which in DAO finds a single record, so the loop choice does not count even
    // when its box is ticked.
    if (dialect_ == CodeDialect::DAO && Selected("ctlOptionFindMethod") == 0) return 0;
    return Selected("ctlOptionFindLoop") == 0 ? 1 : cmbFindDoLoop.ListIndex() + 2;
}

// The reverse of LoopType, applied to the Find and the Loop tab together. A value of 4 selects
// Do...Loop and list entry 2, "Loop While". Each step is guarded separately, so a control that
// refuses its value does not keep the others from being set.
void ctlCodeFunction::LoopTypeSet(long iLoopType) {
    vb::ErrorTrap trap("ctlCodeFunction", "LoopTypeSet");
    if (iLoopType == 1) {
        trap.Ignore([&] { Select("optFindLoop", 0); });
        trap.Ignore([&] { Select("optLoopMethod", 0); });
        return;
    }
    trap.Ignore([&] { Select("optFindLoop", 1); });
    trap.Ignore([&] { Select("optLoopMethod", 1); });
    trap.Ignore([&] { cmbFindDoLoop.SetListIndex(static_cast<int>(iLoopType - 2)); });
    trap.Ignore([&] { cmbDoLoop.SetListIndex(static_cast<int>(iLoopType - 2)); });
}

// The group holds scopes or output formats, depending on the last LoopScopeSetup, so the answer
// can be "Module" as well as "CSV".
std::string ctlCodeFunction::LoopOption() const { return SelectedCaption("ctlOptionLoopScope"); }

// Only the first word is kept: "UDT variable" becomes "UDT" and "Class object" becomes "Class".
std::string ctlCodeFunction::ReturnType() const { return FirstWordTrimmed(SelectedCaption("ctlOptionRecordsetOption")); }

// The Recordset tab has its own "As" group, which Source does not know; the other tabs are
// answered by Source.
std::string ctlCodeFunction::ValueSource() const { return FunctionMain() == "Recordset" ? ReturnType() : Source(); }

std::string ctlCodeFunction::DimensionAs() const { return SelectedCaption("ctlOptionUDTDimension"); }

int ctlCodeFunction::PropertyDeclaration() const { return Selected("ctlOptionProperties"); }

std::string ctlCodeFunction::VariableType() const {
    return FunctionMain() == "Loop" ? SelectedCaption("ctlOptionLoop") : "";
}

// With bConvert the caption becomes the variable prefix of the current naming rules. Captions
// without a prefix give an empty text: "Private" and "Public" of the UDT tab, and the formats that
// share the loop's scope group.
std::string ctlCodeFunction::Scope(bool bConvert) const {
    std::string tab = FunctionMain();
    std::string caption = tab == "Add"    ? SelectedCaption("ctlOptionAddScope")
                          : tab == "Loop" ? SelectedCaption("ctlOptionLoopScope")
                          : tab == "UDT"  ? SelectedCaption("ctlOptionUDTOptions")
                                          : "";
    if (!bConvert) return caption;
    const clsNaming& naming = basNaming::CurrentNaming();
    if (caption == "Global") return naming.PrefixGlobal;
    if (caption == "Module") return naming.PrefixModule;
    if (caption == "Local") return naming.PrefixLocal;
    return "";
}

// Both lists are cleared first, so a null field list leaves nothing of the previous recordset
// behind.
void ctlCodeFunction::SetupFields(const FieldList* colFields) {
    cmbField.Clear();
    lstField.Clear();
    if (!colFields) return;
    for (const auto& field : *colFields) {
        cmbField.AddItem(field->sName());
        lstField.AddItem(field->sName());
    }
    vb::ErrorTrap trap("ctlCodeFunction", "SetupFields");
    // Selecting the first entry can fail when the field list is empty; that is expected here and
    // passed over.
    trap.Ignore([&] { cmbField.SetListIndex(0); });
    trap.Ignore([&] { lstField.SetSelected(0, true); });
}

// Fills the index combo and decides whether Seek can be chosen. It needs valid indexes and at
// least one entry in the combo, so Seek is enabled first and switched off again when the list is
// null or nothing was added.
void ctlCodeFunction::SetupIndexes(bool bIsValid, const IndexList* colIndexes) {
    // The ADO dialect skips a failing step; the DAO dialect lets it reach the caller.
    vb::ErrorTrap trap("ctlCodeFunction", "SetupIndexes");
    auto step = [&](auto&& statement) {
        if (dialect_ == CodeDialect::ADO)
            trap.Ignore(statement);
        else
            statement();
    };
    step([&] { cmbIndex.Clear(); });
    step([&] { EnableOption("optFindMethod", 0, bIsValid); });
    if (!bIsValid) return;
    if (!colIndexes) return step([&] { EnableOption("optFindMethod", 0, false); });
    // ADO leaves out indexes without a name, while DAO adds each one as it comes.
    for (const std::string& name : *colIndexes)
        if (dialect_ == CodeDialect::DAO || !name.empty()) step([&] { cmbIndex.AddItem(name); });
    step([&] {
        if (cmbIndex.ListCount() == 0)
            EnableOption("optFindMethod", 0, false);
        else
            cmbIndex.SetListIndex(0);
    });
}

// ---- Enabling ----

void ctlCodeFunction::CodeFunctionSetup(const std::string&, clsRecordset& oRecordset) {
    // Groups are handled in the order add, find and loop, return and UDT, query; the tab is chosen
    // after that. Later steps deliberately override earlier ones, so their order matters.
    const bool ado = dialect_ == CodeDialect::ADO;
    // A record without fields has nothing to read or write. The flags are changed in the caller's
    // own record and must be set before U and R are read from it.
    if (ado && oRecordset.Fields.Count() == 0) {
        oRecordset.ReturnsRecords = false;
        oRecordset.Updatable = false;
    }
    const bool U = oRecordset.Updatable;
    const bool P = oRecordset.HasParameters;
    for (const char* group : {"ctlOptionAddMethod", "ctlOptionAddScope", "ctlOptionAddValues"}) EnableGroup(group, U);
    // Add methods: the INSERT statement cannot carry parameters.
    const int insert = ado ? 2 : 1;
    // The selection has to leave INSERT when it is disabled: ADO moves to AddNew with a field
    // list, option 1, and DAO to plain AddNew, option 0.
    if (P) {
        if (ado) Select("optAdd", 1);
        EnableOption("optAdd", insert, false);
        if (!ado) Select("optAdd", 0);
    } else {
        // Covers options 0 to 2 in ADO but only option 1, INSERT, in DAO.
        for (int i = ado ? 0 : insert; i <= insert; ++i) EnableOption("optAdd", i, U);
    }

    const bool R = oRecordset.ReturnsRecords;
    for (const char* group : {"ctlOptionFindMethod", "ctlOptionFindFunction", "ctlOptionFindLoop", "ctlOptionFindTarget",
                              "ctlOptionLoopFunction", "ctlOptionLoopMethod"})
        EnableGroup(group, R);
    if (!ado) EnableGroup("ctlOptionLoopScope", R);
    if (R) {
        // The forms can be chosen only for Do...Loop, and on the Find tab only while the loop box
        // is ticked as well.
        ControlEnable(cmbFindDoLoop, IsSelected("optFindLoop", 1) && Group("ctlOptionFindLoop").Value() == 1);
        ControlEnable(cmbDoLoop, IsSelected("optLoopMethod", 1));
        // Goes back to "Just loop" and "Variables", so choices made for the previous recordset do
        // not carry over.
        Select("optLoop", 0);
        Select("optLoopTarget", 0);
    }

    for (const char* group : {"ctlOptionRecordset", "ctlOptionRecordsetOption", "ctlOptionUDT", "ctlOptionUDTOptions"})
        EnableGroup(group, R);
    // Only options 2 and 3, the two with "dimension", need to say what to dimension as;
    // optUDT_Click applies the same rule on a click.
    int udt = Selected("ctlOptionUDT");
    EnableGroup("ctlOptionUDTDimension", R && (udt == 2 || udt == 3));
    EnableGroup("ctlOptionProperties", R);

    const int T = oRecordset.iType();
    EnableGroup("ctlOptionQuery", T != 0);
    // Executing is offered for a source that returns no records, and "Create query" for a type
    // other than 0. The selection follows: option 2 when there are records, option 0 otherwise.
    EnableOption("optQuery", 0, !R);
    EnableOption("optQuery", 1, !R);
    EnableOption("optQuery", 2, T != 0);
    Select("optQuery", R ? 2 : 0);

    if (R) {
        // A recordset with parameters cannot be searched by a query, so that option is switched
        // off and a selection on it moves to option 1.
        EnableOption("optFindMethod", 2, !P);
        if (IsSelected("optFindMethod", 2)) Select("optFindMethod", 1);
    }
    // Adding needs an updatable recordset, so the Find tab comes forward instead. When no records
    // are returned either, the next block moves on to the query tab, which must therefore come
    // second.
    if (!U) tabFunction.Tabs().Item("Find").SetSelected(true);
    if (!R) {
        tabFunction.Tabs().Item(QueryTab()).SetSelected(true);
        // With parameters the text cannot be executed directly. Once option 0 is off, "Execute by
        // query name" is the first one still enabled.
        if (oRecordset.Parameters.Count() > 0 || P) {
            EnableOption("optQuery", 0, false);
            Group("ctlOptionQuery").OptionSelectFirstValid();
        }
    }
    // Switches the options that write: 2 to 4 of the Loop tab and 1 to 3 of the Find tab. For i =
    // 1 these are "Read, Edit && Update" and "Edit if found, add if not".
    for (int i = 1; i <= 3; ++i) {
        EnableOption("optLoop", i + 1, U);
        EnableOption("optFind", i, U);
    }
}

// ---- Handlers ----

void ctlCodeFunction::optAddSource_Click(int index) { EnableGroup("ctlOptionAddScope", index >= 0 && index <= 2); }

// Reading puts values into the target, the two editing functions take values from it, and the
// caption says which. Deleting moves no values, so the group is disabled.
void ctlCodeFunction::optFind_Click(int index) {
    ctlOption& target = Group("ctlOptionFindTarget");
    if (index == 0 || index == 1 || index == 2) {
        target.SetEnabled(true);
        target.SetCaption(index == 0 ? "Into" : "Source");
    } else {
        target.SetEnabled(false);
    }
}

void ctlCodeFunction::optFindLoop_Click(int index) { ControlEnable(cmbFindDoLoop, index == 1); }

// Ticking the box brings the combo back to the state its option calls for: enabled for Do...Loop,
// disabled for While...Wend. Unticking changes nothing here, since LoopType checks the box itself.
void ctlCodeFunction::ctlOptionFindLoop_Click() {
    if (Group("ctlOptionFindLoop").Value() == 1) optFindLoop_Click(IsSelected("optFindLoop", 0) ? 0 : 1);
}

void ctlCodeFunction::optFindMethod_Click(int index) {
    struct Look {
        const char* caption;
        double top;
        bool index, field, list;
    };
    // The rows follow the options of optFindMethod: index for Seek, single field for Find, field
    // list for Query. Each row shows exactly one of the three controls.
    static const Look looks[] = {{"Index:", 240, true, false, false},
                                 {"Field:", 480, false, true, false},
                                 {"Fields:", 240, false, false, true}};
    if (index < 0 || index > 2) return;
    const Look& look = looks[index];
    lblFindMethod.SetCaption(look.caption);
    lblFindMethod.SetTop(look.top);
    cmbIndex.SetVisible(look.index);
    cmbField.SetVisible(look.field);
    lstField.SetVisible(look.list);
    // In DAO, Seek finds one record by its index: there is nothing to loop over.
    if (dialect_ == CodeDialect::DAO) EnableGroup("ctlOptionFindLoop", index != 0);
}

// Only "Read", option 1, has a target. Choosing it also runs the handler for target 0, so the
// scope group starts with scopes, not with formats left from an earlier string target.
void ctlCodeFunction::optLoop_Click(int index) {
    for (const char* group : {"ctlOptionLoopTarget", "ctlOptionLoop", "ctlOptionLoopScope"}) EnableGroup(group, index == 1);
    if (index == 1) optLoopTarget_Click(0);
}

void ctlCodeFunction::optLoopMethod_Click(int index) { ControlEnable(cmbDoLoop, index == 1); }

void ctlCodeFunction::optLoopTarget_Click(int index) {
    if (index >= 0 && index <= 2) {
        LoopScopeSetup(1);
        EnableGroup("ctlOptionLoop", true);
        // Collections are offered for UDT variables and class objects, not for plain variables.
        // When the option goes off, the selection falls back to "Single" so that it never rests on
        // a disabled choice.
        EnableOption("optLoopArray", 2, index == 1 || index == 2);
        if (!Option("optLoopArray", 2).Enabled()) Select("optLoopArray", 0);
    } else if (index == 3) {
        LoopScopeSetup(2);
        // A string target produces one text, so there is no choice between single, array and
        // collection.
        EnableGroup("ctlOptionLoop", false);
    }
}

// "Record count", option 2, returns a number and needs no choice of how the record is handed back.
void ctlCodeFunction::optRecordset_Click(int index) {
    EnableGroup("ctlOptionRecordsetOption", index == 0 || index == 1);
}

void ctlCodeFunction::optUDT_Click(int index) { EnableGroup("ctlOptionUDTDimension", index == 2 || index == 3); }

// One group serves two purposes: mode 1 shows three scopes and mode 2 four formats. Scope,
// LoopOption and ProcedureName read these captions back, so their text matters beyond display:
// "HTML [Table]" supplies the "HTML" at the end of a procedure name. Other modes change nothing.
void ctlCodeFunction::LoopScopeSetup(int mode) {
    static const char* const scope[] = {"Local", "Module", "Global"};
    static const char* const format[] = {"Clipboard", "CSV", "HTML [Table]", "XML"};
    if (mode != 1 && mode != 2) return;
    ctlOption& group = Group("ctlOptionLoopScope");
    group.SetEnabled(true);
    group.SetCaption(mode == 1 ? "Scope" : "Format");
    int count = mode == 1 ? 3 : 4;
    for (int i = 0; i < count; ++i) {
        Option("optLoopOption", i).SetCaption(mode == 1 ? scope[i] : format[i]);
        EnableOption("optLoopOption", i, true);
    }
    // With scopes the fourth button has no meaning and is hidden; it keeps whatever caption it
    // had.
    Option("optLoopOption", 3).SetVisible(mode == 2);
}

// ---- Members reached by name ----

vb::MemberTable ctlCodeFunction::DeclareMembers() {
    vb::MemberTable table;
    // Registers an answer that takes no arguments. The table is captured by reference, which is
    // sound because the helper is used only inside this function; each stored entry holds a copy
    // of its getter.
    auto answer = [&table](const char* name, auto get) {
        table.Method(name, 0, 0, [get](std::vector<vb::Value>&) { return vb::Value(get()); });
    };
    answer("FunctionMain", [this] { return FunctionMain(); });
    answer("FunctionSub", [this] { return FunctionSub(); });
    answer("FunctionSelectedValid", [this] { return FunctionSelectedValid(); });
    answer("FindMethod", [this] { return FindMethod(); });
    answer("LoopType", [this] { return LoopType(); });
    answer("LoopOption", [this] { return LoopOption(); });
    answer("Format", [this] { return Format(); });
    answer("Source", [this] { return Source(); });
    answer("ReturnType", [this] { return ReturnType(); });
    answer("DimensionAs", [this] { return DimensionAs(); });
    answer("PropertyDeclaration", [this] { return PropertyDeclaration(); });
    answer("VariableType", [this] { return VariableType(); });
    answer("Verb", [this] { return Verb(); });
    table.Method("CodeFunctionSetup", 2, 2,
                 [this](std::vector<vb::Value>& arguments) {
                     auto record = arguments[1].ObjectAs<clsRecordset>();
                     // Checked before the call because CodeFunctionSetup takes a reference, and a
                     // null pointer must not be dereferenced.
                     if (!record) vb::Raise(vb::err::ObjectRequired);
                     CodeFunctionSetup(arguments[0].Text(), *record);
                     return vb::Value();
                 })
        .Method("Refresh", 0, 0,
                [this](std::vector<vb::Value>&) {
                    Refresh();
                    return vb::Value();
                })
        .Method("LoopTypeSet", 1, 1,
                [this](std::vector<vb::Value>& arguments) {
                    LoopTypeSet(arguments[0].Long());
                    return vb::Value();
                })
        .Method("Scope", 0, 1,
                [this](std::vector<vb::Value>& arguments) {
                    // A missing argument counts as true, so a caller by name gets the prefix
                    // unless it passes False.
                    return vb::Value(Scope(arguments.empty() || arguments[0].Boolean()));
                })
        .Method("ProcedureName", 1, 1, [this](std::vector<vb::Value>& arguments) {
            return vb::Value(ProcedureName(arguments[0].Text()));
        });
    return table;
}

// ---- Pages and layout ----

void ctlCodeFunction::PageShow() {
    // Tabs count from 1 and pages from 0: the "Loop" tab has index 3 and shows page 2. With no tab
    // selected, -1 matches no page and all of them are hidden.
    const ui::Tab* tab = tabFunction.SelectedItem();
    int shown = tab ? tab->Index() - 1 : -1;
    if (shown >= 0 && shown < FunctionPageCount) {
        ui::PictureBox& page = picTab(shown);
        // Placed again each time a page is shown, so a page takes the strip's present inner area
        // after a resize.
        page.Move(tabFunction.ClientLeft(), tabFunction.ClientTop(), tabFunction.ClientWidth(),
                  tabFunction.ClientHeight());
        page.SetVisible(true);
        page.ZOrder(0);
    }
    for (int other = 0; other < FunctionPageCount; ++other)
        if (other != shown) picTab(other).SetVisible(false);
}

void ctlCodeFunction::Refresh() {
    PageShow();
    // Only an empty selection is filled, so a form the user picked, or LoopTypeSet chose, survives
    // a refresh.
    if (cmbDoLoop.ListIndex() < 0) cmbDoLoop.SetListIndex(0);
    if (cmbFindDoLoop.ListIndex() < 0) cmbFindDoLoop.SetListIndex(0);
}

// A caption is written only when it differs: writing one redraws its group, which enables all
// its options again and would undo the single options CodeFunctionSetup disabled.
void ctlCodeFunction::Resize() {
    vb::ErrorTrap trap("ctlCodeFunction", "Resize");
    // The pair is copied into the closure by name because a structured binding cannot be captured
    // directly before C++20. Each group is guarded separately, so one failure does not stop the
    // other captions or the move of the tab strip.
    for (const auto& [group, caption] : ResizeCaptions) trap.Ignore([&, group = group, caption = caption] {
        if (Group(group).Caption() != caption) Group(group).SetCaption(caption);
    });
    trap.Ignore([&] { tabFunction.Move(0, 0, ScaleWidth(), ScaleHeight()); });
}

}  // namespace qv
