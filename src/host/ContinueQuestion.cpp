/*
 * Turns an error into a Yes/No box and the answer into what the trap does next: Handler calls Ask,
 * which shows Text.
 */
#include "host/ContinueQuestion.h"

#include "platform/ui/Interaction.h"

namespace qv::ContinueQuestion {

std::string Text(const vb::Error& error) {
    const long number = error.Number();
    // A minus sign replaces the blank: 5 gives "Error 5(", -5 gives "Error-5(".
    const std::string sign = number < 0 ? "" : " ";
    return "Error" + sign + std::to_string(number) + "(" + error.Description() + ")." + "\r\n" + "Continue ?";
}

bool Ask(const std::string& procedure, const vb::Error& error) {
    return ui::MsgBox(Text(error), ui::msgbox::YesNo, procedure) == ui::msgbox::Yes;
}

vb::ErrorTrap::Handler Handler(const std::string& procedure) {
    return [procedure](const vb::Error& error) {
        return Ask(procedure, error) ? vb::ErrorTrap::Handled::ResumeNext : vb::ErrorTrap::Handled::Exit;
    };
}

}  // namespace qv::ContinueQuestion
