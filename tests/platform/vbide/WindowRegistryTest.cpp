/*
 * Checks the desktop's window registry and the tool windows built on it, through a VBE that each
 * test creates for itself. The first two tests ask the registry about the main window and the
 * command bar popup by handle, then move focus, Z order and the update lock and ask again. The
 * last two register a document factory under a ProgID, let CreateToolWindow run it, and watch what
 * the document is told. Factories are registered on the Windows class, not on one VBE, so both
 * tests end by unregistering theirs.
 */
#include "platform/vbide/WindowRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/vbide/AddIn.h"
#include "platform/vbide/ErrorOf.h"
#include "platform/vbide/ToolWindowDocument.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/Window.h"
#include "platform/vbide/Windows.h"

using namespace vbide;
using vbide::test::ErrorOf;

namespace {

// The popup search the add-in makes at start-up: the last match in Z order.
long FindPopup(VBE& vbe) {
    WindowRegistry& desktop = vbe.Desktop();
    // A popup counts only if it has the same owner as the main window, so the class name alone is
    // not enough.
    const long owner = desktop.GetWindow(vbe.MainWindow().HWnd(), get_window::Owner);
    long found = 0;
    // Starts at the topmost window and steps downwards; handle 0 ends the walk. Each match
    // overwrites the one before, so the lowest is returned, or 0 if there is none.
    for (long hWnd = desktop.GetTopWindow(desktop.GetDesktopWindow()); hWnd != 0;
         hWnd = desktop.GetWindow(hWnd, get_window::Next))
        if (desktop.GetClassName(hWnd) == "MsoCommandBarPopup" && desktop.GetWindow(hWnd, get_window::Owner) == owner)
            found = hWnd;
    return found;
}

// A document that records what its window tells it.
struct Document : ToolWindowDocument {
    // The number comes from the factory, so a test can tell which run made this document.
    explicit Document(int madeAs) : id(madeAs) {}
    void WindowShown() override { told.push_back("shown"); }
    void WindowHidden() override { told.push_back("hidden"); }
    int id;
    std::vector<std::string> told;
};

}  // namespace

TEST(WindowRegistryTest, AnswersTheLookupsTheAddInMakes) {
    VBE vbe;
    WindowRegistry& desktop = vbe.Desktop();
    const long main = vbe.MainWindow().HWnd();
    EXPECT_EQ(desktop.GetClassName(main), "wndclass_desked_gsk");
    EXPECT_EQ(desktop.GetWindowText(main), "Microsoft Visual Basic [design]");
    EXPECT_EQ(desktop.GetWindowTextLength(main), 31);
    EXPECT_EQ(desktop.GetClassName(vbe.MainWindow().Owner()), "IDEOwner");
    EXPECT_EQ(FindPopup(vbe), vbe.CommandBars().PopupWindow().HWnd());
    long process = 0;
    EXPECT_EQ(desktop.GetWindowThreadProcessId(main, &process), WindowRegistry::kThreadId);
    EXPECT_EQ(process, WindowRegistry::kProcessId);
    // 12345 is a handle no window has: text lookups answer an empty string and handle lookups 0,
    // without an error.
    EXPECT_EQ(desktop.GetClassName(12345), "");
    EXPECT_EQ(desktop.GetWindow(12345, get_window::Next), 0);

    vbe.MainWindow().SetFocus();
    EXPECT_EQ(desktop.GetFocus(), main);
    {
        // Shares the popup's class name but has no owner yet. The inner scope destroys it while it
        // holds the focus, which the check after the block depends on.
        Window other(&vbe, WindowType::Other, "Other", "MsoCommandBarPopup");
        EXPECT_EQ(FindPopup(vbe), vbe.CommandBars().PopupWindow().HWnd()) << "a window with no owner is never chosen";
        other.SetOwner(vbe.MainWindow().Owner());
        EXPECT_EQ(FindPopup(vbe), vbe.CommandBars().PopupWindow().HWnd()) << "the match lowest in Z order wins";
        // Raising the popup leaves the other window as the lower of the two matches, so the search
        // result changes.
        vbe.CommandBars().PopupWindow().BringToTop();
        EXPECT_EQ(FindPopup(vbe), other.HWnd());
        other.SetFocus();
        EXPECT_EQ(desktop.GetFocus(), other.HWnd());
    }
    EXPECT_EQ(desktop.GetFocus(), 0) << "a window that goes loses the focus";
}

TEST(WindowRegistryTest, LockWindowUpdateIsACountedLock) {
    VBE vbe;
    WindowRegistry& desktop = vbe.Desktop();
    const long main = vbe.MainWindow().HWnd();
    EXPECT_TRUE(desktop.LockWindowUpdate(main));
    EXPECT_TRUE(desktop.LockWindowUpdate(main));
    // Refused calls leave the count alone: two locks of the main window succeed, this one and the
    // unknown handle fail, and the count is 2.
    EXPECT_FALSE(desktop.LockWindowUpdate(vbe.CommandBars().PopupWindow().HWnd())) << "one window at a time";
    EXPECT_FALSE(desktop.LockWindowUpdate(12345));
    EXPECT_EQ(desktop.LockCount(), 2);
    EXPECT_EQ(desktop.LockedWindow(), main);
    // Handle 0 releases one lock. The count goes from 2 to 1 with the main window still locked,
    // then to 0, and the extra release keeps it at 0 instead of going negative.
    desktop.LockWindowUpdate(0);
    EXPECT_EQ(desktop.LockedWindow(), main);
    desktop.LockWindowUpdate(0);
    desktop.LockWindowUpdate(0);
    EXPECT_EQ(desktop.LockCount(), 0);
    EXPECT_EQ(desktop.LockedWindow(), 0);
}

TEST(WindowRegistryTest, AToolWindowHostsANewDocumentOfItsProgId) {
    VBE vbe;
    AddIn addIn("Quorvanta.Connect", ".Quorvanta");
    int made = 0;
    // The factory adds to the local counter on each run, so an id of 1 below means that creating
    // the window ran it once.
    Windows::RegisterDocument("Test.Document", [&] { return std::make_shared<Document>(++made); });
    std::shared_ptr<Document> document;
    Window& window = vbe.Windows().CreateToolWindow(&addIn, "Test.Document", "Quorvanta",
                                                    "{5D6E2C1A-7B44-4F0E-9C39-2A1B3C4D5E6F}", document);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->id, 1);
    EXPECT_EQ(window.Caption(), "Quorvanta");
    EXPECT_EQ(window.Type(), WindowType::ToolWindow);
    EXPECT_FALSE(window.Visible());
    window.SetVisible(true);
    EXPECT_EQ(&vbe.Windows().Item(1), &window) << "a shown window comes to the front";
    // Five calls in all, shown, shown, hidden, hidden, shown, of which the two repeats tell the
    // document nothing.
    window.SetVisible(true);
    window.SetVisible(false);
    window.SetVisible(false);
    window.SetVisible(true);
    EXPECT_EQ(document->told, (std::vector<std::string>{"shown", "hidden", "shown"})) << "changes only";
    std::shared_ptr<Document> none;
    // An unregistered ProgID gives 429, the Visual Basic error for an object that can't be
    // created; a missing add-in gives 5, an invalid call.
    EXPECT_EQ(ErrorOf([&] { vbe.Windows().CreateToolWindow(&addIn, "No.Such", "x", "{1}", none); }), 429);
    EXPECT_EQ(ErrorOf([&] { vbe.Windows().CreateToolWindow(nullptr, "Test.Document", "x", "{1}", none); }), 5);
    Windows::UnregisterDocument("Test.Document");
}

TEST(WindowRegistryTest, ClosingAToolWindowHidesItAndDestroysItsDocument) {
    VBE vbe;
    AddIn addIn("Quorvanta.Connect", ".Quorvanta");
    Windows::RegisterDocument("Test.Document", [] { return std::make_shared<Document>(1); });
    std::shared_ptr<Document> document;
    Window& window = vbe.Windows().CreateToolWindow(&addIn, "Test.Document", "Quorvanta", "{1}", document);
    window.SetVisible(true);
    const long before = vbe.Windows().Count();
    // Watches the document without keeping it alive. Once the test drops its own pointer, expiry
    // proves that the closed window kept none.
    std::weak_ptr<Document> watch = document;
    vbe.Windows().CloseToolWindow(window);
    EXPECT_EQ(document->told, (std::vector<std::string>{"shown", "hidden"}));
    document.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(vbe.Windows().Count(), before - 1);
    // The main window is not a tool window, so closing it this way is refused with error 5.
    EXPECT_EQ(ErrorOf([&] { vbe.Windows().CloseToolWindow(vbe.MainWindow()); }), 5);
    Windows::UnregisterDocument("Test.Document");
}
