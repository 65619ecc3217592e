#pragma once
// Names the ADO code wizard's files share: the form's name that its error reports give, where a
// hidden page or title waits, how long a message stays, the recordset type of a data environment
// command, the ways a command gets its parameters, and the range test on function codes.
namespace qv::AdoWizard {

inline constexpr const char* Module = "frmCodeWizardADO";
// Left of a page panel or a page title while another page shows (twips, off the form).
inline constexpr double HiddenLeft = 10000 * 15;
// Seconds a message of the error strip stays.
inline constexpr double MessageSeconds = 5;
// clsRecordset::iType of a data environment's command.
inline constexpr int DataEnvironmentCommand = 3;

// The option a command's parameters are passed by, in the order of its option buttons.
enum ParameterMethod { ParametersAppend, ParametersRefresh, ExecuteWithArray };

inline bool Between(long code, long low, long high) { return code >= low && code <= high; }

}  // namespace qv::AdoWizard
