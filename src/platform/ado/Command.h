#pragma once
// ADODB.Command: a command text, table or stored procedure run on a connection with parameters.
#include <memory>
#include <string>
#include <vector>

#include "platform/ado/Constants.h"
#include "platform/ado/Parameters.h"
#include "platform/ado/RowSet.h"

namespace ado {

class Connection;
class Recordset;

class Command : public std::enable_shared_from_this<Command> {
public:
    static std::shared_ptr<Command> Create();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    std::shared_ptr<Connection> ActiveConnection() const { return connection_; }
    void SetActiveConnection(std::shared_ptr<Connection> connection) { connection_ = std::move(connection); }
    const std::string& CommandText() const { return text_; }
    void SetCommandText(std::string text) { text_ = std::move(text); }
    long CommandType() const { return type_; }
    void SetCommandType(long type) { type_ = type; }

    ado::Parameters& Parameters() { return parameters_; }
    std::shared_ptr<Parameter> CreateParameter(const std::string& name = {}, long type = adEmpty,
                                               long direction = adParamInput, long size = 0,
                                               const Variant& value = Variant());

    // Runs the command. `parameters`, when given, replace the input values of Parameters in
    // order. Returns a forward-only, read-only recordset, closed when there are no records.
    std::shared_ptr<Recordset> Execute(long* recordsAffected = nullptr,
                                       const std::vector<Variant>& parameters = {}, long options = -1);

    // Runs the command and returns its rows, read as they are asked for (used by Execute and
    // Recordset.Open).
    RowSet Run(const std::vector<Variant>& parameters, long options);
    // The kind of command `text` is taken for: adCmdStoredProc or adCmdText for adCmdUnknown.
    long EffectiveType() const;

private:
    Command() : parameters_(*this) {}

    // The values the command's input parameters are bound to, in order: those given first (to
    // the parameters the provider derives when none were appended), then the parameters' own.
    // Raises ADO's error, before anything runs, where they cannot all be bound.
    std::vector<Variant> InputValues(Session& session, long type, const std::vector<Variant>& values);
    // The declared type (adCurrency, adDate, ...) of each input parameter, in the same order.
    std::vector<long> InputTypes() const;

    std::shared_ptr<Connection> connection_;
    std::string text_;
    long type_ = adCmdUnknown;
    ado::Parameters parameters_;
};

}  // namespace ado
