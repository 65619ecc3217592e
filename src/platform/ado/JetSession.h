#pragma once
// The Jet providers: Jet databases opened through the DAO layer's Jet backends.
#include <memory>
#include <string>

#include "platform/ado/ProviderRegistry.h"

namespace ado {

inline constexpr const char* kJet40Provider = "Microsoft.Jet.OLEDB.4.0";
inline constexpr const char* kJet351Provider = "Microsoft.Jet.OLEDB.3.51";

class JetSession {
public:
    static std::unique_ptr<Session> Open(const std::string& provider, const OpenRequest& request);
};

}  // namespace ado
