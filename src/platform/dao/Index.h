/*
 * Presents an index's schema record as a DAO object: the constructor turns the record's columns
 * into a Field collection once, and the accessors read from the stored copy.
 */
#pragma once
// A DAO Index of a TableDef.
#include <memory>
#include <string>

#include "platform/dao/Collection.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Field.h"
#include "platform/dao/Schema.h"

namespace dao {

class Index {
public:
    // The loop reads info_, since the parameter has been moved from.
    explicit Index(IndexInfo info) : info_(std::move(info)) {
        long ordinal = 0;
        for (const auto& f : info_.fields) {
            // These fields get no recordset, so reading a value from one raises an error. An index
            // on a, then b descending, gives a ordinal 0 with attributes 0, and b ordinal 1 with
            // dbDescending.
            FieldInfo field;
            field.name = f.name;
            field.attributes = f.descending ? dbDescending : 0;
            fields_.Add(std::make_shared<Field>(field, ordinal++));
        }
    }

    const std::string& Name() const { return info_.name; }
    bool Primary() const { return info_.primary; }
    bool Unique() const { return info_.unique; }
    bool IgnoreNulls() const { return info_.ignoreNulls; }
    bool Required() const { return info_.required; }
    bool Foreign() const { return info_.foreign; }
    const Collection<Field>& Fields() const { return fields_; }
    const IndexInfo& Info() const { return info_; }

private:
    IndexInfo info_;
    Collection<Field> fields_;
};

}  // namespace dao
