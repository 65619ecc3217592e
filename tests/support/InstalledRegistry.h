#pragma once
// Test helper: a registry of the test's own, read from a hive folder and installed as the current
// one. Installing again replaces it; at the end the registry that was current before the first
// install is put back (none installed counts as one), never one this helper made and destroyed.
#include <optional>

#include "platform/registry/Registry.h"

namespace qvtest {

class InstalledRegistry {
public:
    InstalledRegistry() = default;
    ~InstalledRegistry() {
        if (installed_) registry::SetCurrent(previous_);
    }
    InstalledRegistry(const InstalledRegistry&) = delete;
    InstalledRegistry& operator=(const InstalledRegistry&) = delete;

    registry::Registry& Install(const registry::HiveLocation& location) {
        registry_.emplace(location);
        registry::Registry* replaced = registry::SetCurrent(&*registry_);
        if (!installed_) previous_ = replaced;
        installed_ = true;
        return *registry_;
    }

private:
    std::optional<registry::Registry> registry_;
    registry::Registry* previous_ = nullptr;
    bool installed_ = false;
};

}  // namespace qvtest
