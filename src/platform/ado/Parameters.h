#pragma once
// A command's Parameters: appended by the caller, or derived from the provider by Refresh.
#include <memory>

#include "platform/ado/Items.h"
#include "platform/ado/Parameter.h"

namespace ado {

class Command;

class Parameters : public Items<Parameter> {
public:
    explicit Parameters(Command& command) : command_(command) {}

    // Replaces the parameters with those the provider derives for the command: a procedure's
    // declared parameters, or one per "?" marker of a command text.
    void Refresh();
    void Delete(long index);

private:
    Command& command_;
};

}  // namespace ado
