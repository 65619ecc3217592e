#pragma once
// The "Class" tab of the DAO code wizard: a class module's members for the selected fields. Each
// field is, by its declaration kind, Public (0) or Friend (1) property procedures over a private
// module variable ("Dim"), or a public variable (2). The private variables and public variables go
// into the "before" section, under "'Declare private variables".
//
//   type      procedures
//   Object    Property Set, Property Get (with Set)
//   Variant   Property Let, Property Set, Property Get (Set when it holds an object)
//   other     Property Let, Property Get
//
// The text is the one the ADO wizard writes too (RecordTypeCode), from the DAO wizard's choices.
#include <string>

#include "codegen/CodeSections.h"
#include "daowizard/DaoGeneratorChoices.h"

namespace qv {

class DaoClassGenerator {
public:
    // The property procedures; "" after a Cancel (the declarations made so far stay).
    // "CodeCreateClass".
    static std::string Create(const DaoGeneratorChoices& choices, CodeSections& sections);
};

}  // namespace qv
