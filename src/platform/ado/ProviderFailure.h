#pragma once
// A failure a provider reports: the VB error raised to the caller, with every message the
// provider gave, which the connection copies into its Errors collection.
#include <vector>

#include "platform/ado/Error.h"
#include "platform/vb/Error.h"

namespace ado {

class ProviderFailure : public vb::Error {
public:
    // The first of `errors` gives the number, text and source raised.
    explicit ProviderFailure(std::vector<ado::Error> errors);

    const std::vector<ado::Error>& Errors() const { return errors_; }

private:
    std::vector<ado::Error> errors_;
};

// Raises a provider failure with one message.
[[noreturn]] void RaiseProviderError(long number, std::string description, std::string source,
                                     std::string sqlState = {}, long nativeError = 0);

}  // namespace ado
