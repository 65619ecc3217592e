/*
 * Runs the prompt loop behind both public calls: ask for a string, try it on a connection of its
 * own, and on failure show the reason and ask again. The caller's connection is touched only after
 * a string has opened.
 */
#include "platform/ado/DataLinks.h"

#include "platform/ui/Prompts.h"

namespace ado {

namespace {

// Opens `connectionString` to check it; the reason it does not open, or empty when it does.
std::string CheckByOpening(const std::string& connectionString) {
    // A separate connection keeps the trial away from the one being edited.
    auto connection = Connection::Create();
    try {
        connection->Open(connectionString);
        connection->Close();
        return {};
    } catch (const vb::Error& error) {
        std::string reason = error.Description();
        // The provider's messages add detail; one that equals the main description is left out so
        // it is not shown twice.
        for (const Error& message : connection->Errors())
            if (message.Description != error.Description()) reason += "\n" + message.Description;
        // An empty reason means success to the caller, so a failure without text must still return
        // something.
        return reason.empty() ? "Error " + std::to_string(error.Number()) : reason;
    }
}

}  // namespace

std::optional<std::string> DataLinks::AskUntilItOpens(std::string start, bool edit) {
    for (;;) {
        std::optional<std::string> answer = ui::CurrentPrompts().DataLink({start, edit});
        if (!answer) return std::nullopt;
        std::string reason = CheckByOpening(*answer);
        if (reason.empty()) return answer;
        ui::MsgBoxQuestion message;
        message.prompt = "Test connection failed because of an error in initializing provider. " + reason;
        message.buttons = ui::msgbox::OKOnly | ui::msgbox::Critical;
        message.title = "Data Link";
        ui::CurrentPrompts().MsgBox(message);
        // The rejected text fills the next prompt, so the user corrects it instead of retyping it.
        start = *answer;
        edit = true;
    }
}

std::shared_ptr<Connection> DataLinks::PromptNew() {
    std::optional<std::string> answer = AskUntilItOpens({}, false);
    if (!answer) return nullptr;
    auto connection = Connection::Create();
    // Only the string is set; the connection is returned without being opened here.
    connection->SetConnectionString(*answer);
    return connection;
}

bool DataLinks::PromptEdit(Connection& connection) {
    std::string current = connection.ConnectionString();
    std::optional<std::string> answer = AskUntilItOpens(current, true);
    if (!answer) return false;
    connection.SetConnectionString(*answer);
    return true;
}

}  // namespace ado
