/*
 * Creates, lists and closes tool windows. CreateToolWindow finds a factory by ProgID in a map
 * shared by the whole program, so the ProgID must be registered first; window and document then
 * share one entry of toolWindows_ until CloseToolWindow. Items does not read that vector but walks
 * the desktop's Z order, so the position Item takes can change when a window comes to the front.
 */
#include "platform/vbide/Windows.h"

#include <algorithm>

#include "platform/vb/Error.h"
#include "platform/vbide/AddIn.h"
#include "platform/vbide/ToolWindowDocument.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/Window.h"

namespace vbide {

namespace {

constexpr long kCannotCreateObject = 429;

}  // namespace

// Defined here because destroying a unique_ptr needs the full Window type, which the header only
// forward-declares.
Windows::~Windows() = default;

std::map<std::string, Windows::DocumentFactory>& Windows::Factories() {
    // Built at first use, so that a registration made during static initialisation finds the map
    // ready.
    static std::map<std::string, DocumentFactory> factories;
    return factories;
}

void Windows::RegisterDocument(const std::string& progId, DocumentFactory factory) {
    Factories()[progId] = std::move(factory);
}

void Windows::UnregisterDocument(const std::string& progId) { Factories().erase(progId); }

Window& Windows::CreateToolWindow(const AddIn* addIn, const std::string& progId, const std::string& caption,
                                  const std::string& guidPosition,
                                  std::shared_ptr<ToolWindowDocument>& document) {
    if (!addIn || guidPosition.empty()) vb::Raise(vb::err::InvalidProcedureCall);
    auto factory = Factories().find(progId);
    if (factory == Factories().end())
        vb::Raise(kCannotCreateObject, "ActiveX component can't create object: " + progId);
    ToolWindow tool{std::make_unique<Window>(vbe_, WindowType::ToolWindow, caption, "DockingView"),
                    factory->second(), guidPosition};
    if (vbe_) tool.window->SetOwner(vbe_->MainWindow().HWnd());
    tool.window->SetDocument(tool.document.get());
    document = tool.document;
    toolWindows_.push_back(std::move(tool));
    // The window lives on the heap, so this reference stays valid when the vector grows and moves
    // its entries.
    return *toolWindows_.back().window;
}

void Windows::CloseToolWindow(Window& window) {
    auto tool = std::find_if(toolWindows_.begin(), toolWindows_.end(),
                             [&](const ToolWindow& each) { return each.window.get() == &window; });
    if (tool == toolWindows_.end()) vb::Raise(vb::err::InvalidProcedureCall);
    // Hidden while the document is still attached, so that it is told; then detached, because the
    // entry's members are destroyed in reverse order and the document is released before the
    // window.
    window.SetVisible(false);
    window.SetDocument(nullptr);
    // The entry leaves the collection before anything is destroyed, so that a document that
    // asks for the windows while it goes finds a consistent list.
    ToolWindow closing = std::move(*tool);
    toolWindows_.erase(tool);
}

std::vector<Window*> Windows::Items() const {
    std::vector<Window*> items;
    if (!vbe_) return items;
    // Command 2 is get_window::Next; the walk ends at the 0 that follows the rear window.
    for (long hWnd = vbe_->Desktop().GetTopWindow(0); hWnd != 0; hWnd = vbe_->Desktop().GetWindow(hWnd, 2)) {
        Window* window = vbe_->Desktop().Find(hWnd);
        if (window && window->Type() != WindowType::Other) items.push_back(window);
    }
    return items;
}

Window& Windows::Item(long index) const {
    const auto items = Items();
    if (index < 1 || index > static_cast<long>(items.size())) vb::Raise(vb::err::SubscriptOutOfRange);
    return *items[static_cast<std::size_t>(index - 1)];
}

}  // namespace vbide
