#include "platform/ado/OdbcSession.h"

#include "platform/ado/Constants.h"
#include "platform/ado/ProviderFailure.h"

namespace ado {

std::unique_ptr<Session> OdbcSession::Open(const OpenRequest&) {
    RaiseProviderError(adErrProviderNotFound, "Provider cannot be found. It may not be properly installed.", "MSDASQL");
}

}  // namespace ado
