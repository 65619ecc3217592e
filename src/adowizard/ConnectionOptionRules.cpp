/*
 * Turns a function code, a provider name and an object kind into option numbers for the page.
 * Cursors and Locks list the options to refuse, while CommandTypesFor lists the ones to offer and
 * the one to preselect, so the two kinds of result read in opposite senses. Results depend on the
 * arguments alone; no state is kept between calls.
 */
#include "adowizard/ConnectionOptionRules.h"

#include "adowizard/AdoWizardShared.h"

namespace qv::ConnectionOptionRules {

namespace {

constexpr int ForwardOnly = 0;
constexpr int Dynamic = 2;
constexpr int ReadOnly = 0;

using AdoWizard::Between;

bool OpensNoRecordset(int code) { return code == 2 || Between(code, 24, 31); }

bool IsJet351(const std::string& provider) { return provider == "Microsoft.Jet.OLEDB.3.51"; }

bool IsServer(const std::string& provider) {
    return provider == "Microsoft.Jet.OLEDB.4.0" || provider == "SQLOLEDB" || provider == "SQLOLEDB.1" ||
           provider == "MSDASQL" || provider == "MSDASQL.1";
}

// The preselected number has to be among the offered ones; the pairs here and in Server keep to
// that.
CommandTypes Jet351(int kind, bool parametersRefreshed) {
    if (kind == 0 || kind == 1) return {{1, 2, 4}, 2};
    if (kind == 2) return parametersRefreshed ? CommandTypes{{1}, 1} : CommandTypes{{1, 4}, 1};
    return {{1, 2, 3, 4}, 2};
}

// Jet 4.0, SQL Server and ODBC.
CommandTypes Server(const std::string& provider, int kind) {
    const bool jet = provider == "Microsoft.Jet.OLEDB.4.0";
    if (kind == 0) return {{1, 2, 4}, 1};
    if (kind == 1) return jet ? CommandTypes{{1, 2, 3, 4}, 3} : CommandTypes{{1, 2, 4}, 1};
    if (kind == 2) return jet ? CommandTypes{{1, 3, 4}, 3} : CommandTypes{{3}, 3};
    return {{1, 2, 3, 4}, 4};
}

}  // namespace

// The disabled group is tested first, so codes 2 and 24 to 31 return before an option is refused.
// Code 14 with "Array" refuses options 0 and 2; with another variable type it reaches the last
// line and refuses nothing.
OptionsOff Cursors(int functionCode, const std::string& variableType) {
    if (OpensNoRecordset(functionCode)) return {false, {}};
    if (functionCode == 23 || (functionCode == 14 && variableType == "Array")) return {true, {ForwardOnly, Dynamic}};
    if (Between(functionCode, 9, 12) || functionCode == 20 || functionCode == 22) return {true, {ForwardOnly}};
    return {};
}

OptionsOff Locks(int functionCode) {
    if (OpensNoRecordset(functionCode)) return {false, {}};
    if (functionCode == 1 || functionCode == 3 || Between(functionCode, 9, 12) || Between(functionCode, 18, 20))
        return {true, {ReadOnly}};
    return {};
}

CommandTypes CommandTypesFor(const std::string& provider, int kind, bool parametersRefreshed) {
    if (IsJet351(provider)) return Jet351(kind, parametersRefreshed);
    if (IsServer(provider)) return Server(provider, kind);
    return {{1, 2, 3, 4}, 4};
}

bool ParametersRefreshOffered(const std::string& provider) {
    return provider != "Microsoft.Jet.OLEDB.4.0" && !IsJet351(provider);
}

bool CursorCountsRecords(int cursorOption) { return cursorOption != ForwardOnly && cursorOption != Dynamic; }

}  // namespace qv::ConnectionOptionRules
