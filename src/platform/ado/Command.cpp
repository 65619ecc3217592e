/*
 * Runs a command text, table or stored procedure through the connection's provider session and
 * keeps its parameter list. Execute hands over to Run, which settles the kind of command, binds
 * the input values and calls the session inside the connection's Guarded, so that failures there
 * reach its Errors. The resulting RowSet is then wrapped in a recordset. Parameters can be
 * appended by the caller or filled from what the provider derives, and both ways end in the same
 * list.
 */
#include "platform/ado/Command.h"

#include "platform/ado/Connection.h"
#include "platform/ado/ObjectName.h"
#include "platform/ado/Recordset.h"

namespace ado {

namespace {

constexpr const char* kCommandSource = "ADODB.Command";

}  // namespace

std::shared_ptr<Command> Command::Create() { return std::shared_ptr<Command>(new Command()); }

std::shared_ptr<Parameter> Command::CreateParameter(const std::string& name, long type, long direction,
                                                    long size, const Variant& value) {
    return std::make_shared<Parameter>(name, type, direction, size, value);
}

long Command::EffectiveType() const {
    long type = type_ & ~adExecuteNoRecords;
    if (type != adCmdUnknown && type != -1) return type;
    // Empty text counts as adCmdText, so a stored procedure is assumed only when there is a text
    // that could name one.
    return !text_.empty() && !ObjectName::IsCommandText(text_) ? adCmdStoredProc : adCmdText;
}

std::vector<Variant> Command::InputValues(Session& session, long type, const std::vector<Variant>& values) {
    if (type == adCmdTable || type == adCmdTableDirect) return {};
    // Values given with no parameters appended go to the parameters the provider derives, which
    // have no values of their own: each needs one of those given.
    const bool derived = parameters_.Count() == 0 && !values.empty();
    if (derived)
        parameters_.Fill(type == adCmdStoredProc ? session.ProcedureParameters(text_)
                                                 : session.TextParameters(text_));
    std::vector<Variant> inputs;
    for (const auto& parameter : parameters_) {
        long direction = parameter->Direction();
        // Output and return parameters take no value, so the given values are matched by position
        // among the inputs alone. With a return value followed by inputs A and B, the values {7}
        // bind 7 to A, and B falls back to its own Value.
        if (direction != adParamInput && direction != adParamInputOutput) continue;
        inputs.push_back(inputs.size() < values.size() ? values[inputs.size()] : parameter->Value());
    }
    // A surplus of given values is checked for appended parameters too, since the loop above would
    // silently drop the extra ones. Fewer values than appended inputs is allowed, because those
    // have values of their own.
    if (derived || values.size() > inputs.size()) RequireParameterValues(values.size(), inputs.size(), kCommandSource);
    if (!derived && type != adCmdStoredProc) RequireTextParameterValues(session, text_, inputs.size(), kCommandSource);
    return inputs;
}

std::vector<long> Command::InputTypes() const {
    std::vector<long> types;
    for (const auto& parameter : parameters_)
        if (parameter->Direction() == adParamInput || parameter->Direction() == adParamInputOutput)
            types.push_back(parameter->Type());
    return types;
}

RowSet Command::Run(const std::vector<Variant>& values, long options) {
    if (!connection_)
        vb::Raise(adErrInvalidConnection,
                  "The connection cannot be used to perform this operation. It is either closed or "
                  "invalid in this context.",
                  kCommandSource);
    Session& session = connection_->ActiveSession();
    // The kind in `options` wins over the command's own type. Masking first means that options
    // holding only adExecuteNoRecords name no kind and fall back to EffectiveType.
    long type = options != -1 && (options & ~adExecuteNoRecords) ? options & ~adExecuteNoRecords : EffectiveType();
    // The rows are read as the recordset moves to them.
    return connection_->Guarded([&] {
        // This must come before InputTypes below: it may fill the parameter list from the
        // provider, and the declared types have to be read from that same list to line up with the
        // values.
        const std::vector<Variant> inputs = InputValues(session, type, values);
        if (type == adCmdStoredProc) return session.CallProcedure(text_, inputs);
        if (type == adCmdTable || type == adCmdTableDirect) return session.Read(connection_->TableQuery(text_), {});
        return session.ReadDeclared(text_, inputs, InputTypes());
    });
}

std::shared_ptr<Recordset> Command::Execute(long* recordsAffected, const std::vector<Variant>& parameters,
                                            long options) {
    RowSet rows = Run(parameters, options);
    if (recordsAffected) *recordsAffected = rows.recordsAffected;
    auto recordset = Recordset::Create();
    // Without records the recordset is returned unopened, so callers can receive a closed one but
    // never a null pointer.
    if (rows.HasRecords()) recordset->OpenRows(std::move(rows), connection_, text_, adOpenForwardOnly, adLockReadOnly);
    return recordset;
}

void Parameters::Refresh() {
    auto connection = command_.ActiveConnection();
    if (!connection)
        vb::Raise(adErrInvalidConnection,
                  "The connection cannot be used to perform this operation. It is either closed or "
                  "invalid in this context.",
                  "ADODB.Parameters");
    Session& session = connection->ActiveSession();
    // The provider is asked before Fill clears the list, so a failed Refresh leaves the existing
    // parameters in place.
    Fill(connection->Guarded([&] {
        if (command_.EffectiveType() == adCmdStoredProc)
            return session.ProcedureParameters(command_.CommandText());
        return session.TextParameters(command_.CommandText());
    }));
}

void Parameters::Fill(const std::vector<ParameterInfo>& found) {
    Clear();
    for (const ParameterInfo& info : found) {
        auto parameter = std::make_shared<Parameter>(info.name, info.type, info.direction, info.size, Variant());
        parameter->SetPrecision(info.precision);
        parameter->SetNumericScale(info.scale);
        Append(parameter);
    }
}

void Parameters::Delete(long index) {
    // The result is not used. The call stands ahead of Clear so that an index Item rejects leaves
    // the list untouched.
    Item(index);
    std::vector<std::shared_ptr<Parameter>> kept;
    for (long i = 0; i < Count(); ++i)
        if (i != index) kept.push_back(Shared(i));
    Clear();
    for (auto& parameter : kept) Append(parameter);
}

}  // namespace ado
