#include "host/MessagesToolWindow.h"

#include <memory>

#include "host/Connect.h"
#include "host/Messages.h"
#include "platform/vb/Error.h"
#include "platform/vbide/AddIn.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/Windows.h"

namespace qv {

namespace {

// The docked size the window starts with, in twips.
constexpr double DocumentWidth = 5325;
constexpr double DocumentHeight = 3000;

void CreateFor(Connect& connect) {
    if (!connect.VBInstance) vb::Raise(vb::err::ObjectVariableNotSet);
    const auto* addIn = static_cast<const vbide::AddIn*>(connect.AddInInstance);
    std::shared_ptr<MessagesToolWindow> surface;
    vbide::Window& window = connect.VBInstance->Windows().CreateToolWindow(
        addIn, Connect::MessagesProgID, Connect::ToolWindowCaption, Connect::ToolWindowGuid, surface);
    connect.ToolWindow = &window;
    connect.Messages = &surface->Document();
}

}  // namespace

MessagesToolWindow::MessagesToolWindow() : ui::Form("ToolWindow", Connect::ToolWindowCaption) {
    document_ = &Add<qv::Messages>("Messages");
    document_->Move(0, 0, DocumentWidth, DocumentHeight);
}

void MessagesToolWindow::Install() {
    vbide::Windows::RegisterDocument(Connect::MessagesProgID,
                                     [] { return std::make_shared<MessagesToolWindow>(); });
    Connect::SetToolWindowFactory(CreateFor);
}

}  // namespace qv
