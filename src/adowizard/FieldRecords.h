#pragma once
// The column and parameter records the ADO code wizard's schema readers make: Library "ADODB"
// first (so the type is taken as an ADO type code), then the type, then the name, so that every
// name the convention derives is right.
//
// A record goes into its collection under its name, or without a key when the name is empty or
// already a key (PostgreSQL keeps "Name" and "name" apart, a procedure result may repeat a name,
// a designer file may too): no column is lost and nothing is reported.
#include <memory>
#include <string>

#include "naming/clsField.h"
#include "platform/vb/Collection.h"

namespace qv::FieldRecords {

using FieldCollection = vb::Collection<std::shared_ptr<clsField>>;

std::shared_ptr<clsField> New(long type, const std::string& name, long size, int ordinal = 0,
                              const std::string& description = {});
// Adds `field` under its sName, or without a key (see above).
void AddKeyed(FieldCollection& fields, std::shared_ptr<clsField> field);

}  // namespace qv::FieldRecords
