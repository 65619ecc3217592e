#pragma once
// DAO field types: from a declared SQL type, to a value of the type.
#include <string>

#include "platform/dao/Schema.h"
#include "platform/dao/Value.h"

namespace dao {

class FieldType {
public:
    // Type code and size for a declared column type ("TEXT(50)", "LONG", "YESNO", "DATETIME",
    // "NUMERIC(10,2)" with its precision and scale).
    static void FromDeclared(const std::string& declared, FieldInfo& field);
    // The size Jet gives a field of `type` that nothing declares a size for (a computed query
    // column): Currency and Double 8, Long 4, Integer 2, Text 255; Memo and OLE 0.
    static long Size(int type);
    // The declared SQL type written for a DAO type when a table is created.
    static std::string Declared(const FieldInfo& field);
    // Converts `value` to what a field of `type` holds, as VB converts a value assigned to a typed
    // field: text through CBool, CDbl
    // (thousands separators and "$" taken; then rounded half to even for the whole-number types)
    // or CDate (JetDate::FromLiteral's forms); raises 13 (Type mismatch) for text it cannot
    // convert and 6 (Overflow) for a number or date outside the type's range. Text and memo
    // fields take the value as text (CStr). The conversion DAO's and ADO's recordsets share, and
    // SQL's writes (JetTextConversion::ToField).
    static Value Coerce(const Value& value, int type);
    // Refuses with 3163 ("The field is too small ...") a value longer than a Text field of
    // `size` characters, or a Binary field of `size` bytes, holds; any other value, and any
    // value of another type, passes. Every
    // write checks here: a recordset's assignment and each value a statement writes
    // (JetStoredValues, JetInsertSelect), ALTER COLUMN's conversion of the rows included.
    static void RequireFits(const Value& stored, int type, long size);
    // `value` as a Text or Memo field of `size` characters (0: no limit) stores it, refused as
    // RequireFits refuses: text as it is; a value read from a field of DAO type `from` as CStr
    // gives that type's value (a date as the general date, a Yes/No as True or False); any
    // other value as CStr gives it.
    static Value AsText(const Value& value, int from, long size);
    static bool IsText(int type) { return type == 10 || type == 12; }
    // Name of a DAO type ("dbText").
    static std::string Name(int type);
};

}  // namespace dao
