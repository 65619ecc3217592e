#pragma once
// One error of a connection's Errors collection: what the provider said about a failure.
#include <string>

namespace ado {

class Error {
public:
    long Number = 0;
    long NativeError = 0;
    std::string Description;
    std::string Source;
    std::string SQLState;
};

}  // namespace ado
