#pragma once
// The provider for ODBC data sources ("MSDASQL"): unixODBC with the driver or DSN the connection
// string names.
#include <memory>

#include "platform/ado/ProviderRegistry.h"
#include "platform/ado/Session.h"

namespace ado {

class OdbcSession {
public:
    static std::unique_ptr<Session> Open(const OpenRequest& request);
};

}  // namespace ado
