#pragma once
// The rules of the "Connection options" page: which cursor types, lock types and command types
// make sense for a function code, a provider and an object kind, and which one starts selected.
//
// Cursor (options 0 adOpenForwardOnly, 1 adOpenKeyset, 2 adOpenDynamic, 3 adOpenStatic) and lock
// (0 adLockReadOnly, 1 adLockPessimistic, 2 adLockOptimistic, 3 adLockBatchOptimistic): the group
// is disabled for an Add by INSERT (2) and for the codes that open no recordset (24 to 31); a
// forward-only cursor is refused where the code moves backwards or counts (9 to 12, 20, 22, 23,
// and a loop read into an array, which sizes it from RecordCount); a dynamic cursor where the
// count is needed (23, loop into an array); a read-only lock where the code writes (1, 3, 9 to 12,
// 18 to 20).
//
// Command type (options 1 adCmdTable, 2 adCmdTableDirect, 3 adCmdStoredProc, 4 adCmdUnknown): by
// the connection's provider, compared exactly, and the object kind (0 table, 1 view, 2 procedure,
// 3 Data Environment command). A Jet 3.51 procedure offers adCmdTable and, unless its parameters
// are recreated by Parameters.Refresh, adCmdUnknown; adCmdTable starts selected.
#include <string>
#include <vector>

namespace qv::ConnectionOptionRules {

struct OptionsOff {
    bool groupEnabled = true;
    std::vector<int> off;
};

OptionsOff Cursors(int functionCode, const std::string& variableType);
OptionsOff Locks(int functionCode);

struct CommandTypes {
    std::vector<int> on;  // of 1 to 4; the others are off
    int selected = 4;
};

CommandTypes CommandTypesFor(const std::string& provider, int kind, bool parametersRefreshed);

// Whether "Parameters.Refresh && Set" is offered: not by the two Jet providers (named exactly).
bool ParametersRefreshOffered(const std::string& provider);

// Cursor types whose RecordCount is -1, so that a record count or a percentage cannot be taken.
bool CursorCountsRecords(int cursorOption);

}  // namespace qv::ConnectionOptionRules
