#pragma once
// A number held as its decimal digits, of any length, compared exactly: what a Find criterion's
// number and a whole or NUMERIC field are compared as, so that 9007199254740993 is not taken
// for 9007199254740992 as two Doubles would be.
#include <optional>
#include <string>

#include "platform/ado/Variant.h"

namespace ado {

class ExactNumber {
public:
    // A plain decimal number ("-12.50", "+3", ".5"); nothing for any other text ("1e3").
    static std::optional<ExactNumber> Parse(const std::string& text);
    // The exact digits of a value: a whole number, a Decimal, the source's own digits kept beside
    // a Double, else the Double's shortest text; nothing for no number.
    static std::optional<ExactNumber> Of(const Variant& value);

    // -1, 0 or 1 as this number is less than, equal to or greater than `other`.
    int Compare(const ExactNumber& other) const;

private:
    bool negative_ = false;
    std::string whole_;     // without leading zeros; empty for none
    std::string fraction_;  // without trailing zeros
};

}  // namespace ado
