/*
 * Puts each report into a new error dialog and returns the user's answer, either by direct call or
 * through a callable that unpacks an error trap's report into the same five arguments.
 */
#include "host/basMainErrorReport.h"

#include "host/frmError.h"

namespace qv::basMain {

bool ErrorReport(const std::string& sModule, const std::string& sProcedure, long lLine,
                 long lError, const std::string& sDescription) {
    frmError dialog;
    bool result = dialog.ShowError(sModule, sProcedure, lLine, lError, sDescription);
    dialog.Unload();
    return result;
}

vb::ErrorReporter ErrorReporter() {
    return [](const vb::ErrorReport& report) {
        return ErrorReport(report.object, report.procedure, report.line, report.number,
                           report.description);
    };
}

}  // namespace qv::basMain
