/*
 * Turns a provider's messages into one C++ exception that carries them all and shows the first as
 * the VB error.
 */
#include "platform/ado/ProviderFailure.h"

namespace ado {

namespace {

ado::Error FirstOf(const std::vector<ado::Error>& errors) {
    return errors.empty() ? ado::Error{} : errors.front();
}

}  // namespace

// The base class is initialized before errors_, so the first message is read before the vector is
// moved from.
ProviderFailure::ProviderFailure(std::vector<ado::Error> errors)
    : vb::Error(FirstOf(errors).Number, FirstOf(errors).Description, FirstOf(errors).Source),
      errors_(std::move(errors)) {}

void RaiseProviderError(long number, std::string description, std::string source,
                        std::string sqlState, long nativeError) {
    ado::Error error;
    error.Number = number;
    error.NativeError = nativeError;
    error.Description = std::move(description);
    error.Source = std::move(source);
    error.SQLState = std::move(sqlState);
    throw ProviderFailure({error});
}

}  // namespace ado
