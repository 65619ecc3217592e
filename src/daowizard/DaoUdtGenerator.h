#pragma once
// The "UDT" tab of the DAO code wizard: a Type with one member a selected field,
//   27 "Declare"                            members of the fields' types,
//   28 "Declare [fixed length]"             String members of fixed length (the field's size),
//   29 "Define, dimension"                  and an array or collection declared to hold records,
//   30 "Define, dimension [fixed length]"   both.
// The text is the one the ADO wizard writes too (RecordTypeCode), from the DAO wizard's choices.
#include <string>

#include "daowizard/DaoGeneratorChoices.h"

namespace qv {

class DaoUdtGenerator {
public:
    // The Type block (and the dimension line); "" after a Cancel. "CodeCreateUDT".
    static std::string Create(const DaoGeneratorChoices& choices, int code);
};

}  // namespace qv
