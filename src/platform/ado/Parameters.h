#pragma once
// A command's Parameters: appended by the caller, or derived from the provider by Refresh.
#include <memory>
#include <vector>

#include "platform/ado/Items.h"
#include "platform/ado/Parameter.h"
#include "platform/ado/Session.h"

namespace ado {

class Command;

class Parameters : public Items<Parameter> {
public:
    explicit Parameters(Command& command) : command_(command) {}

    // Replaces the parameters with those the provider derives for the command: a procedure's
    // declared parameters, or one per "?" marker of a command text.
    void Refresh();
    // Replaces the parameters with those described (without values).
    void Fill(const std::vector<ParameterInfo>& found);
    void Delete(long index);

private:
    Command& command_;
};

}  // namespace ado
