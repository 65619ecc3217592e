#pragma once
// Test helper: runs the ADO calls of code the ADO wizard generated through the real ADO objects on
// a connection the test opened, as the user's program would run them: a connection's Execute, a
// Command built in a With block (its text, type, parameters appended, refreshed and set, or
// passed as an array) and executed, and a Recordset's Open on a name or on that Command. The
// lines that open and close the user's own connection are passed over (the test's connection
// stands for it), and so are the lines that read what a call gave; the values of the variables
// named come from the test.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/DataTypeEnum.h"
#include "platform/ado/Parameters.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Variant.h"
#include "support/VbEvaluator.h"

namespace qvtest {

class AdoCallRunner {
public:
    // `variables`: the value of each variable by its name (a type character at its end is no part
    // of the name, as in VB).
    AdoCallRunner(std::shared_ptr<ado::Connection> connection, const std::map<std::string, ado::Variant>& variables)
        : connection_(std::move(connection)) {
        for (const auto& [name, value] : variables) variables_[WithoutTypeCharacter(name)] = value;
    }

    // Runs every call of `code` and gives how many ran; what ADO raises reaches the caller. A
    // line inside the Command's With block that the runner cannot read raises std::runtime_error.
    int Run(const std::string& code) {
        std::size_t start = 0;
        while (start < code.size()) {
            std::size_t end = code.find("\r\n", start);
            if (end == std::string::npos) end = code.size();
            Line(WithoutLead(code.substr(start, end - start)));
            start = end + 2;
        }
        return calls_;
    }

private:
    void Line(const std::string& line) {
        std::string rest;
        if (line.empty() || line.starts_with("'") || line.starts_with("Dim ") || line == "End With") return;
        if (After(line, "With ", rest)) return void(inWith_ = rest == commandName_);
        if (line.starts_with("Set ") && line.ends_with(" = New ADODB.Command")) {
            commandName_ = line.substr(4, line.size() - 4 - 20);
            command_ = ado::Command::Create();
            return;
        }
        if (line.starts_with("Set ") && line.find(" = New ADODB.") != std::string::npos) return;
        if (inWith_ && (line.starts_with(".") || line.find(" = .Execute") != std::string::npos)) return CommandLine(line);
        if (line.find(".Open ") != std::string::npos) return OpenLine(line.substr(line.find(".Open ") + 6));
        if (line.find(".Execute ") != std::string::npos) return ExecuteLine(line.substr(line.find(".Execute ") + 9));
        // Any other line reads what a call gave (fields, loops) or closes it.
    }

    void CommandLine(const std::string& line) {
        std::string rest;
        if (After(line, ".ActiveConnection = ", rest)) return command_->SetActiveConnection(connection_);
        if (After(line, ".CommandText = ", rest)) return command_->SetCommandText(Text(rest));
        if (After(line, ".CommandType = ", rest)) return command_->SetCommandType(CallConstant(rest));
        if (line == ".Parameters.Refresh") return command_->Parameters().Refresh();
        if (After(line, ".Parameters.Append " + commandName_ + ".CreateParameter(", rest)) {
            const std::vector<std::string> a = CallArguments(rest.substr(0, rest.rfind(')')));
            command_->Parameters().Append(command_->CreateParameter(Text(a.at(0)), CallConstant(a.at(1)),
                                                                    CallConstant(a.at(2)), std::stol(a.at(3)),
                                                                    Value(a.at(4))));
            return;
        }
        if (After(line, ".Parameters(", rest)) {
            const std::size_t close = rest.find(").Value = ");
            command_->Parameters().Item(Text(rest.substr(0, close))).SetValue(Value(rest.substr(close + 10)));
            return;
        }
        if (line.starts_with(".Execute") || line.find(" = .Execute") != std::string::npos) {
            std::vector<ado::Variant> values;
            for (const std::string& item : ArrayItems(line)) values.push_back(Value(item));
            command_->Execute(nullptr, values);
            ++calls_;
            return;
        }
        throw std::runtime_error("a command line the runner cannot read: " + line);
    }

    // "source, connection, cursor, lock, option" or "command, , cursor, lock".
    void OpenLine(const std::string& arguments) {
        const std::vector<std::string> a = CallArguments(arguments);
        if (a.size() == 1) return;  // the user's connection opened: the test's stands for it
        auto option = [&](std::size_t i) { return i < a.size() && !a[i].empty() ? CallConstant(a[i]) : -1L; };
        auto recordset = ado::Recordset::Create();
        if (a.at(0) == commandName_) recordset->Open(command_, option(2), option(3), -1);
        else recordset->Open(Text(a.at(0)), connection_, option(2), option(3), option(4));
        ++calls_;
    }

    // "text[, affected, option]" on the connection.
    void ExecuteLine(const std::string& arguments) {
        const std::vector<std::string> a = CallArguments(arguments);
        connection_->Execute(Text(a.at(0)), nullptr, a.size() > 2 ? CallConstant(a[2]) : -1);
        ++calls_;
    }

    std::string Text(const std::string& expression) const {
        VbEvaluator evaluator;
        return evaluator.Evaluate(expression).text;
    }

    ado::Variant Value(const std::string& variable) const {
        const auto found = variables_.find(WithoutTypeCharacter(variable));
        if (found == variables_.end()) throw std::runtime_error("no value for " + variable);
        return found->second;
    }

    std::shared_ptr<ado::Connection> connection_;
    std::map<std::string, ado::Variant> variables_;
    std::shared_ptr<ado::Command> command_;
    std::string commandName_;
    bool inWith_ = false;
    int calls_ = 0;

    // The value of an ADO constant the generated calls name.
    static long CallConstant(const std::string& name) {
        static const std::map<std::string, long> named{
            {"adCmdText", ado::adCmdText}, {"adCmdTable", ado::adCmdTable}, {"adCmdStoredProc", ado::adCmdStoredProc},
            {"adCmdUnknown", ado::adCmdUnknown}, {"adCmdTableDirect", ado::adCmdTableDirect},
            {"adOpenForwardOnly", ado::adOpenForwardOnly}, {"adOpenKeyset", ado::adOpenKeyset},
            {"adOpenDynamic", ado::adOpenDynamic}, {"adOpenStatic", ado::adOpenStatic},
            {"adLockReadOnly", ado::adLockReadOnly}, {"adLockPessimistic", ado::adLockPessimistic},
            {"adLockOptimistic", ado::adLockOptimistic}, {"adLockBatchOptimistic", ado::adLockBatchOptimistic},
            {"adParamInput", ado::adParamInput}, {"adParamInputOutput", ado::adParamInputOutput}};
        if (const auto found = named.find(name); found != named.end()) return found->second;
        for (long type = 0; type < 300; ++type)
            if (ado::DataTypeName(type) == name) return type;
        throw std::runtime_error("no ADO constant " + name);
    }

    // The arguments of a call, split at the commas outside quotes and parentheses, each trimmed.
    static std::vector<std::string> CallArguments(const std::string& text) {
        std::vector<std::string> arguments(1);
        int depth = 0;
        bool quoted = false;
        for (char c : text) {
            if (c == '"') quoted = !quoted;
            if (!quoted && (c == '(' || c == ')')) depth += c == '(' ? 1 : -1;
            if (!quoted && depth == 0 && c == ',') {
                arguments.emplace_back();
                continue;
            }
            arguments.back() += c;
        }
        for (std::string& argument : arguments) {
            argument.erase(0, argument.find_first_not_of(' '));
            argument.erase(argument.find_last_not_of(' ') + 1);
        }
        return arguments;
    }

    static std::string WithoutTypeCharacter(std::string name) {
        if (!name.empty() && std::string("$%&!#@").find(name.back()) != std::string::npos) name.pop_back();
        return name;
    }

    static std::string WithoutLead(const std::string& line) {
        const std::size_t start = line.find_first_not_of(" \t");
        return start == std::string::npos ? std::string() : line.substr(start);
    }

    // What follows `prefix` in `line`, or nothing when the line does not start with it.
    static bool After(const std::string& line, const std::string& prefix, std::string& rest) {
        if (!line.starts_with(prefix)) return false;
        rest = line.substr(prefix.size());
        return true;
    }

    // The values inside "Array(...)" (which may be wrapped in the call's parentheses).
    static std::vector<std::string> ArrayItems(std::string text) {
        const std::size_t open = text.find("Array(");
        if (open == std::string::npos) return {};
        text = text.substr(open + 6);
        text = text.substr(0, text.rfind(')'));
        return CallArguments(text);
    }

};

}  // namespace qvtest
