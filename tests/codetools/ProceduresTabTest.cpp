// The Procedures tab: the member list of the current component, navigation, the "MRU" page and
// the history of visited members, and the member drag.
#include <filesystem>

#include "codetools/ProceduresFixture.h"
#include "platform/ui/OleDrag.h"
#include "platform/ui/TabStrip.h"
#include "host/ctlGridLight.h"
#include "support/VbChecker.h"

namespace procedurestest {
namespace {

// Loads small VB projects and checks the tab through its own controls: Activate fills lstMembers
// from a component, a click on an entry moves the caret and adds to lstMRU, and a press of the
// right button starts a drag that carries a call statement. Entries joins the text of an entry
// with its item data, which tells the kinds of procedure apart. Expected lines are those of the
// code module, where Attribute lines are not counted. A line added to a source text therefore
// shifts the numbers expected for the procedures below it.
const char* const kMembers =
    "Attribute VB_Name = \"modMembers\"\r\n"
    "Option Explicit\r\n"
    "Private Declare Function GetTickCount Lib \"kernel32\" () As Long\r\n"
    "Public Event Changed(ByVal Index As Long)\r\n"
    "Private Type tPoint\r\n"
    "    X As Long\r\n"
    "End Type\r\n"
    "Private Const MAX_ITEMS As Long = 10\r\n"
    "Private mCount As Long\r\n"
    "\r\n"
    "' Counts a call.\r\n"
    "Private Static Sub Tick()\r\n"
    "    mCount = mCount + 1\r\n"
    "End Sub\r\n"
    "\r\n"
    "Friend Function Total$(ByVal a As Long)\r\n"
    "    Total$ = CStr(a)\r\n"
    "End Function\r\n"
    "\r\n"
    "Public Property Get Count() As Long\r\n"
    "    Count = mCount\r\n"
    "End Property\r\n"
    "\r\n"
    "Public Property Let Count(ByVal lValue As Long)\r\n"
    "    mCount = lValue\r\n"
    "End Property\r\n"
    "\r\n"
    "Public Property Set Owner(ByVal oValue As Object)\r\n"
    "End Property\r\n"
    "\r\n"
    "Public Sub ListFill(ByVal sFilter As String, _\r\n"
    "                    lMax As Long)\r\n"
    "End Sub\r\n";

const char* const kOther =
    "Attribute VB_Name = \"modOther\"\r\n"
    "Option Explicit\r\n"
    "\r\n"
    "Public Sub Clear()\r\n"
    "End Sub\r\n";

class MembersTest : public ProceduresTest {
protected:
    // The ResFile32 line gives the project a component without a code module, which the test of
    // the declarations-only list looks for. modEmpty has a code module, but nothing in it after
    // the name.
    MembersTest() {
        Project({{"modMembers.bas", kMembers}, {"modOther.bas", kOther}, {"modEmpty.bas", "Attribute VB_Name = \"modEmpty\"\r\n"}},
                "ResFile32=\"Fixture.RES\"\r\n");
    }
};

// The list is sorted by name, not in source order, and the Declare, the Event, the Type, the
// constant and the variable are left out. The item data is -1 for the declarations, 0 for a Sub or
// Function, 1 for a Property Let, 2 for a Set and 3 for a Get, so the two properties named Count
// stay distinct. Total$ keeps its type sign.
TEST_F(MembersTest, ListsProceduresAndPropertiesSortedWithTheirKinds) {
    Activate("modMembers");
    EXPECT_EQ(Entries(tab.lstMembers),
              (std::vector<std::string>{"(Declarations) -1", "Count [PropertyGet] 3", "Count [PropertyLet] 1",
                                        "ListFill 0", "Owner [PropertySet] 2", "Tick 0", "Total$ 0"}));
    ASSERT_EQ(messages.items.size(), 1u);
    // The time differs from run to run, so the fixed end of the message is compared.
    EXPECT_TRUE(messages.items[0].ends_with(" seconds to get.")) << messages.items[0];
}

TEST_F(MembersTest, AnEmptyModuleAndAComponentWithoutCodeListTheDeclarationsAlone) {
    std::shared_ptr<vbide::VBComponent> resources;
    for (const auto& component : vbProject->VBComponents())
        if (!component->CodeModule()) resources = component;
    ASSERT_NE(resources, nullptr);
    for (const auto& component : {Component("modEmpty"), resources}) {
        SCOPED_TRACE(component->Name());
        // Fills the list first, so that the single entry expected below shows that the old ones
        // were removed.
        Activate("modMembers");
        // Drops the timing message of the filling above; the component activated next has to add
        // none.
        messages.items.clear();
        tab.ComponentActivated(component);
        EXPECT_EQ(Entries(tab.lstMembers), std::vector<std::string>{"(Declarations) -1"});
        EXPECT_TRUE(messages.items.empty());
        ClickMember("(Declarations)");
        EXPECT_TRUE(reports.empty());
    }
}

TEST_F(MembersTest, NothingOrAComponentWithoutANameLeavesTheListsAsTheyWere) {
    Activate("modMembers");
    tab.ComponentActivated(nullptr);
    EXPECT_EQ(tab.lstMembers.ListCount(), 7);
}

TEST_F(MembersTest, ClickingAMemberPutsTheCaretAfterItsDeclarationAndRemembersItOnce) {
    Activate("modMembers");
    ClickMember("Count [PropertyLet]");
    EXPECT_EQ(Caret("modMembers"), std::make_pair(24L, 1L));
    ClickMember("Count [PropertyGet]");
    EXPECT_EQ(Caret("modMembers"), std::make_pair(20L, 1L));
    ClickMember("Total$");
    EXPECT_EQ(Caret("modMembers"), std::make_pair(16L, 1L));
    ClickMember("Count [PropertyGet]");
    ClickMember("(Declarations)");
    EXPECT_EQ(Caret("modMembers"), std::make_pair(1L, 1L));
    EXPECT_EQ(vbe.ActiveCodePane(), Module("modMembers")->CodePane());
    EXPECT_EQ(Entries(tab.lstMRU), (std::vector<std::string>{"(Declarations) -1", "Count [PropertyGet] 3",
                                                             "Count [PropertyLet] 1", "Total$ 0"}));
}

// The tab is not activated again after the deletion, so Tick is still in the list when it is
// clicked. An entry whose procedure is gone must not move the caret, enter the history or show an
// error.
TEST_F(MembersTest, AMemberDeletedSinceTheListWasBuiltDoesNothing) {
    Activate("modMembers");
    auto module = Module("modMembers");
    module->DeleteLines(11, 3);  // Tick
    // A successful click would put the caret in column 1, so starting in column 2 makes an
    // unwanted move visible.
    Module("modMembers")->CodePane()->SetSelection(5, 2, 5, 2);
    ClickMember("Tick");
    EXPECT_EQ(Caret("modMembers"), std::make_pair(5L, 2L));
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(messages.errors.empty());
    EXPECT_EQ(tab.lstMRU.ListCount(), 0);
}

// Visits are kept per component: modOther starts with an empty list, and going back to modMembers
// restores its two entries. ProjectActivated empties both lists and drops the visits kept for both
// components, so neither gets anything back afterwards.
TEST_F(MembersTest, TheHistoryComesBackWithTheComponentUntilAProjectEvent) {
    Activate("modMembers");
    ClickMember("Count [PropertyLet]");
    ClickMember("Tick");
    Activate("modOther");
    EXPECT_EQ(tab.lstMRU.ListCount(), 0);
    ClickMember("Clear");
    Activate("modMembers");
    EXPECT_EQ(Entries(tab.lstMRU), (std::vector<std::string>{"Count [PropertyLet] 1", "Tick 0"}));
    // A restored property entry still goes to its own procedure, and is not added again.
    ClickMRU("Count [PropertyLet]");
    EXPECT_EQ(Caret("modMembers"), std::make_pair(24L, 1L));
    EXPECT_EQ(tab.lstMRU.ListCount(), 2);

    tab.ProjectActivated(vbProject);
    EXPECT_EQ(tab.lstMembers.ListCount(), 0);
    EXPECT_EQ(tab.lstMRU.ListCount(), 0);
    Activate("modOther");
    EXPECT_EQ(tab.lstMRU.ListCount(), 0);
    Activate("modMembers");
    EXPECT_EQ(tab.lstMRU.ListCount(), 0);
}

// The pointer's position chooses the entry: hover moves to the middle of a row and the press uses
// the same height, 3.5 rows for index 3. The left button starts no drag. The right button selects
// the entry and starts one, without counting as a visit.
TEST_F(MembersTest, TheRightButtonDragsACallStatementAndTheLeftButtonNever) {
    Activate("modMembers");
    const double row = ui::ListBox::ItemHeight;
    auto hover = [&](int index) { tab.lstMembers.MouseMove(0, 0, 100, (index + 0.5) * row); };

    hover(3);  // ListFill, declared over two lines
    tab.lstMembers.MouseDown(ui::mouse::Left, 0, 100, 3.5 * row);
    EXPECT_EQ(ui::OleDrag::Pending(), nullptr);
    tab.lstMembers.MouseDown(ui::mouse::Right, 0, 100, 3.5 * row);
    ASSERT_NE(ui::OleDrag::Pending(), nullptr);
    // Both lines of the declaration are read, and the statement takes the parameter names without
    // ByVal and the types.
    EXPECT_EQ(ui::OleDrag::Pending()->Data().GetData(), "Call ListFill(sFilter, lMax)");
    EXPECT_EQ(ui::OleDrag::Pending()->AllowedEffects(), ui::dropeffect::Copy);
    EXPECT_EQ(tab.lstMembers.ListIndex(), 3);
    EXPECT_EQ(tab.lstMRU.ListCount(), 0);  // selected by the press, not visited

    ui::OleDrag::Pending()->DropOutside([&](const ui::DataObject& data, long) {
        vbide::HostActions(vbe).DropText("modOther", 2, 1, data.GetData());
        return ui::dropeffect::Copy;
    });
    EXPECT_EQ(Module("modOther")->Lines(2, 1), "Call ListFill(sFilter, lMax)");
    // The dropped statement is 28 characters long and starts in column 1, so the caret stands
    // behind it in column 29.
    EXPECT_EQ(Caret("modOther"), std::make_pair(2L, 29L));
    EXPECT_EQ(ui::OleDrag::Pending(), nullptr);

    // The declarations entry is nothing that can be called, so a right press on it starts no drag
    // and leaves the selection on index 3.
    hover(0);
    tab.lstMembers.MouseDown(ui::mouse::Right, 0, 100, 0.5 * row);
    EXPECT_EQ(ui::OleDrag::Pending(), nullptr);
    EXPECT_EQ(tab.lstMembers.ListIndex(), 3);
}

// With a width of 6000 the member list takes 2998 and the tab strip starts at 3002, which leaves a
// gap of four around the middle. A click on a tab has to show its own page and hide the other two.
TEST_F(MembersTest, TheTabsShowOnePageEach) {
    window.Move(0, 0, 6000, 3000);
    tab.Move(0, 0, 6000, 3000);
    tab.Refresh();
    EXPECT_EQ(tab.lstMembers.Width(), 6000 / 2 - 2);
    EXPECT_EQ(tab.tabShow.Left(), 6000 / 2 + 2);
    const std::pair<ui::Control*, const char*> pages[] = {
        {&tab.lstMRU, "MRU"}, {&tab.ctlGridLight1, "Insert code"}, {&tab.ctlGridLight2, "Line numbers"}};
    for (const auto& [page, caption] : pages) {
        for (int i = 1; i <= tab.tabShow.Tabs().Count(); ++i)
            if (tab.tabShow.Tabs().Item(i).Caption() == caption) tab.tabShow.ClickTab(tab.tabShow.Tabs().Item(i));
        for (const auto& [other, ignored] : pages) EXPECT_EQ(other->Visible(), other == page) << caption;
    }
    EXPECT_EQ(tab.ctlGridLight1.ButtonList(), "Setup...");
    EXPECT_EQ(tab.ctlGridLight2.ButtonList(), "Add line numbers,Remove line numbers");
}

}  // namespace
}  // namespace procedurestest

namespace procedurestest {
namespace {

// Shapes of real code: declarations indented with each scope word, one-line procedures, a
// declaration continued with Optional arguments, and a function declared in both branches of an
// #If block.
const char* const kShapes =
    "Attribute VB_Name = \"modShapes\"\r\n"
    "Option Explicit\r\n"
    "Private mPattern As String\r\n"
    "\r\n"
    "  Public Function Twice(ByVal n As Long) As Long\r\n"
    "      Twice = n * 2\r\n"
    "  End Function\r\n"
    " Property Let Pattern(ByVal sValue As String)\r\n"
    "     mPattern = sValue\r\n"
    " End Property\r\n"
    "Public Property Get Pattern() As String: Pattern = mPattern: End Property\r\n"
    "Public Function Half(ByVal n As Long) As Long: Half = n \\ 2: End Function\r\n"
    "    Private Sub Reset()\r\n"
    "        mPattern = \"\"\r\n"
    "    End Sub\r\n"
    "\tPrivate Function Tabbed() As Long\r\n"
    "\tEnd Function\r\n"
    "Public Sub Find(ByVal sText As String, _\r\n"
    "                Optional ByVal bMatchCase As Boolean = False, _\r\n"
    "                Optional ByVal lStart As Long = 1)\r\n"
    "    mPattern = sText\r\n"
    "End Sub\r\n"
    "#If DEBUG_BUILD Then\r\n"
    "Public Function Describe(ByVal sText As String) As String\r\n"
    "    Describe = \"[debug] \" & sText\r\n"
    "#Else\r\n"
    "Public Function Describe(ByVal sText As String) As String\r\n"
    "    Describe = sText\r\n"
    "#End If\r\n"
    "End Function\r\n";

class ShapesTest : public ProceduresTest {
protected:
    ShapesTest() { Project({{"modShapes.bas", kShapes}}); }
};

TEST_F(ShapesTest, EveryProcedureIsListedOnceAndItsEntryGoesIntoItsBody) {
    Activate("modShapes");
    EXPECT_EQ(Entries(tab.lstMembers),
              (std::vector<std::string>{"(Declarations) -1", "Describe 0", "Find 0", "Half 0", "Pattern [PropertyGet] 3",
                                        "Pattern [PropertyLet] 1", "Reset 0", "Tabbed 0", "Twice 0"}));
    struct Case {
        const char* entry;
        long line;
    };
    const Case cases[] = {
        {"Twice", 5},                  // indented, with its scope word
        {"Pattern [PropertyLet]", 8},  // indented, without one
        {"Pattern [PropertyGet]", 10}, // on one line: the line itself
        {"Half", 11},
        {"Reset", 13},
        {"Tabbed", 16},
        {"Find", 20},                  // after the declaration's last continuation line
        {"Describe", 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        ClickMember(c.entry);
        EXPECT_EQ(Caret("modShapes"), std::make_pair(c.line, 1L));
    }
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(messages.errors.empty());
}

TEST_F(ShapesTest, TheIdeModelEndsAOneLineProcedureOnItsLine) {
    auto module = Module("modShapes");
    vbide::ProcKind kind = vbide::ProcKind::Proc;
    struct Case {
        long line;
        const char* procedure;
    };
    const Case cases[] = {{10, "Pattern"}, {11, "Half"}, {12, "Reset"}, {13, "Reset"}, {14, "Reset"}, {15, "Tabbed"}};
    for (const Case& c : cases) EXPECT_EQ(module->ProcOfLine(c.line, kind), c.procedure) << c.line;
    EXPECT_EQ(module->ProcBodyLine("Pattern", vbide::ProcKind::Get), 10);
    EXPECT_EQ(module->ProcCountLines("Pattern", vbide::ProcKind::Get), 1);
    EXPECT_EQ(module->ProcStartLine("Half", vbide::ProcKind::Proc), 11);
    EXPECT_EQ(module->ProcCountLines("Half", vbide::ProcKind::Proc), 1);
    EXPECT_EQ(module->ProcStartLine("Reset", vbide::ProcKind::Proc), 12);
}

// Members of a Type and an Enum named like keywords: listed as nothing, and the procedure below
// them is listed, shown and dragged as any other.
TEST_F(ProceduresTest, TypeMembersNamedLikeKeywordsAreNoMembersOfTheList) {
    Project({{"modBounds.bas", "Attribute VB_Name = \"modBounds\"\r\nPrivate Type Bounds\r\n    sLB As Long\r\n"
                               "    sUB As Long\r\n    Function As Long\r\n    Property As Long\r\nEnd Type\r\n"
                               "Public Enum Kinds\r\n    Static = 1\r\nEnd Enum\r\nPublic Sub DoIt()\r\n"
                               "    MsgBox \"hi\"\r\nEnd Sub\r\n"}});
    Activate("modBounds");
    EXPECT_EQ(Entries(tab.lstMembers), (std::vector<std::string>{"(Declarations) -1", "DoIt 0"}));
    ClickMember("DoIt");
    EXPECT_EQ(Caret("modBounds"), std::make_pair(11L, 1L));
    DragMember("DoIt", "modBounds", 11);
    EXPECT_EQ(Module("modBounds")->Lines(11, 1), "Call DoIt()");
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace procedurestest

namespace procedurestest {
namespace {

// A function returning an object, dragged from the tab into a procedure, is assigned with Set.
TEST_F(ProceduresTest, ADraggedObjectResultIsAssignedWithSet) {
    Project({{"modOrders.bas", "Attribute VB_Name = \"modOrders\"\r\nOption Explicit\r\n"
                               "Public Function Items() As Collection\r\n    Set Items = New Collection\r\nEnd Function\r\n"
                               "Public Function NewOrder() As clsOrder\r\n    Set NewOrder = New clsOrder\r\nEnd Function\r\n"
                               "Public Function Total() As Currency\r\n    Total = 1\r\nEnd Function\r\n"
                               "Public Sub UseThem()\r\nEnd Sub\r\n"},
             {"clsOrder.cls", "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
                              "Attribute VB_Name = \"clsOrder\"\r\nOption Explicit\r\n"}});
    Activate("modOrders");
    DragMember("Items", "modOrders", 12);
    DragMember("NewOrder", "modOrders", 13);
    DragMember("Total", "modOrders", 14);
    auto module = Module("modOrders");
    // The prefix follows the type of the result: col for the Collection, cur for the Currency and
    // v for the project's own class. The Currency is a value, so its assignment has no Set.
    EXPECT_EQ(module->Lines(12, 3), "Set colItems = Items()\r\nSet vNewOrder = NewOrder()\r\ncurTotal = Total()");
    const std::string code = module->Lines(1, module->CountOfLines());
    // The module has Option Explicit but declares none of the three result variables, so their
    // names are handed to the checker.
    EXPECT_EQ(qvtest::CheckVb(code, {true, {"colItems", "vNewOrder", "curTotal"}}), std::vector<std::string>{})
        << code;
    EXPECT_TRUE(reports.empty());
}

// An interface class's procedures written on one line are dragged as the same declarations on
// several lines: an object result with Set, a value without.
TEST_F(ProceduresTest, AOneLineProcedureReturningAnObjectIsDraggedWithSet) {
    // Four of the members are written on one line and Copy on two, for comparison. Orders has no
    // blank between its type and the colon, so the type has to end at the colon and not at the
    // next blank.
    Project({{"clsCustomer.cls", "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
                                 "Attribute VB_Name = \"clsCustomer\"\r\nOption Explicit\r\n"
                                 "Public Function Clone() As Object: End Function\r\n"
                                 "Public Property Get Owner() As clsCustomer: End Property\r\n"
                                 "Public Function Orders() As Collection:End Function\r\n"
                                 "Public Property Get Count() As Long: End Property\r\n"
                                 "Public Function Copy() As Object\r\nEnd Function\r\n"
                                 "Public Sub UseThem()\r\n\r\nEnd Sub\r\n"}});
    Activate("clsCustomer");
    const long line = Module("clsCustomer")->ProcBodyLine("UseThem", vbide::ProcKind::Proc) + 1;
    // Each entry is dropped on the same line and pushes the earlier ones down, so the block reads
    // in reverse: Clone, dragged last, comes out on top.
    for (const char* entry : {"Copy", "Count [PropertyGet]", "Orders", "Owner [PropertyGet]", "Clone"})
        DragMember(entry, "clsCustomer", line);
    EXPECT_EQ(Module("clsCustomer")->Lines(line, 5),
              "Set oClone = Clone()\r\nSet vOwner = Owner()\r\nSet colOrders = Orders()\r\nlCount = Count()\r\n"
              "Set oCopy = Copy()");
    const std::string code = Module("clsCustomer")->Lines(1, Module("clsCustomer")->CountOfLines());
    EXPECT_EQ(qvtest::CheckVb(code, {true, {"oClone", "vOwner", "colOrders", "lCount", "oCopy"}}), std::vector<std::string>{})
        << code;
    EXPECT_TRUE(reports.empty());
}

// Results of an interface or of a class that a referenced library registers are objects as well:
// a collection class's enumerator (IUnknown), IDispatch, a COM-named interface, ADODB's Recordset
// (the project references ADODB, whose classes the machine's registry lists); stdole's OLE_COLOR
// is a Long and an Enum of the library a value.
TEST_F(ProceduresTest, ADraggedInterfaceOrLibraryClassResultIsAssignedWithSet) {
    // The project's reference names the library by this id and version 6.1, and the registry text
    // has to hold the same two for the reference to match it.
    const std::string ado = "{B691E011-1797-432E-907A-4D8C69339129}";
    std::filesystem::create_directories(project.File("hive"));
    // Describes a machine with the library installed: the TypeLib key with its version, and one
    // class whose ProgID is ADODB.Recordset.6.0 and whose TypeLib key points back to the library.
    // CursorTypeEnum has no entry of its own.
    project.Write("hive/HKEY_CLASSES_ROOT.reg",
                  "REGEDIT4\n\n[HKEY_CLASSES_ROOT\\TypeLib\\" + ado + "\\6.1]\n@=\"Microsoft ActiveX Data Objects 6.1 Library\"\n\n"
                  "[HKEY_CLASSES_ROOT\\TypeLib\\" + ado + "\\6.1\\0\\win32]\n@=\"C:\\\\ado\\\\msado15.dll\"\n\n"
                  "[HKEY_CLASSES_ROOT\\CLSID\\{00000535-0000-0010-8000-00AA006D2EA4}\\ProgID]\n@=\"ADODB.Recordset.6.0\"\n\n"
                  "[HKEY_CLASSES_ROOT\\CLSID\\{00000535-0000-0010-8000-00AA006D2EA4}\\TypeLib]\n@=\"" + ado + "\"\n\n");
    registry::Registry& installed = hive.Install(registry::HiveLocation{project.File("hive"), ""});
    // Set before the Project call, so the catalog is in place when the project with the reference
    // is opened.
    vbe.SetTypeLibCatalog(std::make_shared<typelib::RegistryTypeLibCatalog>(installed));
    Project({{"clsOrders.cls", "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
                               "Attribute VB_Name = \"clsOrders\"\r\nOption Explicit\r\n"
                               "Private mCol As Collection\r\n"
                               "Public Function NewEnum() As IUnknown\r\n"
                               "Attribute NewEnum.VB_UserMemId = -4\r\n"
                               "    Set NewEnum = mCol.[_NewEnum]\r\nEnd Function\r\n"
                               "Public Function Host() As IDispatch: Set Host = Me: End Function\r\n"
                               "Public Function Walker() As IEnumVARIANT\r\nEnd Function\r\n"
                               "Public Function Rows(ByVal sSql As String) As Recordset\r\n"
                               "    Set Rows = New Recordset\r\nEnd Function\r\n"
                               "Public Function Mode() As CursorTypeEnum\r\n    Mode = adOpenStatic\r\nEnd Function\r\n"
                               "Public Function BackColor() As OLE_COLOR\r\n    BackColor = vbWhite\r\nEnd Function\r\n"
                               "Public Sub UseThem()\r\n\r\nEnd Sub\r\n"}},
            "Reference=*\\G" + ado + "#6.1#0#C:\\ado\\msado15.dll#Microsoft ActiveX Data Objects 6.1 Library\r\n");
    Activate("clsOrders");
    const long line = Module("clsOrders")->ProcBodyLine("UseThem", vbide::ProcKind::Proc) + 1;
    for (const char* entry : {"BackColor", "Mode", "Rows", "Walker", "Host", "NewEnum"})
        DragMember(entry, "clsOrders", line);
    // Rows is typed as plain Recordset, without the library's name, and still gets Set.
    // CursorTypeEnum and OLE_COLOR are values and get a plain assignment, though their variables
    // start with v like those of the objects, so the prefix does not tell the two apart.
    EXPECT_EQ(Module("clsOrders")->Lines(line, 6),
              "Set vNewEnum = NewEnum()\r\nSet vHost = Host()\r\nSet vWalker = Walker()\r\n"
              "Set vRows = Rows(sSql)\r\nvMode = Mode()\r\nvBackColor = BackColor()");
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace procedurestest
