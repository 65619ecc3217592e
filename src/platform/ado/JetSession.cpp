#include "platform/ado/JetSession.h"

#include "platform/ado/Constants.h"
#include "platform/ado/ProviderFailure.h"

namespace ado {

std::unique_ptr<Session> JetSession::Open(const std::string& provider, const OpenRequest&) {
    RaiseProviderError(adErrProviderNotFound,
                       "Provider cannot be found. It may not be properly installed.",
                       provider);
}

}  // namespace ado
