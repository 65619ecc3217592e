/*
 * Splits a find choice at its first colon: "Query:A,B:C" gives "Query" and "A,B:C".
 */
#include "codegen/FindMethodChoice.h"

namespace qv {

FindMethodChoice FindMethodChoice::Of(const std::string& choice) {
    const std::size_t colon = choice.find(':');
    if (colon == std::string::npos) return {choice, ""};
    return {choice.substr(0, colon), choice.substr(colon + 1)};
}

}  // namespace qv
