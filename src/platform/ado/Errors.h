#pragma once
// A connection's Errors collection: the provider's messages about the last failed operation.
#include <vector>

#include "platform/ado/Error.h"

namespace ado {

class Errors {
public:
    long Count() const { return static_cast<long>(errors_.size()); }
    // By position from 0; raises 3265 beyond the end.
    const Error& Item(long index) const;
    const Error& operator()(long index) const { return Item(index); }
    void Clear() { errors_.clear(); }
    void Add(Error error) { errors_.push_back(std::move(error)); }

    auto begin() const { return errors_.begin(); }
    auto end() const { return errors_.end(); }

private:
    std::vector<Error> errors_;
};

}  // namespace ado
