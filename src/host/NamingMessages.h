#pragma once
// Where the naming subsystem's messages go. The engine and the records hold no reference to the
// add-in; the host connects these outlets to the tool window (status strip, message list) when it
// starts. Until then messages are dropped.
#include <functional>
#include <string>

namespace qv {

struct NamingMessageSink {
    // A one-line error for the tool window's status strip (Messages.ShowError).
    std::function<void(const std::string&)> ShowError;
    // A line for the tool window's message list that the user should see (Messages.Notice).
    std::function<void(const std::string&)> AddItem;
};

// Installs `sink` and returns the one it replaces.
NamingMessageSink SetNamingMessageSink(NamingMessageSink sink);

void NamingShowError(const std::string& text);
void NamingAddItem(const std::string& text);

}  // namespace qv
