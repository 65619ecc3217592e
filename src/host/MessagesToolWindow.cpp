/*
 * Connects the tool window's surface to the IDE and to the add-in object. Install registers a
 * maker for the ProgID and gives Connect the function CreateFor, so it has to run before the
 * window is asked for. CreateFor has the IDE build the window, and the surface that comes back
 * already holds its document.
 */
#include "host/MessagesToolWindow.h"

#include <memory>

#include "host/Connect.h"
#include "host/Messages.h"
#include "platform/vb/Error.h"
#include "platform/vb/NotNothing.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/Windows.h"

namespace qv {

namespace {

// The docked size the window starts with, in twips.
constexpr double DocumentWidth = 5325;
constexpr double DocumentHeight = 3000;

void CreateFor(Connect& connect) {
    std::shared_ptr<MessagesToolWindow> surface;
    vbide::Window& window = vb::NotNothing(connect.VBInstance).Windows().CreateToolWindow(
        connect.AddInInstance, Connect::MessagesProgID, Connect::ToolWindowCaption, Connect::ToolWindowGuid, surface);
    // Connect gets plain pointers, and the local `surface` ends with this function, so something
    // else must keep the surface alive while connect.Messages is used.
    connect.ToolWindow = &window;
    connect.Messages = &surface->Document();
}

}  // namespace

MessagesToolWindow::MessagesToolWindow() : ui::Form("ToolWindow", Connect::ToolWindowCaption) {
    document_ = &Add<qv::Messages>("Messages");
    document_->Move(0, 0, DocumentWidth, DocumentHeight);
}

void MessagesToolWindow::WindowShown() { Show(); }

void MessagesToolWindow::WindowHidden() { Hide(); }

void MessagesToolWindow::Install() {
    vbide::Windows::RegisterDocument(Connect::MessagesProgID,
                                     [] { return std::make_shared<MessagesToolWindow>(); });
    Connect::SetToolWindowFactory(CreateFor);
}

}  // namespace qv
