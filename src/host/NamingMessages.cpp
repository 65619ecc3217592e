/*
 * Passes each naming message to the matching outlet of one program-wide sink, and drops it when
 * that outlet is empty.
 */
#include "host/NamingMessages.h"

#include <utility>

namespace qv {

namespace {

NamingMessageSink& CurrentSink() {
    static NamingMessageSink sink;
    return sink;
}

void Send(const std::function<void(const std::string&)>& outlet, const std::string& text) {
    if (outlet) outlet(text);
}

}  // namespace

NamingMessageSink SetNamingMessageSink(NamingMessageSink sink) {
    // The caller gets the old sink back and can reinstall it later.
    return std::exchange(CurrentSink(), std::move(sink));
}

void NamingShowError(const std::string& text) { Send(CurrentSink().ShowError, text); }
void NamingAddItem(const std::string& text) { Send(CurrentSink().AddItem, text); }

}  // namespace qv
